#pragma once
// A bounce-back clip exported as an animated GIF: the user chooses one clip,
// removes its audio, trims it to the moment, zooms the timeline to it, speeds
// it up, pastes a copy behind it, reverses the copy and exports the result
// through Export & Share. The edit only guides: it moves the playhead into
// the chosen clip and clears an unfitting selection, nothing more.
#include <cstdint>

#include "BE/ISequence.h"
#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEBounceBack final : public GuidedEdit {
public:
    ~GEBounceBack() override;
    void Start() override;
    void End() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    // Asked at the introduction: false in Expert without video, and in
    // another workspace with fewer than two items on the first video track.
    bool HasRequiredMedia() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

private:
    void ShowIntroduction();
    void ShowSelectClip();
    void ShowTexts(std::uint32_t step);
    void DecideSelection(const BE::Ref<BE::ISequence>& sequence);

    // True only while the clip step checks the selection it finds: a fitting
    // clip then only enables Next.
    bool mEvaluatingOnEntry = false;
};

}  // namespace GEW
