#pragma once
// The monitor: the active sequence's frame at its player's time, a scrub
// bar, Step Back, Play/Pause and Step Forward, and the time. It follows the
// sequence the editor opens, the player (play, frame steps, moves from any
// view) and edits of the sequence. Scrubbing here moves the player in scrub
// mode and tells the storyboard through Dravo::kStation_MonitorScrubbing.
#include <memory>

#include "BE/ISequence.h"
#include "CoachMarks/GuidedMarks.h"
#include "MonitorBay/MonitorPicture.h"
#include "MonitorBay/ScrubBar.h"
#include "Tesk/Player.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"

namespace MonitorBay {

class MonitorView : public Tuvex::WindowImpl {
public:
    MonitorView();
    ~MonitorView() override;
    MonitorView(const MonitorView&) = delete;
    MonitorView& operator=(const MonitorView&) = delete;

    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }
    const std::shared_ptr<Tesk::Player>& GetPlayer() const { return mPlayer; }

    MonitorPicture& GetPicture() { return mPicture; }
    ScrubBar& GetScrubBar() { return mScrubBar; }
    Tuvex::TextButton& GetPlayButton() { return mPlayButton; }
    Tuvex::Static& GetTimeLabel() { return mTimeLabel; }
    // The control the guided edit's current step points at is lit.
    GE::GuidedMarks& GetGuidedMarks() { return mGuidedMarks; }

    bool ObeyCommand(const Tuvex::Command& command) override;
    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    void DestroySelf() override;

private:
    void Follow(BE::Ref<BE::ISequence> sequence);
    void OnPlayerMessage(const qelcore::messaging::Message& message);
    void ShowTime(qelmediatypes::TickTime time);
    void ShowPlaying();

    BE::Ref<BE::ISequence> mSequence;
    qelcore::utility::ImmutableString mSequenceStation;
    std::shared_ptr<Tesk::Player> mPlayer;
    MonitorPicture mPicture;
    ScrubBar mScrubBar;
    Tuvex::TextButton mStepBackButton;
    Tuvex::TextButton mPlayButton;
    Tuvex::TextButton mStepForwardButton;
    Tuvex::Static mTimeLabel;
    GE::GuidedMarks mGuidedMarks;
    qelcore::messaging::ScopedListener mActivationListener;
    qelcore::messaging::ScopedListener mSequenceListener;
    qelcore::messaging::ScopedListener mPlayerListener;
};

}  // namespace MonitorBay
