#pragma once
// "Add an adjustment layer": the user makes an adjustment layer in Project
// Assets, drops it on 'Video 2', stretches it over the clips and gives it a
// Temperature & Tint preset, so one adjustment reaches every clip below it.
// Without video on the first track of the Expert timeline the introduction
// brings media in through the add-media child first.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEAdjustmentLayer final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void UpdateHighlight() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    // At the introduction in the Expert workspace: video on the first track.
    bool HasRequiredMedia() override;
    // At the introduction in the Expert workspace: two video items or more,
    // on any track. True everywhere else.
    virtual bool HasEnoughClips();

private:
    void ShowSwitchView();
    void ShowIntroduction();
    void ShowProjectAssets();
    void ShowNewLayer();
    void ShowDragLayer();
    void ShowStretchLayer();
    void ShowAdjustPanel();
    void ShowTemperatureTint();
    void ShowPreset();
    void ShowDone();
};

}  // namespace GEW
