#pragma once
// "Add an adjustment layer": the user makes an adjustment layer in Project
// Assets, drops it on 'Video 2', stretches it over the clips and gives it a
// Temperature & Tint preset, so one adjustment reaches every clip below it.
// Without video on the first track of the Expert timeline the introduction
// brings media in through the add-media child first.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEAdjustmentLayer final : public TableEdit<GEAdjustmentLayer> {
public:
    void Start() override;
    // At the introduction in the Expert workspace: video on the first track.
    bool HasRequiredMedia() override;
    // At the introduction in the Expert workspace: two video items or more,
    // on any track. True everywhere else.
    virtual bool HasEnoughClips();

private:
    friend TableEdit<GEAdjustmentLayer>;
    static std::span<const StepRow<GEAdjustmentLayer>> Steps();

    bool StartChildWithoutLayerMedia();
    bool TellTitleBar();
    bool ShowNewLayer();
    bool OpenProjectAssetsForDrag();
    bool PrepareStretch();
    bool TellAdjustViews();
    void ClearError();
    void NextAtIntroduction();
    void NextAtProjectAssets();
    void NextAtProjectStep();
    void NextAtAdjustStep();
    void NextAtDone();
    void BackAtProjectStep();
    void BackAtAdjustStep();
    void DropAtAdjustButton(std::uint32_t value);
    void RepointMonitor();
};

}  // namespace GEW
