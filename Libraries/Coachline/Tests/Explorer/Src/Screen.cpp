/*
 * Reads from the live windows what a user would see of the running guide: the current step, the
 * spot the arrow points at, the control there and whether it takes a click, and the windows that
 * are up. ArrowTip leads to Framed, and StrandedWhy combines both with TakesInput to tell whether
 * the user can go on. TakeFingerprint gathers these readings with the editor's state into a value
 * that can be turned into a text key. Nothing is cached here, so the borrowed view and window
 * pointers should be used before the screen changes.
 */
#include "GuidedEditExplorer/Screen.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/InfoContentView.h"
#include "CoachMarks/InfoTextView.h"
#include "CoachMarks/InfoWindow.h"
#include "EditorBench/EditorBench.h"
#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/ThemeButton.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Explorer {

namespace {

using qelcore::utility::UTF16to8;

// Null unless the guide is active and both the arrow and its window are visible; ArrowTip turns
// that null into its "no arrow" point.
std::shared_ptr<GE::ArrowWindowImpl> ShownArrow() {
    auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return nullptr;
    auto arrow = manager->GetArrowWindow();
    return arrow && arrow->IsArrowVisible() && arrow->IsWindowVisible() ? arrow : nullptr;
}

// The roles of the windows that are no window of the user's: the arrow, tips.
bool IsOverlayDecoration(const Tuvex::OSWindow& window) {
    return window.GetKind() == Tuvex::WindowKind::kToolTip || window.GetWindowRole() == "GEArrowWindow";
}

}  // namespace

// Without an active guide the default value comes back; StrandedWhy takes step 0 to mean that
// there is nothing to be stuck on.
StepShown ReadStep() {
    StepShown shown;
    auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return shown;
    shown.step = manager->GetWorkflowStepID();
    if (const auto& running = manager->GetWorkflow()) shown.last = running->IsLastStep();
    if (auto info = manager->GetInfoWindow()) {
        shown.overlay = info->IsWindowVisible();
        shown.heading = UTF16to8(info->GetHeading());
        auto& content = info->GetContentView();
        shown.description = UTF16to8(content.GetTextView().GetText());
        shown.next = content.GetNextButton().IsEnabled();
        shown.back = content.GetBackButton().IsEnabled();
    }
    return shown;
}

// Gives a point kPastTheTip beyond the side the arrow points to, halfway along it, so that a hit
// test finds the target and not the arrow. A window at 100,200 of 40 by 60 pointing down gives x
// 120 and y 260 plus kPastTheTip. With no arrow the result is -1,-1, and callers test for x below
// zero.
Tuvex::Point ArrowTip() {
    const auto arrow = ShownArrow();
    if (!arrow) return {-1, -1};
    const Tuvex::Rect r = arrow->GetGlobalWindowRect();
    switch (arrow->GetDirection()) {
        case GE::kArrowUp: return {r.x + r.width / 2, r.y - kPastTheTip};
        case GE::kArrowDown: return {r.x + r.width / 2, r.y + r.height + kPastTheTip};
        case GE::kArrowLeft: return {r.x - kPastTheTip, r.y + r.height / 2};
        default: return {r.x + r.width + kPastTheTip, r.y + r.height / 2};
    }
}

Tuvex::ViewBase* ViewAtScreen(const Tuvex::Point& screen) {
    Tuvex::OSWindow* window = Tuvex::Desktop::Get().FindWindowAt(screen);
    if (!window) return nullptr;
    // The conversion changes its argument in place, so it works on a copy of the caller's point.
    Tuvex::Point client = screen;
    window->ScreenToClient(client);
    return window->FindViewAt(client);
}

namespace {

// The lit control (its highlight frame drawn) nearest the point, within
// reach, that a click reaches: what the arrow points at when its tip stops
// short of it (a button in a strip stands inside the strip's frame).
Tuvex::ViewBase* LitNear(const Tuvex::Point& tip) {
    constexpr int kReach = 40;
    Tuvex::ViewBase* best = nullptr;
    // Starting one above the reach lets a distance of exactly 40 count. On a tie the first one
    // found stays, which favours windows nearer the front and parents over their children.
    int bestDistance = kReach + 1;
    // A hidden view ends the descent, as its children cannot be seen either; a visible view that
    // is not lit is still searched for lit children.
    const std::function<void(Tuvex::ViewBase&)> visit = [&](Tuvex::ViewBase& view) {
        if (!view.IsVisible()) return;
        if (view.IsPaintHighlight() && Reachable(view)) {
            const Tuvex::Rect r = ScreenRectOf(view);
            // Zero when the tip lies within the control's span, else the gap to the nearer edge: a
            // control from 100 to 150 with the tip at 165 gives 15. The larger of dx and dy is the
            // distance.
            const int dx = std::max({r.x - tip.x, 0, tip.x - (r.x + r.width)});
            const int dy = std::max({r.y - tip.y, 0, tip.y - (r.y + r.height)});
            if (std::max(dx, dy) < bestDistance) {
                bestDistance = std::max(dx, dy);
                best = &view;
            }
        }
        for (Tuvex::ViewBase* child : view.GetChildren())
            if (child) visit(*child);
    };
    for (Tuvex::OSWindow* window : ShownWindows()) visit(*window);
    return best;
}

}  // namespace

// Null when no arrow shows or when the tip falls on the information window. The result may be a
// child of the lit control, and when nothing is lit nearby it is simply the view under the tip, if
// there is one.
Tuvex::ViewBase* Framed() {
    const Tuvex::Point tip = ArrowTip();
    if (tip.x < 0) return nullptr;
    Tuvex::ViewBase* view = ViewAtScreen(tip);
    if (view && IsInInfoWindow(view)) return nullptr;
    // Under the tip, the lit control or a part of it; else the lit control
    // the tip stops short of.
    for (const Tuvex::ViewBase* v = view; v; v = v->GetParent())
        if (v->IsPaintHighlight()) return view;
    if (Tuvex::ViewBase* lit = LitNear(tip)) return lit;
    return view;
}

// One disabled or hidden ancestor is enough to refuse the view. A null view passes the loop
// untouched and is refused right after it.
bool TakesInput(const Tuvex::ViewBase* view) {
    for (const Tuvex::ViewBase* v = view; v; v = v->GetParent())
        if (!v->IsEnabled() || !v->IsVisible()) return false;
    if (!view) return false;
    // A window that must be answered takes every press on it while it is up.
    const Tuvex::OSWindow* top = view->GetTopLevelWindow();
    if (top && IsModalWindow(*top)) return true;
    // The view is not in a modal window here, so any modal window that is up blocks it.
    if (ShownModalWindow()) return false;
    return view->IsActiveInTree() || view->TakesMouseEventsIfNonActive();
}

// The information window is itself a view, so climbing the parents from anything inside it ends up
// at its pointer. Without an active guide, or for a null view, the answer is false.
bool IsInInfoWindow(const Tuvex::ViewBase* view) {
    auto manager = GE::CoachMarksManager::Instance();
    const auto info = manager && manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    for (const Tuvex::ViewBase* v = view; v; v = v->GetParent())
        if (info && v == static_cast<const Tuvex::ViewBase*>(info.get())) return true;
    return false;
}

// Prefers the words the user reads on a button or check box, then the view's own name, then the
// nearest named parent: an unnamed view inside "Timeline" becomes "Timeline (part)". A null view
// fails every cast and loop and ends as "(unnamed view)".
std::string NameOf(const Tuvex::ViewBase* view) {
    if (const auto* button = dynamic_cast<const Tuvex::ThemeButton*>(view); button && !button->GetTitle().empty())
        return UTF16to8(button->GetTitle());
    if (const auto* button = dynamic_cast<const Tuvex::TextButton*>(view); button && !button->GetText().empty()) {
        // A menu's row that opens a sub-menu ends in its arrow.
        std::string text = UTF16to8(button->GetText());
        if (const auto arrow = text.find("  \u25B8"); arrow != std::string::npos) text.erase(arrow);
        return text;
    }
    if (const auto* box = dynamic_cast<const Tuvex::CheckBoxControl*>(view); box && !box->GetTitle().empty())
        return UTF16to8(box->GetTitle());
    for (const Tuvex::ViewBase* v = view; v; v = v->GetParent())
        if (!v->GetName().empty()) return v == view ? v->GetName() : v->GetName() + " (part)";
    return "(unnamed view)";
}

Tuvex::Rect ScreenRectOf(const Tuvex::ViewBase& view) {
    Tuvex::Rect rect = view.ClientRect();
    view.ClientToScreen(rect);
    return rect;
}

Tuvex::Point Middle(const Tuvex::Rect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

// A check box is clicked near its left end, not in the middle of a possibly wide control: at 10,20
// with 200 by 16 the point is 18,28. The smaller half keeps the point inside a control narrower
// than it is tall.
Tuvex::Point ClickPoint(const Tuvex::ViewBase& view) {
    const Tuvex::Rect rect = ScreenRectOf(view);
    if (dynamic_cast<const Tuvex::CheckBoxControl*>(&view))
        return {rect.x + std::min(rect.width / 2, rect.height / 2), rect.y + rect.height / 2};
    return Middle(rect);
}

// Tests the middle point only. Climbing from the view that was hit lets a child lying over the
// middle count as the view itself; UncoveredPoint searches further when the middle is covered.
bool Reachable(const Tuvex::ViewBase& view) {
    const Tuvex::Rect rect = ScreenRectOf(view);
    if (rect.IsEmpty()) return false;
    for (const Tuvex::ViewBase* hit = ViewAtScreen(Middle(rect)); hit; hit = hit->GetParent())
        if (hit == &view) return true;
    return false;
}

// Tries the middle of the given rectangle first, then the centres of a grid of 12 by 3 cells, row
// by row. The result is empty when the rectangle is, or when none of these points reaches the view
// or a child of it.
std::optional<Tuvex::Point> UncoveredPoint(const Tuvex::ViewBase& view, const Tuvex::Rect& screen) {
    const auto reaches = [&view](const Tuvex::Point& p) {
        for (const Tuvex::ViewBase* hit = ViewAtScreen(p); hit; hit = hit->GetParent())
            if (hit == &view) return true;
        return false;
    };
    if (screen.IsEmpty()) return std::nullopt;
    if (reaches(Middle(screen))) return Middle(screen);
    constexpr int kAcross = 12, kDown = 3;
    for (int row = 0; row < kDown; ++row)
        for (int column = 0; column < kAcross; ++column) {
            // The odd multiples give cell centres: a width of 240 from x 0 is tried at 10, 30 and
            // so on up to 230, a height of 30 at 5, 15 and 25.
            const Tuvex::Point p{screen.x + screen.width * (2 * column + 1) / (2 * kAcross),
                                 screen.y + screen.height * (2 * row + 1) / (2 * kDown)};
            if (reaches(p)) return p;
        }
    return std::nullopt;
}

// Front window first, without tool tips and the guide's arrow. ShownModalWindow relies on this
// order to return the frontmost modal window.
std::vector<Tuvex::OSWindow*> ShownWindows() {
    std::vector<Tuvex::OSWindow*> shown;
    for (Tuvex::OSWindow* window : Tuvex::Desktop::Get().GetTopLevelWindows())
        if (window && window->IsWindowVisible() && !IsOverlayDecoration(*window)) shown.push_back(window);
    // The desktop lists them bottom first.
    std::reverse(shown.begin(), shown.end());
    return shown;
}

// Decided by kind and role: a visible popup counts as modal unless it is a decoration or has the
// "ContextualPopup" role. Such contextual popups are left for ClosableWindows to list.
bool IsModalWindow(const Tuvex::OSWindow& window) {
    return window.IsWindowVisible() && window.GetKind() == Tuvex::WindowKind::kPopup && !IsOverlayDecoration(window) &&
           window.GetWindowRole() != "ContextualPopup";
}

Tuvex::OSWindow* ShownModalWindow() {
    for (Tuvex::OSWindow* window : ShownWindows())
        if (IsModalWindow(*window)) return window;
    return nullptr;
}

// Floating windows and non-modal popups, front first. The information window is left out while the
// guide is active.
std::vector<Tuvex::OSWindow*> ClosableWindows() {
    std::vector<Tuvex::OSWindow*> found;
    auto manager = GE::CoachMarksManager::Instance();
    const auto info = manager && manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    for (Tuvex::OSWindow* window : ShownWindows()) {
        const auto kind = window->GetKind();
        if (kind != Tuvex::WindowKind::kFloating && kind != Tuvex::WindowKind::kPopup) continue;
        if (IsModalWindow(*window)) continue;
        if (info && window == static_cast<const Tuvex::OSWindow*>(info.get())) continue;
        found.push_back(window);
    }
    return found;
}

std::string RoleOf(const Tuvex::OSWindow& window) { return window.GetWindowRole(); }

// An empty string means the user can go on: no step is running, Next is on, or the framed control
// takes input. The checks after that run from the missing window to the blocked control, each
// relying on the one before; NameOf is reached only with a view that exists.
std::string StrandedWhy() {
    const StepShown shown = ReadStep();
    if (shown.step == 0 || shown.next) return {};
    if (TakesInput(Framed())) return {};
    if (!shown.overlay) return "the information window is gone";
    const Tuvex::Point tip = ArrowTip();
    if (tip.x < 0) return "Next is off and no arrow shows";
    const Tuvex::ViewBase* under = ViewAtScreen(tip);
    if (!under) return "Next is off and the arrow points at nothing";
    if (IsInInfoWindow(under)) return "Next is off and the arrow points at the information window";
    return "Next is off and the arrow frames " + NameOf(under) + ", which takes no input";
}

// With step 3, Next on, Back off and two undo steps the key starts "3+N u2 ws ". The redo count is
// not part of it. Line breaks become spaces so that the key stays on one line.
std::string Fingerprint::Key() const {
    std::ostringstream out;
    out << step << (next ? "+N" : "") << (back ? "+B" : "") << " u" << undoCount << " ws "
        << workspace << " [";
    for (const auto& w : windows) out << w << ";";
    out << "] sel [";
    for (const auto& s : selection) out << s << ";";
    out << "] framed " << framed << " movie " << movie;
    std::string key = out.str();
    std::replace(key.begin(), key.end(), '\n', ' ');
    return key;
}

// Leaves out the undo count, selection and movie, so states that differ only in what was edited
// share one key.
std::string Fingerprint::GuideKey() const {
    std::ostringstream out;
    out << step << (next ? "+N" : "") << (back ? "+B" : "") << " ws " << workspace << " [";
    for (const auto& w : windows) out << w << ";";
    out << "] framed " << framed;
    return out.str();
}

Fingerprint TakeFingerprint(const EditorBench::Bench& editor) {
    Fingerprint f;
    const StepShown shown = ReadStep();
    f.step = shown.step;
    f.next = shown.next;
    f.back = shown.back;
    f.movie = editor.Describe();
    const auto history = editor.GetUndoHistory();
    f.undoCount = history.undoCount;
    f.redoCount = history.redoCount;
    f.selection = editor.GetSelection();
    f.workspace = UTF16to8(editor.GetWorkspaceID());
    for (Tuvex::OSWindow* window : ShownWindows()) f.windows.push_back(RoleOf(*window));
    // Sorted so that the same windows stacked in another order give the same key.
    std::sort(f.windows.begin(), f.windows.end());
    if (const Tuvex::ViewBase* framed = Framed()) f.framed = NameOf(framed);
    return f;
}

}  // namespace GEW::Explorer
