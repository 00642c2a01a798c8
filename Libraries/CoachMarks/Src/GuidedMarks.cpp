#include "CoachMarks/GuidedMarks.h"

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "GEPost.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Types.h"
#include "qelcore/threads/MainThread.h"

namespace GE {

namespace {
// How long a Next waits for the control it clicks to show.
constexpr int kClickWaits = 20;
constexpr int kClickWaitMilliseconds = 50;
}  // namespace

Tuvex::ViewBase* FindNamedControl(Tuvex::ViewBase& root, std::string_view name) {
    if (root.GetName() == name) return &root;
    for (Tuvex::ViewBase* child : root.GetChildren())
        if (Tuvex::ViewBase* found = child ? FindNamedControl(*child, name) : nullptr) return found;
    return nullptr;
}

Tuvex::Point GuidedArrowTip(const Tuvex::Rect& r, ArrowDirection direction) {
    switch (direction) {
        case kArrowUp: return {r.x + r.width / 2, r.y + r.height};
        case kArrowDown: return {r.x + r.width / 2, r.y};
        case kArrowLeft: return {r.x + r.width, r.y + r.height / 2};
        default: return {r.x, r.y + r.height / 2};
    }
}

const GuidedMark* GuidedMarks::Find(Steps::StepID step) const {
    for (const auto& mark : mMarks)
        if (mark.step == step) return &mark;
    return nullptr;
}

void GuidedMarks::Begin(Tuvex::ViewBase& root, Steps::StepID step) {
    if (step == Steps::kGuidedEditsEnded) {
        End(root);
        return;
    }
    if (root.IsCreated()) Tuvex::ActiveView::AddActiveView(&root);
    if (step == Steps::kGuidedEditsStarted) return;
    Unlight(root);
    mStep = step;
    mRow = Find(step);
    mRoot = &root;
    KeepUntilTheStepEnds();
    Point(root);
}

void GuidedMarks::Repoint(Tuvex::ViewBase& root, Steps::StepID step) {
    if (step == 0 || step != mStep) return;
    if (root.IsCreated()) Tuvex::ActiveView::AddActiveView(&root);
    // The way back to the control goes out (the control itself stays lit).
    if (const GuidedMark* mark = Current(); mark && mLit != mark->control) Unlight(root);
    Point(root);
}

void GuidedMarks::PointAtTheWay(Tuvex::ViewBase& root, std::string_view way) {
    const GuidedMark* mark = Current();
    Tuvex::ViewBase* control = mark ? FindNamedControl(root, way) : nullptr;
    if (!control || !control->IsCreated() || !control->IsVisible()) return;
    Unlight(root);
    mLit = std::string(way);
    control->SetPaintHighlight(true);
    const auto manager = CoachMarksManager::Instance();
    if (auto arrow = manager ? manager->GetArrowWindow() : nullptr) {
        Tuvex::Rect screen = control->ClientRect();
        control->ClientToScreen(screen);
        arrow->ShowArrowWindow(screen, mark->direction);
    }
}

void GuidedMarks::Join(Tuvex::ViewBase& root) {
    if (mStep != 0) return;
    const auto manager = CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return;
    const auto step = static_cast<Steps::StepID>(manager->GetWorkflowStepID());
    if (Find(step)) Begin(root, step);
}

void GuidedMarks::Leave(Tuvex::ViewBase& root) {
    Unlight(root);
    mStep = 0;
    mRow = nullptr;
}

void GuidedMarks::Leave(Tuvex::ViewBase& root, GEWorkflowMove move) {
    const GuidedMark* mark = Current();
    // Only a step the guided edit still stands at has anything to wait for.
    const auto manager = CoachMarksManager::Instance();
    const bool current = manager && manager->IsActive() && manager->GetWorkflowStepID() == mStep;
    if (move != kGEWorkflowMoveNext || !mark || !current) {
        Leave(root);
        return;
    }
    // The edit's own reaction to Next is still running, and what it posts is
    // queued after this: the click waits two turns of the UI loop, so that a
    // step the edit ends by itself is over before it.
    if (mark->next == GuidedNext::kClick) ClickLater(mStep, 2, kClickWaits);
}

void GuidedMarks::ClickLater(Steps::StepID step, int hops, int waits) {
    const int delay = hops > 0 ? 0 : kClickWaitMilliseconds;
    qelcore::threads::AsyncCallFromMainThread([self = Tuvex::WeakRef<GuidedMarks>(this), step, hops, waits] {
        GuidedMarks* marks = self.Get();
        if (!marks || marks->mStep != step) return;
        if (hops > 1) {
            marks->ClickLater(step, hops - 1, waits);
            return;
        }
        const auto manager = CoachMarksManager::Instance();
        if (!manager || manager->GetWorkflowStepID() != step) return;
        Tuvex::ViewBase* root = marks->mRoot.Get();
        const GuidedMark* mark = marks->Current();
        Tuvex::ViewBase* control = root && mark ? FindNamedControl(*root, mark->control) : nullptr;
        if (!control || !control->IsCreated() || !control->IsVisible() || !control->IsEnabled()) {
            // The view's window may show only after the step did (its panel
            // opens through the workspace manager): a Next pressed that soon
            // is kept until the control shows, not dropped.
            if (waits > 0) marks->ClickLater(step, 0, waits - 1);
            return;
        }
        // As the user's click: pressed and let go in its middle.
        const Tuvex::Rect area = control->ClientRect();
        const Tuvex::Point middle{area.x + area.width / 2, area.y + area.height / 2};
        control->HandleMouseDown(Tuvex::MouseButton::kLeft, middle, Tuvex::kKeyModNone, 1);
        control->HandleMouseUp(Tuvex::MouseButton::kLeft, middle, Tuvex::kKeyModNone);
    }, delay);
}

void GuidedMarks::End(Tuvex::ViewBase& root) {
    Leave(root);
    Tuvex::ActiveView::RemoveActiveView(&root);
}

bool GuidedMarks::Use(std::string_view control) const {
    const GuidedMark* mark = Current();
    if (!mark || mark->reaction != GuidedReaction::kPointUntilUsed || control != mark->control) return false;
    internal::Post(GEStepDoneMessage());
    return true;
}

bool GuidedMarks::Advance(Tuvex::ViewBase& root, std::string_view control) {
    const GuidedMark* mark = Current();
    if (!mark || control != mark->control) return false;
    const GuidedMark* next = mark + 1;
    if (next == mMarks.data() + mMarks.size() || next->step != mStep) return false;
    Unlight(root);
    mRow = next;
    Point(root);
    return true;
}

void GuidedMarks::Point(Tuvex::ViewBase& root) {
    const GuidedMark* mark = Current();
    Tuvex::ViewBase* control = mark ? FindNamedControl(root, mark->control) : nullptr;
    if (!control) return;
    mLit = mark->control;
    control->SetPaintHighlight(true);
    // A tool's panel shows its window only after the view: a control that
    // does not show yet is handed to the arrow, which comes when it shows.
    const auto manager = CoachMarksManager::Instance();
    auto arrow = manager ? manager->GetArrowWindow() : nullptr;
    if (!arrow) return;
    if (!control->IsCreated() || !control->IsVisible()) {
        arrow->ShowArrowAt(*control, mark->direction);
        return;
    }
    Tuvex::Rect screen = control->ClientRect();
    control->ClientToScreen(screen);
    arrow->ShowArrowWindow(screen, mark->direction);
}

void GuidedMarks::PutOutGuidedLight() {
    if (Tuvex::ViewBase* root = mRoot.Get()) {
        Leave(*root);
        return;
    }
    mLit.clear();
    mStep = 0;
    mRow = nullptr;
}

void GuidedMarks::Unlight(Tuvex::ViewBase& root) {
    if (mLit.empty()) return;
    if (Tuvex::ViewBase* control = FindNamedControl(root, mLit)) control->SetPaintHighlight(false);
    mLit.clear();
}

}  // namespace GE
