// A user's whole path on a laptop's screen, from a new project to a movie
// that shows every edit made on the way, with the real pointer and keyboard
// on a private X server: Add Media brings in a clip with sound, a still and
// a WAV; the still is dragged in front of the clip on the storyboard; the
// action bar's Transitions puts a Cross Dissolve on the cut between them and
// its Titles & Text a title after the clip; the storyboard's add-text place
// over the selected clip gives it a caption and its pop-up a Fade In; the
// title bar's Export & Share saves the movie. The file is then decoded and
// each edit looked for where it must show, in the picture and in the sound.
// The targets are found on the screen: windows by their names, controls by
// the pictures the editor draws them with, the storyboard's cells by their
// look; only the title bar's text buttons and Add Media's file chooser are
// reached through their layouts in the main window, as every desktop run
// reaches them.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "DravoMedia/AudioReader.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/SampleMedia.h"
#include "FileChooser.h"
#include "GuidedWalk.h"
#include "MovieFile.h"
#include "PanelWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test::user_path {
namespace {

// The footage: a 16:9 clip with a 440 Hz tone, a 4:3 still (which the
// movie shows with black at its sides) and a 2 s WAV at 660 Hz, named so
// that the chooser lists them in that order.
constexpr int kClipRate = 30, kClipFrames = 120;
constexpr double kClipSeconds = double(kClipFrames) / kClipRate;
constexpr double kClipTone = 440.0, kSongTone = 660.0, kSongSeconds = 2.0;
// A still's length on the storyboard, a title template's, and the default
// transition's, centred on its cut.
constexpr double kStillSeconds = 5.0, kTitleSeconds = 5.0, kTransitionSeconds = 1.0;
// The movie's frames are read back at this size.
constexpr int kW = 320, kH = 180;

// A frame of a file at a time, as RGB rows at kW x kH (empty when unreadable).
std::vector<std::uint8_t> FrameAt(const fs::path& file, double seconds) {
    std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
    if (!Dravo::Media::ReadFileFrameRGB(file.string(), qelmediatypes::TickTime::FromSeconds(seconds), kW, kH,
                                        rgb.data(), kW * 3))
        return {};
    return rgb;
}

// The mean lightness (0 to 255) over a rectangle of a frame.
double Lightness(const std::vector<std::uint8_t>& rgb, const Tuvex::Rect& r) {
    if (rgb.empty()) return -1;
    double sum = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const std::uint8_t* p = &rgb[(std::size_t(y) * kW + x) * 3];
            sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        }
    return sum / (double(r.width) * r.height);
}

// How far two frames are apart over a rectangle: the mean absolute
// difference of their bytes.
double Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const Tuvex::Rect& r) {
    if (a.empty() || a.size() != b.size()) return -1;
    double sum = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (std::size_t(y) * kW + x) * 3 + std::size_t(c);
                sum += std::abs(int(a[i]) - int(b[i]));
            }
    return sum / (3.0 * r.width * r.height);
}

// The pixels of a frame that are white text where the reference frame (the
// same picture without the text) shows no white.
int TextPixels(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& reference) {
    if (frame.empty() || frame.size() != reference.size()) return -1;
    const auto white = [](const std::uint8_t* p, int at) { return p[0] > at && p[1] > at && p[2] > at; };
    int text = 0;
    for (std::size_t i = 0; i + 2 < frame.size(); i += 3) text += white(&frame[i], 200) && !white(&reference[i], 160);
    return text;
}

// The loudest sample and the pitch (from the zero crossings) of the file's
// sound over [from, to); pitch 0 for silence.
struct Sound {
    float peak = -1;
    double pitch = -1;
};
Sound SoundOf(const fs::path& file, double from, double to) {
    constexpr int kRate = 48000;
    const auto reader = Dravo::Media::AudioReader::Open(file.string(), kRate, 1);
    if (!reader) return {};
    std::vector<float> samples;
    reader->Read(qelmediatypes::TickTime::FromSeconds(from), std::int64_t((to - from) * kRate), samples);
    Sound sound{0, 0};
    for (const float v : samples) sound.peak = std::max(sound.peak, std::fabs(v));
    if (sound.peak < 0.02f) return sound;
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    sound.pitch = crossings / 2.0 / (to - from);
    return sound;
}

class UserPath : public PanelWalk {
protected:
    // The storyboard's cells, once as many show, each with its picture. A
    // selected cell is framed in the selection's colour, which runs into its
    // picture: a click on the storyboard's ground past the cells (on the
    // line through them) takes the selection away first.
    std::vector<StoryboardCell> CellsWhenShown(const Tuvex::Rect& main, std::size_t count, int line) {
        Click(main.x + main.width - 40, line);
        // The pointer away from the cells, whose tool tips would cover them.
        MoveTo(main.x + main.width / 2, main.y + 10);
        std::vector<StoryboardCell> cells;
        PollUntil([&] { return (cells = FindStoryboardCells(ReadScreen(), main)).size() == count; });
        SettledScreen();
        cells = FindStoryboardCells(ReadScreen(), main);
        if (cells.size() != count) EditorOnTheDesktop::Shot("desktop-user-path-cells");
        return cells;
    }

    // Waits until the last step of the undo history is the one named.
    ::testing::AssertionResult LastStepIs(const std::string& step) {
        if (PollUntil([&] {
                const UndoHistory history = LastUndoHistory();
                return !history.done.empty() && history.done.back() == step;
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the undo history reads \"" << LastUndoHistory().line << "\"";
    }

    // A panel of the action bar, opened by its button (found by its
    // picture): the clip-options window, once it shows a tile.
    std::optional<Tuvex::Point> OpenPanelsFirstTile(const char* picture, const Tuvex::Rect& main) {
        const std::optional<Tuvex::Point> button = WaitForPicture(picture, ActionBarStrip(main));
        if (!button) return std::nullopt;
        const Window before = FindWindow(kClipOptions);
        const Tuvex::PixelBuffer shown = before ? ReadScreen(Placement(before)) : Tuvex::PixelBuffer(1, 1);
        Click(button->x, button->y);
        Window panel = 0;
        if (!PollUntil([&] { return (panel = FindWindow(kClipOptions)) != 0; })) return std::nullopt;
        // Another panel in a window that was open already: once it changed.
        const Tuvex::Rect was{0, 0, shown.Width(), shown.Height()};
        if (before == panel && !PollUntil([&] { return !SameArea(ReadScreen(), Placement(panel), shown, was); }))
            return std::nullopt;
        std::optional<Tuvex::Point> tile;
        PollUntil([&] { return (tile = FirstTile(panel)).has_value(); });
        return tile;
    }

    // What a drop may open for the user to set (a pop-up, the titler) is
    // left as it came: Escape closes it.
    void CloseWhatTheDropOpened() {
        for (const char* role : {kPopup, "Titler"})
            if (const Window w = FindWindow(role)) {
                Focus(w);
                Press({}, XK_Escape);
                PollUntil([&] { return FindWindow(role) == 0; }, std::chrono::seconds(10));
            }
    }

    // The menu triangle of a cell, on the settled screen.
    std::optional<Tuvex::Point> MenuTriangle(const StoryboardCell& cell) {
        return FindMenuTriangle(SettledScreen(), cell);
    }
};

// The path on a laptop's 1366 x 768 screen (the main window a little lower
// than its first size), each click held as a person holds it. One screen is
// enough here: the layouts' sizes are walked by the other desktop runs.
TEST_F(UserPath, FromANewProjectThroughEveryEditToAMovieThatShowsThemAll) {
    UseScreen({1366, 768});
    UseClicks(ClickStyle::kHeld);
    const std::string name = "user-path";
    const fs::path media = mDir / "footage";
    fs::create_directories(media);
    const fs::path clip = media / "a-clip.mp4", still = media / "b-still.png", song = media / "c-song.wav";
    {
        Dravo::Media::SampleClipOptions options;
        options.width = 320;
        options.height = 180;
        options.frameRate = kClipRate;
        options.frames = kClipFrames;
        options.toneHertz = kClipTone;
        std::string why;
        ASSERT_TRUE(Dravo::Media::WriteSampleClip(clip.string(), options, &why)) << why;
        ASSERT_TRUE(Dravo::Media::WriteSampleStill(still.string(), 400, 300, &why)) << why;
        ASSERT_TRUE(Dravo::Media::WriteSampleSound(song.string(), kSongSeconds, kSongTone, &why)) << why;
    }
    const Window window = StartNew(name);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const auto at = [&](Tuvex::Point inWindow) { return Tuvex::Point(main.x + inWindow.x, main.y + inWindow.y); };

    // Add Media > Files and Folders > the folder > the three files > Import.
    {
        Tuvex::PixelBuffer screen = SettledScreen();
        const Tuvex::Rect panel{main.x, main.y + 44, 410, 470};
        Click(at(FileChooser::kAddMedia).x, at(FileChooser::kAddMedia).y);
        ASSERT_TRUE(AreaChanges(screen, panel)) << "Add Media did not open";
        screen = SettledScreen();
        Click(at(FileChooser::kFilesAndFolders).x, at(FileChooser::kFilesAndFolders).y);
        ASSERT_TRUE(AreaChanges(screen, panel)) << "the file chooser did not open";
        screen = SettledScreen();
        Retype(at(FileChooser::kPath).x, at(FileChooser::kPath).y, media.string());
        Click(at(FileChooser::kGo).x, at(FileChooser::kGo).y);
        ASSERT_TRUE(AreaChanges(screen, panel)) << "the folder did not show its files";
        SettledScreen();
        Click(at(FileChooser::FileRow(0)).x, at(FileChooser::FileRow(0)).y);
        Click(at(FileChooser::FileRow(2)).x, at(FileChooser::FileRow(2)).y, {XK_Shift_L});
        Shot(name, "chosen");
        screen = SettledScreen();
        Click(at(FileChooser::kImport).x, at(FileChooser::kImport).y);
        ASSERT_TRUE(AreaChanges(screen, main)) << "the import did not change the editor";
        SettledScreen();
        // Add Media again puts its panel away.
        Click(at(FileChooser::kAddMedia).x, at(FileChooser::kAddMedia).y);
    }
    std::vector<StoryboardCell> cells;
    ASSERT_TRUE(PollUntil([&] { return (cells = FindStoryboardCells(ReadScreen(), main)).size() == 2; }))
        << "the clip and the still do not show on the storyboard";
    Shot(name, "imported");
    const int line = cells[0].Middle().y;

    // The still dragged in front of the clip: over the left half of the
    // clip's cell.
    DragFromTo(cells[1].Middle(), {cells[0].cell.x + cells[0].cell.width / 4, line}, name, "still");
    ASSERT_TRUE(LastStepIs("Extract & Insert Selection")) << "the still did not move in front of the clip";
    cells = CellsWhenShown(main, 2, line);
    ASSERT_EQ(cells.size(), 2u);
    Shot(name, "rearranged");

    // A Cross Dissolve, the Transitions panel's first, onto the cut.
    {
        const std::optional<Tuvex::Point> dissolve = OpenPanelsFirstTile(CW_TRANSITIONS_PICTURE, main);
        ASSERT_TRUE(dissolve) << "the action bar's Transitions offered no transition";
        const Tuvex::Point cut{(cells[0].cell.x + cells[0].cell.width + cells[1].cell.x) / 2, line};
        DragFromTo(*dissolve, cut, name, "dissolve");
        ASSERT_TRUE(LastStepIs("Apply Transition")) << "the transition did not go on the cut";
        CloseWhatTheDropOpened();
        Shot(name, "dissolved");
    }

    // A title, Titles & Text's first template, after the clip.
    {
        const std::optional<Tuvex::Point> title = OpenPanelsFirstTile(CW_TITLES_PICTURE, main);
        ASSERT_TRUE(title) << "the action bar's Titles & Text offered no title";
        std::optional<Tuvex::Rect> end;
        ASSERT_TRUE(PollUntil([&] { return (end = FindEmptyStoryboardCell(ReadScreen(), main)).has_value(); }))
            << "the storyboard shows no place after the clip";
        DragFromTo(*title, {end->x + end->width / 2, end->y + end->height / 2}, name, "title");
        ASSERT_TRUE(LastStepIs("Insert")) << "the title did not go in after the clip";
        CloseWhatTheDropOpened();
        cells = CellsWhenShown(main, 3, line);
        ASSERT_EQ(cells.size(), 3u) << "the storyboard does not show the title after the clip";
        Shot(name, "titled");
    }

    // The clip selected alone: the title row over it shows its add-text
    // place, and a click there gives the clip a caption.
    {
        MoveTo(main.x + main.width / 2, main.y + 10);
        if (const Window panel = FindWindow(kClipOptions)) AskToClose(panel);
        PollUntil([&] { return FindWindow(kClipOptions) == 0; });
        Click(cells[1].Inside().x + cells[1].Inside().width / 2, cells[1].Inside().y + 10);
        const Tuvex::Rect row{cells[1].cell.x, cells[1].cell.y - 60, cells[1].cell.width, 60};
        const std::optional<Tuvex::Point> addText = WaitForPicture(CW_ADD_TEXT_PICTURE, row);
        ASSERT_TRUE(addText) << "the selected clip shows no add-text place over it";
        Shot(name, "add-text");
        Click(addText->x, addText->y);
        ASSERT_TRUE(LastStepIs("Add Caption")) << "the add-text place gave no caption";
        CloseWhatTheDropOpened();
        Shot(name, "captioned");
    }

    // The clip's pop-up, from its menu triangle: Fade In, its first row.
    {
        Focus(window);
        const std::optional<Tuvex::Point> triangle = MenuTriangle(cells[1]);
        ASSERT_TRUE(triangle) << "no menu triangle on the clip";
        Click(triangle->x, triangle->y);
        Window popup = 0;
        ASSERT_TRUE(PollUntil([&] { return (popup = FindWindow(kPopup)) != 0; })) << "the triangle showed no pop-up";
        const Tuvex::Rect r = Placement(popup);
        Shot(name, "clip-popup");
        constexpr int kPopupFirstRow = 30 + 13;
        Click(r.x + r.width / 2, r.y + kPopupFirstRow);
        ASSERT_TRUE(LastStepIs("Fade In")) << "Fade In in the clip's pop-up did not fade";
        PollUntil([&] { return FindWindow(kPopup) == 0; });
        Focus(window);
        Shot(name, "faded");
    }

    const std::optional<fs::path> exported = ExportMovie(name, main, "path");
    ASSERT_TRUE(exported) << "no readable movie was exported";
    const fs::path& movie = *exported;

    // The movie: the still from 0 s, the dissolve centred on its end, the
    // clip faded in with its caption, then the title, and nothing after it
    // (the WAV under the movie adds no black).
    const double cut = kStillSeconds, clipEnd = cut + kClipSeconds, length = clipEnd + kTitleSeconds;
    const MovieFacts facts = ReadMovie(movie);
    ASSERT_TRUE(facts.hasVideo);
    EXPECT_NEAR(facts.seconds, length, 0.1) << "the movie is not the still, the clip and the title";
    // The movie's frames read back, each kept beside the screens.
    const auto frame = [&](double seconds) {
        std::vector<std::uint8_t> rgb = FrameAt(movie, seconds);
        Tuvex::PixelBuffer picture(kW, kH);
        for (int y = 0; y < kH && !rgb.empty(); ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint8_t* p = &rgb[(std::size_t(y) * kW + x) * 3];
                picture.SetRaw(x, y, 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
            }
        picture.WritePNG(
            (Pictures() / ("desktop-user-path-frame-" + std::to_string(int(seconds * 100)) + ".png")).string());
        return rgb;
    };
    // The parts of a frame the checks read: beside a 4:3 picture, its
    // middle, the whole, and the top (clear of the caption's text).
    const Tuvex::Rect side{2, kH / 4, kW / 10, kH / 2}, middle{kW / 3, kH / 4, kW / 3, kH / 2};
    const Tuvex::Rect whole{0, 0, kW, kH}, top{0, 0, kW, kH / 4};
    // A mix of two frames, as the dissolve and the fade make it.
    const auto mix = [](const std::vector<std::uint8_t>& from, const std::vector<std::uint8_t>& to, double amount) {
        std::vector<std::uint8_t> out(from.size());
        for (std::size_t i = 0; i < out.size() && i < to.size(); ++i)
            out[i] = std::uint8_t(std::lround(from[i] * (1 - amount) + to[i] * amount));
        return out;
    };
    const std::vector<std::uint8_t> black(std::size_t(kW) * kH * 3, 0);

    // The still first: fitted with black at its sides, standing still.
    const auto first = frame(1.0);
    EXPECT_LT(Lightness(first, side), 12) << "no black beside the still at 1 s";
    EXPECT_GT(Lightness(first, middle), 40) << "no picture at 1 s";
    EXPECT_LT(Difference(first, frame(3.0), whole), 3) << "the movie's start is not the still";

    // The dissolve's middle frame, on the cut, is half the still; the
    // other half is the clip's first frame after Fade In, which is black.
    const auto onTheCut = frame(cut);
    EXPECT_LT(Difference(onTheCut, mix(first, black, 0.5), top), 6) << "the dissolve's middle is not half the still";
    EXPECT_GT(Difference(onTheCut, first, top), 20) << "the still shows whole on the cut";
    // A quarter second on, both sides mixed: a quarter of the still and
    // three of the clip, itself a quarter of the way up from black.
    const double quarter = kTransitionSeconds / 4;
    const auto rising = mix(black, FrameAt(clip, quarter), 0.25);
    EXPECT_LT(Difference(frame(cut + quarter), mix(first, rising, 0.75), top), 8)
        << "the dissolve does not mix the still with the clip fading in";
    // Past its fade the clip shows as it was shot.
    EXPECT_LT(Difference(frame(cut + 1.5), FrameAt(clip, 1.5), top), 8)
        << "the clip does not show whole after its fade";

    // The caption's text over the clip, where the clip's own frame has none.
    const double captioned = cut + 2.5;
    EXPECT_GT(TextPixels(frame(captioned), FrameAt(clip, captioned - cut)), 100)
        << "the caption's text does not show over the clip";
    EXPECT_LT(TextPixels(first, frame(3.0)), 20) << "text over the still";

    // The title's text after the clip, over black, to the movie's last frame.
    EXPECT_GT(TextPixels(frame(clipEnd + kTitleSeconds / 2), black), 150) << "the title's text does not show";
    EXPECT_GT(TextPixels(frame(length - 0.1), black), 150) << "the movie's last frame is not the title's";

    // The sound: the WAV under the movie's start, the clip's tone under the
    // clip's picture after the move, nothing between.
    const Sound songPart = SoundOf(movie, 0.2, kSongSeconds - 0.2);
    EXPECT_NEAR(songPart.pitch, kSongTone, 40) << "the WAV's sound is not under the movie's start";
    EXPECT_LT(SoundOf(movie, kSongSeconds + 0.3, cut - 0.3).peak, 0.02f)
        << "sound under the still after the WAV (the clip's sound left behind?)";
    EXPECT_NEAR(SoundOf(movie, cut + 1.2, clipEnd - 0.2).pitch, kClipTone, 30)
        << "the clip's sound is not under its picture";
}

}  // namespace
}  // namespace startup_desktop_test::user_path
