#pragma once
// "Add transitions between clips": opens the transitions from the action
// bar, drops one between two clips, tweaks it and finishes. Without video on
// the timeline its first real step brings media in through the add-media
// child first.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEAddTransition final : public TableEdit<GEAddTransition> {
public:
    void Start() override;
    // True outside the Expert workspace and away from the media step.
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GEAddTransition>;
    static std::span<const StepRow<GEAddTransition>> Steps();

    bool LeaveTweakForDone();
    void NextAtIntroduction();
    void NextAtTransitionsPanel();
    void PointAtDone();
    void NextAtTweak();
    void BackAtTransitionsPanel();
    void BackAtTweak();
    void DropAtTransitionsPanel(std::uint32_t value);
};

}  // namespace GEW
