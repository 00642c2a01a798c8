#pragma once
// An animated social post: the user drops a motion-title template on the
// monitor, makes its background transparent, edits its text, resizes the
// title, trims the clip to it and exports the result through Export &
// Share: to a social platform, or to a file on the computer when the
// interface language is "zh_CN". The edit only guides.
#include <cstdint>
#include <span>

#include "BE/ISequence.h"
#include "Coachline/TableEdit.h"

namespace GEW {

class GESocialPostable final : public TableEdit<GESocialPostable> {
public:
    ~GESocialPostable() override;
    void Start() override;
    void End() override;
    // At the resize step a selection made anywhere (the monitor's Select,
    // the timeline) shows the step's texts and Back for it again.
    void ListenToMessage(const qelcore::messaging::Message& message) override;
    // False only in the Expert workspace when the active sequence holds no
    // video at all.
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GESocialPostable>;
    static std::span<const StepRow<GESocialPostable>> Steps();

    bool StartChildWithoutVideo();
    bool TellTimeline();
    bool PointAtTitleTemplates();
    void TellTitleEditingViews();
    bool ShowResize();
    void TellTimelineAfterTexts();
    bool ShowExportButton();
    bool ShowSharePanel();
    bool ShowSharing();
    void NextLeavingTimeline();
    void NextAtTitleButton();
    void NextAtTitlePanel();
    void NextAtCustomizeText();
    void NextAtExportButton();
    void NextAtSharePanel();
    void NextAtSharing();
    void NextAtDone();
    void BackAtTitleButton();
    void BackLeavingClipOptions();
    void BackLeavingTimeline();
    void BackLeavingTitleBar();
    void BackLeavingSharePanel();
    void BackAtDone();
    void DropAtTitlePanel(std::uint32_t value);
    void RepointTitleBar();
    void RepointSharePanel();

    // The active sequence whose selection station the resize step joined.
    BE::Ref<BE::ISequence> joinedSequence;
};

}  // namespace GEW
