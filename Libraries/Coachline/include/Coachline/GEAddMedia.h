#pragma once
// The child guided edit that brings media in when the running edit lacks it:
// the title bar's Add Media button, a source in the Add Media panel (or the
// embedded catalogue), the Project Assets bin and the drop on the timeline.
// Its texts follow the running edit (its workflow name and the values that
// edit's media test left in the context it handed over).
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEAddMedia final : public TableEdit<GEAddMedia> {
public:
    void Start() override;
    // The media source the user picked, while the source step shows.
    void OnUpdateInfoPanel(std::uint32_t state) override;

private:
    friend TableEdit<GEAddMedia>;
    static std::span<const StepRow<GEAddMedia>> Steps();

    bool ShowGetStarted();
    bool ShowSourceStep();
    bool ShowBinStep();
    bool ShowDoneStep();
    void ShowChooseSource();
    void ShowProjectAssets();
    void ShowDone();
    void NextAtAddMediaButton();
    void NextAtSource();
    void NextAtBin();
    void BackAtSource();
    void BackAtBin();
    void RepointAddMediaButton();

    // The last source reported was the embedded catalogue.
    bool embeddedSortavelUsed = false;
};

}  // namespace GEW
