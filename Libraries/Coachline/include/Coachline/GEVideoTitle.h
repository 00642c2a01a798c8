#pragma once
// "Video in a Title": a black video on 'Video 2' above the user's clip, a
// title on 'Video 3' above it, and Track Matte Key on the black video with
// 'Matte' set to 'Video 3' and 'Reverse' on, so the clip shows through the
// letters.
#include <cstdint>

#include "BE/ISequence.h"
#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEVideoTitle final : public GuidedEdit {
public:
    ~GEVideoTitle() override;
    void Start() override;
    void End() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    void UpdateHighlight() override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    bool HasRequiredMedia() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

    // The applied-effects step's test: the black video alone selected on
    // 'Video 2' of the given (active) sequence.
    void CheckBlackVideoSelection(const BE::Ref<BE::ISequence>& sequence);

private:
    void ShowIntroduction();
    void ShowAssetsStep();
    void ShowAppliedEffectsStep();
    void ShowPlainStep(std::uint32_t step);
    void JoinSequenceStation();
    void LeaveSequenceStation();

    // The Track Matte Key settings reported: 'Matte' and 'Reverse'.
    bool matteFirstSet = false;
    bool matteSecondSet = false;
    // The applied-effects step was passed over once since construction or
    // the last successful drop; it shows from then on.
    bool appliedEffectsPassed = false;
    // The sequence whose selection station the edit joined (at most one).
    BE::Ref<BE::ISequence> joinedSequence;
};

}  // namespace GEW
