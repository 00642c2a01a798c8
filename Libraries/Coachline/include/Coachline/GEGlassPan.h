#pragma once
// "Glass Pane": the same clip on 'Video 1' and 'Video 2', a matte overlay
// from the Graphics panel on 'Video 3', Track Matte Key on the 'Video 2'
// clip with its Matte and Composite Using set, an optional Fast Blur on
// 'Video 1' and a temperature-and-tint adjustment. The media step always
// brings a clip in first, even onto a timeline that holds video.
#include <cstdint>

#include "BE/ISequence.h"
#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEGlassPan final : public GuidedEdit {
public:
    ~GEGlassPan() override;
    void Start() override;
    void End() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    void UpdateHighlight() override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    bool HasRequiredMedia() override;

private:
    void ShowIntroduction();
    void ShowExpertSwitch();
    void ShowMediaStep();
    void ShowDropOnVideo2();
    void ShowTrackMatteProperties();
    void ShowBlurProperties();
    void ShowBlackVideoStep();
    void ShowPlainStep(std::uint32_t step);
    void NextAtOverlay();
    bool TrackMatteReady() const;
    void SetTrackMatteNext();
    void JoinSequenceStation();
    void LeaveSequenceStation();

    // Step 1967 was entered once since the last matte drop.
    bool step1967Seen = false;
    // The track-matte settings reported: Matte chosen, Composite Using
    // chosen, and a setting that spoils the look.
    bool matteSecondSet = false;
    bool matteFirstSet = false;
    bool matteBlocked = false;
    bool mediaStepFirstVisit = true;
    bool overlayPlayheadPending = true;
    // No blur drop since construction or since Back at the blur settings.
    bool blurDropPending = true;
    // The blur settings are passed over when reached backwards.
    bool blurBackPending = true;
    // 1: going forward to the blur settings; 0: coming back from the step after them.
    std::int32_t blurDirection = 1;
    // The next showing of the track-matte settings shows them; otherwise it
    // steps back to the matte drop.
    bool trackMatteStepArmed = true;
    // The sequence whose selection station the edit joined (at most one).
    BE::Ref<BE::ISequence> joinedSequence;
};

}  // namespace GEW
