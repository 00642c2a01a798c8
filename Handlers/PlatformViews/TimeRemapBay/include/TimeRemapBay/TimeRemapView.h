#pragma once
// The time-remapping tool: the clip selected when it opens, drawn with the
// playhead and a time zone whose handles size it; Add TimeZone (or the '+'
// on the playhead) places a zone at the playhead, the speed buttons set its
// play speed and Ease In and Ease Out ramp the speed at its edges, Done
// applies it to the clip (one undo step) and closes the tool, Cancel closes
// it unchanged. A guided edit inside the tool leaves its steps with it.
#include <memory>
#include <string>
#include <vector>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "CoachMarks/GuidedMarks.h"
#include "TimeRemapBay/TimeRemapControls.h"
#include "TimeRemapBay/ZoneModel.h"
#include "TimeRemapBay/ZoneStrip.h"
#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace TimeRemapBay {

class TimeRemapView : public Tuvex::WindowImpl {
public:
    TimeRemapView();
    ~TimeRemapView() override;
    TimeRemapView(const TimeRemapView&) = delete;
    TimeRemapView& operator=(const TimeRemapView&) = delete;

    static qelcore::geom::ExtentT<int> GetPreferredFloatingSize();

    // Takes the active sequence's selected video clip (the tool opens on
    // it); false, said in the panel, when there is none.
    bool TakeSelectedClip();
    const BE::Ref<BE::ITrackItem>& GetClip() const { return mClip; }
    const ZoneModel& GetModel() const { return mModel; }
    ZoneStrip& GetStrip() { return mStrip; }
    const Tuvex::Static& GetStatus() const { return mStatus; }

    bool ObeyCommand(const Tuvex::Command& command) override;

    GE::GuidedMarks& GetGuidedMarks() { return mGuidedMarks; }

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;
    void DidShow() override;
    void OnClose() override;

private:
    void Layout();
    void ShowState();
    void ChooseSpeed(const ZoneSpeed& speed);
    void OnEaseMessage(const qelcore::messaging::Message& message);
    void Done();
    // Closes without a change; a guided edit inside the tool goes back to
    // the step that opens it.
    void Cancel();
    void Close();

    ZoneModel mModel;
    BE::Ref<BE::ISequence> mSequence;
    BE::Ref<BE::ITrackItem> mClip;
    Tuvex::Static mHeading;
    ZoneStrip mStrip;
    Tuvex::TextButton mAddZone;
    std::vector<std::unique_ptr<Tuvex::TextButton>> mSpeeds;
    qelcore::utility::ImmutableString mEaseStation;
    qelcore::messaging::ScopedListener mEaseListener{[this](const qelcore::messaging::Message& m) { OnEaseMessage(m); }};
    Tuvex::CheckBoxControl mEaseIn;
    Tuvex::CheckBoxControl mEaseOut;
    Tuvex::TextButton mDone;
    Tuvex::TextButton mCancel;
    Tuvex::Static mStatus;
    GE::GuidedMarks mGuidedMarks;
};

}  // namespace TimeRemapBay
