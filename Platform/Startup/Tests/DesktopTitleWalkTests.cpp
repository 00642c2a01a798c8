// Titles walked on the private X server with the real pointer and keyboard
// only: add-titles from its card to "You're Done!" through clip options'
// Titles & Text (the template dragged from where the arrow points onto
// 'Video 2', the style clicked where it points), then the movie exported
// from Export & Share and its frames decoded: the styled title's text shows
// over the clip; the freeze frame and the social post as far as they go
// here. Each step leaves a picture of the screen in the test's output
// folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ClipOptionsWalk.h"
#include "DesktopEditor.h"
#include "DravoMedia/FileFrames.h"
#include "GuidedWalk.h"
#include "MovieFile.h"
#include "SharePage.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {
namespace {

// Add titles is the fourth card of the first category (Basics); the
// freeze frame the fifth and the social post the eighth of the last (Fun
// Edits, nine cards).
constexpr int kAddTitlesCard = 3;
constexpr int kFreezeFrameCard = 4;
constexpr int kSocialPostCard = 7;
constexpr int kFunEditsCards = 9;

// The pixels of the movie's frames, at each whole second, that show the
// gold text style (within what the encoder shifts), most of any frame.
int GoldPixels(const fs::path& movie, double seconds) {
    constexpr int kW = 320, kH = 180;
    std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
    int most = 0;
    for (double t = 0.5; t < seconds; t += 1.0) {
        if (!Dravo::Media::ReadFileFrameRGB(movie.string(), qelmediatypes::TickTime::FromSeconds(t), kW, kH, rgb.data(),
                                            kW * 3))
            continue;
        int gold = 0;
        for (std::size_t i = 0; i < rgb.size(); i += 3)
            if (std::abs(rgb[i] - 255) < 40 && std::abs(rgb[i + 1] - 200) < 40 && std::abs(rgb[i + 2] - 60) < 50) ++gold;
        most = std::max(most, gold);
    }
    return most;
}

// Add titles from its card: Next to the title button; Titles & Text where
// the arrow points; "Default Text" dragged from where it points onto
// 'Video 2' above the first clip; Next to the styles and "Gold" where the
// arrow points (the title just placed is the selected one); Next through
// the text-property and animation steps (served by the title editor, which
// this editor does not have: Next is all they ask) to "You're Done!", and
// Next ends the edit. Export & Share saves the movie; its frames hold the
// gold title over the clip.
TEST_F(ClipOptionsWalk, AddTitlesFromItsCardToItsEndAndExported) {
    const std::string edit = "add-title";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ClickCard(*panel, kAddTitlesCard);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "introduction");
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "title-button", "Next did not move on to the title button"));

    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "template-list", "Titles & Text did not move on"));
    {
        const std::vector<int> rows = ClipRows(main);
        ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
        const std::vector<int> edits = EditsAlong(main, rows.back());
        ASSERT_FALSE(edits.empty()) << "the timeline shows no edit";
        const Tuvex::PixelBuffer before = InfoPicture();
        const Tuvex::PixelBuffer screen = ReadScreen();
        const Tuvex::Point onVideo2{edits.front() - 40, rows.back() - kTrackPitch};
        ASSERT_TRUE(DragFromTheArrowTo(onVideo2)) << "no arrow at the template list";
        ASSERT_TRUE(InfoChanges(before)) << "the template dropped on 'Video 2' did not move on";
        EXPECT_TRUE(ChangesNear(screen, onVideo2)) << "no title shows on 'Video 2'";
        Shot(edit, "change-text");
    }

    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "styles", "Next did not move on to the styles"));
    // The style where the arrow points: what it does shows in the export.
    ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the styles";
    Shot(edit, "styled");
    for (const char* step : {"text-properties", "animation", "done"})
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, step, std::string("Next did not move on to ") + step));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));

    // Export & Share: the quick video, a name and a folder of the test's own.
    const std::optional<fs::path> exported = ExportMovie(edit, main, "titled");
    ASSERT_TRUE(exported) << "no readable movie was exported";
    const fs::path& movie = *exported;
    const MovieFacts facts = ReadMovie(movie);
    ASSERT_TRUE(facts.hasVideo);
    // The title's letters at 320 x 180 cover some hundreds of pixels.
    EXPECT_GT(GoldPixels(movie, facts.seconds), 150) << "no frame of the movie shows the gold title";
}

// Freeze frame from its card, as far as it goes here: the introduction, the
// playhead (Next; the Expert workspace skips the split), Titles & Text
// where the arrow points, "Default Text" dragged from where it points onto
// 'Video 2' moves on. The next step asks for a click in the title editor,
// which this editor does not have: the walk leaves there with OK.
TEST_F(ClipOptionsWalk, FreezeFrameFromItsCardToTheTitleEditor) {
    const std::string edit = "freeze-frame";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
    ClickCard(*panel, kFreezeFrameCard);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "introduction");
    for (const char* step : {"playhead", "title-button"})
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, step, std::string("Next did not move on to ") + step));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "template-list", "Titles & Text did not move on"));
    {
        const std::vector<int> rows = ClipRows(main);
        ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
        const std::vector<int> edits = EditsAlong(main, rows.back());
        ASSERT_FALSE(edits.empty()) << "the timeline shows no edit";
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo({edits.front() - 40, rows.back() - kTrackPitch})) << "no arrow at the templates";
        ASSERT_TRUE(InfoChanges(before)) << "the template dropped on 'Video 2' did not move on";
        Shot(edit, "title-editor-step");
    }
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

// Social post from its card, as far as it goes here: the introduction, the
// playhead, Titles & Text where the arrow points. The next step asks for a
// template dropped on the monitor, which takes no titles in this editor:
// the walk leaves there with OK.
TEST_F(ClipOptionsWalk, SocialPostFromItsCardToTheMonitorDrop) {
    const std::string edit = "social-post";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
    ASSERT_TRUE(ScrollListToEnd(*panel)) << "the list did not scroll";
    // Scrolled to its end, the list's last row stands where its first stood.
    const int columns = std::max(1, (panel->width - 2 - 3 * 7) / (290 + 58));
    const int lastRowStart = (kFunEditsCards - 1) / columns * columns;
    ASSERT_GE(kSocialPostCard, lastRowStart) << "the card is not in the list's last row";
    ClickCard(*panel, kSocialPostCard - lastRowStart);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "introduction");
    for (const char* step : {"playhead", "title-button"})
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, step, std::string("Next did not move on to ") + step));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "template-list", "Titles & Text did not move on"));
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

}  // namespace
}  // namespace startup_desktop_test
