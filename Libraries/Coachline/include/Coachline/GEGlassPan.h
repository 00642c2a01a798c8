#pragma once
// "Glass Pane": the same clip on 'Video 1' and 'Video 2', a matte overlay
// from the Graphics panel on 'Video 3', Track Matte Key on the 'Video 2'
// clip with its Matte and Composite Using set, an optional Fast Blur on
// 'Video 1' and a temperature-and-tint adjustment. The media step always
// brings a clip in first, even onto a timeline that holds video.
#include <cstdint>
#include <span>

#include "BE/ISequence.h"
#include "Coachline/TableEdit.h"

namespace GEW {

class GEGlassPan final : public TableEdit<GEGlassPan> {
public:
    ~GEGlassPan() override;
    void Start() override;
    void End() override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GEGlassPan>;
    static std::span<const StepRow<GEGlassPan>> Steps();

    bool StartChildForClip();
    bool OpenProjectAssetsForDrop();
    bool PointAtGraphics();
    void TellGraphicsViews();
    void TellClipOptions();
    bool PointAtEffects();
    bool ForgetMatteSettings();
    bool ShowTrackMatteSettings();
    bool ShowBlurSettings();
    bool TellAdjustViews();
    bool LeaveSelectionForTint();
    bool TellPresetViews();
    void TellTimeline();
    bool ShowBlackVideoStep();
    void NextSwitchingView();
    void NextAtIntroduction();
    void NextAtProjectAssets();
    void NextLeavingClipOptions();
    void NextAtOverlay();
    void NextAtEffectsButton();
    void NextAtPanel();
    void BackAtDrop();
    void BackLeavingClipOptions();
    void BackAtTrackMatte();
    void BackAtBlurSettings();
    void BackAtAdjustmentButton();
    void DropAtOverlay(std::uint32_t value);
    void DropAtMatte(std::uint32_t value);
    void DropAtBlur(std::uint32_t value);
    void DropAtAdjustmentButton(std::uint32_t value);
    void RepointClipOptions();
    bool TrackMatteReady() const;
    void SetTrackMatteNext();
    void JoinSequenceStation();
    void LeaveSequenceStation();

    // The track-matte settings reported: Matte chosen, Composite Using
    // chosen, and a setting that spoils the look.
    struct MatteSettings {
        bool matte = false;
        bool composite = false;
        bool spoiled = false;
    };
    MatteSettings matteSettings;
    // The track-matte settings step shows at its next showing, or steps
    // back to the matte drop: once shown it is reached again only by Back
    // from the step after it, before the matte was dropped anew.
    enum class MatteStep : std::uint8_t { kShows, kStepsBack };
    MatteStep matteStep = MatteStep::kShows;
    // The blur settings step: passed forward while no blur was dropped,
    // shown once one was, passed backward after Back at the adjustment
    // button (until a new drop or Back at the settings themselves).
    enum class Blur : std::uint8_t { kNotDropped, kDropped, kBackFromAdjustments };
    Blur blur = Blur::kNotDropped;
    // The applied-effects step passes on the first time it is entered since
    // the last matte drop, and shows from then on.
    enum class BlackVideoStep : std::uint8_t { kNotEntered, kEntered };
    BlackVideoStep blackVideoStep = BlackVideoStep::kNotEntered;
    // The media step runs the child on its first showing whatever the
    // timeline holds; afterwards only while the clips are not there.
    enum class MediaStep : std::uint8_t { kNotYetShown, kShown };
    MediaStep mediaStep = MediaStep::kNotYetShown;
    // Only the first overlay dropped brings the playhead to it.
    enum class OverlayPlayhead : std::uint8_t { kPending, kPlaced };
    OverlayPlayhead overlayPlayhead = OverlayPlayhead::kPending;
    // The sequence whose selection station the edit joined (at most one).
    BE::Ref<BE::ISequence> joinedSequence;
};

}  // namespace GEW
