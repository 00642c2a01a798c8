#pragma once
// The moment-trimming tool: the clip selected when it opens, cut into
// scenes with its best ones marked by the video style (Video Style goes
// through the styles; the slider sets how many scenes are marked); a click
// on a scene, or Mark Manually for the scene under the playhead, marks or
// unmarks it,
// Preview plays the marked sections one after another in the monitor,
// Export Merged keeps only them in the clip's place (one undo step) and
// closes the tool, Cancel closes it unchanged.
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "CoachMarks/GuidedMarks.h"
#include "MomentTrimBay/SceneModel.h"
#include "MomentTrimBay/SceneStrip.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace MomentTrimBay {

class MomentTrimView : public Tuvex::WindowImpl {
public:
    MomentTrimView();
    ~MomentTrimView() override;
    MomentTrimView(const MomentTrimView&) = delete;
    MomentTrimView& operator=(const MomentTrimView&) = delete;

    static qelcore::geom::ExtentT<int> GetPreferredFloatingSize();

    // Takes the active sequence's selected video clip (the tool opens on
    // it); false, said in the panel, when there is none.
    bool TakeSelectedClip();
    const BE::Ref<BE::ITrackItem>& GetClip() const { return mClip; }
    const SceneModel& GetModel() const { return mModel; }
    SceneStrip& GetStrip() { return mStrip; }
    const Tuvex::Static& GetStatus() const { return mStatus; }
    bool IsPreviewing() const { return mPreviewing; }
    // One round of the preview: the player skips to the next section, or
    // the preview stops past the last (the timer calls it).
    void FollowPreview();

    bool ObeyCommand(const Tuvex::Command& command) override;

    GE::GuidedMarks& GetGuidedMarks() { return mGuidedMarks; }

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;
    void DidShow() override;
    void OnClose() override;
    bool TimerNotifySelf(int timerID) override;

private:
    void Layout();
    void ShowState();
    void OnSliderMessage(const qelcore::messaging::Message& message);
    // The marks changed by the user: the preview starts over, and a guided
    // step pointing at the control moves on to the next one.
    void MarksChangedBy(const char* control);
    void NextVideoStyle();
    void MarkManually();
    void Preview();
    void StopPreview();
    void ExportMergedClip();
    // Closes without a change; a guided edit inside the tool goes back to
    // the step that opens it.
    void Cancel();
    void Close();

    SceneModel mModel;
    BE::Ref<BE::ISequence> mSequence;
    BE::Ref<BE::ITrackItem> mClip;
    Tuvex::Static mHeading;
    Tuvex::TextButton mStyle;
    SceneStrip mStrip;
    Tuvex::Static mSliderLabel;
    qelcore::utility::ImmutableString mSliderStation;
    qelcore::messaging::ScopedListener mSliderListener{
        [this](const qelcore::messaging::Message& m) { OnSliderMessage(m); }};
    Tuvex::FloatSliderControl mSlider;
    Tuvex::TextButton mMarkManually;
    Tuvex::TextButton mPreview;
    Tuvex::TextButton mExportMerged;
    Tuvex::TextButton mCancel;
    Tuvex::Static mStatus;
    bool mPreviewing = false;
    GE::GuidedMarks mGuidedMarks;
};

}  // namespace MomentTrimBay
