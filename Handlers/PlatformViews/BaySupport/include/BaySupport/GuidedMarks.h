#pragma once
// What a platform view does with the guided-edit steps it is told: the
// control a step points at, found among the view's descendants by its name
// (Tuvex::ViewBase::GetName), is drawn with the highlight frame and the
// overlay's arrow points at it; a view told any step stays usable beside the
// information window, as the editor's own views make themselves. A library
// that uses it links the overlay (CoachMarks).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "CoachMarks/ArrowDirection.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/ViewBase.h"

namespace BaySupport {

struct GuidedMark {
    std::uint32_t step;
    const char* control;
    GE::ArrowDirection direction;
};

// The view itself or its first descendant of the name (null when none).
inline Tuvex::ViewBase* FindNamedControl(Tuvex::ViewBase& root, std::string_view name) {
    if (root.GetName() == name) return &root;
    for (Tuvex::ViewBase* child : root.GetChildren())
        if (Tuvex::ViewBase* found = child ? FindNamedControl(*child, name) : nullptr) return found;
    return nullptr;
}

// Where the arrow's tip goes: the middle of the control's side it points at.
inline Tuvex::Point GuidedArrowTip(const Tuvex::Rect& r, GE::ArrowDirection direction) {
    switch (direction) {
        case GE::kArrowUp: return {r.x + r.width / 2, r.y + r.height};
        case GE::kArrowDown: return {r.x + r.width / 2, r.y};
        case GE::kArrowLeft: return {r.x + r.width, r.y + r.height / 2};
        default: return {r.x, r.y + r.height / 2};
    }
}

class GuidedMarks {
public:
    // The overlay's own states, told before the first step and after the last.
    static constexpr std::uint32_t kGuidedEditsStarted = 1;
    static constexpr std::uint32_t kGuidedEditsEnded = 2;

    explicit GuidedMarks(std::span<const GuidedMark> marks) : mMarks(marks) {}

    const GuidedMark* Find(std::uint32_t step) const {
        for (const auto& mark : mMarks)
            if (mark.step == step) return &mark;
        return nullptr;
    }
    // The step told last (0 once left or ended).
    std::uint32_t GetStep() const { return mStep; }
    // The control lit now (empty when none).
    const std::string& GetLit() const { return mLit; }

    // A step begins: the previous step's control goes out, this step's lights.
    void Begin(Tuvex::ViewBase& root, std::uint32_t step) {
        if (step == kGuidedEditsEnded) {
            End(root);
            return;
        }
        if (root.IsCreated()) Tuvex::ActiveView::AddActiveView(&root);
        if (step == kGuidedEditsStarted) return;
        Unlight(root);
        mStep = step;
        Point(root);
    }
    // The step is pointed at again (its control moved, or was shown).
    void Repoint(Tuvex::ViewBase& root, std::uint32_t step) {
        if (step == 0 || step != mStep) return;
        if (root.IsCreated()) Tuvex::ActiveView::AddActiveView(&root);
        Point(root);
    }
    void Leave(Tuvex::ViewBase& root) {
        Unlight(root);
        mStep = 0;
    }
    void End(Tuvex::ViewBase& root) {
        Leave(root);
        Tuvex::ActiveView::RemoveActiveView(&root);
    }

private:
    void Point(Tuvex::ViewBase& root) {
        const GuidedMark* mark = Find(mStep);
        Tuvex::ViewBase* control = mark ? FindNamedControl(root, mark->control) : nullptr;
        if (!control) return;
        mLit = mark->control;
        control->SetPaintHighlight(true);
        if (!control->IsCreated() || !control->IsVisible()) return;
        Tuvex::Rect screen = control->ClientRect();
        control->ClientToScreen(screen);
        const auto manager = GE::CoachMarksManager::Instance();
        if (auto arrow = manager ? manager->GetArrowWindow() : nullptr)
            arrow->ShowArrowWindow(GuidedArrowTip(screen, mark->direction), mark->direction);
    }
    void Unlight(Tuvex::ViewBase& root) {
        if (mLit.empty()) return;
        if (Tuvex::ViewBase* control = FindNamedControl(root, mLit)) control->SetPaintHighlight(false);
        mLit.clear();
    }

    std::span<const GuidedMark> mMarks;
    std::uint32_t mStep = 0;
    std::string mLit;
};

}  // namespace BaySupport
