#pragma once
// "Animate graphics": the user drops a graphic on the monitor, opens the
// Applied Effects panel with its keyframe controls, toggles animation in the
// Motion section, sets a start position, moves the mini-timeline's playhead,
// adds a position keyframe and sets the new position. The edit keeps the
// controls in view: it puts the information window at the bottom of the
// editor and moves the playhead onto the graphic.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEAnimateGraphics final : public TableEdit<GEAnimateGraphics> {
public:
    void Start() override;
    // At the introduction: the graphic needs a video to go over.
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GEAnimateGraphics>;
    static std::span<const StepRow<GEAnimateGraphics>> Steps();

    bool ShowIntroduction();
    void TellPanelViews();
    void NextAtIntroduction();
    void NextAtGraphicDrop();
    void NextLeavingClipOptions();
    void NextWhenPanelMovesOn();
    void BackLeavingClipOptions();
    void BackPastKeyframeToggle();
    void BackAtDone();
    void DropAtGraphicsPanel(std::uint32_t value);
    void RepointClipOptions();
};

}  // namespace GEW
