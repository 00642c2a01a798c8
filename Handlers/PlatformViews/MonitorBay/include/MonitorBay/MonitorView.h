#pragma once
// The monitor: the active sequence's frame at its player's time, a scrub
// bar, Step Back, Play/Pause and Step Forward, and the time. It follows the
// sequence the editor opens, the player (play, frame steps, moves from any
// view) and edits of the sequence. Scrubbing here moves the player in scrub
// mode and tells the storyboard through Dravo::kStation_MonitorScrubbing.
// Clips dropped on the picture offer to go over the picture there (picture
// in picture) and an effect dropped on it goes onto the clip shown; each is
// one undo step, reported at the guided steps that wait for it. The
// overlay or effects mask at the playhead shows its box with handles over
// the picture; a drag of it is one undo step (FrameHandles, FrameTarget).
// An effect's eye dropper (BaySupport::ColourPickWantedMessage) makes the
// next press on the picture answer with the colour shown there. The
// transport bar's Play Full Screen, which comes up the command chain to the
// workspace's views, plays the movie over the whole screen
// (FullScreenPlayer).
#include <cstdint>
#include <memory>
#include <vector>

#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "CoachMarks/GuidedMarks.h"
#include "MonitorBay/FrameHandles.h"
#include "MonitorBay/FrameTarget.h"
#include "MonitorBay/FullScreenPlayer.h"
#include "MonitorBay/MonitorPicture.h"
#include "MonitorBay/ScrubBar.h"
#include "Tesk/Player.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "Varn/EffectModules.h"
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
    // The full-screen playback under way (null when none).
    FullScreenPlayer* GetFullScreenPlayer() const { return mFullScreen.get(); }

    MonitorPicture& GetPicture() { return mPicture; }
    ScrubBar& GetScrubBar() { return mScrubBar; }
    FrameHandles& GetFrameHandles() { return mHandles; }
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
    std::int32_t DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& point) override;
    std::int32_t DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& point) override;
    bool DropSelf(const Tuvex::DataObject& data, std::int32_t effect, const Tuvex::Point& point) override;

private:
    void Follow(BE::Ref<BE::ISequence> sequence);
    void OnPlayerMessage(const qelcore::messaging::Message& message);
    void ShowTime(qelmediatypes::TickTime time);
    void ShowPlaying();
    // The handles take the box of what is at the shown time.
    void Retarget();
    void HandlesDragged(const FrameBox& box);
    void ArmColourPick();
    // The clips over the picture from the playhead, on the lowest video
    // track above Video 1 with room for them, as one undo step; false when
    // none has. A picture in picture is made smaller and ends with the clip
    // it was dropped over; a title keeps its own size and length.
    enum class Overlay { kTitle, kPictureInPicture };
    bool PlaceOverlay(const std::vector<BE::Ref<BE::IMasterClip>>& clips, Overlay kind);
    // The effect on the selected video clip under the playhead, else the
    // clip of the lowest video track there.
    bool ApplyEffectAtPlayhead(const BE::Ref<Varn::IFilterModule>& effect);

    BE::Ref<BE::ISequence> mSequence;
    qelcore::utility::ImmutableString mSequenceStation;
    std::shared_ptr<Tesk::Player> mPlayer;
    MonitorPicture mPicture;
    FrameHandles mHandles;
    FrameTarget mTarget;
    ScrubBar mScrubBar;
    Tuvex::TextButton mStepBackButton;
    Tuvex::TextButton mPlayButton;
    Tuvex::TextButton mStepForwardButton;
    Tuvex::Static mTimeLabel;
    GE::GuidedMarks mGuidedMarks;
    qelcore::messaging::ScopedListener mActivationListener;
    qelcore::messaging::ScopedListener mSequenceListener;
    qelcore::messaging::ScopedListener mPlayerListener;
    qelcore::messaging::ScopedListener mPickListener;
    std::unique_ptr<FullScreenPlayer> mFullScreen;
};

}  // namespace MonitorBay
