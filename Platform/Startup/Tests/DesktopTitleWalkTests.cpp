// Titles walked on the private X server with the real pointer and keyboard
// only: add-titles from its card to "You're Done!" through clip options'
// Titles & Text (the template dragged from where the arrow points onto
// 'Video 2', the style clicked where it points), then the movie exported
// from Export & Share and its frames decoded: the styled title's text shows
// over the clip; the freeze frame and the social post through the titler
// (the social post to its online step, and in Chinese (China) through the
// share page's Quick Export and Save to its end); video inside a title
// through Project Assets to its black video and the titler opened on its
// title to type its text and set its font. Each step leaves a picture of
// the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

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

// The storyboard's title row stands over its cells, from this far above
// their top to this far.
constexpr int kTitleRowAbove = 36, kTitleRowEnd = 4;
// The timeline's title blocks.
constexpr std::uint32_t kTimelineTitle = 0x9660AA;

bool NearColour(std::uint32_t pixel, std::uint32_t want, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((pixel >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Add titles is the fourth card of the first category (Basics); the
// freeze frame the fifth and the social post the eighth of the last (Fun
// Edits, nine cards).
constexpr int kAddTitlesCard = 3;
constexpr int kFreezeFrameCard = 4;
constexpr int kSocialPostCard = 7;
constexpr int kFunEditsCards = 9;

// A movie's frame at a time, as RGB at 320 x 180 (empty when unreadable).
std::vector<std::uint8_t> FrameAt(const fs::path& movie, double seconds) {
    constexpr int kW = 320, kH = 180;
    std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
    if (!Dravo::Media::ReadFileFrameRGB(movie.string(), qelmediatypes::TickTime::FromSeconds(seconds), kW, kH,
                                        rgb.data(), kW * 3))
        return {};
    return rgb;
}

// The pixels of the movie's frame at that time that show the gold text
// style (within what the encoder shifts).
int GoldPixelsAt(const fs::path& movie, double seconds) {
    const std::vector<std::uint8_t> rgb = FrameAt(movie, seconds);
    int gold = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (std::abs(rgb[i] - 255) < 40 && std::abs(rgb[i + 1] - 200) < 40 && std::abs(rgb[i + 2] - 60) < 50) ++gold;
    return gold;
}

// The most gold pixels of the movie's frames at each whole second.
int GoldPixels(const fs::path& movie, double seconds) {
    int most = 0;
    for (double t = 0.5; t < seconds; t += 1.0) most = std::max(most, GoldPixelsAt(movie, t));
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
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string edit = "add-title";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ClickCard(*panel, kAddTitlesCard);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "introduction");
    ASSERT_NO_FATAL_FAILURE(QuickThenCancel(edit, main));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "title-button", "Next did not move on to the title button"));
    // Next where the step waits for Titles & Text opens it, as a click would;
    // Back goes to that step again, whose button still moves on.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "template-list-by-next", "Next at Titles & Text did not open it"));
    ASSERT_NO_FATAL_FAILURE(BackTo(edit, "title-button-again", "Back did not return to Titles & Text"));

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
    // The step frames the monitor's picture (the arrow points down at it);
    // the steps that edit the title keep it so, and the frame goes at the
    // last step.
    std::optional<Tuvex::Point> monitor;
    ASSERT_TRUE(PollUntil([&] { return (monitor = ArrowTarget(kPastTheTip)).has_value(); }))
        << "no arrow at the monitor";
    EXPECT_TRUE(FramedNear(*monitor)) << "the monitor's picture is not framed";

    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "styles", "Next did not move on to the styles"));
    // The style where the arrow points: what it does shows in the export.
    ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the styles";
    Shot(edit, "styled");
    for (const char* step : {"text-properties", "animation", "done"})
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, step, std::string("Next did not move on to ") + step));
    EXPECT_TRUE(FrameGoesNear(*monitor)) << "the monitor stays framed at the last step";
    ASSERT_NO_FATAL_FAILURE(PlayAtTheLastStep(edit, main));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_FALSE(FramedNear(*monitor)) << "the monitor is framed after the edit";
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Apply Title Style"}));

    // Export & Share: the quick video, a name and a folder of the test's own.
    const std::optional<fs::path> exported = ExportMovie(edit, main, "titled");
    ASSERT_TRUE(exported) << "no readable movie was exported";
    const fs::path& movie = *exported;
    const MovieFacts facts = ReadMovie(movie);
    ASSERT_TRUE(facts.hasVideo);
    // The title's letters at 320 x 180 cover some hundreds of pixels.
    EXPECT_GT(GoldPixels(movie, facts.seconds), 150) << "no frame of the movie shows the gold title";
    // The title button's step and the next shown twice, for the Back between them.
    EXPECT_TRUE(ShowedSteps({"Adding Titles to your videos", "Working with the Titles panel",
                             "Adding Titles to your videos", "Working with the Titles panel",
                             "Changing the Text", "Applying Styles to your text",
                             "Adjusting Text Properties", "Applying animation to your text",
                             "You're Done!"}));

    // A title goes with its clip on the storyboard when it lies wholly within
    // that clip; one over several clips (as the template dropped above lies over
    // the first three) stays where it is, and the storyboard's title row shows
    // the titles of 'Video 3'. The title is made the third clip's own as a user
    // makes it in Expert: its start dragged onto that clip's start and the title
    // lifted onto 'Video 3'. The storyboard then shows it over the third clip,
    // and the clip dragged to the end takes it along. The storyboard is read,
    // not clicked, after its drag: the pointer's state after a drag on the
    // storyboard is another matter.
    if (const Window share = FindWindow("Export & Share")) {
        AskToClose(share);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Export & Share") == 0; })) << "the Share page did not close";
    }
    const std::vector<int> rows = ClipRows(main);
    ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
    const int video1 = rows.back(), video2 = video1 - kTrackPitch;
    const std::vector<int> edits = EditsAlong(main, video1);
    ASSERT_GE(edits.size(), 2u) << "the timeline shows fewer than three clips";
    // The title's start: the first pixel along 'Video 2' off the row's ground.
    const auto titleStart = [&]() -> std::optional<int> {
        const Tuvex::PixelBuffer line = ReadScreen({main.x, video2, main.width, 1});
        for (int x = 80; x < line.Width(); ++x)
            if (NearColour(line.Raw(x, 0), kTimelineTitle, 12)) return main.x + x;
        return std::nullopt;
    };
    const std::optional<int> start = titleStart();
    ASSERT_TRUE(start) << "no title on 'Video 2'";
    ASSERT_LT(*start, edits[1]) << "the title does not reach over the third clip";
    // Its start onto the third clip's, a few pixels in (a frame's rounding
    // must not put it before the clip), then the title one track up.
    DragFromTo({*start - 2, video2}, {edits[1] + 4, video2});
    ASSERT_TRUE(PollUntil([&] {
        const auto now = titleStart();
        return now && *now > edits[1];
    })) << "the title's start did not move onto the third clip";
    const std::optional<int> fitted = titleStart();
    ASSERT_TRUE(fitted);
    DragFromTo({*fitted + 20, video2}, {*fitted + 20, video2 - kTrackPitch});
    ASSERT_TRUE(PollUntil([&] { return !titleStart(); })) << "the title did not go onto 'Video 3'";
    Shot(edit, "title-fitted");

    // The cells under which the title row draws something (the cells as
    // the storyboard shows them once Quick is open).
    std::vector<StoryboardCell> shown;
    const auto captioned = [&] {
        const Tuvex::PixelBuffer screen = ReadScreen();
        std::vector<int> cells;
        for (int i = 0; i < int(shown.size()); ++i) {
            const Tuvex::Rect c = shown[std::size_t(i)].cell;
            int drawn = 0;
            for (int y = c.y - kTitleRowAbove; y < c.y - kTitleRowEnd; ++y)
                for (int x = c.x + 8; x < c.x + c.width - 8; ++x) drawn += !NearColour(screen.Raw(x, y), 0xDBDBDB, 8);
            if (drawn > 100) cells.push_back(i);
        }
        return cells;
    };
    Click(main.x + kQuickButton.x, main.y + kQuickButton.y);
    ASSERT_TRUE(PollUntil([&] { return (shown = FindStoryboardCells(ReadScreen(), main)).size() >= 5; }))
        << "the storyboard's five cells did not show";
    const std::vector<int> third{2}, last{4};
    EXPECT_TRUE(PollUntil([&] { return captioned() == third; })) << "the storyboard shows no title over the third clip";
    Shot(edit, "storyboard-titled");
    // The third clip dragged past the fifth.
    const int line = shown[0].Middle().y;
    DragFromTo({shown[2].Middle().x, line}, {shown[4].cell.x + shown[4].cell.width - 12, line});
    const bool along = PollUntil([&] { return captioned() == last; });
    Shot(edit, "storyboard-moved");
    EXPECT_TRUE(along) << "the title did not go with its clip to the end";
}

// The titler's steps, walked as a user does: the title clicked where the
// arrow points; the background list where it points, opened and the row of
// the background the step asks for picked (no arrow: the title has it
// already), then Next; the text field where
// it points, the text typed and Enter, Gold from the text tool's styles
// (the first, under the field), then Next. The titler closes with its Done.
class TitlerWalk : public ClipOptionsWalk {
protected:
    void WalkTheTitler(const std::string& edit, int backgroundRow, const std::string& text) {
        {
            const Tuvex::PixelBuffer before = InfoPicture();
            ASSERT_TRUE(PollUntil([&] { return FindWindow(kTitler) != 0; })) << "the titler did not open";
            ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the title";
            ASSERT_TRUE(InfoChanges(before)) << "a click on the title did not move on";
            Shot(edit, "background-step");
        }
        // A title that has the background the step asks for already (the
        // templates' is transparent) is told so: Next is on, no arrow.
        if (PollUntil([&] { return ArrowTarget(kPastTheTip).has_value(); }, std::chrono::seconds(5))) {
            ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the backgrounds";
            ASSERT_TRUE(PickMenuRow(std::nullopt, backgroundRow)) << "the background list did not open";
        }
        Shot(edit, "background-chosen");
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, "customize-text", "Next did not move on to the text"));
        // The arrow points into the field from its left.
        std::optional<Tuvex::Point> field;
        ASSERT_TRUE(PollUntil([&] { return (field = ArrowTarget(kPastTheTip)).has_value(); })) << "no arrow at the text";
        Retype(field->x + 40, field->y, text);
        Press({}, XK_Return);
        // Gold: the first style button, a row under the field.
        constexpr int kFieldToStyles = 12 + 8 + 13, kHalfStyle = 36;
        Click(field->x - kPastTheTip + kHalfStyle, field->y + kFieldToStyles);
        SettledScreen();
        Shot(edit, "text-typed");
    }

    // Two clicks in a row where the pointer is, as a person double-clicks.
    void DoubleClickAt(Tuvex::Point at) {
        MoveTo(at.x, at.y);
        for (int i = 0; i < 2; ++i) {
            XTestFakeButtonEvent(mX, 1, True, CurrentTime);
            XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        }
        XSync(mX, False);
    }

    // The titler's Done, at its window's bottom right.
    void CloseTheTitler(const std::string& edit) {
        const Window titler = FindWindow(kTitler);
        if (!titler) return;
        const Tuvex::Rect r = Placement(titler);
        Click(r.x + r.width - 10 - 48, r.y + r.height - 10 - 13);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kTitler) == 0; })) << "Done did not close the titler";
        Shot(edit, "titler-closed");
    }

    static constexpr char kTitler[] = "Titler";
};

// How far apart two frames are in the left tenth, clear of a centred
// title's text: the mean absolute difference of its bytes.
double EdgeDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    constexpr int kW = 320, kH = 180;
    if (a.size() != b.size() || a.empty()) return -1.0;
    double sum = 0.0;
    int n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW / 10; ++x)
            for (int c = 0; c < 3; ++c, ++n) {
                const std::size_t i = (std::size_t(y) * kW + std::size_t(x)) * 3 + std::size_t(c);
                sum += std::abs(int(a[i]) - int(b[i]));
            }
    return sum / n;
}

// Freeze frame from its card to its end: the introduction, the playhead
// (Next; the Expert workspace skips the split), Titles & Text where the
// arrow points, "Default Text" dragged from where it points onto 'Video 2'.
// The titler opens on that title: the title clicked, Freeze Frame picked,
// the text typed and styled gold (TitlerWalk), Next to "You're Done!" and
// Next ends the edit. The export holds the gold text over the picture held
// still under the title, which moves again after it.
TEST_F(TitlerWalk, FreezeFrameFromItsCardToItsEndAndExported) {
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string edit = "freeze-frame";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
    Shot(edit, "list");
    EXPECT_TRUE(CardTitleShowsWhole(*panel, kFreezeFrameCard));
    ClickCard(*panel, kFreezeFrameCard);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "introduction");
    ASSERT_NO_FATAL_FAILURE(QuickThenCancel(edit, main));
    for (const char* step : {"playhead", "title-button"})
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, step, std::string("Next did not move on to ") + step));
    // Next where the step waits for Titles & Text opens it, as a click would;
    // Back goes to that step again, whose button still moves on.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "template-list-by-next", "Next at Titles & Text did not open it"));
    ASSERT_NO_FATAL_FAILURE(BackTo(edit, "title-button-again", "Back did not return to Titles & Text"));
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
    ASSERT_NO_FATAL_FAILURE(WalkTheTitler(edit, 2, "FROZEN"));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next did not move on to the last step"));
    ASSERT_NO_FATAL_FAILURE(PlayAtTheLastStep(edit, main));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Apply Title Style", "Apply Title Style", "Apply Title Style"}));
    ASSERT_NO_FATAL_FAILURE(CloseTheTitler(edit));

    const std::optional<fs::path> exported = ExportMovie(edit, main, "frozen");
    ASSERT_TRUE(exported) << "no readable movie was exported";
    const fs::path& movie = *exported;
    const MovieFacts facts = ReadMovie(movie);
    ASSERT_TRUE(facts.hasVideo);
    EXPECT_GT(GoldPixels(movie, facts.seconds), 150) << "no frame shows the gold title";
    // The title's seconds (where its gold shows): the picture under it is
    // held there, while the same clip moves before the title begins.
    std::vector<double> titled;
    for (double t = 0.5; t < facts.seconds; t += 0.5)
        if (GoldPixelsAt(movie, t) > 150) titled.push_back(t);
    ASSERT_GE(titled.size(), 3u) << "the title shows for less than a second and a half";
    EXPECT_LT(EdgeDifference(FrameAt(movie, titled[1]), FrameAt(movie, titled.back())), 3.0)
        << "the picture under the title moves (" << titled[1] << " s to " << titled.back() << " s)";
    if (titled.front() >= 1.5) {
        EXPECT_GT(EdgeDifference(FrameAt(movie, 0.2), FrameAt(movie, titled.front() - 0.5)), 3.0)
            << "the clip before the title does not move either: the held picture shows nothing";
    }
    EXPECT_TRUE(ShowedSteps({"Create a freeze frame with a motion title", "Choose the starting point",
                             "Add a motion title", "Change the background", "Customize the text",
                             "You're done"}));
}

// Social post from its card: the introduction, the playhead, Titles & Text
// where the arrow points, "Default Text" dragged from where it points onto
// the monitor's picture; the titler opens on that title: the title clicked,
// Transparent picked, the text typed and styled gold (TitlerWalk); Next
// through resizing and the two trims (the timeline steps offer Next) to the
// step that asks for Export & Share.
class SocialPostWalk : public TitlerWalk {
protected:
    void WalkToExportAndShare(const std::string& edit, const Tuvex::Rect& main) {
        const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
        ASSERT_TRUE(panel) << "the guided-edit list did not open";
        ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
        ASSERT_TRUE(ScrollListToEnd(*panel)) << "the list did not scroll";
        const int place = PlaceInTheLastRow(*panel, kSocialPostCard, kFunEditsCards);
        ASSERT_GE(place, 0) << "the card is not in the list's last row";
        Shot(edit, "list");
        ClickCard(*panel, place);
        // On a loaded machine the wheel may have been read as done too soon
        // (the freeze frame's card stood there then): once more to the end,
        // and the card again.
        if (!PollUntil([&] { return FindWindow(kInfo) != 0; }, std::chrono::seconds(10))) {
            ScrollListToEnd(*panel);
            ClickCard(*panel, place);
        }
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
        Shot(edit, "introduction");
        for (const char* step : {"playhead", "title-button"})
            ASSERT_NO_FATAL_FAILURE(NextTo(edit, step, std::string("Next did not move on to ") + step));
        ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "template-list", "Titles & Text did not move on"));
        {
            const Tuvex::Point picture{main.x + main.width / 2, main.y + main.height / 4};
            const Tuvex::PixelBuffer before = InfoPicture();
            ASSERT_TRUE(DragFromTheArrowTo(picture)) << "no arrow at the templates";
            ASSERT_TRUE(InfoChanges(before)) << "the template dropped on the monitor did not move on";
            Shot(edit, "title-editor-step");
        }
        ASSERT_NO_FATAL_FAILURE(WalkTheTitler(edit, 0, "POSTED"));
        for (const char* step : {"resize", "trim-left", "trim-right", "export-and-share"})
            ASSERT_NO_FATAL_FAILURE(NextTo(edit, step, std::string("Next did not move on to ") + step));
    }

    // The headings up to the export steps, the same in every language.
    static std::vector<std::string> HeadingsBeforeTheExport() {
        return {"Create an animated social post", "Choose the starting point", "Add a motion title",
                "Change the background", "Customize the text", "Resize or move the title",
                "Trim the clip to the length of the title"};
    }
};

// In the editor's default language the edit shares on a social platform:
// Next at "Share on social platform" opens the share page, Online where the
// arrow points, then the test's own name and folder and Begin Share where
// it points, which writes the movie ready to post (posting itself is not
// built here, and the page says so); "You're Done" and Next ends the edit.
// The movie shows the typed text in gold.
TEST_F(SocialPostWalk, SocialPostFromItsCardToOnlineSharingToItsEnd) {
    const std::string edit = "social-post";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(WalkToExportAndShare(edit, main));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "online", "Next did not open the share page"));
    ASSERT_TRUE(PollUntil([&] { return FindWindow("Export & Share") != 0; })) << "the Share page did not open";
    {
        std::optional<Tuvex::Point> online;
        ASSERT_TRUE(PollUntil([&] { return (online = ArrowTarget(kPastTheTip)).has_value(); })) << "no arrow at Online";
        Click(online->x, online->y);
        // The next step reads as this one ("Click Online > Begin Share."):
        // the arrow gone on to Begin Share, below, shows it.
        ASSERT_TRUE(PollUntil([&] {
            const std::optional<Tuvex::Point> at = ArrowTarget(kPastTheTip);
            return at && at->y > online->y + 40;
        })) << "Online did not move on";
        Shot(edit, "begin-share-step");
    }

    fs::path movie;
    ASSERT_NO_FATAL_FAILURE(SaveWhereTheArrowPoints(edit, "posted", movie));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Apply Title Style", "Apply Title Style"}));
    ASSERT_NO_FATAL_FAILURE(CloseTheTitler(edit));

    ASSERT_TRUE(PollUntil([&] { return ReadMovie(movie).problem.empty() && ReadMovie(movie).seconds > 0; },
                          std::chrono::seconds(240)))
        << ReadMovie(movie).problem;
    const MovieFacts facts = ReadMovie(movie);
    ASSERT_TRUE(facts.hasVideo);
    EXPECT_GT(GoldPixels(movie, facts.seconds), 150) << "no frame shows the gold title";
    std::vector<std::string> headings = HeadingsBeforeTheExport();
    for (const char* heading : {"Share on social platform", "You're Done"}) headings.push_back(heading);
    EXPECT_TRUE(ShowedSteps(headings));
}

// With the user interface in Chinese (China) the edit exports to the
// computer: Next at "Export your clip" opens the share page, Quick Export
// (the local computer) where the arrow points, then the test's own name and
// folder and Save where it points; "You're Done" and Next ends the edit. The
// saved movie shows the typed text in gold.
TEST_F(SocialPostWalk, SocialPostInChineseExportsToTheComputerToItsEnd) {
    const std::string edit = "social-post-zh";
    const Window window = StartDemo(edit, {"CW_UI_LANGUAGE=zh_CN"});
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(WalkToExportAndShare(edit, main));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "quick-export", "Next did not open the share page"));
    ASSERT_TRUE(PollUntil([&] { return FindWindow("Export & Share") != 0; })) << "the Share page did not open";
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "save-step", "Quick Export did not move on"));

    fs::path movie;
    ASSERT_NO_FATAL_FAILURE(SaveWhereTheArrowPoints(edit, "posted", movie));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Apply Title Style", "Apply Title Style"}));
    ASSERT_NO_FATAL_FAILURE(CloseTheTitler(edit));

    ASSERT_TRUE(PollUntil([&] { return ReadMovie(movie).problem.empty() && ReadMovie(movie).seconds > 0; },
                          std::chrono::seconds(240)))
        << ReadMovie(movie).problem;
    const MovieFacts facts = ReadMovie(movie);
    ASSERT_TRUE(facts.hasVideo);
    EXPECT_GT(GoldPixels(movie, facts.seconds), 150) << "no frame shows the gold title";
    std::vector<std::string> headings = HeadingsBeforeTheExport();
    for (const char* heading : {"Export your clip", "Export to computer", "You're Done"}) headings.push_back(heading);
    EXPECT_TRUE(ShowedSteps(headings));
}

// The share of a movie's frame at a time that is black, and the pixels
// that are neither black nor near white (the clip's colours).
struct BlackAndColour {
    double black = 0.0;
    int coloured = 0;
};
BlackAndColour BlackAndColourAt(const fs::path& movie, double seconds) {
    const std::vector<std::uint8_t> rgb = FrameAt(movie, seconds);
    BlackAndColour seen;
    if (rgb.empty()) return seen;
    int black = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        if (r < 24 && g < 24 && b < 24) ++black;
        else if (r < 200 || g < 200 || b < 200) ++seen.coloured;
    }
    seen.black = double(black) / double(rgb.size() / 3);
    return seen;
}

// Video inside a title, from its card (the first of Fun Edits) to its end:
// Project Assets where the arrow points; Panel Options > New Item > Black
// Video; Project Assets again from the title bar (the step closed it) and
// the black video (the list's cell after the demo's clips and music)
// dragged onto 'Video 2' at the first clip's start; its end dragged out
// where the arrow points, Next; Titles & Text where the arrow points,
// "Default Text" dragged from where it points onto 'Video 3' there; its end
// dragged out, Next; the title framed on the timeline double-clicked: the
// titler opens, "CLIP" typed and Enter; Next, Arial, Bold and a size where
// the arrow points in turn, the titler closed with its Done (the text shows
// in the monitor); Next; Effects where
// the arrow points and Track Matte Key dragged from where it points onto the
// black video; 'Matte' where the arrow points set to 'Video 3', then
// 'Reverse' ticked where the arrow points next; Next to "You're Done!" and
// Next ends the edit.
// The export shows the clip inside the title's letters, black around them.
TEST_F(TitlerWalk, VideoInsideATitleFromItsCardToItsEnd) {
    const std::string edit = "video-title";
    constexpr int kVideoTitleCard = 0;
    // Project Assets' cells, from the main window's corner: four a row.
    constexpr Tuvex::Point kFirstAsset{8 + 54, 82 + 29};
    constexpr int kAssetColumns = 4, kBlackVideoCell = 6;
    constexpr int kStretch = 240;
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
    ClickCard(*panel, kVideoTitleCard);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "project-assets");
    std::optional<Tuvex::Point> assetsButton;
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        assetsButton = ClickWhereTheArrowPoints(kIntoTheTitleBar);
        ASSERT_TRUE(assetsButton) << "no arrow at Project Assets";
        ASSERT_TRUE(InfoChanges(before)) << "Project Assets did not move on";
        Shot(edit, "panel-options");
    }
    // Project Assets opens and the arrow moves to its Panel Options.
    SettledScreen();
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at Panel Options";
        const std::optional<Tuvex::Point> newItem = PickMenuRow(std::nullopt, 2);
        ASSERT_TRUE(newItem) << "Panel Options did not open its menu";
        ASSERT_TRUE(PickMenuRow(*newItem, 0)) << "New Item did not open its menu";
        ASSERT_TRUE(InfoChanges(before)) << "the new black video did not move on";
        Shot(edit, "drag-black-video");
    }

    // The clips of 'Video 1', the tracks above them, the first clip's start.
    const std::vector<int> rows = ClipRows(main);
    ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
    const int video1 = rows.back(), video2 = video1 - kTrackPitch, video3 = video2 - kTrackPitch;
    int clipStart = main.x;
    {
        const Tuvex::PixelBuffer line = ReadScreen({main.x, video1, main.width, 1});
        while (clipStart < main.x + main.width && !IsClipFill(line.Raw(clipStart - main.x, 0))) ++clipStart;
        ASSERT_LT(clipStart, main.x + main.width) << "no clip along 'Video 1'";
    }
    const std::vector<int> edits = EditsAlong(main, video1);
    ASSERT_FALSE(edits.empty()) << "the timeline shows no edit";
    const int overTheFirstClip = clipStart + 4;

    // Project Assets, closed by the step, opened again; the black video onto
    // 'Video 2'.
    Click(assetsButton->x, assetsButton->y);
    SettledScreen();
    Shot(edit, "project-assets-again");
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        const Tuvex::Point cell{main.x + kFirstAsset.x + (kBlackVideoCell % kAssetColumns) * kCellPitch.x,
                                main.y + kFirstAsset.y + (kBlackVideoCell / kAssetColumns) * kCellPitch.y};
        DragFromTo(cell, {overTheFirstClip, video2});
        ASSERT_TRUE(InfoChanges(before)) << "the black video dropped on 'Video 2' did not move on";
        Shot(edit, "black-video-duration");
    }
    SettledScreen();
    {
        const Tuvex::PixelBuffer screen = SettledScreen();
        const std::optional<Tuvex::Point> end = DragWhereTheArrowPoints(kPastTheTip + 4, kStretch, 0);
        ASSERT_TRUE(end) << "no arrow at the black video's end";
        EXPECT_TRUE(ChangesNear(screen, {end->x + kStretch / 2, end->y})) << "the black video did not stretch";
        Shot(edit, "black-video-stretched");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "title-button", "Next did not move on to the title button"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "template-list", "Titles & Text did not move on"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo({overTheFirstClip, video3})) << "no arrow at the templates";
        ASSERT_TRUE(InfoChanges(before)) << "the template dropped on 'Video 3' did not move on";
        Shot(edit, "title-duration");
    }
    {
        const Tuvex::PixelBuffer screen = SettledScreen();
        const std::optional<Tuvex::Point> end = DragWhereTheArrowPoints(kPastTheTip + 4, kStretch, 0);
        ASSERT_TRUE(end) << "no arrow at the title's end";
        EXPECT_TRUE(ChangesNear(screen, {end->x + kStretch / 2, end->y})) << "the title did not stretch";
        Shot(edit, "title-stretched");
    }
    // The title's text: the title the step frames double-clicked opens the
    // titler, whose field takes the keyboard with the text selected; what is
    // typed (and Enter) shows in the monitor once the titler is closed.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "title-text", "Next did not move on to the title's text"));
    // The monitor's picture, at the top middle of Expert.
    const Tuvex::Rect monitor{main.x + main.width / 4, main.y + main.height / 6, main.width / 3, main.height / 4};
    const Tuvex::PixelBuffer untyped = SettledScreen();
    {
        std::optional<Tuvex::Point> framed;
        ASSERT_TRUE(PollUntil([&] { return (framed = ArrowTarget(kPastTheTip + 4)).has_value(); }))
            << "no arrow at the title";
        DoubleClickAt(*framed);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kTitler) != 0; })) << "a double click on the title did not open the titler";
        // The keyboard to the window that came up, as a window manager gives it.
        Focus(FindWindow(kTitler));
        SettledScreen();
        Type("CLIP");
        Press({}, XK_Return);
        SettledScreen();
        Shot(edit, "title-typed");
    }
    // Its setting: Arial, Bold and a Size where the arrow points in turn
    // (the titler's own controls: it takes input at this step as well).
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "title-properties", "Next did not move on to the title's properties"));
    {
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the font";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 0)) << "the fonts were not listed";  // Arial
        SettledScreen();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at Bold";
        SettledScreen();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at Size";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 8)) << "the sizes were not listed";  // 28
        SettledScreen();
        Shot(edit, "title-set");
    }
    ASSERT_NO_FATAL_FAILURE(CloseTheTitler(edit));
    EXPECT_TRUE(AreaChanges(untyped, monitor)) << "the typed title does not show in the monitor";
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "effects-button", "Next did not move on to the effects button"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "effect-list", "Effects did not move on"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo({overTheFirstClip + 30, video2})) << "no arrow at Track Matte Key";
        ASSERT_TRUE(InfoChanges(before)) << "Track Matte Key dropped on the black video did not move on";
        Shot(edit, "matte-settings");
    }
    {
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at 'Matte'";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 3)) << "'Matte' did not list the tracks";  // None, Video 1, 2, 3
        Shot(edit, "matte-chosen");
        // The arrow moves on to 'Reverse'.
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at 'Reverse'";
        SettledScreen();
        Shot(edit, "matte-set");
    }
    // The tick and Next turning on are too few pixels to tell on the screen:
    // Next, on once 'Video 3' and Reverse are set, moves on.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "'Video 3' and Reverse did not turn Next on"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Trim", "Insert", "Trim", "Apply Title Style", "Apply Title Style",
                               "Apply Title Style", "Apply Title Style", "Apply Effect", "Change Track Matte Key",
                               "Change Track Matte Key"}));

    const std::optional<fs::path> exported = ExportMovie(edit, main, "video-title");
    ASSERT_TRUE(exported) << "no readable movie was exported";
    const MovieFacts facts = ReadMovie(*exported);
    ASSERT_TRUE(facts.hasVideo);
    // Two seconds in, under the black video and the title.
    const BlackAndColour inside = BlackAndColourAt(*exported, 2.0);
    EXPECT_GT(inside.black, 0.6) << "the frame around the title is not black";
    EXPECT_GT(inside.coloured, 150) << "no clip shows inside the title's letters";
    EXPECT_TRUE(ShowedSteps({"Add a Black Video", "Move the Black Video", "Change the duration", "Add a Title",
                             "Adjust Title duration", "Change Title Text", "Change Title properties",
                             "Add Track Matte key Effect", "Add Track Matte Key Effect", "Change Effect Properties",
                             "You're Done!"}));
}

}  // namespace
}  // namespace startup_desktop_test
