#pragma once
// A guided edit written as a table of its steps: Edit names its rows in a
// static Steps() and the base dispatches the overlay's calls from them. A
// step without a row shows nothing and reacts to nothing. While the child
// runs the calls go to it, as in the step machine.
#include <cstdint>
#include <span>

#include "Coachline/GuidedEdit.h"
#include "Coachline/StepRow.h"

namespace GEW {

template <class Edit>
class TableEdit : public GuidedEdit {
public:
    void ShowCurrentStep() override {
        const auto* row = Row();
        if (!row) return;
        if (row->beforeShow && !(Self().*row->beforeShow)()) return;
        if (!StepKinds::Show(row->Face(), *this, HasChild())) return;
        if (row->afterShow) (Self().*row->afterShow)();
    }
    void OnNext() override {
        if (IsInChildWorkflow()) {
            Coachline::OnNext();
            return;
        }
        const auto* row = Row();
        if (!row) return;
        if (row->onNext)
            (Self().*row->onNext)();
        else
            StepKinds::Next(row->Face());
    }
    void OnBack() override {
        if (IsInChildWorkflow()) {
            Coachline::OnBack();
            return;
        }
        const auto* row = Row();
        if (!row) return;
        if (row->onBack)
            (Self().*row->onBack)();
        else
            StepKinds::Back(row->Face());
    }
    void OnDragAndDropDone(std::uint32_t value) override {
        if (IsInChildWorkflow()) return;
        if (const auto* row = Row(); row && row->onDrop) (Self().*row->onDrop)(value);
    }
    void UpdateHighlight() override {
        if (IsInChildWorkflow()) {
            Coachline::UpdateHighlight();
            return;
        }
        if (const auto* row = Row(); row && row->onHighlight) (Self().*row->onHighlight)();
    }

protected:
    // The onNext of a step whose Next does nothing of the edit's own: a view
    // or the manager moves the edit on.
    void NextWaits() {}
    // For a step whose texts or buttons depend on the moment: the row's
    // face, changed by the edit, shown the plain way.
    void ShowFace(const StepFace& face) { StepKinds::ShowTexts(face, HasChild()); }
    // The beforeShow of a step whose description speaks of the workspaces:
    // without one, only its heading, picture and buttons show.
    bool ShowHeadingOnlyWithoutWorkspace() { return StepKinds::ShowHeadingOnlyWithoutWorkspace(Row()->Face()); }
    // The row of the edit's current step, or null.
    const StepRow<Edit>* Row() const {
        for (const auto& row : Edit::Steps())
            if (row.id == CurrentStep()) return &row;
        return nullptr;
    }

private:
    Edit& Self() { return static_cast<Edit&>(*this); }
};

}  // namespace GEW
