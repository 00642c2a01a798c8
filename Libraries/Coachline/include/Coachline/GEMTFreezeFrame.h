#pragma once
// A freeze frame behind a motion title: the user puts the playhead where the
// title is to begin, splits the clip there (outside the Expert workspace),
// opens Titles & Text, drops a motion-title template at the playhead, gives
// the title the freeze-frame background, edits its text and plays the
// result. The edit only guides; the title tool panels and the storyboard
// take part at their steps.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEMTFreezeFrame final : public TableEdit<GEMTFreezeFrame> {
public:
    void Start() override;
    // False only in the Expert workspace when the active sequence holds no
    // video at all.
    bool HasRequiredMedia() override;

protected:
    // In Expert the split step is passed over backwards too.
    StepID BackLandsOn(StepID from) const override;

private:
    friend TableEdit<GEMTFreezeFrame>;
    static std::span<const StepRow<GEMTFreezeFrame>> Steps();

    bool StartChildWithoutVideo();
    bool TellTimeline();
    bool PointAtTitleTemplates();
    void TellTitleEditingViews();
    bool ShowDone();
    void NextAtPlayhead();
    void NextAtSplit();
    void NextAtTitleButton();
    void NextAtTitlePanel();
    void NextAtCustomizeText();
    void NextAtDone();
    void BackAtTitleButton();
    void BackLeavingClipOptions();
    void DropAtTitlePanel(std::uint32_t value);
};

}  // namespace GEW
