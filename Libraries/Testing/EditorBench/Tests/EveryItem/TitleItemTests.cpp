// Every title template and text style of the Titles & Text panel and every
// animation the titler offers, used on the short movie as the user uses
// them: a template dragged onto 'Video 2' over Market, a style clicked for
// the title that leaves selected, an animation picked and applied in the
// titler opened by a double click on the title. Exported and held against
// the export before each, a template and a style change the picture over
// the title alone, an animation over the title's first second alone; the
// sound stays as it was. The lists are the panel's and the titler's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BE/ISequence.h"
#include "BE/ProjectTextBuilder.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/TitleStyleSwatch.h"
#include "Dravo/Dravo.h"
#include "EditorBench/EditorBench.h"
#include "Tesk/TitleArt.h"
#include "Tesk/TitlePropertiesPanel.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Command.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

#include "Comparisons.h"
#include "PanelTiles.h"
#include "ShortMovie.h"

namespace {

using namespace EveryItem;
using EditorBench::Bench;

constexpr double kTitleDrop = 7.5;  // where on 'Video 2' the templates are dropped

// The title on 'Video 2' (empty when there is none).
BE::Ref<BE::ITrackItem> TheTitle() {
    const auto group = Dravo::GetActiveSequence()->GetTrackGroup(BE::kMediaType_Video);
    const auto track = group->GetTrackCount() > 1 ? group->GetTrack(1) : BE::Ref<BE::IClipTrack>();
    for (const auto& item : track ? track->GetTrackItems(BE::kListClipsAndGaps, false)
                                  : std::vector<BE::Ref<BE::ITrackItem>>{})
        if (item->GetType() == BE::kTrackItemType_Clip) return item;
    return {};
}

// Where on the screen the timeline shows the time on 'Video 2'.
Tuvex::Point OnVideo2(Bench& bench, double seconds) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    if (!timeline) return {};
    for (const auto& row : timeline->GetLayout().Rows())
        if (row.video && row.index == 1) {
            Tuvex::Point at(timeline->GetLayout().Scale().X(BE::TicksFromSeconds(seconds)), row.rect.y + row.rect.height / 2);
            timeline->ClientToScreen(at);
            return at;
        }
    return {};
}

// The title's span within the export's window.
Span Shown(const BE::Ref<BE::ITrackItem>& title, const Span& window) {
    return {std::max(window.from, title->GetStart().GetSeconds()), std::min(window.to, title->GetEnd().GetSeconds())};
}

void Undo(Bench& bench, std::size_t to) {
    for (std::size_t left = bench.GetUndoHistory().undoCount; left > to; --left) {
        ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
        bench.Settle();
    }
    ASSERT_EQ(bench.GetUndoHistory().undoCount, to);
}

TEST(EveryItem, EachTitleTemplateStyleAndAnimationShowsOverTheTitle) {
    Bench bench;
    ShortMovie movie(bench);
    ASSERT_EQ(movie.GetError(), "");
    auto* view = OpenClipOptions(bench);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ClickShown(bench, *view, ClipOptionsBay::kControl_Titles));
    Tuvex::ViewBase* panel = FindShown(*view, "TitlesPanel");
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string> templates = ShownTiles(*panel);
    std::vector<std::string> styles;
    for (Tuvex::ViewBase* child : panel->GetChildren())
        if (dynamic_cast<ClipOptionsBay::TitleStyleSwatch*>(child) && child->IsVisible())
            styles.push_back(child->GetName());
    ASSERT_FALSE(templates.empty()) << "the panel offers no template";
    const Exported& plain = movie.Plain();
    const std::size_t base = bench.GetUndoHistory().undoCount;
    const auto place = [&](const std::string& name) {
        ASSERT_TRUE(ClickShown(bench, *view, ClipOptionsBay::kControl_Titles));
        Tuvex::ViewBase* tile = FindShown(*view, name);
        ASSERT_NE(tile, nullptr);
        DragTileTo(bench, *tile, OnVideo2(bench, kTitleDrop));
        ASSERT_EQ(bench.GetUndoHistory().undoCount, base + 1) << "the template took no step";
        ASSERT_TRUE(TheTitle()) << bench.Describe();
    };
    for (const std::string& name : templates) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(place(name));
        const Exported with = movie.Export();
        ASSERT_EQ(movie.GetError(), "");
        KeepFrame(with.FrameAt(8.5), "every-title-" + name + ".png");
        EXPECT_TRUE(ShowsWhereItMust(plain, with, {Shown(TheTitle(), with.window), {}}));
        ASSERT_NO_FATAL_FAILURE(Undo(bench, base));
    }

    // The first template, restyled by each style and then animated.
    ASSERT_NO_FATAL_FAILURE(place(templates.front()));
    const std::size_t placed = bench.GetUndoHistory().undoCount;
    const Exported titled = movie.Export();
    for (const std::string& style : styles) {
        SCOPED_TRACE(style);
        ASSERT_TRUE(ClickShown(bench, *view, ClipOptionsBay::kControl_Titles));
        ASSERT_TRUE(ClickShown(bench, *view, style));
        ASSERT_EQ(bench.GetUndoHistory().undoCount, placed + 1) << "the style took no step";
        const Exported with = movie.Export();
        ASSERT_EQ(movie.GetError(), "");
        KeepFrame(with.FrameAt(8.5), "every-title-style-" + style + ".png");
        EXPECT_TRUE(ShowsWhereItMust(titled, with, {Shown(TheTitle(), with.window), {}}));
        ASSERT_NO_FATAL_FAILURE(Undo(bench, placed));
    }

    // The titler, opened on the title as a double click on the timeline opens it.
    const auto factory = WSP::ViewFactory::Instance();
    ASSERT_TRUE(factory && factory->GetView(WSP::kRichTitleMainViewID));
    const auto title = TheTitle();
    const Tuvex::Rect box = movie.OnTimeline(title);
    ASSERT_FALSE(box.IsEmpty());
    bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
    bench.DoubleClick({box.x + box.width / 2, box.y + box.height / 2});
    Tuvex::ViewBase* titler = bench.FindView(WSP::kRichTitleMainViewID);
    ASSERT_NE(titler, nullptr) << "the titler did not open";
    const auto animations = Tesk::TitleAnimations();
    ASSERT_FALSE(animations.empty());
    const Span opening{title->GetStart().GetSeconds(), title->GetStart().GetSeconds() + Tesk::kTitleAnimationSeconds};
    for (std::size_t i = 0; i < animations.size(); ++i) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(animations[i].name));
        // The animation list's entries follow its first, no animation.
        Tuvex::Testing::PopupMenuScript::Push(int(i) + 1);
        ASSERT_TRUE(ClickShown(bench, *titler, Tesk::kControl_TitleAnimation));
        ASSERT_TRUE(ClickShown(bench, *titler, Tesk::kControl_TitleApply));
        ASSERT_EQ(bench.GetUndoHistory().undoCount, placed + 1) << "the animation took no step";
        const Exported with = movie.Export();
        ASSERT_EQ(movie.GetError(), "");
        KeepFrame(with.FrameAt(opening.from + 0.3), "every-title-animation-" + std::to_string(i) + ".png");
        EXPECT_TRUE(ShowsWhereItMust(titled, with, {opening, {}}));
        ASSERT_NO_FATAL_FAILURE(Undo(bench, placed));
    }
}

}  // namespace
