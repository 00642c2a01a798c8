#pragma once
// "Fix brightness, color, and contrast": the user selects one video clip,
// opens the Adjust panel and works through its Lighting and Color sections.
// The edit starts with nothing selected, refuses (and clears) a selection
// that is not one fitting clip, and brings the playhead into the clip.
#include <cstdint>
#include <span>

#include "BE/ISequence.h"
#include "Coachline/TableEdit.h"

namespace GEW {

class GEAdjustColorContrast final : public TableEdit<GEAdjustColorContrast> {
public:
    ~GEAdjustColorContrast() override;
    void Start() override;
    void End() override;
    // True without a workspace; in the Expert workspace true when the active
    // sequence holds a video clip that is neither a title nor a motion title;
    // false in any other workspace.
    bool HasRequiredMedia() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

private:
    friend TableEdit<GEAdjustColorContrast>;
    static std::span<const StepRow<GEAdjustColorContrast>> Steps();

    bool StartChildWithoutMedia();
    bool ShowSelectClip();
    bool TellAdjustViews();
    bool PointAtTimelineForDone();
    void NextLeavingClipOptions();
    void NextAtDone();
    void BackLeavingClipOptions();
    void RepointClipOptions();
    void CheckSelection(const BE::Ref<BE::ISequence>& sequence);

    // Set only while the select-clip step checks the selection it was
    // entered with: a fitting clip then only enables Next.
    bool mCheckingOnEntry = false;
};

}  // namespace GEW
