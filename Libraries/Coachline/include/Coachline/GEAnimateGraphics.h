#pragma once
// "Animate graphics": the user drops a graphic on the monitor, opens the
// Applied Effects panel with its keyframe controls, toggles animation in the
// Motion section, sets a start position, moves the mini-timeline's playhead,
// adds a position keyframe and sets the new position. The edit keeps the
// controls in view: it puts the information window at the bottom of the
// editor and moves the playhead onto the graphic.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEAnimateGraphics final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    void UpdateHighlight() override;
    // At the introduction: the graphic needs a video to go over.
    bool HasRequiredMedia() override;

private:
    void ShowIntroduction();
    void ShowPlainStep(std::uint32_t step);
    void NextAtGraphicDrop();
    void BackAtDone();
};

}  // namespace GEW
