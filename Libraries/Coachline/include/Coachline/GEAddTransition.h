#pragma once
// "Add transitions between clips": opens the transitions from the action
// bar, drops one between two clips, tweaks it and finishes. Without video on
// the timeline its first real step brings media in through the add-media
// child first.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEAddTransition final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    // True outside the Expert workspace and away from the media step.
    bool HasRequiredMedia() override;

private:
    void ShowSwitchView();
    void ShowIntroduction();
    void ShowTransitionsPanel();
    void ShowTweak();
    void ShowDone();
};

}  // namespace GEW
