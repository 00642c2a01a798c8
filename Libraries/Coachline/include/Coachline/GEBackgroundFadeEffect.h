#pragma once
// "Fill frame": the black bars beside a clip whose frame shape differs from
// the project's are filled with a blurred, scaled-up copy of the clip. The
// media step always brings a clip in first and keeps bringing one in until a
// single selected video clip of another shape than the project's is there;
// the user then puts the same media on 'Video 2', scales the lower copy up
// and blurs it.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEBackgroundFadeEffect final : public TableEdit<GEBackgroundFadeEffect> {
public:
    void Start() override;
    // At the media step: a picture to lay a copy under can be had.
    bool HasRequiredMedia() override;

protected:
    // Back from the blur goes to the panel, over the scale.
    StepID BackLandsOn(StepID from) const override;

private:
    friend TableEdit<GEBackgroundFadeEffect>;
    static std::span<const StepRow<GEBackgroundFadeEffect>> Steps();

    bool ShowMediaStep();
    // Judges the user's selection; true when it leaves the media step.
    void JudgeSelection();
    bool ShowDropOnVideo2();
    bool ClearPanelsAndSlideToStart();
    bool SkipBlurAdjustUntilDropped();
    void TellTimeline();
    void TellTimelineAndClipOptions();
    void TellScaleViews();
    void TellClipViews();
    void NextAtPreIntroduction();
    void NextAtProjectAssetsButton();
    void NextLeavingClipOptions();
    void NextAtBlurDrop();
    void NextAtBlurAdjust();
    void BackAtDropOnVideo2();
    void BackLeavingClipOptions();
    void DropAtEffectsPanel(std::uint32_t value);
    void RepointClipOptions();

    // The media step brings the add-media child in without judging the
    // selection: at first, and again whenever the selection did not fit.
    bool mediaCheckPending = true;
    // No blur drop has been reported at its step yet.
    bool blurDropPending = true;
};

}  // namespace GEW
