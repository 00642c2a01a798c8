#pragma once
// A freeze frame behind a motion title: the user puts the playhead where the
// title is to begin, splits the clip there (outside the Expert workspace),
// opens Titles & Text, drops a motion-title template at the playhead, gives
// the title the freeze-frame background, edits its text and plays the
// result. The edit only guides; the title tool panels and the storyboard
// take part at their steps.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEMTFreezeFrame final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    // False only in the Expert workspace when the active sequence holds no
    // video at all.
    bool HasRequiredMedia() override;

private:
    void ShowIntroduction();
    void ShowTitleSteps(std::uint32_t step);
    void ShowTitleEditing(std::uint32_t step);
};

}  // namespace GEW
