#pragma once
// "Create Time-lapse video": one batch of photos or video clips brought in
// through the sorted-media child, their audio removed, time-stretched and
// previewed, an optional title, then music fitted to the video's length.
// Only the media added since the edit started count; a batch turned away
// (one photo, or photos and clips together) is left behind and the child
// runs again with the reason (Coachline/ChildContext.h).
#include <cstdint>
#include <span>

#include "Coachline/KnownItems.h"
#include "Coachline/TableEdit.h"
#include "qelcore/utility/ImmutableString.h"

namespace GEW {

class GETimelapse final : public TableEdit<GETimelapse> {
public:
    GETimelapse() = default;
    ~GETimelapse() override;
    GETimelapse(const GETimelapse&) = delete;
    GETimelapse& operator=(const GETimelapse&) = delete;

    void Start() override;
    void End() override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    // The batch added since the start is one usable kind.
    bool HasRequiredMedia() override;
    // A clip selection changed while the audio, stretch or preview step shows.
    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    // Back from the preview passes the speed step (set in the stretch
    // dialog), and from the music button the title steps the user skipped.
    StepID BackLandsOn(StepID from) const override;

private:
    friend TableEdit<GETimelapse>;
    static std::span<const StepRow<GETimelapse>> Steps();

    bool ShowIntro();
    bool StartChildWithoutBatch();
    bool ShowTimeStretch();
    bool ShowDuration();
    bool PointAtPreview();
    bool PointAtTitleButton();
    void ForgetTitleSkipped();
    bool OpenAdjustProperties();
    bool PointAtMusicButton();
    void ClearError();
    bool ShowFitMusic();
    bool StopListeningForDone();
    void NextSwitchingView();
    void NextAtTimeStretch();
    void NextAtPreview();
    void NextSkippingTitle();
    void NextAtPanel();
    void NextAtTitleText();
    void NextLeavingClipOptions();
    void NextAtFitMusic();
    void BackAtTimeStretch();
    void BackAtPreview();
    void BackLeavingClipOptions();
    void BackLeavingClipOptionsInWorkspace();
    void BackAtFitMusic();
    void DropAtTitlePanel(std::uint32_t value);
    void DropAtMusicPanel(std::uint32_t value);
    void RepointLauncher();
    void PlayheadToFirstNewItem() const;
    void ListenToSelection();
    void StopListeningToSelection();

    // The video items that were there at the start or were turned away; the
    // others are the batch, wherever the user dropped it.
    KnownItems knownVideoItems;
    // What the accepted batch is.
    enum class Batch : std::uint8_t { kPhotos, kVideoClips };
    Batch batch = Batch::kPhotos;
    // Whether Next at the title button jumped over the four title steps.
    enum class TitleSteps : std::uint8_t { kWalked, kSkipped };
    TitleSteps titleSteps = TitleSteps::kWalked;
    // The station of the sequence listened to, while listening.
    qelcore::utility::ImmutableString selectionStation;
    bool listeningToSelection = false;
};

}  // namespace GEW
