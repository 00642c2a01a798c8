// A whole movie made as a user makes it, with the real pointer and keyboard
// on a private X server: a new, empty project; Add Media > Files and Folders
// > the clips' folder typed over the path field's old one (Ctrl+A) and Enter
// > the clips and three broken files picked > Import; the broken files'
// Reasons box shows each of its lines; the clips show on the storyboard with
// their pictures; the middle one is deleted
// there and the last moves into its place; the two left play in the
// monitor; in Expert they are in Project Assets, one is deleted on the
// timeline and Ctrl+Z brings it back; Export & Share saves the quick video
// into a folder typed on the Share page, and the file is a movie of the two
// clips' length with each clip's own tone under its picture; saving it
// again asks before replacing it, and No keeps it.
// Each step leaves a picture of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesktopEditor.h"
#include "FileChooser.h"
#include "MovieFile.h"
#include "SharePage.h"
#include "DravoMedia/AudioReader.h"
#include "DravoMedia/SampleMedia.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {
namespace {

// The clips, short and small so the export takes seconds; their lengths
// differ so their pictures and boxes differ, and each has a tone of its own.
struct MovieClip {
    const char* name;
    int frames;
    double toneHertz;
};
constexpr MovieClip kMovieClips[] = {{"clip1.mp4", 15, 440.0}, {"clip2.mp4", 22, 660.0}, {"clip3.mp4", 30, 990.0}};
constexpr int kMovieClipRate = 15;
// The clip deleted on the storyboard, and the two that make the movie.
constexpr int kDeletedClip = 1;
constexpr MovieClip kKeptClips[] = {kMovieClips[0], kMovieClips[2]};
// Files the import refuses, listed after the clips; their reasons, alike,
// take as many lines each in the Reasons box.
constexpr const char* kBrokenFiles[] = {"d1.mp4", "d2.mp4", "d3.mp4"};
constexpr int kChooserFiles = int(std::size(kMovieClips) + std::size(kBrokenFiles));

// Places in the main window (window coordinates) at the editor's first size
// and scale 1, from the title bar's, Add Media's, the monitor's, the
// storyboard's and the timeline's layouts.
constexpr Tuvex::Point kAddMediaButton{36, 21};
constexpr Tuvex::Point kProjectAssetsButton{160, 21};
constexpr Tuvex::Point kFilesAndFolders{210, 125};
constexpr Tuvex::Point kChooserPath = FileChooser::kPath;
constexpr Tuvex::Point kChooserImport = FileChooser::kImport;
constexpr Tuvex::Rect kChooserFilesArea = FileChooser::kFiles;
constexpr Tuvex::Rect kAddMediaPanel{0, 44, 410, 470};
// The quick workspace's monitor: its picture (16:9 fitted) down to this far
// above the storyboard's cells, and Play this far above them (the monitor
// gives up height as the window does).
constexpr Tuvex::Rect kQuickPicture{340, 50, 600, 0};
constexpr int kQuickPictureEndAboveCells = 218, kQuickPlayX = 640, kQuickPlayAboveCells = 126;
// Expert's monitor picture, and the timeline's first video and audio rows
// from 20 pixels above the video row's middle, found on the screen (one
// second is 120 pixels at the first zoom, from x = 75).
constexpr Tuvex::Rect kExpertPicture{340, 50, 600, 280};
constexpr Tuvex::Rect kTimelineRows{72, 0, 1200, 84};
constexpr int kTimelineZero = 75, kPixelsPerSecond = 120, kRowsAboveVideoRow = 20;
// The fill of a video and of an audio clip's box on the timeline, and the
// pitch from one row to the next.
constexpr std::uint32_t kVideoClipFill = 0x4E7CBF, kAudioClipFill = 0x489260;
constexpr int kRowPitch = 42;
// Project Assets' list: the first thumbnail and the pitch to the next.
constexpr Tuvex::Rect kAssetThumbnail{8, 82, 108, 58};
constexpr int kAssetPitch = 124;
constexpr Tuvex::Rect kAssetsPanel{0, 44, 515, 365};
// The storyboard's cells, of the size of the new project's empty cell (found
// on the screen: their size follows the window's), 4 pixels apart; the empty
// cell at the end keeps a gap of its own after the clips (found on the
// screen too).
constexpr int kCellGap = 4;

// The inside of a storyboard cell's thumbnail (what a selection frame leaves
// alone), on the screen, from the first cell.
Tuvex::Rect CellInside(const Tuvex::Rect& first, int i) {
    return {first.x + i * (first.width + kCellGap) + 30, first.y + 12, first.width - 60, first.height * 80 / 148};
}

// Whether the area is one colour (give or take a little noise).
bool IsPlain(const Tuvex::PixelBuffer& screen, const Tuvex::Rect& r) {
    Tuvex::PixelBuffer one(r.width, r.height);
    const std::uint32_t first = screen.Raw(r.x, r.y);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) one.SetRaw(x, y, first);
    return Matches(screen, r.x, r.y, one, 0, 0, r.width, r.height);
}

int Lightness(std::uint32_t p) { return (int(p >> 16 & 0xFF) * 299 + int(p >> 8 & 0xFF) * 587 + int(p & 0xFF) * 114) / 1000; }

// Add Media's Reasons: the button at the right end of the status line, whose
// text is red after a refusal, in the panel's area of the screen. Its middle.
std::optional<Tuvex::Point> FindReasonsButton(const Tuvex::PixelBuffer& screen, const Tuvex::Rect& panel) {
    for (int y = panel.y; y < panel.y + panel.height; ++y) {
        bool red = false;
        for (int x = panel.x; x < panel.x + panel.width && !red; ++x) {
            const std::uint32_t p = screen.Raw(x, y);
            red = (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 90 && (p & 0xFF) < 90;
        }
        if (!red) continue;
        // The rightmost run of light pixels, a little over the red text's
        // top (over the button's label too), is the button's face.
        const int above = y - 2;
        int right = -1, left = -1;
        for (int x = panel.x + panel.width - 1; x >= panel.x; --x) {
            const bool light = Lightness(screen.Raw(x, above)) > 190;
            if (light && right < 0) right = x;
            if (!light && right >= 0) {
                left = x + 1;
                break;
            }
        }
        if (right < 0 || left < 0 || right - left < 20) return std::nullopt;
        return Tuvex::Point((left + right) / 2, above);
    }
    return std::nullopt;
}

// How far the ink of a message box's text stands below the box's top band
// and above its buttons. A box as tall as its text has about its margin on
// either side; one that lost its last line has that line's room, empty,
// under the rest.
struct TextRoom {
    int above = -1;
    int below = -1;
};
TextRoom BoxTextRoom(const Tuvex::PixelBuffer& box) {
    const int w = box.Width(), h = box.Height();
    // The buttons' first row: the first one with a long run of light pixels
    // (a button's face); text strokes are short.
    int buttons = -1;
    for (int y = 4; y < h && buttons < 0; ++y) {
        int run = 0;
        for (int x = 1; x < w - 1 && buttons < 0; ++x) {
            run = Lightness(box.Raw(x, y)) > 200 ? run + 1 : 0;
            if (run >= 40) buttons = y;
        }
    }
    if (buttons < 0) return {};
    // The text's ink, right of the icon's column.
    int first = -1, last = -1;
    for (int y = 4; y < buttons; ++y)
        for (int x = w / 6; x < w - 1; ++x)
            if (Lightness(box.Raw(x, y)) > 150) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    if (first < 0) return {};
    return {first - 4, buttons - last - 1};
}

// The pitch of the sound of the file over [from, from + seconds), in hertz
// from its zero crossings; 0 for silence.
double TonePitch(const fs::path& file, double from, double seconds) {
    constexpr int kRate = 48000;
    const auto reader = Dravo::Media::AudioReader::Open(file.string(), kRate, 1);
    if (!reader) return -1;
    std::vector<float> samples;
    reader->Read(qelmediatypes::TickTime(static_cast<qelmediatypes::TickTime::TickCount>(
                     from * static_cast<double>(qelmediatypes::kTicksPerSecond))),
                 static_cast<std::int64_t>(seconds * kRate), samples);
    float loudest = 0;
    for (const float v : samples) loudest = std::max(loudest, std::abs(v));
    if (loudest < 0.02f) return 0;
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    return crossings / 2.0 / seconds;
}

TEST_F(EditorOnTheDesktop, AMovieFromAnEmptyProjectToAnExportedFile) {
    // The clips the user brings, in a folder of their own.
    const fs::path clips = mDir / "clips", exports = mDir / "export";
    fs::create_directories(clips);
    fs::create_directories(exports);
    int sequenceFrames = 0;
    for (const MovieClip& clip : kMovieClips) {
        Dravo::Media::SampleClipOptions options;
        options.width = 320;
        options.height = 180;
        options.frameRate = kMovieClipRate;
        options.frames = clip.frames;
        options.toneAmplitude = 0.2;
        options.toneHertz = clip.toneHertz;
        std::string why;
        ASSERT_TRUE(Dravo::Media::WriteSampleClip((clips / clip.name).string(), options, &why)) << why;
    }
    for (const char* broken : kBrokenFiles) std::ofstream(clips / broken) << "not a movie";
    for (const MovieClip& clip : kKeptClips) sequenceFrames += clip.frames;
    const double sequenceSeconds = double(sequenceFrames) / kMovieClipRate;

    int step = 0;
    const auto shot = [&](const std::string& name) {
        ++step;
        return Shot("desktop-movie-" + std::string(step < 10 ? "0" : "") + std::to_string(step) + "-" + name);
    };
    const auto click = [&](const Tuvex::Point& inWindow, std::initializer_list<KeySym> held = {}) {
        Click(Left() + inWindow.x, Top() + inWindow.y, held);
    };
    const auto Moved = [&](const Tuvex::Rect& r) { return r.Offset(Left(), Top()); };

    mEditor = StartEditor({"--new"}, {"DISPLAY=" + DisplayName()}, mDir / "movie.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    // The new project's storyboard shows its one empty cell, the first.
    // Found twice in the same place, so not in a picture still being laid out.
    std::optional<Tuvex::Rect> firstCell, before;
    ASSERT_TRUE(PollUntil([&] {
        const Tuvex::PixelBuffer now = ReadScreen();
        before = std::exchange(firstCell, FindEmptyStoryboardCell(now, FirstPlacement()));
        return firstCell && before && *firstCell == *before && !IsPlain(now, CellInside(*firstCell, 0));
    })) << "the quick workspace with the empty storyboard did not show";
    const Tuvex::Rect first = *firstCell;
    const int cellPitch = first.width + kCellGap;
    const auto CellPicture = [&](int i) { return CellInside(first, i); };
    const Tuvex::Rect emptyInside = CellInside(first, 0);
    // Whether the empty cell shows after that many clips, as it showed alone.
    const auto emptyCellAfter = [&](const Tuvex::PixelBuffer& now, const Tuvex::PixelBuffer& alone, int clips) {
        const std::optional<Tuvex::Rect> at = FindEmptyStoryboardCell(now, FirstPlacement());
        return at && at->x >= first.x + clips * cellPitch && at->x < first.x + (clips + 1) * cellPitch &&
               SameArea(now, CellInside(*at, 0), alone, emptyInside);
    };
    Tuvex::Rect quickPicture = Moved(kQuickPicture);
    quickPicture.height = first.y - kQuickPictureEndAboveCells - quickPicture.y;
    const Tuvex::Point quickPlay{Left() + kQuickPlayX, first.y - kQuickPlayAboveCells};
    const Tuvex::PixelBuffer empty = SettledScreen();
    shot("empty-project");
    ASSERT_TRUE(IsPlain(empty, CellPicture(1))) << "the new project is not empty";

    // Add Media > Files and Folders.
    click(kAddMediaButton);
    ASSERT_TRUE(AreaChanges(empty, Moved(kAddMediaPanel))) << "Add Media did not open";
    Tuvex::PixelBuffer screen = SettledScreen();
    shot("add-media");
    click(kFilesAndFolders);
    ASSERT_TRUE(AreaChanges(screen, Moved(kAddMediaPanel))) << "the file chooser did not open";
    screen = SettledScreen();
    shot("file-chooser");

    // The clips' folder typed over the path field's old one, then Enter.
    Retype(Left() + kChooserPath.x, Top() + kChooserPath.y, clips.string());
    Press({}, XK_Return);
    ASSERT_TRUE(AreaChanges(screen, Moved(kChooserFilesArea))) << "the clips' folder did not show its files";
    screen = SettledScreen();
    shot("clips-folder");

    // The first file, then Shift and the last: all of them.
    const auto fileRow = [&](int i) {
        return FileChooser::FileRow(i);
    };
    click(fileRow(0));
    click(fileRow(kChooserFiles - 1), {XK_Shift_L});
    ASSERT_TRUE(PollUntil([&] {
        const Tuvex::PixelBuffer now = ReadScreen();
        for (int i = 0; i < kChooserFiles; ++i) {
            const Tuvex::Rect row = Moved({kChooserFilesArea.x + 2, fileRow(i).y - 6, 200, 12});
            if (SameArea(now, row, screen, row)) return false;
        }
        return true;
    })) << "the files were not drawn selected";
    shot("clips-selected");

    // Import: the storyboard's first three cells get the clips' pictures and
    // the empty cell moves after them.
    click(kChooserImport);
    const bool imported = PollUntil(
        [&] {
            const Tuvex::PixelBuffer now = ReadScreen();
            for (int i = 0; i < 3; ++i)
                if (IsPlain(now, CellPicture(i)) || SameArea(now, CellPicture(i), empty, emptyInside))
                    return false;
            return emptyCellAfter(now, empty, 3);
        },
        std::chrono::seconds(90));
    screen = SettledScreen();
    shot("imported");
    ASSERT_TRUE(imported) << "the clips did not come onto the storyboard with their pictures"
                          << [&] {
                                 std::string why;
                                 for (int i = 0; i < 3; ++i)
                                     why += " " + std::to_string(IsPlain(screen, CellPicture(i))) +
                                            std::to_string(SameArea(screen, CellPicture(i), empty, emptyInside));
                                 return why + " " + std::to_string(emptyCellAfter(screen, empty, 3));
                             }();

    // The broken files' Reasons: a box as tall as its text, so its last
    // line shows (the ink ends about a margin above the button, as it starts
    // about a margin under the top); Enter closes it.
    {
        std::optional<Tuvex::Point> reasons;
        ASSERT_TRUE(PollUntil([&] { return (reasons = FindReasonsButton(ReadScreen(), Moved(kAddMediaPanel))).has_value(); }))
            << "no Reasons button after the refusals";
        Click(reasons->x, reasons->y);
        Window box = 0;
        ASSERT_TRUE(PollUntil([&] { return (box = FindWindow("MessageBox")) != 0; })) << "Reasons showed no box";
        SettledScreen();
        shot("reasons");
        const TextRoom room = BoxTextRoom(ReadScreen(Placement(box)));
        ASSERT_GE(room.above, 0) << "no text or no button in the box";
        EXPECT_LE(room.below, room.above + 6) << "under the box's text stands the room of a line it did not draw (" << room.below
                                              << " pixels below, " << room.above << " above)";
        Focus(box);
        Press({}, XK_Return);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("MessageBox") == 0; })) << "Enter did not close the box";
        screen = SettledScreen();
    }

    // Add Media closes; the monitor shows the movie's first frame.
    click(kAddMediaButton);
    ASSERT_TRUE(AreaChanges(screen, Moved(kAddMediaPanel))) << "Add Media did not close";
    const Tuvex::PixelBuffer imports = SettledScreen();
    shot("storyboard");

    // A click on the middle clip's cell and Delete: the last clip moves into
    // its place and the empty cell after it.
    const Tuvex::Rect deleted{first.x + kDeletedClip * cellPitch, first.y, first.width, first.height};
    Click(deleted.x + deleted.width / 2, deleted.y + deleted.height / 3);
    ASSERT_TRUE(AreaChanges(imports, deleted))
        << "the clicked cell was not drawn selected";
    Press({}, XK_Delete);
    EXPECT_TRUE(PollUntil([&] {
        const Tuvex::PixelBuffer now = ReadScreen();
        return SameArea(now, CellPicture(kDeletedClip), imports, CellPicture(kDeletedClip + 1)) &&
               emptyCellAfter(now, empty, 2);
    })) << "the storyboard did not close the deleted clip's place";
    const Tuvex::PixelBuffer storyboard = SettledScreen();
    shot("storyboard-deleted");
    ASSERT_FALSE(IsPlain(storyboard, quickPicture)) << "the monitor shows no picture";

    // Play: the monitor's picture moves on; at the end the button says
    // Play again, and the playhead stays after the last clip, out of the
    // way of the timeline's boxes.
    Click(quickPlay.x, quickPlay.y);
    EXPECT_TRUE(AreaChanges(storyboard, quickPicture)) << "the monitor's picture did not change in play";
    shot("playing");
    const Tuvex::Rect playButton{quickPlay.x - 30, quickPlay.y - 10, 60, 20};
    EXPECT_TRUE(PollUntil([&] { return SameArea(ReadScreen(), playButton, storyboard, playButton); },
                          std::chrono::seconds(60)))
        << "the play did not end";
    shot("played");

    // Expert: the timeline holds the three clips, one after the other.
    screen = SettledScreen();
    click(kExpertButton);
    // The video row: the first rows of video clip fill in the window's lower
    // half with audio clip fill a row below (the quick workspace, still
    // showing as Expert comes, has a selected storyboard cell of the video
    // clips' blue).
    const auto fillIn = [&](const Tuvex::PixelBuffer& now, int y, std::uint32_t colour) {
        int fill = 0;
        for (int x = Left() + kTimelineRows.x; x < Left() + FirstPlacement().width; ++x)
            fill += (now.Raw(x, y) & 0xFFFFFF) == colour ? 1 : 0;
        return fill;
    };
    const auto videoRow = [&](const Tuvex::PixelBuffer& now) -> std::optional<int> {
        int top = -1;
        for (int y = Top() + FirstPlacement().height / 2; y < Top() + FirstPlacement().height; ++y) {
            const int fill = fillIn(now, y, kVideoClipFill);
            if (fill >= 40 && top < 0) top = y;
            if (fill < 40 && top >= 0) {
                const int middle = (top + y) / 2;
                if (middle + kRowPitch < Top() + FirstPlacement().height &&
                    fillIn(now, middle + kRowPitch, kAudioClipFill) >= 40)
                    return middle;
                top = -1;
            }
        }
        return std::nullopt;
    };
    // The rows are found on the screen as the clips show (the first picture
    // of Expert may still be on its way).
    int videoRowY = 0;
    Tuvex::Rect rows, lastClip, pastTheEnd;
    // The inside of the video row's box of a clip that starts after `into` frames.
    const auto clipBox = [&](int frames, int into) {
        const int x = kTimelineZero + into * kPixelsPerSecond / kMovieClipRate;
        return Moved({x + 4, videoRowY - 10, frames * kPixelsPerSecond / kMovieClipRate - 8, 20});
    };
    ASSERT_TRUE(PollUntil([&] {
        const Tuvex::PixelBuffer now = ReadScreen();
        const std::optional<int> row = videoRow(now);
        if (!row) return false;
        videoRowY = *row - Top();
        rows = Moved({kTimelineRows.x, videoRowY - kRowsAboveVideoRow, kTimelineRows.width, kTimelineRows.height});
        lastClip = clipBox(kKeptClips[1].frames, kKeptClips[0].frames);
        pastTheEnd = Moved({kTimelineZero + 6 * kPixelsPerSecond, videoRowY - 10, lastClip.width, 20});
        return !SameArea(now, lastClip, now, pastTheEnd) && !IsPlain(now, rows);
    })) << "Expert's timeline did not show the clips";
    const Tuvex::PixelBuffer expert = SettledScreen();
    shot("expert");
    EXPECT_FALSE(IsPlain(expert, Moved(kExpertPicture))) << "the monitor lost the frame where the play stopped";

    // Project Assets lists the three with their pictures.
    click(kProjectAssetsButton);
    const auto assetPicture = [&](int i) {
        return Moved({kAssetThumbnail.x + i * kAssetPitch, kAssetThumbnail.y, kAssetThumbnail.width,
                      kAssetThumbnail.height});
    };
    EXPECT_TRUE(PollUntil(
        [&] {
            const Tuvex::PixelBuffer now = ReadScreen();
            for (int i = 0; i < 3; ++i)
                if (IsPlain(now, assetPicture(i))) return false;
            return IsPlain(now, assetPicture(3));  // the deleted clip stays in the project
        },
        std::chrono::seconds(30)))
        << "Project Assets did not show the three clips' pictures";
    shot("project-assets");
    click(kProjectAssetsButton);
    ASSERT_TRUE(PollUntil([&] { return SameArea(ReadScreen(), Moved(kAssetsPanel), expert, Moved(kAssetsPanel)); }))
        << "Project Assets did not close";

    // A click selects the first clip; Delete takes it out and the last
    // clip closes the gap; Ctrl+Z brings it back.
    const Tuvex::Rect middle = clipBox(kKeptClips[0].frames, 0);
    click({middle.x - Left() + middle.width / 2, videoRowY});
    ASSERT_TRUE(AreaChanges(expert, rows)) << "the clicked clip was not drawn selected";
    const Tuvex::PixelBuffer selected = SettledScreen();
    shot("clip-selected");

    Press({}, XK_Delete);
    // The last clip's tail is empty track now.
    const Tuvex::Rect tail = {lastClip.x + lastClip.width - middle.width, lastClip.y, middle.width, lastClip.height};
    EXPECT_TRUE(PollUntil([&] {
        const Tuvex::PixelBuffer now = ReadScreen();
        return SameArea(now, tail, now, {pastTheEnd.x, pastTheEnd.y, tail.width, tail.height});
    })) << "the deleted clip's place was not closed";
    shot("clip-deleted");

    Press({XK_Control_L}, XK_z);
    EXPECT_TRUE(PollUntil([&] { return SameArea(ReadScreen(), rows, selected, rows); }))
        << "Ctrl+Z did not bring the clip back";
    shot("undone");

    // Export & Share opens the Share page in a window of its own.
    click(kExportButton);
    Window share = 0;
    ASSERT_TRUE(PollUntil([&] { return (share = FindWindow("Export & Share")) != 0; }))
        << "the Share page did not open";
    const SharePage page{Placement(share)};
    screen = SettledScreen();
    shot("share");

    // The quick video, a name and the export folder, then Save.
    Click(page.FirstDestination().x, page.FirstDestination().y);
    Retype(page.NameField().x, page.NameField().y, "movie");
    Retype(page.FolderField().x, page.FolderField().y, exports.string());
    const Tuvex::PixelBuffer filled = SettledScreen();
    shot("share-filled");
    ASSERT_TRUE(IsPlain(filled, page.Result()));
    Click(page.Save().x, page.Save().y);

    // Done when the page shows the finished path.
    const fs::path movie = exports / "movie.mp4";
    const bool finished =
        PollUntil([&] { return !IsPlain(ReadScreen(), page.Result()); }, std::chrono::seconds(240));
    SettledScreen();
    shot("saved");
    ASSERT_TRUE(finished) << "the Share page did not show a finished save";
    ASSERT_TRUE(fs::is_regular_file(movie)) << movie << " is not there";

    const MovieFacts facts = ReadMovie(movie);
    EXPECT_EQ(facts.problem, "");
    EXPECT_TRUE(facts.hasVideo) << "no video stream in " << movie;
    ASSERT_GT(facts.frameSeconds, 0.0);
    // The export's frames at its own rate (about 30 a second) end within a
    // frame of the sequence's end, whichever way its last one rounds.
    EXPECT_LE(std::abs(facts.seconds - sequenceSeconds), 1.5 * facts.frameSeconds)
        << "the movie lasts " << facts.seconds << " s, the sequence " << sequenceSeconds << " s";
    // Under each clip's picture its own tone (the middle of its span, away
    // from the cuts), and no sound after the end.
    double clipStart = 0;
    for (const MovieClip& clip : kKeptClips) {
        const double length = double(clip.frames) / kMovieClipRate;
        EXPECT_NEAR(TonePitch(movie, clipStart + length / 4, length / 2), clip.toneHertz, clip.toneHertz / 20)
            << "the sound under " << clip.name << " from " << clipStart << " s";
        clipStart += length;
    }
    EXPECT_EQ(TonePitch(movie, sequenceSeconds + 0.1, 1.0), 0.0) << "sound after the movie's end";

    // Saved again under the same name: the page asks before replacing the
    // movie, in a box of its own, and No (Escape) leaves the file as it was.
    const auto written = fs::last_write_time(movie);
    const auto bytes = fs::file_size(movie);
    Click(page.Save().x, page.Save().y);
    Window question = 0;
    ASSERT_TRUE(PollUntil([&] { return (question = FindWindow("MessageBox")) != 0; }))
        << "saving over the movie did not ask first";
    shot("replace-question");
    Focus(question);
    Press({}, XK_Escape);
    ASSERT_TRUE(PollUntil([&] { return FindWindow("MessageBox") == 0; })) << "No did not close the question";
    SettledScreen();
    EXPECT_EQ(fs::last_write_time(movie), written) << "the movie was replaced though the user said No";
    EXPECT_EQ(fs::file_size(movie), bytes);

    // Closed as a user closes it.
    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

}  // namespace
}  // namespace startup_desktop_test
