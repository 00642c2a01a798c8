/*
 * Puts a strip of clickable controls, one per distinct control name in a view's table of guided
 * steps, over the main window and ties it to the scripted view of the same id. TableStandIns
 * builds a strip for the scripted views the bench has; each strip then wraps its view's
 * guided-call hooks, so a step told to the view also shows, lights or clears the strip. A click
 * travels back: the control reports its name to its strip, which may run the scripted view's
 * control of that name and then passes the name to its marks. The hooks hold plain pointers to the
 * strips, so they must be taken off the views before the strips are destroyed.
 */
#include "GuidedEditBench/TableStandIns.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "ClipOptionsBay/ClipOptionsControls.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "MomentTrimBay/MomentTrimControls.h"
#include "NarrationBay/NarrationControls.h"
#include "ShareBay/ShareControls.h"
#include "TimeRemapBay/TimeRemapControls.h"
#include "TimelineBay/TimelineGuidedSteps.h"
#include "TitlerBay/TitlerControls.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

// The views with a table of guided steps, each with its table.
struct StandInTable {
    // The id is held by address and the table by function, so neither is read until the
    // TableStandIns constructor walks the list.
    const PlatformString* viewID;
    std::span<const GE::GuidedMark> (*marks)();
};
// The timeline's table of guided steps as rows of named targets ("Video 2
// clip", "playhead"): the steps whose arrow is the timeline's own, each once.
std::span<const GE::GuidedMark> TimelineMarks() {
    // The marks keep bare character pointers into these strings. A deque leaves its elements in
    // place when it grows at the end; a vector would move them and leave earlier marks dangling.
    static std::deque<std::string> names;
    static const std::vector<GE::GuidedMark> marks = [] {
        std::vector<GE::GuidedMark> rows;
        std::set<GE::Steps::StepID> steps;
        for (const TimelineBay::TimelineGuidedStep& row : TimelineBay::TimelineGuidedSteps()) {
            // The arrow test comes first, so a row without an arrow doesn't use up its step: a
            // later row of that step with an arrow still gets in. Among several with an arrow, the
            // first wins.
            if (!row.pointsArrow || !steps.insert(row.step).second) continue;
            // The soundtrack is tested before the sign of the index, so it keeps its own name
            // whatever its constant is. A negative index names no particular track and gives plain
            // "Video" or "Audio"; others count from zero, so video index 1 reads "Video 2".
            const std::string track = row.track.index == TimelineBay::kSoundtrackTrack ? std::string("Soundtrack")
                                      : row.track.index < 0 ? std::string(row.track.video ? "Video" : "Audio")
                                                            : std::string(row.track.video ? "Video " : "Audio ") +
                                                                  std::to_string(row.track.index + 1);
            std::string name;
            switch (row.target) {
                case TimelineBay::GuidedTarget::kPlayhead: name = "playhead"; break;
                case TimelineBay::GuidedTarget::kScissors: name = "scissors"; break;
                case TimelineBay::GuidedTarget::kClip: name = track + " clip"; break;
                case TimelineBay::GuidedTarget::kNextClip: name = track + " next clip"; break;
                case TimelineBay::GuidedTarget::kClipStartEdge: name = track + " clip start"; break;
                case TimelineBay::GuidedTarget::kClipEndEdge: name = track + " clip end"; break;
                case TimelineBay::GuidedTarget::kTrackHeader: name = track; break;
                case TimelineBay::GuidedTarget::kTrackArea: name = track + " area"; break;
                case TimelineBay::GuidedTarget::kScore: name = "score"; break;
            }
            names.push_back(name);
            rows.push_back({row.step, GE::GuidedReaction::kPoint, names.back().c_str(), row.direction});
        }
        return rows;
    }();
    return marks;
}

const StandInTable kStandInTables[] = {
    {&WSP::kTimelineViewID, TimelineMarks},
    {&WSP::kClipOptionsViewID, ClipOptionsBay::ClipOptionsGuidedMarks},
    {&WSP::kAudioNarrationViewID, NarrationBay::NarrationGuidedMarks},
    {&WSP::kMTViewID, MomentTrimBay::MomentTrimGuidedMarks},
    {&WSP::kTRViewID, TimeRemapBay::TimeRemapGuidedMarks},
    {&WSP::kShareViewID, ShareBay::ShareGuidedMarks},
    {&WSP::kRichTitleMainViewID, TitlerBay::TitlerGuidedMarks},
};

constexpr int kStandInRow = 14;
constexpr int kStandInWidth = 150;
constexpr int kStandInTop = 90;

}  // namespace

bool TableStandInControl::LeftButtonUpSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    mOwner.Clicked(GetName());
    return true;
}

TableStandIn::TableStandIn(std::string viewName, std::span<const GE::GuidedMark> table, Tuvex::ViewBase& parent,
                           const Tuvex::Rect& place)
    : name(std::move(viewName)), marks(table) {
    std::set<std::string> named;
    for (const GE::GuidedMark& mark : table) named.insert(mark.control);
    // A long table is laid out in columns growing to the left, so that every
    // control stays inside the window.
    const int count = static_cast<int>(named.size());
    // At least one row, so the divisions below never divide by zero. With a height of 702, 702 /
    // 14 gives 50 rows; 120 names then need (120 + 49) / 50 = 3 columns, and the root starts two
    // widths left of the given place.
    const int perColumn = std::max(1, place.height / kStandInRow);
    const int columns = (count + perColumn - 1) / perColumn;
    root.Create(&parent, {place.x - (columns - 1) * place.width, place.y, columns * place.width,
                          kStandInRow * std::min(count, perColumn)});
    root.Show(false);
    // Emptied for a second pass, which creates the controls in table order rather than the set's
    // sorted order.
    named.clear();
    for (const GE::GuidedMark& mark : table) {
        if (!named.insert(mark.control).second) continue;
        const int index = static_cast<int>(controls.size());
        auto& control = *controls.emplace_back(std::make_unique<TableStandInControl>(*this));
        // Columns fill from the right. With 3 columns of 50 rows and a width of 150, index 60
        // lands in the middle column, at x = (3 - 1 - 1) * 150 = 150 and y = 14 * 10 = 140.
        control.Create(&root, {(columns - 1 - index / perColumn) * place.width, kStandInRow * (index % perColumn),
                               place.width, kStandInRow});
        control.SetName(mark.control);
        control.Show(true);
    }
}

void TableStandIn::Follow(ScriptedView& view) {
    followed = &view;
    kept = view.GetGuidedCallHooks();
    // The hooks capture their own copy of the earlier ones and call them first, so the view's
    // scripted behaviour still runs; the member copy is for Unfollow.
    const auto old = kept;
    auto hooks = old;
    hooks.set = [this, old](std::uint32_t step) {
        if (old.set) old.set(step);
        // Shown while told a step, over the views beside it, as a panel is.
        const bool shows = marks.Find(static_cast<GE::Steps::StepID>(step)) != nullptr;
        root.Show(shows);
        marks.Begin(root, static_cast<GE::Steps::StepID>(step));
    };
    hooks.leave = [this, old](std::uint32_t step, GE::GEWorkflowMove move) {
        // The root stays as it is here; the next set decides whether it shows, and end hides it.
        if (old.leave) old.leave(step, move);
        marks.Leave(root, move);
    };
    hooks.highlight = [this, old](std::uint32_t step) {
        if (old.highlight) old.highlight(step);
        marks.Repoint(root, static_cast<GE::Steps::StepID>(step));
    };
    hooks.end = [this, old] {
        if (old.end) old.end();
        marks.End(root);
        root.Show(false);
    };
    view.SetGuidedCallHooks(std::move(hooks));
}

void TableStandIn::Unfollow() {
    // Puts back the hooks as they were at Follow, replacing whatever was set on the view since.
    // Clearing the pointer makes a second call do nothing.
    if (followed) followed->SetGuidedCallHooks(kept);
    followed = nullptr;
}

void TableStandIn::Clicked(const std::string& control) {
    // The mark is fetched before the scripted control runs, because that control may report its
    // step done and so change which mark is current.
    const GE::GuidedMark* mark = marks.Current();
    if (mark && mark->reaction == GE::GuidedReaction::kPoint && followed) followed->RunControl(control);
    marks.Use(control);
}

bool TableStandIn::UseLit() {
    Tuvex::ViewBase* control = GE::FindNamedControl(root, marks.GetLit());
    if (!control || marks.GetLit().empty()) return false;
    // Sends a press and a release, as a real click would, so the name reaches Clicked through
    // LeftButtonUpSelf. True means the click was sent, not that the step moved on.
    control->HandleMouseDown(Tuvex::MouseButton::kLeft, {1, 1}, Tuvex::kKeyModNone, 1);
    control->HandleMouseUp(Tuvex::MouseButton::kLeft, {1, 1}, Tuvex::kKeyModNone);
    return true;
}

TableStandIns::TableStandIns(GuidedEditBench& bench, bool withTimeline) {
    Tuvex::ViewBase& main = bench.Editor().GetMainWindow();
    const Tuvex::Rect client = main.ClientRect();
    for (const auto& table : kStandInTables) {
        ScriptedView* view = bench.View(*table.viewID);
        if (!view || (!withTimeline && *table.viewID == WSP::kTimelineViewID)) continue;
        // Every strip gets this same place at the right edge. A client area of 1280 by 800 gives x
        // = 1280 - 150 - 8 = 1122 and a height of 800 - 90 - 8 = 702.
        const Tuvex::Rect place{client.width - kStandInWidth - 8, kStandInTop, kStandInWidth,
                                client.height - kStandInTop - 8};
        // Held by pointer, so the address captured by the hooks stays valid as the list grows.
        auto& standIn = *mStandIns.emplace_back(std::make_unique<TableStandIn>(
            qelcore::utility::UTF16to8(*table.viewID), table.marks(), main, place));
        standIn.Follow(*view);
    }
}

TableStandIns::~TableStandIns() {
    // Runs before the list is destroyed, while the followed views must still exist.
    for (const auto& standIn : mStandIns) standIn->Unfollow();
}

void TableStandIns::HideIdle() {
    for (const auto& standIn : mStandIns)
        if (standIn->root.IsVisible() && standIn->marks.GetLit().empty()) standIn->root.Show(false);
}

TableStandIn* TableStandIns::Lit() const {
    // If several strips are lit, the one earliest in kStandInTables wins.
    for (const auto& standIn : mStandIns)
        if (!standIn->marks.GetLit().empty()) return standIn.get();
    return nullptr;
}

std::string TableStandIns::LitName() const {
    const TableStandIn* lit = Lit();
    return lit ? lit->name + ": " + lit->marks.GetLit() : std::string();
}

}  // namespace GEW::Testing
