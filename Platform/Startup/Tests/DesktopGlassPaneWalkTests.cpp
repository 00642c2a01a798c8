// The glass-pane guided edit walked from its card on the private X server
// with the real pointer and keyboard only: each step's control found where
// the overlay's arrow points, the clip, the overlay and the effects dragged
// onto the tracks the timeline shows, the Track Matte Key's lists set from
// their menus; the movie exported and read back. Each step leaves a picture
// of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "DravoMedia/FileFrames.h"
#include "EffectWalk.h"
#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {
namespace {

// Glass pane is the sixth card of the list's last category (Fun Edits).
constexpr int kGlassPaneCard = 5;
// The Matte list holds None, then 'Video 1' onwards; Composite Using holds
// Matte Alpha, then Matte Luma.
constexpr int kVideo3Row = 3;
constexpr int kMatteLumaRow = 1;
// The imported clip follows the demo's five clips (19 s) on 'Video 1' and
// lasts three seconds; the movie is read at 320 x 180, the clip's own size.
constexpr double kInTheClip[] = {19.6, 20.4, 21.2};
constexpr int kW = 320, kH = 180;
constexpr double kClipFrameRate = 15;
constexpr int kClipFrames = 45;
// The timeline's ruler lies this far above the middle of 'Video 3'.
constexpr int kRulerAboveVideo3 = 45;

using Frame = std::vector<std::uint8_t>;

std::optional<Frame> FrameOf(const fs::path& movie, double seconds) {
    Frame rgb(std::size_t(kW) * kH * 3);
    if (!Dravo::Media::ReadFileFrameRGB(movie.string(), qelmediatypes::TickTime::FromSeconds(seconds), kW, kH,
                                        rgb.data(), kW * 3))
        return std::nullopt;
    return rgb;
}

// The glass panes' matte drawn over the whole frame: three panes across and
// two down, each inside a bar 8 pixels wide at its top and left and 4 at its
// right and bottom (at this size). Points well inside the panes, and along
// the middle of the bars between them.
std::vector<Tuvex::Point> PanePoints() {
    std::vector<Tuvex::Point> points;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 2; ++row)
            for (int y = row * kH / 2 + 18; y < (row + 1) * kH / 2 - 12; y += 6)
                for (int x = column * kW / 3 + 18; x < (column + 1) * kW / 3 - 12; x += 6) points.push_back({x, y});
    return points;
}
std::vector<Tuvex::Point> BarPoints() {
    std::vector<Tuvex::Point> points;
    for (int x = 12; x < kW - 12; x += 4) {
        points.push_back({x, 3});           // along the top
        points.push_back({x, kH / 2 + 2});  // between the rows
    }
    for (int y = 12; y < kH - 12; y += 4)
        for (int column = 1; column < 3; ++column) points.push_back({column * kW / 3 + 2, y});  // between the columns
    return points;
}

double MeanDifference(const Frame& a, const Frame& b, const std::vector<Tuvex::Point>& at) {
    long sum = 0;
    for (const Tuvex::Point& p : at)
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = (std::size_t(p.y) * kW + std::size_t(p.x)) * 3 + std::size_t(c);
            sum += std::abs(int(a[i]) - int(b[i]));
        }
    return double(sum) / double(at.size() * 3);
}

class GlassPaneWalk : public EffectWalk {};

// Glass pane from its card: Next past the introduction; the media step
// runs the add-media child: Add Media and Files and Folders where the arrow
// points, a clip imported and dragged from Project Assets onto 'Video 1'
// past the demo's clips; the same clip dragged onto 'Video 2' over it;
// Graphics where the arrow points, the glass panes dragged from where it
// points onto 'Video 3' over the copy, Next; Effects, the Track Matte Key
// dragged onto the copy; its Matte list where the arrow points: 'Video 3';
// Composite Using where it points next: Matte Luma; Next; Effects, Fast
// Blur dragged onto the clip on 'Video 1'; its Blurriness slider, where
// the arrow points, dragged to 60, then Next; Adjust, Temperature & Tint
// and a preset where the arrow points; "You're Done" and Next ends the
// edit. In the exported movie
// the copy shows exactly where the panes are, and the blurred, warmed clip
// below it in the bars between them.
TEST_F(GlassPaneWalk, GlassPaneFromItsCardToItsEndAndExported) {
    // On the editor's own size of screen, each click held as a person holds it.
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string edit = "glass-pane";
    const std::optional<fs::path> clip = WriteClip("glass", "glass.mp4", kW, kH);
    ASSERT_TRUE(clip) << "the clip could not be written";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, kGlassPaneCard, kLastCategory));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "add-media-button", "Next did not move on to the media step"));
    ASSERT_NO_FATAL_FAILURE(ImportThroughAddMedia(edit, main, clip->parent_path(), 1));

    // The bin's last cell (the clip just imported, which the import left
    // there) onto 'Video 1' where it ends; then onto 'Video 2', over the
    // imported clip's start.
    const std::vector<int> rows = ClipRows(main);
    ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
    const int video1 = rows.back();
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, {RowEnd(main, video1) + 2, video1}, "drag-to-video-2"));
    const std::vector<int> edits = EditsAlong(main, video1);
    ASSERT_GE(edits.size(), 5u) << "the imported clip does not follow the demo's";
    const int start = edits[4];
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, {start + 3, video1 - kTrackPitch}, "graphics-button"));

    // The overlay onto 'Video 3' over the copy: the drop turns Next on.
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "graphics-panel", "Graphics did not move on"));
    {
        const Tuvex::PixelBuffer screen = ReadScreen();
        const Tuvex::Point onVideo3{start + 3, video1 - 2 * kTrackPitch};
        ASSERT_TRUE(DragFromTheArrowTo(onVideo3)) << "no arrow at the glass panes";
        EXPECT_TRUE(ChangesNear(screen, onVideo3)) << "no overlay shows on 'Video 3'";
        Shot(edit, "overlay-placed");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "effects-button", "Next did not move on to the track matte"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "track-matte-key", "Effects did not move on"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo({start + 20, video1 - kTrackPitch})) << "no arrow at Track Matte Key";
        ASSERT_TRUE(InfoChanges(before)) << "Track Matte Key dropped on the copy did not move on";
        Shot(edit, "matte-list");
    }

    // Matte where the arrow points: 'Video 3'; the arrow moves on to
    // Composite Using: Matte Luma. Both set, Next shows.
    {
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the Matte list";
        Shot(edit, "matte-menu", false);
        ASSERT_TRUE(PickMenuRow(std::nullopt, kVideo3Row)) << "the Matte list did not open its menu";
        Shot(edit, "matte-chosen");
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the Composite Using list";
        Shot(edit, "composite-menu", false);
        ASSERT_TRUE(PickMenuRow(std::nullopt, kMatteLumaRow)) << "the Composite Using list did not open its menu";
        Shot(edit, "composite-chosen");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "blur-button", "Next did not move on to the blur"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "fast-blur", "Effects did not move on"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo({start + 20, video1})) << "no arrow at Fast Blur";
        ASSERT_TRUE(InfoChanges(before)) << "Fast Blur dropped on the clip on 'Video 1' did not move on";
        Shot(edit, "blurriness");
    }
    // The monitor shows another clip at the playhead here (the blur is
    // seen in the export below).
    ASSERT_TRUE(DragSliderWhereTheArrowPointsTo(0.6)) << "no Blurriness slider where the arrow points";
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Insert", "Insert", "Apply Effect", "Change Track Matte Key",
                               "Apply Effect", "Change Blurriness"}));
    Shot(edit, "blurred");
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "adjust-button", "Next did not move on to the adjustments"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "temperature-and-tint", "Adjust did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "presets", "Temperature & Tint did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "done", "the preset did not move on"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(ShowedSteps({"Glass Pane", "Get started", "Add media", "Files & Folders", "Project Assets Bin",
                             "You're Done!", "Add Media to timeline", "Add overlay", "Track matte effect",
                             "Trackmatte effect", "Add Blur effect", "Add Adjustments", "You're Done"}));
    // The clip dragged onto 'Video 1' and 'Video 2', the glass panes onto
    // 'Video 3'; Composite Using already read Matte Luma, so choosing it
    // changed nothing.
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Insert", "Insert", "Apply Effect", "Change Track Matte Key",
                               "Apply Effect", "Change Blurriness", "Adjust Temperature"}));

    // The playhead moved before the clips, then into them, by clicks on the
    // ruler above the tracks: the monitor draws the matted copy over the
    // clip below.
    {
        const int ruler = video1 - 2 * kTrackPitch - kRulerAboveVideo3;
        Click(start - 60, ruler);
        const Tuvex::PixelBuffer screen = SettledScreen();
        Click(start + 40, ruler);
        EXPECT_TRUE(AreaChanges(screen, {main.x, main.y + 40, main.width, main.height / 3}))
            << "the monitor did not move to the clips";
        Shot(edit, "monitor");
    }

    // Exported: inside the panes the copy (the clip as it was), in the bars
    // the clip below, blurred and warmed. Each movie frame is compared with
    // the clip's frame the copy shows there (the closest over the panes).
    const std::optional<fs::path> movie = ExportMovie(edit, main, "glass-pane");
    ASSERT_TRUE(movie) << "no readable movie was exported";
    std::vector<Frame> source;
    for (int i = 0; i < kClipFrames; ++i) {
        const std::optional<Frame> frame = FrameOf(*clip, (i + 0.5) / kClipFrameRate);
        ASSERT_TRUE(frame) << "the clip has no frame " << i;
        source.push_back(*frame);
    }
    const std::vector<Tuvex::Point> panes = PanePoints(), bars = BarPoints();
    for (const double at : kInTheClip) {
        const std::optional<Frame> frame = FrameOf(*movie, at);
        ASSERT_TRUE(frame) << "no frame at " << at << " s";
        double inPanes = 1e9, inBars = 0;
        for (const Frame& original : source) {
            const double d = MeanDifference(*frame, original, panes);
            if (d < inPanes) {
                inPanes = d;
                inBars = MeanDifference(*frame, original, bars);
            }
        }
        std::printf("at %.1f s: panes %.1f, bars %.1f from the clip\n", at, inPanes, inBars);
        EXPECT_LT(inPanes, 8) << "at " << at << " s the panes do not show the clip as it is";
        // The copy lies exactly over the clip (its drop snaps to the clip's
        // start), so what tells the bars apart is the blur and the warmth
        // alone: about 15 where the panes show the clip as it is, about 3.
        EXPECT_GT(inBars, inPanes + 10) << "at " << at << " s the bars show the clip as it is (panes " << inPanes
                                        << ", bars " << inBars << ")";
    }
}

}  // namespace
}  // namespace startup_desktop_test
