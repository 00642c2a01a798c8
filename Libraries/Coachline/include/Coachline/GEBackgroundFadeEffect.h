#pragma once
// "Fill frame": the black bars beside a clip whose frame shape differs from
// the project's are filled with a blurred, scaled-up copy of the clip. The
// media step always brings a clip in first and keeps bringing one in until a
// single selected video clip of another shape than the project's is there;
// the user then puts the same media on 'Video 2', scales the lower copy up
// and blurs it.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEBackgroundFadeEffect final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    void UpdateHighlight() override;
    // At the media step: a picture to lay a copy under can be had.
    bool HasRequiredMedia() override;

private:
    void ShowIntroduction();
    void ShowMediaStep();
    // Judges the user's selection; true when it leaves the media step.
    void JudgeSelection();
    void ShowDropOnVideo2();
    void ShowPlainStep(std::uint32_t step);

    // The media step brings the add-media child in without judging the
    // selection: at first, and again whenever the selection did not fit.
    bool mediaCheckPending = true;
    // No blur drop has been reported at its step yet.
    bool blurDropPending = true;
};

}  // namespace GEW
