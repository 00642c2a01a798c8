#pragma once
// The child guided edit that brings media in when the running edit lacks it:
// the title bar's Add Media button, a source in the Add Media panel (or the
// embedded catalogue), the Project Assets bin and the drop on the timeline.
// Its texts follow the running edit (its workflow name and the values that
// edit's media test left, Coachline/SharedValues.h).
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEAddMedia final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void UpdateHighlight() override;
    // The media source the user picked, while the source step shows.
    void OnUpdateInfoPanel(std::uint32_t state) override;

private:
    void ShowGetStarted();
    void ShowChooseSource();
    void ShowProjectAssets();
    void ShowDone();

    // The last source reported was the embedded catalogue.
    bool embeddedSortavelUsed = false;
};

}  // namespace GEW
