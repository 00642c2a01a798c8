#pragma once
// An animated social post: the user drops a motion-title template on the
// monitor, makes its background transparent, edits its text, resizes the
// title, trims the clip to it and exports the result through Export &
// Share: to a social platform, or to a file on the computer when the
// interface language is "zh_CN". The edit only guides.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GESocialPostable final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    void UpdateHighlight() override;
    // False only in the Expert workspace when the active sequence holds no
    // video at all.
    bool HasRequiredMedia() override;

private:
    void ShowIntroduction();
    void ShowTitleSteps(std::uint32_t step);
    void ShowTitleEditing(std::uint32_t step);
    void ShowTrimStep(std::uint32_t step);
    void ShowExportStep(std::uint32_t step);
};

}  // namespace GEW
