#pragma once
// Stand-ins for the platform's views whose reactions to guided steps are a
// table of their own (timeline, clip options, narration, moment trimming,
// time remapping, Share, titler) where the bench scripts the view: a window of
// the table's controls, told what the scripted view of its id is told, that
// lights the control a step's row names (the overlay's arrow points at it)
// and reports a used control as the view does. Each stand-in shows only
// while it is told a step, at the main window's right, so that it covers
// nothing the user clicks between steps.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CoachMarks/GuidedMarks.h"
#include "GuidedEditBench/ScriptedView.h"
#include "Tuvex/SubView.h"

namespace GEW::Testing {

class GuidedEditBench;
struct TableStandIn;

// A control of the stand-in: a click on it is the user's use of it.
class TableStandInControl : public Tuvex::SubView {
public:
    explicit TableStandInControl(TableStandIn& owner) : mOwner(owner) {}

protected:
    bool LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) override { return true; }
    bool LeftButtonUpSelf(const Tuvex::Point&, Tuvex::KeyModifiers) override;

private:
    TableStandIn& mOwner;
};

struct TableStandIn {
    std::string name;  // the view id, "ClipOptions"
    GE::GuidedMarks marks;
    Tuvex::SubView root;
    std::vector<std::unique_ptr<TableStandInControl>> controls;
    ScriptedView* followed = nullptr;
    ScriptedView::GuidedCallHooks kept;

    TableStandIn(std::string viewName, std::span<const GE::GuidedMark> table, Tuvex::ViewBase& parent,
                 const Tuvex::Rect& place);
    void Follow(ScriptedView& view);
    void Unfollow();
    // A click on a control: its use, reported by the table (a pointed-at
    // item's step ends by the report of another view, which the bench's
    // script of the view makes).
    void Clicked(const std::string& control);
    // The user uses the lit control, as a click on it. False when none is lit.
    bool UseLit();
};

// One stand-in per table whose view the bench scripts; they forget their
// views before the bench goes.
class TableStandIns {
public:
    // withTimeline: the timeline's table too (its targets by name, "Video 2
    // clip"), over the scripted timeline's own controls.
    explicit TableStandIns(GuidedEditBench& bench, bool withTimeline = false);
    ~TableStandIns();
    TableStandIns(const TableStandIns&) = delete;
    TableStandIns& operator=(const TableStandIns&) = delete;

    const std::vector<std::unique_ptr<TableStandIn>>& All() const { return mStandIns; }
    // The stand-in whose control is lit now (null when none), and that
    // control's name as the state names a highlight ("ClipOptions: Adjust").
    TableStandIn* Lit() const;
    // Hides the stand-ins whose step is over (their light put out).
    void HideIdle();
    std::string LitName() const;

private:
    std::vector<std::unique_ptr<TableStandIn>> mStandIns;
};

}  // namespace GEW::Testing
