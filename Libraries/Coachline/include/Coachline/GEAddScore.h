#pragma once
// "Add a score": the Music tab opens the Audio panel, a score is dropped on
// the soundtrack, and the score's settings pop-up is walked through
// (intensity, fit to the video). It prefers the Expert workspace's audio
// view; without video there it brings media in through the add-media child.
// A non-zero information-panel state asks to pass over the fit step.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEAddScore final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void UpdateHighlight() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    // At the introduction in the Expert workspace: the sequence holds video.
    bool HasRequiredMedia() override;

private:
    void ShowSwitchView();
    void ShowIntroduction();
    void ShowMusicTab();
    void ShowAudioPanel();
    void ShowIntensity();
    void ShowFitToVideo();
    void ShowDone();
};

}  // namespace GEW
