#include "GuidedEditBench/ScriptedView.h"

#include <utility>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

// Any move other than back is logged as "next".
std::string MoveName(GE::GEWorkflowMove move) { return move == GE::kGEWorkflowMoveBack ? "back" : "next"; }

// Where the arrow's tip goes for a direction: the side of the control it
// points from.
Tuvex::Point ArrowTip(const Tuvex::Rect& r, GE::ArrowDirection direction) {
    // The tip touches the middle of one edge, and the arrow lies outside the control. For a
    // control at {100, 50, 40, 20}, an up arrow gets (120, 70) on the bottom edge and a left arrow
    // (140, 60) on the right edge; the default, pointing right, gets (100, 60).
    switch (direction) {
        case GE::kArrowUp: return {r.x + r.width / 2, r.y + r.height};
        case GE::kArrowDown: return {r.x + r.width / 2, r.y};
        case GE::kArrowLeft: return {r.x + r.width, r.y + r.height / 2};
        default: return {r.x, r.y + r.height / 2};
    }
}

}  // namespace

// One count serves all the views: Highlight takes the next number as its view's stamp, so of two
// views the one with the higher stamp was lit later.
std::uint64_t& HighlightCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

// Lines stand in the order of the calls, across views. The reference lets a caller empty the log
// between checks.
std::vector<std::string>& ViewLog() {
    static std::vector<std::string> log;
    return log;
}

// The whole line has to match, view name and arguments included; a search for the method's name
// alone finds nothing.
bool ViewLogHas(const std::string& call) {
    for (const auto& line : ViewLog())
        if (line == call) return true;
    return false;
}

// Controls are painted in the order they were added, so where two overlap the later one is on top.
void ScriptedWindow::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(false), kScriptedGround);
    for (const auto& control : mOwner.GetControls()) {
        const bool lit = control.name == mOwner.GetHighlighted();
        dc.FillRect(control.rect, lit ? kScriptedHighlight : kScriptedControl);
        dc.DrawString(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2)), control.rect,
                      qelcore::utility::UTF8to16(control.name), Tuvex::Color(240, 240, 240), Tuvex::Align::kCenter,
                      Tuvex::VerticalAlignment::kCenter);
    }
}

bool ScriptedWindow::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    // The loop runs on after a match, so the last control under the point wins, which is also the
    // one painted on top. The name is kept rather than a pointer, since adding a control may move
    // the list.
    mPressed.clear();
    for (const auto& control : mOwner.GetControls())
        if (control.rect.Contains(point)) mPressed = control.name;
    // Held until let go, also over other windows (a drag).
    if (!mPressed.empty()) CaptureMouse();
    return !mPressed.empty();
}

bool ScriptedWindow::LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    // The pressed name is taken out before any callback runs, so one press is used at most once,
    // even if the callback leads back into this window.
    const std::string pressed = std::exchange(mPressed, std::string());
    if (IsMouseCaptured()) ReleaseMouse();
    const auto* control = mOwner.FindControl(pressed);
    if (!control) return false;
    // Letting go inside the pressed control is a click. Anywhere else it is a drop, for controls
    // that have one, and the point is passed in screen coordinates because the target may lie in
    // another window.
    if (control->rect.Contains(point)) return mOwner.RunControl(pressed);
    if (!control->onDrop) return false;
    Tuvex::Point screen = point;
    ClientToScreen(screen);
    control->onDrop(screen);
    return true;
}

void ScriptedWindow::DidHide() {
    if (const auto& probe = mOwner.GetOnHidden()) probe();
}

// A scripted command gets only its enabled state set; the other outputs stay as the caller passed
// them. Commands without a script go on to the base window.
bool ScriptedWindow::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                       qelcore::utility::PlatformString& menuText) {
    const auto& statuses = mOwner.GetCommandStatuses();
    const auto found = statuses.find(commandID);
    if (found == statuses.end())
        return Tuvex::WindowImpl::FindCommandStatus(commandID, enabled, checked, mark, menuText);
    enabled = found->second;
    return true;
}

ScriptedView::ScriptedView(std::string name) : mName(std::move(name)), mWindow(*this) {}

// The end hook runs while the window still exists. It runs here even if EndCoachMarksState has
// already run it, so a hook must bear being called twice.
ScriptedView::~ScriptedView() {
    if (mHooks.end) mHooks.end();
    if (mWindow.IsCreated()) mWindow.Destroy();
}

void ScriptedView::Init(Tuvex::Commander* commander) { mWindow.SetSuperCommander(commander); }

void ScriptedView::SetCoachMarksState(std::uint32_t stepID) {
    ViewLog().push_back(mName + ".SetCoachMarksState(" + std::to_string(stepID) + ")");
    // A view told a step stays usable beside the information window, as the
    // editor's own views make themselves.
    if (mWindow.IsCreated()) Tuvex::ActiveView::AddActiveView(&mWindow);
    // A step the view has nothing to point at for leaves none of the
    // previous step's marks lit.
    if (mMarks.find(stepID) == mMarks.end() && !mHighlighted.empty()) {
        mHighlighted.clear();
        if (mWindow.IsCreated()) mWindow.Invalidate();
    }
    // The highlight is settled before the hook runs, so a hook that reads it sees the new step's
    // control.
    Highlight(stepID);
    if (mHooks.set) mHooks.set(stepID);
}

// Whatever is lit goes out, whichever step is being left, and the hook then learns the step and
// the direction of the move.
void ScriptedView::ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove move) {
    ViewLog().push_back(mName + ".ProcessCoachMarksState(" + std::to_string(stepID) + ", " + MoveName(move) + ")");
    if (!mHighlighted.empty()) {
        mHighlighted.clear();
        if (mWindow.IsCreated()) mWindow.Invalidate();
    }
    if (mHooks.leave) mHooks.leave(stepID, move);
}

// Unlike SetCoachMarksState, this leaves the lit control alone when the step has no mark here; the
// hook runs either way.
void ScriptedView::UpdateCoachMarksHighlight(std::uint32_t stepID) {
    ViewLog().push_back(mName + ".UpdateCoachMarksHighlight(" + std::to_string(stepID) + ")");
    Highlight(stepID);
    if (mHooks.highlight) mHooks.highlight(stepID);
}

void ScriptedView::EndCoachMarksState() {
    ViewLog().push_back(mName + ".EndCoachMarksState()");
    mHighlighted.clear();
    if (mHooks.end) mHooks.end();
}

// The name and the stamp are set even while the window is hidden or not yet created. Only the
// arrow needs a place on the screen, so it is left out then.
void ScriptedView::Highlight(std::uint32_t stepID) {
    const auto mark = mMarks.find(stepID);
    if (mark == mMarks.end()) return;
    mHighlighted = mark->second.control;
    mHighlightStamp = ++HighlightCounter();
    if (mWindow.IsCreated()) mWindow.Invalidate();
    Tuvex::Rect screen;
    if (!ControlScreenRect(mHighlighted, screen)) return;
    auto manager = GE::CoachMarksManager::Instance();
    if (auto arrow = manager ? manager->GetArrowWindow() : nullptr)
        arrow->ShowArrowWindow(ArrowTip(screen, mark->second.direction), mark->second.direction);
}

void ScriptedView::AddControl(ScriptedControl control) {
    // Several edits script the same control (the clip options' Adjust, Tools):
    // one control, where it was first put, doing what each script asks.
    for (auto& existing : mControls) {
        if (existing.name != control.name) continue;
        // The old handler is moved into the new one before it is replaced, so handlers nest and
        // run in the order they were added. A third script for "Tools" runs after the first two.
        // The later rectangle is dropped.
        if (control.onClick && existing.onClick) {
            existing.onClick = [first = std::move(existing.onClick), then = std::move(control.onClick)] {
                first();
                then();
            };
        } else if (control.onClick) {
            existing.onClick = std::move(control.onClick);
        }
        // Drops are joined separately from clicks, so one script may give a control its click and
        // another its drop.
        if (control.onDrop && existing.onDrop) {
            existing.onDrop = [first = std::move(existing.onDrop),
                               then = std::move(control.onDrop)](const Tuvex::Point& screen) {
                first(screen);
                then(screen);
            };
        } else if (control.onDrop) {
            existing.onDrop = std::move(control.onDrop);
        }
        return;
    }
    mControls.push_back(std::move(control));
}

// A step has one mark in each view; setting it again replaces the earlier control and direction.
void ScriptedView::HighlightAt(std::uint32_t stepID, std::string control, GE::ArrowDirection direction) {
    mMarks[stepID] = {std::move(control), direction};
}

void ScriptedView::HighlightAsMarked(std::span<const GE::GuidedMark> marks, GE::Steps::StepSpan edit,
                                     const std::string& control) {
    // Only the step and the arrow's direction come from the platform's table. The control's name
    // there is replaced by the scripted one, and steps of other edits are passed over.
    for (const GE::GuidedMark& mark : marks)
        if (GE::Steps::IsStepOf(edit, mark.step)) HighlightAt(mark.step, control, mark.direction);
}

// The pointer reaches into mControls and holds only until the next AddControl adds to the list.
// Names are unique there, as AddControl merges equal ones.
const ScriptedControl* ScriptedView::FindControl(const std::string& name) const {
    for (const auto& control : mControls)
        if (control.name == name) return &control;
    return nullptr;
}

// True means that the control exists, even if it has no click handler; whether the window is
// visible is not asked.
bool ScriptedView::RunControl(const std::string& name) const {
    const auto* control = FindControl(name);
    if (!control) return false;
    if (control->onClick) control->onClick();
    return true;
}

// On false, the caller's rectangle is left untouched.
bool ScriptedView::ControlScreenRect(const std::string& name, Tuvex::Rect& screen) const {
    const auto* control = FindControl(name);
    if (!control || !mWindow.IsWindowVisible()) return false;
    screen = control->rect;
    mWindow.ClientToScreen(screen);
    return true;
}

}  // namespace GEW::Testing
