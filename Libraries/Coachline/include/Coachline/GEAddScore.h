#pragma once
// "Add a score": the Music tab opens the Audio panel, a score is dropped on
// the soundtrack, and the score's settings pop-up is walked through
// (intensity, fit to the video). It prefers the Expert workspace's audio
// view; without video there it brings media in through the add-media child.
// A non-zero information-panel state asks to pass over the fit step.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEAddScore final : public TableEdit<GEAddScore> {
public:
    void Start() override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    // At the introduction in the Expert workspace: the sequence holds video.
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GEAddScore>;
    static std::span<const StepRow<GEAddScore>> Steps();

    bool MediaOrChild();
    bool TellSettings();
    bool FitOrPassOn();
    bool TellTimeline();
    void FrameTheSoundtrack();
    void NextAtMusicTab();
    void NextAtAudioPanel();
    void NextLeavingSettings();
    void BackAtAudioPanel();
    void BackAtIntensity();
    void BackAtFitToVideo();
    void BackAtDone();
    void DropAtAudioPanel(std::uint32_t value);
    void RepointSettings();
};

}  // namespace GEW
