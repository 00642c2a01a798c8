#pragma once
// "Add titles": opens Titles & Text from the action bar, drops a template
// onto the timeline, changes its text, styles and animates it, and
// finishes.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEAddTitle final : public TableEdit<GEAddTitle> {
public:
    void Start() override;

private:
    friend TableEdit<GEAddTitle>;
    static std::span<const StepRow<GEAddTitle>> Steps();

    bool ClearRefusedDrop();
    bool TellMonitorOfText();
    void TellTextViews();
    void NextAtTitleButton();
    void NextAtTemplates();
    void NextAtText();
    void NextAtAnimation();
    void BackAtTemplates();
    void BackAtText();
    void BackAtEditing();
    void BackToTextProperties();
    void DropAtTemplates(std::uint32_t value);
    void RepointPanel();
};

}  // namespace GEW
