#pragma once
// The time-remapping tool: the clip selected when it opens, drawn with the
// playhead and a time zone whose handles size it; Add TimeZone places a zone
// at the playhead, the speed buttons set its play speed, Done applies it to
// the clip (one undo step) and closes the tool, Cancel closes it unchanged.
#include <memory>
#include <string>
#include <vector>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "CoachMarks/GuidedMarks.h"
#include "TimeRemapBay/ZoneModel.h"
#include "TimeRemapBay/ZoneStrip.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"

namespace TimeRemapBay {

class TimeRemapView : public Tuvex::WindowImpl {
public:
    TimeRemapView();
    ~TimeRemapView() override;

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
    void SetSizeSelf(int width, int height) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;
    void DidShow() override;

private:
    void Layout();
    void ShowState();
    void Done();
    void Close();

    ZoneModel mModel;
    BE::Ref<BE::ISequence> mSequence;
    BE::Ref<BE::ITrackItem> mClip;
    Tuvex::Static mHeading;
    ZoneStrip mStrip;
    Tuvex::TextButton mAddZone;
    std::vector<std::unique_ptr<Tuvex::TextButton>> mSpeeds;
    Tuvex::TextButton mDone;
    Tuvex::TextButton mCancel;
    Tuvex::Static mStatus;
    GE::GuidedMarks mGuidedMarks;
};

}  // namespace TimeRemapBay
