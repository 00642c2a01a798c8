// The Music panel walked on the private X server with the real pointer and
// keyboard only: the score edit and the time-lapse from their cards to
// "You're Done!", the score dragged from clip options' Music panel where
// the arrow points onto 'Audio 1' of the timeline, and each movie exported
// and decoded: the score fitted to the video spans its pictures, the one
// left at its length plays alone past them for that length. Each step
// leaves a picture of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ClipOptionsWalk.h"
#include "DesktopEditor.h"
#include "DravoMedia/AudioReader.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/SampleMedia.h"
#include "FileChooser.h"
#include "GuidedWalk.h"
#include "MovieFile.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {
namespace {

// The score edit is the second card of the third category (Audio
// Adjustments), the second from the right of the list's band.
constexpr int kScoreCard = 1;
// A score of the catalogue lasts ten seconds.
constexpr double kScoreSeconds = 10.0;
// The demo's pictures last this long.
constexpr double kDemoSeconds = 19.0;
// Its stand-in sound is a steady tone: at this root mean square and above
// it sounds; the encoder's silence stays far below.
constexpr double kSounds = 0.05;

class MusicWalk : public ClipOptionsWalk {
protected:
    // The score where the arrow points, dragged onto 'Audio 1' a little
    // right of x: the step moves on and the score shows there.
    void DropScoreOnAudio1(const std::string& edit, const Tuvex::Rect& main, int x) {
        const std::vector<int> rows = ClipRows(main);
        ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
        const Tuvex::Point onAudio1{x + 6, rows.back() + kTrackPitch};
        const Tuvex::PixelBuffer before = InfoPicture();
        const Tuvex::PixelBuffer screen = ReadScreen();
        ASSERT_TRUE(DragFromTheArrowTo(onAudio1)) << "no arrow at the score list";
        if (!InfoChanges(before)) {
            Shot(edit, "score-missed");
            FAIL() << "the score dropped on 'Audio 1' at " << onAudio1.x << ", " << onAudio1.y << " did not move on";
        }
        EXPECT_TRUE(ChangesNear(screen, {onAudio1.x + 20, onAudio1.y})) << "no score shows on 'Audio 1'";
        Shot(edit, "score-dropped");
    }

    // Where the sequence's pictures and the sound of 'Audio 1' end: the
    // right end of the lowest row of pictures and of the row under it.
    int TracksEnd(const Tuvex::Rect& main) {
        const std::vector<int> rows = ClipRows(main);
        if (rows.empty()) return main.x + main.width / 2;
        const Tuvex::PixelBuffer video = ReadScreen({main.x, rows.back(), main.width, 1});
        const Tuvex::PixelBuffer audio = ReadScreen({main.x, rows.back() + kTrackPitch, main.width, 1});
        int end = main.x + main.width / 2;
        for (int x = 0; x < main.width; ++x)
            if (IsClipFill(video.Raw(x, 0)) || IsSoundFill(audio.Raw(x, 0))) end = main.x + x;
        return end;
    }
    // A sound clip's fill in the timeline: green.
    static bool IsSoundFill(std::uint32_t pixel) {
        const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
        return g > r + 40 && g > b + 30;
    }
};

// The root mean square of the movie's sound over a second from the time.
double SoundAt(const fs::path& movie, double seconds) {
    const auto reader = Dravo::Media::AudioReader::Open(movie.string(), 48000, 1);
    if (!reader) return 0;
    std::vector<float> samples;
    reader->Read(qelmediatypes::TickTime::FromSeconds(seconds), 48000, samples);
    double sum = 0;
    for (const float s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// The mean brightness of the movie's frame at the time (255 when it cannot
// be read).
double BrightnessAt(const fs::path& movie, double seconds) {
    constexpr int kW = 160, kH = 90;
    std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
    if (!Dravo::Media::ReadFileFrameRGB(movie.string(), qelmediatypes::TickTime::FromSeconds(seconds), kW, kH,
                                        rgb.data(), kW * 3))
        return 255;
    double sum = 0;
    for (const std::uint8_t v : rgb) sum += v;
    return sum / double(rgb.size());
}

// The score was placed after every picture and every other sound, so the
// movie ends with the score's length (of that many seconds) of black over
// which the score alone sounds. Without it the movie would end on its last
// picture.
void ExpectTheScoreEndsTheMovie(const fs::path& movie, double scoreSeconds = kScoreSeconds) {
    constexpr double kBlack = 16;
    const MovieFacts facts = ReadMovie(movie);
    ASSERT_TRUE(facts.hasVideo) << facts.problem;
    ASSERT_GT(facts.seconds, scoreSeconds) << "the movie is shorter than the score";
    for (const double before : {scoreSeconds - 1.0, 2.5}) {
        SCOPED_TRACE(testing::Message() << before << " s before the end of " << facts.seconds << " s");
        EXPECT_LT(BrightnessAt(movie, facts.seconds - before), kBlack) << "a picture shows where only the score is";
        EXPECT_GT(SoundAt(movie, facts.seconds - before), kSounds) << "the score does not sound after the pictures";
    }
    EXPECT_GT(BrightnessAt(movie, facts.seconds - scoreSeconds - 1.5), kBlack) << "no picture before the score's end";
}

// Fitted to the video, the score spans the pictures from their start to
// their end: the movie lasts as long as its pictures, with no black tail.
void ExpectTheScoreSpansThePictures(const fs::path& movie, double pictures) {
    constexpr double kBlack = 16;
    const MovieFacts facts = ReadMovie(movie);
    ASSERT_TRUE(facts.hasVideo) << facts.problem;
    EXPECT_NEAR(facts.seconds, pictures, 0.5) << "the fitted score changed the movie's length";
    EXPECT_GT(BrightnessAt(movie, facts.seconds - 0.5), kBlack) << "the movie ends in black";
    EXPECT_GT(SoundAt(movie, facts.seconds - 1.5), kSounds) << "no sound at the movie's end";
}

// The score edit from its card on the demo project: Next past the
// introduction; the Music button where the arrow points; the score it
// points at dragged onto 'Audio 1' after the last clip, which opens its
// settings pop-up; the Intensity slider where the arrow points dragged to
// Intense, Next; Fit Entire Video where the arrow points, Next to "You're
// Done!", and Next ends the edit. The movie exported is as long as the
// demo's pictures: the fitted score spans them, from their start.
TEST_F(MusicWalk, ScoreFromItsCardToItsEndAndExported) {
    const std::string edit = "score";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickCategory(*panel, kAudioAdjustments)) << "Audio Adjustments took no click";
    Shot(edit, "list");
    ClickCard(*panel, kScoreCard);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "introduction");
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "music-button", "Next did not move on to the Music button"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "score-list", "Music did not move on"));
    ASSERT_NO_FATAL_FAILURE(DropScoreOnAudio1(edit, main, TracksEnd(main)));
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kPopup) != 0; })) << "the score's settings did not open";
    ASSERT_TRUE(DragSliderWhereTheArrowPointsTo(1.0)) << "no arrow at Intensity";
    ASSERT_TRUE(UndoHistoryIs({"Insert", "Score Intensity"})) << "Intensity changed nothing";
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "fit-to-video", "Next did not move on to fit-to-video"));
    ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at Fit Entire Video";
    ASSERT_TRUE(UndoHistoryIs({"Insert", "Score Intensity", "Fit Score to Video"})) << "Fit Entire Video did nothing";
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next did not move on to done"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));

    const std::optional<fs::path> exported = ExportMovie(edit, main, "score");
    ASSERT_TRUE(exported) << "no readable movie was exported";
    ExpectTheScoreSpansThePictures(*exported, kDemoSeconds);
    EXPECT_TRUE(ShowedSteps({"Adding a score to your video", "Working with the audio panel",
                             "Adjusting Intensity", "Fit Entire Video", "You're Done!"}));
}

// Time-lapse on the demo project, from its card (the fourth of the last
// category): it sorts the media first, in Project Assets: Panel Options >
// New Folder where the arrow points, a name, Enter; the folder opened;
// Add Media > Files and Folders, a batch of two clips imported; sorted by
// date; a clip dragged onto 'Video 1'. Back in the time-lapse: Delete
// Audio and Clip > Time Stretch from the clip's menu, 2500 % typed in the
// dialog, Play (the movie plays its end). The title step points into clip
// options' Titles & Text: its template dropped on 'Video 2'; Next through
// the title's duration, text and properties; Music where the arrow points,
// the score it points at dragged onto 'Audio 1' after its last sound; Next past
// fitting the music (the score's settings pop-up is not part of this
// editor) to "You're Done!", and Next ends the edit. The movie exported
// ends with the score alone over black for the score's length.
TEST_F(MusicWalk, TimeLapseFromItsCardToItsEndAndExported) {
    const std::string edit = "time-lapse";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    Shot(edit, "start");

    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
    Shot(edit, "list");
    ClickCard(*panel, 3);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "welcome");

    // Classic view, then the introduction: Next at each; the introduction
    // hands over to sorting the media first.
    for (const char* step : {"introduction", "new-folder"}) {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before)) << "Next did not move on to " << step;
        Shot(edit, step);
    }

    // Panel Options where the arrow points, New Folder, a name and Enter.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the new-folder step";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 0)) << "Panel Options did not open its menu";
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kMenu) == 0; }));
        // The closed menu had the keyboard: back to the main window.
        Focus(window);
        Shot(edit, "folder-name");
        Type("Lapse");
        Press({}, XK_Return);
        ASSERT_TRUE(InfoChanges(before)) << "the new folder did not move on";
        Shot(edit, "open-folder");
    }

    // The folder, the list's first cell (folders come first), double-clicked
    // in the list where the arrow points (inside its yellow frame).
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        std::optional<Tuvex::Point> at;
        ASSERT_TRUE(PollUntil([&] { return (at = ArrowTarget(kPastTheTip)).has_value(); }))
            << "no arrow at the open-folder step";
        const std::optional<Tuvex::Point> corner = FrameCornerAround(*at);
        ASSERT_TRUE(corner) << "the list where the arrow points is not framed";
        Click(corner->x + kFirstCell.x, corner->y + kFirstCell.y);
        Click(corner->x + kFirstCell.x, corner->y + kFirstCell.y);
        ASSERT_TRUE(InfoChanges(before)) << "opening the folder did not move on";
        Shot(edit, "add-media-button");
    }

    // Add Media, where the arrow points; then its Files and Folders.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the Add Media step";
        ASSERT_TRUE(InfoChanges(before)) << "Add Media did not move on";
        Shot(edit, "files-and-folders");
    }
    {
        const Tuvex::PixelBuffer screen = SettledScreen();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at Files and Folders";
        ASSERT_TRUE(AreaChanges(screen, MovedIn(main, FileChooser::kFiles))) << "the file chooser did not open";
        Shot(edit, "file-chooser");
    }

    // The batch's folder typed into the chooser, Go, both clips, Import: the
    // import moves the edit on.
    {
        const fs::path batch = mDir / "batch";
        fs::create_directories(batch);
        for (const char* name : {"lapse-1.mp4", "lapse-2.mp4"}) {
            Dravo::Media::SampleClipOptions options;
            options.width = 320;
            options.height = 180;
            options.frameRate = 15;
            options.frames = 45;
            std::string why;
            ASSERT_TRUE(Dravo::Media::WriteSampleClip((batch / name).string(), options, &why)) << why;
        }
        const Tuvex::PixelBuffer before = InfoPicture();
        Tuvex::PixelBuffer screen = SettledScreen();
        const auto in = [&](Tuvex::Point p) { return Tuvex::Point(main.x + p.x, main.y + p.y); };
        Retype(in(FileChooser::kPath).x, in(FileChooser::kPath).y, batch.string());
        Click(in(FileChooser::kGo).x, in(FileChooser::kGo).y);
        ASSERT_TRUE(AreaChanges(screen, MovedIn(main, FileChooser::kFiles))) << "the batch's folder showed no files";
        Click(in(FileChooser::FileRow(0)).x, in(FileChooser::FileRow(0)).y);
        Click(in(FileChooser::FileRow(1)).x, in(FileChooser::FileRow(1)).y, {XK_Shift_L});
        Shot(edit, "batch-chosen");
        Click(in(FileChooser::kImport).x, in(FileChooser::kImport).y);
        ASSERT_TRUE(InfoChanges(before)) << "the import did not move on";
        Shot(edit, "imported");
    }

    // Panel Options where the arrow points, Sort by Date Created.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the sort step";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 1)) << "Panel Options did not open its menu";
        ASSERT_TRUE(InfoChanges(before)) << "sorting did not move on";
        Shot(edit, "drag-to-video-1");
    }

    // A clip of the list where the arrow points (its second cell, after
    // the folder) dragged onto 'Video 1', which the timeline frames, where
    // its clips end (the import left the batch in the list). The frame is
    // looked for below the monitor, whose scrub bar is of the same yellow
    // up to the playhead.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        std::optional<Tuvex::Point> at;
        ASSERT_TRUE(PollUntil([&] { return (at = ArrowTarget(kPastTheTip)).has_value(); }))
            << "no arrow at the drag step";
        const std::optional<Tuvex::Point> corner = FrameCornerAround(*at);
        ASSERT_TRUE(corner) << "the list where the arrow points is not framed";
        const std::vector<int> rows = ClipRows(main);
        ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
        const std::optional<Tuvex::Point> track = FramedBelow(main, rows.back() - kTrackPitch);
        ASSERT_TRUE(track) << "no track framed in the timeline";
        DragFromTo({corner->x + kFirstCell.x + kCellPitch.x, corner->y + kFirstCell.y},
                   {RowEnd(main, rows.back()) + 2, track->y});
        ASSERT_TRUE(InfoChanges(before)) << "the drop on 'Video 1' did not move on";
        Shot(edit, "remove-audio");
    }

    // The sorting child is done and the time-lapse's media check took the
    // batch: it asks to remove its sound, the clip's menu where the arrow
    // points (the batch's first clip, under the playhead), Delete Audio.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip, 3)) << "no arrow at the remove-audio step";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 1)) << "the clip's menu did not open";
        ASSERT_TRUE(InfoChanges(before)) << "Delete Audio did not move on";
        Shot(edit, "time-stretch");
    }

    // Clip > Time Stretch from the clip's menu where the arrow points: the
    // dialog opens (the edit moves on to the speed), 2500 typed, Enter.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip, 3)) << "no arrow at the time-stretch step";
        const std::optional<Tuvex::Point> clip = PickMenuRow(std::nullopt, 3, 1);
        ASSERT_TRUE(clip) << "the clip's menu did not open";
        ASSERT_TRUE(PickMenuRow(*clip, 1)) << "the Clip sub-menu did not open";
        Window dialog = 0;
        ASSERT_TRUE(PollUntil([&] { return (dialog = FindWindow("Time Stretch")) != 0; }))
            << "the time-stretch dialog did not open";
        ASSERT_TRUE(InfoChanges(before)) << "opening Time Stretch did not move on";
        Shot(edit, "speed-dialog");
        const Tuvex::PixelBuffer atSpeed = InfoPicture();
        Focus(dialog);
        Type("2500");
        Shot(edit, "speed-typed");
        Press({}, XK_Return);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Time Stretch") == 0; })) << "Enter did not close the dialog";
        ASSERT_TRUE(InfoChanges(atSpeed)) << "the new speed did not move on";
        Shot(edit, "preview");
    }

    // Play where the arrow points: from the stretched clip, the movie's last,
    // it plays to the end (a fraction of a second) and stops.
    {
        std::optional<Tuvex::Point> target;
        ASSERT_TRUE(PollUntil([&] { return (target = ArrowTarget(kIntoTheBar)).has_value(); }))
            << "no arrow at the preview step";
        const Tuvex::PixelBuffer before = ReadScreen();
        Click(target->x, target->y);
        EXPECT_TRUE(PollUntil([&] { return !Matches(ReadScreen(), 0, 0, before, 0, 0, ScreenW(), ScreenH()); }))
            << "Play where the arrow points took no press";
        Shot(edit, "playing", false);
        EXPECT_TRUE(PollUntil([&] { return ComesToRest(); })) << "the movie did not stop at its end";
    }
    // The title step points into clip options' Titles & Text: there where
    // the arrow points, then "Default Text" dragged from where it points onto
    // 'Video 2' above the clip. Next through the title's duration, text and
    // properties; Music where the arrow points.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "title-button", "Next did not move on to the title step"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "template-list", "Titles & Text did not move on"));
    {
        const std::vector<int> rows = ClipRows(main);
        ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
        const std::vector<int> edits = EditsAlong(main, rows.back());
        const int x = edits.empty() ? main.x + main.width / 3 : edits.front() - 40;
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo({x, rows.back() - kTrackPitch})) << "no arrow at the template list";
        ASSERT_TRUE(InfoChanges(before)) << "the title dropped on 'Video 2' did not move on";
        Shot(edit, "title-duration");
    }
    for (const char* step : {"title-text", "title-properties", "music-button"})
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, step, std::string("Next did not move on to ") + step));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "music-drop", "Music did not move on"));

    // The score where the arrow points, dragged onto 'Audio 1' (under
    // 'Video 1', the lowest row of pictures) after its last sound: put in at
    // the playhead it would lie over the batch's sound there.
    ASSERT_NO_FATAL_FAILURE(DropScoreOnAudio1(edit, main, TracksEnd(main)));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next did not move on past fitting the music"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));

    const std::optional<fs::path> exported = ExportMovie(edit, main, "time-lapse");
    ASSERT_TRUE(exported) << "no readable movie was exported";
    ExpectTheScoreEndsTheMovie(*exported);
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Delete", "Time Stretch", "Insert", "Insert"}));
    EXPECT_TRUE(ShowedSteps({"Time-lapse Guided Edit", " Get Started", "Create New Folder", "Open Folder",
                             "Add Media", "Add media", "Add Media", "Sort by Date Created",
                             "Add Media to the Timeline", "You're Done!", " Remove Audio",
                             "Adjust the Duration of the Clip", "Adjust the speed of the Clips",
                             "Preview the Video", "Add Title", "Adjust Title Duration", " Change Title Text",
                             "Change Title Properties", "Add Music", "Match Music Length", "You're Done!"}));
}

}  // namespace
}  // namespace startup_desktop_test
