#pragma once
// A bounce-back clip exported as an animated GIF: the user chooses one clip,
// removes its audio, trims it to the moment, zooms the timeline to it, speeds
// it up, pastes a copy behind it, reverses the copy and exports the result
// through Export & Share. The edit only guides: it moves the playhead into
// the chosen clip and clears an unfitting selection, nothing more.
#include <cstdint>
#include <span>

#include "BE/ISequence.h"
#include "Coachline/TableEdit.h"

namespace GEW {

class GEBounceBack final : public TableEdit<GEBounceBack> {
public:
    ~GEBounceBack() override;
    void Start() override;
    void End() override;
    // Asked at the introduction: false in Expert without video, and in
    // another workspace with fewer than two items on the first video track.
    bool HasRequiredMedia() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    StepID BackLandsOn(StepID from) const override;

private:
    friend TableEdit<GEBounceBack>;
    static std::span<const StepRow<GEBounceBack>> Steps();

    bool ShowIntroduction();
    bool JoinSelectionAtClipStep();
    void DecideSelectionOnEntry();
    void OfferNextWithoutSound();
    bool TellTimeline();
    bool TellTimelineClearingError();
    bool TellFilterClearingError();
    bool TellTitleBar();
    void NextAtIntroduction();
    void NextAtFitToScreen();
    void NextPassingDialogStep();
    void NextAtCopy();
    void NextAtPreview();
    void NextAtPublishPanel();
    void NextAtSave();
    void NextAtDone();
    void BackAtFitToScreen();
    void BackLeavingTitleBar();
    void BackAtSave();
    void DecideSelection(const BE::Ref<BE::ISequence>& sequence);

    // True only while the clip step checks the selection it finds: a fitting
    // clip then only enables Next.
    bool mEvaluatingOnEntry = false;
};

}  // namespace GEW
