// The effect guided edits of the list's Video Adjustments walked from their
// cards on the private X server, with the real pointer and keyboard only:
// each step's control is found where the overlay's arrow points, effects
// are dragged from there onto the clip the timeline shows, and the edits
// that make a movie export it and read it back. Each step leaves a picture
// of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ClipOptionsWalk.h"
#include "DesktopEditor.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/SampleMedia.h"
#include "FileChooser.h"
#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {
namespace {

// Video Adjustments' cards, in the list's order.
constexpr int kLumaFadeCard = 0;
constexpr int kColourPopCard = 1;
constexpr int kFillFrameCard = 4;

// A time inside each of the demo's clips on 'Video 1', in seconds, where
// the footage's white bar (it sweeps across the picture) stands away from
// its top left corner.
constexpr double kDemoClipTimes[] = {2.0, 6.0, 9.5, 13.5, 17.0};

class EffectWalk : public ClipOptionsWalk {
protected:
    // The edit from its card in Video Adjustments, at its first step.
    void StartFromCard(const std::string& edit, const Tuvex::Rect& main, int card) {
        const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
        ASSERT_TRUE(panel) << "the guided-edit list did not open";
        ASSERT_TRUE(ClickCategory(*panel, kVideoAdjustments)) << "Video Adjustments took no click";
        Shot(edit, "list");
        ClickCard(*panel, card);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
        Shot(edit, "first-step");
    }

    // How far from grey the movie's top left corner is at that time: the
    // largest spread between a pixel's channels, averaged. The demo's
    // footage is deep blue there.
    static std::optional<int> ColourAtTopLeft(const fs::path& movie, double seconds) {
        constexpr int kW = 320, kH = 180, kArea = 24;
        std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
        if (!Dravo::Media::ReadFileFrameRGB(movie.string(), qelmediatypes::TickTime::FromSeconds(seconds), kW, kH,
                                            rgb.data(), kW * 3))
            return std::nullopt;
        long spread = 0;
        for (int y = 4; y < 4 + kArea; ++y)
            for (int x = 4; x < 4 + kArea; ++x) {
                const std::uint8_t* c = &rgb[(std::size_t(y) * kW + std::size_t(x)) * 3];
                spread += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
            }
        return int(spread / (kArea * kArea));
    }

    // A clip of the footage's pattern, of that frame size, in a folder of the
    // test's own; empty when it cannot be written.
    std::optional<fs::path> WriteClip(const std::string& folderName, const std::string& name, int width, int height) {
        const fs::path folder = mDir / folderName;
        fs::create_directories(folder);
        Dravo::Media::SampleClipOptions options;
        options.width = width;
        options.height = height;
        options.frameRate = 15;
        options.frames = 45;
        std::string why;
        if (!Dravo::Media::WriteSampleClip((folder / name).string(), options, &why)) return std::nullopt;
        return folder / name;
    }
};

// Colour pop from its card: the clip where the arrow points chosen on
// 'Video 1' (the edit moves on by itself), Effects where the arrow points,
// Crimson Mono dragged from where it points onto that clip; the tuner steps
// by Next (this build has no hue/saturation/lightness tuner: Crimson Mono
// keeps the reds alone); "You're Done!" and Next ends the edit. The exported
// movie is grey where the effect applies (the footage's blue corner loses
// its colour) and keeps its colour in every other clip.
TEST_F(EffectWalk, ColourPopFromItsCardToItsEnd) {
    const std::string edit = "colour-pop";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, kColourPopCard));

    // In Expert with video on the timeline the edit opens at the clip step.
    std::optional<Tuvex::Point> clip;
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        clip = ClickWhereTheArrowPoints(kPastTheTip + 10);
        ASSERT_TRUE(clip) << "no arrow at the clip step";
        ASSERT_TRUE(InfoChanges(before)) << "choosing the clip did not move on";
        Shot(edit, "effects-button");
    }
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "effects-list", "Effects did not move on"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo(*clip)) << "no arrow at Crimson Mono";
        ASSERT_TRUE(InfoChanges(before)) << "Crimson Mono dropped on the clip did not move on";
        Shot(edit, "tuner");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "tweak-tuner", "Next did not move on to the tuner's saturation"));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next did not move on to the last step"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));

    const std::optional<fs::path> movie = ExportMovie(edit, main, "colour-pop");
    ASSERT_TRUE(movie) << "no readable movie was exported";
    int grey = 0, coloured = 0;
    std::string spreads;
    for (const double at : kDemoClipTimes) {
        const std::optional<int> spread = ColourAtTopLeft(*movie, at);
        ASSERT_TRUE(spread) << "no frame at " << at << " s";
        spreads += " " + std::to_string(*spread);
        if (*spread < 30) ++grey;
        if (*spread > 80) ++coloured;
    }
    EXPECT_EQ(grey, 1) << "Crimson Mono should grey one clip's blue; spreads in the clips:" << spreads;
    EXPECT_EQ(coloured, 4) << "the clips without the effect should keep their colour; spreads:" << spreads;
    EXPECT_TRUE(ShowedSteps({"Select a Clip", "Open Effects", "Apply Crimson Mono Effect",
                             "Make your Color Pop.", "You're Done!"}));
}

// Fill frame from its card: Next past the introduction; the media step
// runs the add-media child: Add Media and Files and Folders where the arrow
// points, a portrait clip imported, then dragged from Project Assets where
// the arrow points onto 'Video 1' (the child's end passes by itself). The
// frame test takes the dropped clip (chosen, and not of the project's
// shape): the same clip dragged onto 'Video 2' over it; the clip on
// 'Video 1' where the arrow points chosen; Applied Effects where it points;
// the Scale slider where it points, then Next; Effects where it points;
// Gaussian Blur dragged from where it points onto the clip on 'Video 1';
// the blurriness by Next (Applied Effects lists the blur by name, with no
// slider of its own here); "You're Done" and Next ends the edit.
TEST_F(EffectWalk, FillFrameFromItsCardToItsEnd) {
    const std::string edit = "fill-frame";
    const std::optional<fs::path> portrait = WriteClip("portrait", "portrait.mp4", 180, 320);
    ASSERT_TRUE(portrait) << "the portrait clip could not be written";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, kFillFrameCard));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "add-media-button", "Next did not move on to the media step"));
    ASSERT_NO_FATAL_FAILURE(ImportThroughAddMedia(edit, main, portrait->parent_path(), 1));

    // The bin's last cell (the clip just imported) onto 'Video 1', past its
    // end: the frame test takes it. The same clip onto 'Video 2', over the
    // imported clip's start (the edit after the demo's five clips).
    const std::vector<int> rows = ClipRows(main);
    ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
    const int video1 = rows.back();
    const std::vector<int> demoEdits = EditsAlong(main, video1);
    ASSERT_GE(demoEdits.size(), 4u) << "the timeline shows fewer than the demo's edits";
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, {main.x + main.width - 40, video1}, "drag-to-video-2"));
    const std::vector<int> edits = EditsAlong(main, video1);
    ASSERT_GE(edits.size(), 5u) << "the imported clip does not follow the demo's";
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, {edits[4] + 3, video1 - kTrackPitch}, "select-clip"));

    // The clip on 'Video 1' where the arrow points (the imported one, under
    // the playhead) chosen; Applied Effects; the Scale slider's right end,
    // where the arrow points (the largest scale), then Next.
    std::optional<Tuvex::Point> clip;
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        clip = ClickWhereTheArrowPoints(kPastTheTip + 10);
        ASSERT_TRUE(clip) << "no arrow at the clip on 'Video 1'";
        ASSERT_TRUE(InfoChanges(before)) << "choosing the clip on 'Video 1' did not move on";
        Shot(edit, "applied-effects");
    }
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "scale", "Applied Effects did not move on"));
    {
        std::optional<Tuvex::Point> slider;
        ASSERT_TRUE(PollUntil([&] { return (slider = ArrowTarget(kPastTheTip)).has_value(); })) << "no arrow at Scale";
        const Tuvex::PixelBuffer screen = SettledScreen();
        Click(slider->x, slider->y);
        EXPECT_TRUE(AreaChanges(screen, {main.x, main.y, main.width, main.height / 2})) << "Scale changed nothing";
        Shot(edit, "scaled");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "effects-button", "Next did not move on to the blur"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "effects-list", "Effects did not move on"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo(*clip)) << "no arrow at Gaussian Blur";
        ASSERT_TRUE(InfoChanges(before)) << "Gaussian Blur dropped on the clip did not move on";
        Shot(edit, "blurriness");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next did not move on to the last step"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));

    // Exported: where the imported portrait clip plays, it shows in the
    // middle of the frame. What the scaled, blurred clip below does to the
    // black bars beside it is not looked at: the export draws a clip of
    // another shape with opaque black bars, so the copy on 'Video 2' hides
    // 'Video 1' there.
    const std::optional<fs::path> movie = ExportMovie(edit, main, "fill-frame");
    ASSERT_TRUE(movie) << "no readable movie was exported";
    constexpr int kW = 320, kH = 180;
    std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
    ASSERT_TRUE(Dravo::Media::ReadFileFrameRGB(movie->string(), qelmediatypes::TickTime::FromSeconds(20.5), kW, kH,
                                               rgb.data(), kW * 3))
        << "no frame in the portrait clip";
    int brightest = 0;
    for (int y = kH / 4; y < kH * 3 / 4; y += 4) {
        const std::uint8_t* c = &rgb[(std::size_t(y) * kW + kW / 2) * 3];
        brightest = std::max({brightest, int(c[0]), int(c[1]), int(c[2])});
    }
    EXPECT_GT(brightest, 60) << "the portrait clip does not show in the middle of the frame";
    EXPECT_TRUE(ShowedSteps({"Fill Frame", "Get started", "Add media", "Files & Folders",
                             "Add Media to Timeline", "You're Done!", "Add Media to timeline",
                             "Select Media in Timeline", "Apply Effect", "Increase Scale",
                             "Add Gaussian Blur Effect", "Adjust Effect", "You're Done"}));
}

// Luma fade from its card: Next past the introduction (the Expert view
// step passes by itself); the media step runs the add-media child: Add
// Media and Files and Folders where the arrow points, two clips imported,
// one of them dragged from Project Assets where the arrow points onto
// 'Video 1' (the child's end passes by itself, the media test takes the
// new clips). At "Create Freeze Frame" the freeze-frame button where the
// arrow points takes the click; the walk stops there and leaves with OK:
// the Freeze Frame window, whose Export makes the still the transition
// needs and moves the edit on, is not built here.
TEST_F(EffectWalk, LumaFadeFromItsCard) {
    const std::string edit = "luma-fade";
    for (const char* name : {"luma-1.mp4", "luma-2.mp4"})
        ASSERT_TRUE(WriteClip("luma", name, 320, 180)) << name << " could not be written";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, kLumaFadeCard));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "add-media-button", "Next did not move on to the media step"));
    ASSERT_NO_FATAL_FAILURE(ImportThroughAddMedia(edit, main, mDir / "luma", 2));
    const std::vector<int> rows = ClipRows(main);
    ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, {main.x + main.width - 40, rows.back()}, "freeze-frame"));
    {
        const std::optional<Tuvex::Point> at = ClickWhereTheArrowPoints(kPastTheTip);
        ASSERT_TRUE(at) << "no arrow at the freeze-frame step";
        Shot(edit, "freeze-icon");
    }
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

}  // namespace
}  // namespace startup_desktop_test
