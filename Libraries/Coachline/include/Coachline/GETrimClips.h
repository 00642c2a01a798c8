#pragma once
// "Trim and split clips": trims frames from the start and the end of a clip,
// splits a middle section off with the playhead's scissors and deletes it.
// Without video on the timeline its first real step brings media in first;
// a timeline emptied before the split step starts the edit over.
#include "Coachline/GuidedEdit.h"

namespace GEW {

class GETrimClips final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    // True outside the Expert workspace, and in it when the active sequence
    // holds video.
    bool HasRequiredMedia() override;

private:
    void ShowIntroduction();
    void ShowTimelineStep(std::uint32_t step, const char* heading, const char* description, const char* picture);
    void ShowSplit();
};

}  // namespace GEW
