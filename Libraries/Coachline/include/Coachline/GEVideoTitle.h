#pragma once
// "Video in a Title": a black video on 'Video 2' above the user's clip, a
// title on 'Video 3' above it, and Track Matte Key on the black video with
// 'Matte' set to 'Video 3' and 'Reverse' on, so the clip shows through the
// letters.
#include <cstdint>
#include <span>

#include "BE/ISequence.h"
#include "Coachline/TableEdit.h"

namespace GEW {

class GEVideoTitle final : public TableEdit<GEVideoTitle> {
public:
    ~GEVideoTitle() override;
    void Start() override;
    void End() override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    bool HasRequiredMedia() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

    // The applied-effects step's test: the black video alone selected on
    // 'Video 2' of the given (active) sequence.
    void CheckBlackVideoSelection(const BE::Ref<BE::ISequence>& sequence);

private:
    friend TableEdit<GEVideoTitle>;
    static std::span<const StepRow<GEVideoTitle>> Steps();

    bool StartChildWithoutClips();
    bool PointAtProjectAssets();
    bool OpenProjectAssets();
    bool PointAtTimelineForBlackVideo();
    bool HideAdjustProperties();
    bool PrepareTitleDuration();
    void TellTitleTextViews();
    void TellTitlePropertiesViews();
    bool PointAtEffects();
    bool TellClipOptionsInWorkspace();
    bool ShowAppliedEffects();
    bool ShowTrackMatteSettings();
    void NextAtIntroduction();
    void NextAtAssetsButton();
    void NextLeavingClipOptions();
    void NextAtPanel();
    void NextAtTitleText();
    void BackAtAssetsButton();
    void BackLeavingClipOptions();
    void BackLeavingClipOptionsInWorkspace();
    void DropAtPanel(std::uint32_t value);
    void RepointTitleBar();
    void RepointClipOptions();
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
