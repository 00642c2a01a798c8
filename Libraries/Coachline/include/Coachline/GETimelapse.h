#pragma once
// "Create Time-lapse video": one batch of photos or video clips brought in
// through the sorted-media child, their audio removed, time-stretched and
// previewed, an optional title, then music fitted to the video's length.
// Only the media added since the edit started count; a batch turned away
// (one photo, or photos and clips together) is left behind and the child
// runs again with the reason (Coachline/SharedValues.h).
#include <cstdint>

#include "Coachline/GuidedEdit.h"
#include "qelcore/utility/ImmutableString.h"

namespace GEW {

class GETimelapse final : public GuidedEdit {
public:
    GETimelapse() = default;
    ~GETimelapse() override;
    GETimelapse(const GETimelapse&) = delete;
    GETimelapse& operator=(const GETimelapse&) = delete;

    void Start() override;
    void End() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    void UpdateHighlight() override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    // The batch added since the start is one usable kind.
    bool HasRequiredMedia() override;
    // A clip selection changed while the audio, stretch or preview step shows.
    void ListenToMessage(const qelcore::messaging::Message& message) override;

private:
    void ShowIntro();
    void ShowRemoveAudio();
    void ShowFitMusic();
    void ShowTimelapseStep(std::uint32_t step, const char* heading, const char* description, const char* picture,
                           bool next, bool back, bool forceNext = false);
    void PlayheadToFirstNewItem() const;
    void ListenToSelection();
    void StopListeningToSelection();

    // Position in the sequence's video items of the first one added for the
    // time-lapse; earlier ones were there at the start or turned away.
    std::int32_t firstNewItemIndex = 0;
    // The accepted batch is video clips (else photos).
    bool isVideoBatch = false;
    // Next at the title step jumped over the four title steps.
    bool titleSkipped = false;
    // The station of the sequence listened to, while listening.
    qelcore::utility::ImmutableString selectionStation;
    bool listeningToSelection = false;
};

}  // namespace GEW
