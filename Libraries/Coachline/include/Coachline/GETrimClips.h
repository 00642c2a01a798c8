#pragma once
// "Trim and split clips": trims a clip from its beginning and its end on the
// Expert timeline, splits it with the playhead's scissors, removes the
// middle section and finishes. Without video on the timeline its first real
// step brings media in through the add-media child first.
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GETrimClips final : public TableEdit<GETrimClips> {
public:
    void Start() override;
    // False only in the Expert workspace when the active sequence holds no video.
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GETrimClips>;
    static std::span<const StepRow<GETrimClips>> Steps();

    bool TellTimeline();
    bool SplitOrStartOver();
    void NextLeavingTimeline();
    void BackLeavingTimeline();
    void NextPastDelete();
    void BackPastDelete();
};

}  // namespace GEW
