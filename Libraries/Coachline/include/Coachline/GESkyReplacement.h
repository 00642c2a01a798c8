#pragma once
// "Animated Sky": one photo added, a "Video Background" clip dropped under
// it on 'Video 1', the photo resized over it, its sky keyed out with Zentrix
// Key and the photo trimmed to the background's length. The media step runs
// the add-media child until exactly one new photo is there.
#include <cstdint>
#include <span>
#include <vector>

#include "Coachline/KnownItems.h"
#include "Coachline/TableEdit.h"

namespace GEW {

class GESkyReplacement final : public TableEdit<GESkyReplacement> {
public:
    void Start() override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GESkyReplacement>;
    static std::span<const StepRow<GESkyReplacement>> Steps();

    bool StartChildForPhoto();
    bool ShowResize();
    bool ShowKeyAdjust();
    bool ShowTrim();
    void TellGraphicsViews();
    void TellTimeline();
    void NextSwitchingView();
    void NextAtIntroduction();
    void NextLeavingClipOptions();
    void NextAtBackground();
    void NextAtEffectsButton();
    void NextAtKeyAdjust();
    void NextAtTrim();
    void NextAtDone();
    void BackLeavingClipOptions();
    void BackAtTrim();
    void DropAtBackground(std::uint32_t value);
    void DropAtZentrixKey(std::uint32_t value);
    // The information panel has reported at the step since the edit began.
    bool Reported(StepID step) const;

    // The media step runs the child on its first showing whatever the
    // timeline holds; afterwards only while the photo is not there. Once the
    // photo is accepted the step only shows itself: the background dropped
    // later is a new video item too, and judging again would send the user
    // back into Add Media on Back from the background step.
    enum class MediaStep : std::uint8_t { kNotYetShown, kShown, kPhotoAccepted };
    MediaStep mediaStep = MediaStep::kNotYetShown;
    // Only the first background dropped brings the playhead to it.
    enum class BackgroundPlayhead : std::uint8_t { kPending, kPlaced };
    BackgroundPlayhead backgroundPlayhead = BackgroundPlayhead::kPending;
    // The steps whose Next waits for a report (resize, key, trim) at which
    // the information panel has reported.
    std::vector<StepID> reportedSteps;
    // Video items of the active sequence the media test treats as known.
    KnownItems knownVideoItems;
};

}  // namespace GEW
