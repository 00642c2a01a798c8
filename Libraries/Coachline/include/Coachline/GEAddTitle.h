#pragma once
// "Add titles": opens Titles & Text, drops a title template on the
// timeline, changes its text in the monitor, then styles, colours and
// animates it. A title needs no clip, so the edit never brings media in.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEAddTitle final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    void UpdateHighlight() override;

private:
    void ShowTemplates();
    void ShowChangeText();
    // The style, text-property and animation steps: the panel points at its
    // part while the monitor keeps the title's text open.
    void ShowTitleEditing(std::uint32_t step, const char* heading, const char* description, const char* picture);
};

}  // namespace GEW
