// The animated-sky guided edit walked from its card on the private X server,
// with the real pointer and keyboard only: the photo imported through Add
// Media and dragged from Project Assets onto 'Video 2', the Graphics panel's
// "Video Background" under it on 'Video 1', the photo's box resized on the
// monitor, Zentrix Key dropped on the photo and its key colour picked with
// the eye dropper from the monitor's picture, the photo trimmed to the
// background's end; the exported movie shows the background where the
// photo's sky was keyed out and keeps the photo's ground. Each step
// leaves a picture of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ClipOptionsWalk.h"
#include "DesktopEditor.h"
#include "DravoMedia/FileFrames.h"
#include "GuidedWalk.h"
#include "TimelineOnScreen.h"
#include "MovieFile.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {
namespace {

// Fun Edits (the list's last category, nine cards): the animated sky is the
// seventh.
constexpr int kAnimatedSkyCard = 6;
constexpr int kFunEditsCards = 9;

struct Colour {
    int r, g, b;
};
// The photo: a sunset sky over green ground, colours far from each other
// and from the blue of the "Video Background" clip that replaces the sky.
constexpr Colour kSky{235, 140, 160};
constexpr Colour kGround{50, 120, 50};
constexpr int kPhotoW = 400, kPhotoH = 300;

bool Near(const Colour& c, const Colour& want, int by = 30) {
    return std::abs(c.r - want.r) < by && std::abs(c.g - want.g) < by && std::abs(c.b - want.b) < by;
}

class AnimatedSkyWalk : public ClipOptionsWalk {
protected:
    // The photo, in a folder of the test's own; empty when it cannot be written.
    std::optional<fs::path> WriteSkyPhoto() {
        const fs::path folder = mDir / "sky";
        fs::create_directories(folder);
        Tuvex::PixelBuffer photo(kPhotoW, kPhotoH);
        for (int y = 0; y < kPhotoH; ++y)
            for (int x = 0; x < kPhotoW; ++x) {
                const Colour c = y < kPhotoH / 2 ? kSky : kGround;
                photo.SetRaw(x, y, 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | std::uint32_t(c.b));
            }
        const fs::path file = folder / "sunset.png";
        if (!photo.WritePNG(file.string())) return std::nullopt;
        return file;
    }

    // A point of the main window's upper half (where the monitor is) that
    // shows the colour, found along a grid from the right (the information
    // window covers the monitor's left part).
    std::optional<Tuvex::Point> ShownColour(const Tuvex::Rect& main, const Colour& want) {
        const Tuvex::PixelBuffer screen = SettledScreen();
        for (int y = main.y + 40; y < main.y + main.height / 2; y += 4)
            for (int x = main.x + main.width - 8; x >= main.x; x -= 4) {
                const std::uint32_t p = screen.Raw(x, y);
                if (Near({int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)}, want, 20) &&
                    Near([&] {
                        const std::uint32_t q = screen.Raw(x - 12, y + 12);
                        return Colour{int(q >> 16 & 0xFF), int(q >> 8 & 0xFF), int(q & 0xFF)};
                    }(), want, 20))
                    return Tuvex::Point(x - 6, y + 6);
            }
        return std::nullopt;
    }

    // The bottom left corner of the box the monitor frames, a few pixels
    // in: the box's highlight runs up its left side (the arrow at its right
    // side lies under clip options when the box fills the frame, and the
    // frame's bottom edge, past the picture, is not drawn), ending beside
    // the corner's white handle.
    std::optional<Tuvex::Point> BoxBottomLeftCorner(const Tuvex::Rect& main) {
        const Tuvex::PixelBuffer screen = SettledScreen();
        for (int x = main.x; x < main.x + main.width; ++x) {
            int run = 0;
            for (int y = main.y + 40; y < main.y + main.height / 2; ++y) {
                if (IsFrame(screen.Raw(x, y))) {
                    ++run;
                    continue;
                }
                if (run >= 60) return Tuvex::Point(x + 6, y - 4);
                run = 0;
            }
        }
        return std::nullopt;
    }

    // Where the playhead (a blue line down the tracks) crosses the row at y.
    int PlayheadAlong(const Tuvex::Rect& main, int y) {
        const Tuvex::PixelBuffer line = ReadScreen({main.x, y, main.width, 1});
        for (int x = 0; x < main.width; ++x) {
            const std::uint32_t p = line.Raw(x, 0);
            if (Near({int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)}, {kPlayheadOnScreen.red, kPlayheadOnScreen.green, kPlayheadOnScreen.blue}, 20))
                return main.x + x;
        }
        return -1;
    }

    // An exported frame at 320 x 180, kept beside the screenshots as
    // desktop-guided-<edit>-export-<name>.png to be looked at.
    static constexpr int kFrameW = 320, kFrameH = 180;
    static std::optional<Tuvex::PixelBuffer> MovieFrame(const fs::path& movie, double seconds, const std::string& edit,
                                                        const std::string& name) {
        std::vector<std::uint8_t> rgb(std::size_t(kFrameW) * kFrameH * 3);
        if (!Dravo::Media::ReadFileFrameRGB(movie.string(), qelmediatypes::TickTime::FromSeconds(seconds), kFrameW,
                                            kFrameH, rgb.data(), kFrameW * 3))
            return std::nullopt;
        Tuvex::PixelBuffer frame(kFrameW, kFrameH);
        for (int y = 0; y < kFrameH; ++y)
            for (int x = 0; x < kFrameW; ++x) {
                const std::uint8_t* c = &rgb[(std::size_t(y) * kFrameW + std::size_t(x)) * 3];
                frame.SetRaw(x, y, 0xFF000000u | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2]);
            }
        frame.WritePNG((Pictures() / ("desktop-guided-" + edit + "-export-" + name + ".png")).string());
        return frame;
    }
    // The average colour of a block of a picture, the block given in a
    // 320 x 180 frame's pixels (a larger picture's block is as much larger).
    static Colour BlockColour(const Tuvex::PixelBuffer& picture, const Tuvex::Rect& block) {
        const int by = std::max(1, picture.Width() / kFrameW);
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = block.y * by; y < (block.y + block.height) * by; ++y)
            for (int x = block.x * by; x < (block.x + block.width) * by; ++x) {
                const std::uint32_t p = picture.Raw(x, y);
                r += p >> 16 & 0xFF;
                g += p >> 8 & 0xFF;
                b += p & 0xFF;
                ++n;
            }
        return Colour{int(r / n), int(g / n), int(b / n)};
    }
};

// Animated sky from its card: Next past the introduction (the Expert view
// step passes by itself); the media step runs the add-media child: Add
// Media and Files and Folders where the arrow points, the photo imported,
// then dragged from Project Assets where the arrow points onto 'Video 2'
// at the playhead (the end of the demo's clips); Graphics where the arrow
// points; "Drifting Sky" dragged from where it points onto 'Video 1' under
// the photo, then Next; the photo's box on the monitor enlarged from its
// bottom left corner, then Next; Effects where the arrow points; Zentrix Key dragged
// from where it points onto the photo; the Key Color eye dropper where the
// arrow points, then the photo's sky on the monitor; the key's Similarity
// and Blend sliders, where the arrow points next, each a little past its
// default, then Next; the
// photo's right edge, where the arrow points, dragged to the background's
// end, then Next; "You're done": the transport bar's Play plays the movie to
// its end; Next ends the edit.
TEST_F(AnimatedSkyWalk, AnimatedSkyFromItsCardToItsEnd) {
    const std::string edit = "animated-sky";
    const std::optional<fs::path> photo = WriteSkyPhoto();
    ASSERT_TRUE(photo) << "the photo could not be written";
    // The graphics the editor draws go in a folder of the test's own, where
    // the export's sky is compared with the "Drifting Sky" picture.
    const fs::path graphics = mDir / "cache";
    const Window window = StartDemo(edit, {"XDG_CACHE_HOME=" + graphics.string()});
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    {
        const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
        ASSERT_TRUE(panel) << "the guided-edit list did not open";
        ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
        ASSERT_TRUE(ScrollListToEnd(*panel)) << "the list did not scroll";
        const int place = PlaceInTheLastRow(*panel, kAnimatedSkyCard, kFunEditsCards);
        ASSERT_GE(place, 0) << "the card is not in the list's last row";
        Shot(edit, "list");
        ClickCard(*panel, place);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
        Shot(edit, "introduction");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "add-media-button", "Next did not move on to the media step"));
    ASSERT_NO_FATAL_FAILURE(ImportThroughAddMedia(edit, main, photo->parent_path(), 1));

    // The photo onto 'Video 2', where 'Video 1' ends (the playhead stands
    // there): the child ends and the media test takes the photo.
    std::vector<int> rows = ClipRows(main);
    ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
    const int video1 = rows.back(), video2 = video1 - kTrackPitch;
    const int demoEnd = RowEnd(main, video1);
    ASSERT_GT(demoEnd, main.x) << "no clips on 'Video 1'";
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, {demoEnd + 4, video2}, "graphics-button"));
    const int photoStart = RowStart(main, video2);
    ASSERT_GT(photoStart, main.x) << "the photo does not show on 'Video 2'";

    // Graphics; the background under the photo; Next.
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "video-background", "Graphics did not move on"));
    {
        const Tuvex::PixelBuffer screen = SettledScreen();
        ASSERT_TRUE(DragFromTheArrowTo({photoStart + 4, video1})) << "no arrow at the Video Background clip";
        EXPECT_TRUE(PollUntil([&] { return ChangesNear(screen, {photoStart + 30, video1}); }))
            << "the background did not land on 'Video 1'";
        Shot(edit, "background-dropped");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "resize-photo", "Next did not move on to resizing the photo"));

    // The photo's box enlarged from its bottom left corner (its right side
    // meets clip options); Next.
    {
        const Tuvex::PixelBuffer screen = SettledScreen();
        const std::optional<Tuvex::Point> corner = BoxBottomLeftCorner(main);
        ASSERT_TRUE(corner) << "no photo's box framed on the monitor";
        DragFromTo(*corner, {corner->x - 48, corner->y + 27});
        EXPECT_TRUE(PollUntil([&] { return ChangesNear(screen, *corner); })) << "the photo did not change its size";
        Shot(edit, "resized");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "effects-button", "Next did not move on to the effects"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "zentrix-key", "Effects did not move on"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo({photoStart + 30, video2})) << "no arrow at Zentrix Key";
        ASSERT_TRUE(InfoChanges(before)) << "Zentrix Key dropped on the photo did not move on";
        Shot(edit, "key-color");
    }

    // The eye dropper, then the sky where the monitor shows it: the key
    // takes its colour (one undo step), and Next comes on.
    {
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the Key Color eye dropper";
        Shot(edit, "dropper");
        const std::optional<Tuvex::Point> sky = ShownColour(main, kSky);
        ASSERT_TRUE(sky) << "the monitor does not show the photo's sky";
        Click(sky->x, sky->y);
        EXPECT_TRUE(UndoHistoryIs({"Insert", "Insert", "Change Motion", "Apply Effect", "Change Key Color"}));
        Shot(edit, "sky-picked");
        // Similarity and blend together stay short of the ground's distance
        // from the sky's pink (about half the colour space), so the ground
        // stays opaque while the sky goes.
        ASSERT_TRUE(DragSliderWhereTheArrowPointsTo(0.25)) << "no Similarity slider where the arrow points";
        EXPECT_TRUE(UndoHistoryIs(
            {"Insert", "Insert", "Change Motion", "Apply Effect", "Change Key Color", "Change Similarity"}));
        Shot(edit, "similarity");
        ASSERT_TRUE(DragSliderWhereTheArrowPointsTo(0.15)) << "no Blend slider where the arrow points";
        EXPECT_TRUE(UndoHistoryIs({"Insert", "Insert", "Change Motion", "Apply Effect", "Change Key Color",
                                   "Change Similarity", "Change Blend"}));
        Shot(edit, "blend");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "trim", "Next did not move on to the trim"));

    // The photo's right edge, where the arrow points, to the background's end.
    {
        std::optional<Tuvex::Point> edge;
        ASSERT_TRUE(PollUntil([&] { return (edge = ArrowTarget(kPastTheTip + 10)).has_value(); }))
            << "no arrow at the photo's edge";
        const int backgroundEnd = RowEnd(main, video1);
        ASSERT_GT(backgroundEnd, photoStart) << "the background does not show on 'Video 1'";
        // A few pixels, fewer than a press must go before it drags: the hand
        // goes past the end and comes back to it.
        DragThrough({*edge, {backgroundEnd + 20, edge->y}, {backgroundEnd, edge->y}});
        Shot(edit, "trimmed");
        EXPECT_NEAR(RowEnd(main, video2), backgroundEnd, 6) << "the photo does not end with the background";
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next did not move on to the last step"));
    // "Click the 'Play' Button to see the results.": the transport bar's
    // Play plays the movie from the playhead (in the background's middle):
    // the playhead moves along the clips, and the movie stops at its end.
    {
        std::optional<Tuvex::Point> play;
        ASSERT_TRUE(PollUntil([&] { return (play = TransportPlayOnScreen(main)).has_value(); })) << "no Play shows";
        const int from = PlayheadAlong(main, video1);
        ASSERT_GT(from, main.x) << "no playhead across 'Video 1'";
        Click(play->x, play->y);
        EXPECT_TRUE(PollUntil([&] { return PlayheadAlong(main, video1) > from + 20; })) << "the playhead did not move";
        Shot(edit, "playing", false);
        EXPECT_TRUE(PollUntil([&] { return ComesToRest(); })) << "the movie did not stop at its end";
        Shot(edit, "played");
    }
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Insert", "Change Motion", "Apply Effect", "Change Key Color",
                               "Change Similarity", "Change Blend", "Trim"}));
    EXPECT_TRUE(ShowedSteps({"Animated Sky", "Add Media", "Add media", "Files & Folders", "Add Media", "You're Done!",
                             "Add Background Video", "Resize Photo", " Apply Effect", "Apply Zentrix Key Effect",
                             "Adjust Zentrix Key Effect", "Trim the Clip", "You're done"}));

    // Exported: where the photo's sky was, the "Drifting Sky" picture on
    // 'Video 1' shows through the key (near the picture's own colours there,
    // far from the photo's pink); its ground stays green. The photo, enlarged
    // by its Motion, covers the frame's top from x 40 to 290 down to y 95.
    const std::optional<fs::path> movie = ExportMovie(edit, main, "animated-sky");
    ASSERT_TRUE(movie) << "no readable movie was exported";
    const Tuvex::PixelBuffer sky = Tuvex::PixelBuffer::ReadPNG((graphics / "cutwright/graphics/drifting-sky-2.png").string());
    ASSERT_GE(sky.Width(), kFrameW) << "the Drifting Sky picture was not drawn where the test looks";
    const double end = ReadMovie(*movie).seconds;
    for (const double at : {end - 3.0, end - 1.0}) {
        SCOPED_TRACE("at " + std::to_string(at) + " s");
        const std::optional<Tuvex::PixelBuffer> frame = MovieFrame(*movie, at, edit, std::to_string(int(at * 10)));
        ASSERT_TRUE(frame) << "no frame";
        for (const Tuvex::Rect& block : {Tuvex::Rect(60, 10, 40, 20), Tuvex::Rect(200, 60, 40, 20)}) {
            const Colour got = BlockColour(*frame, block), want = BlockColour(sky, block);
            EXPECT_FALSE(Near(got, kSky, 40)) << "the photo's sky shows at " << block.x << "," << block.y;
            EXPECT_TRUE(Near(got, want, 20)) << "at " << block.x << "," << block.y << ": " << got.r << ", " << got.g
                                             << ", " << got.b << " where the sky picture has " << want.r << ", "
                                             << want.g << ", " << want.b;
        }
        const Colour ground = BlockColour(*frame, {60, 150, 40, 20});
        EXPECT_TRUE(Near(ground, kGround, 40)) << "the ground did not stay: " << ground.r << ", " << ground.g << ", "
                                               << ground.b;
    }
}

}  // namespace
}  // namespace startup_desktop_test
