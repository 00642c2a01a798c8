#pragma once
// "Create slow or fast-motion effects": the user selects one plain video
// clip in the Expert workspace, opens Tools in the action bar, starts the
// time-remapping tool and, in it, places a time zone at the playhead, sizes
// it and sets its play speed. From the tool's steps on, the tool moves the
// edit on and its Done ends it; the edit tells the tool when it ends. Back
// stays off on every step.
#include <cstdint>
#include <span>

#include "BE/ISequence.h"
#include "Coachline/TableEdit.h"

namespace GEW {

class GETimeRemapping final : public TableEdit<GETimeRemapping> {
public:
    GETimeRemapping() = default;
    ~GETimeRemapping() override;
    GETimeRemapping(const GETimeRemapping&) = delete;
    GETimeRemapping& operator=(const GETimeRemapping&) = delete;

    void Start() override;
    // Tells the time-remapping tool, then lets the child go.
    void End() override;
    void ShowCurrentStep() override;
    void OnBack() override;
    // In the Expert workspace: one plain video clip anywhere in the active
    // sequence. Outside Expert false; without a workspace true.
    bool HasRequiredMedia() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;
    // The clip step's test of a selection change of the sequence.
    void CheckClipSelection(const BE::Ref<BE::ISequence>& sequence);

private:
    friend TableEdit<GETimeRemapping>;
    static std::span<const StepRow<GETimeRemapping>> Steps();

    bool StartChildWithoutMedia();
    bool JoinSelectionAtClipStep();
    void CheckSelectionAtClipStep();
    bool TellToolsViews();
    bool TellTool();
    void NextAtToolsStep();
    void NextInTool();
    void BackToClipOptions();
    void RepointTimeline();
    void RepointTimelineInExpert();
    void RepointToolsViews();
    void RepointTool();

    // From Back until the next step is shown: the clip step, shown again
    // with its clip still selected, only turns Next on.
    bool mMovingBack = false;
    // The sequence whose selection changes the clip step listens to.
    BE::Ref<BE::ISequence> mSelectionSequence;
};

}  // namespace GEW
