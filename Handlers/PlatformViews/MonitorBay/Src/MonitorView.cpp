/*
 * Joins the picture, frame handles, scrub bar, transport buttons and time label into one monitor
 * that follows the active sequence. Follow is the hub: it swaps the sequence, its player and both
 * listeners, then refreshes the children. Commands and scrubbing go to the player, whose messages
 * come back through OnPlayerMessage to ShowTime, so picture, bar and label move together. Retarget
 * refits the handles after a change of time, edit, size or pick state, and keeps a guided step's
 * arrow on them.
 */
#include "MonitorBay/MonitorView.h"

#include <initializer_list>

#include "BE/IProject.h"
#include "BE/SequenceChangedMessage.h"
#include "BaySupport/ColourPick.h"
#include "CoachMarks/GEMessages.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Kasp/Timecode.h"
#include "MonitorBay/MonitorControls.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "SharedPanes/TransportView.h"
#include "TeskUI/NotifyingTimecodeControlInfo.h"
#include "Tuvex/Application.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Varn/PlayerMessages.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

#include <string_view>

namespace MonitorBay {

namespace {
// Layout lengths, scaled once when the library loads.
int MonitorScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kRowHeight = MonitorScaled(24);
const int kScrubHeight = MonitorScaled(16);
const int kGap = MonitorScaled(4);
const int kButtonWidth = MonitorScaled(64);
const int kTimeWidth = MonitorScaled(110);

// The project's frame; a common HD frame without a project.
void ProjectFrameShape(int& width, int& height, qelmediatypes::PixelAspectRatio& pixelAspect) {
    // The defaults go in first, so the early return below leaves a complete shape. A project whose
    // width or height isn't positive gets them too.
    width = 1280;  // not-an-id: a frame's width in pixels
    height = 720;
    pixelAspect = {};
    const auto settings = Dravo::GetCurrentProjectSettings();
    const auto video = settings ? settings->GetVideoSettings() : BE::Ref<BE::IVideoSettings>();
    if (!video || video->GetFrameWidth() <= 0 || video->GetFrameHeight() <= 0) return;
    width = video->GetFrameWidth();
    height = video->GetFrameHeight();
    pixelAspect = video->GetPixelAspectRatio();
}

// The time as the transport bar under the monitor shows it, so that the two
// never disagree during play: whole seconds beside the quick workspace's
// label, the project's timecode beside the expert workspace's control.
Tuvex::PlatformString TimeText(qelmediatypes::TickTime time) {
    const Tuvex::Application* application = Tuvex::Application::Instance();
    if (application && application->IsQuickMode()) return WCV::TransportView::FormatTimeText(time);
    const Tuvex::TimecodeInfo info = Tesk::ProjectTimecodeNotifier(Dravo::GetProject()).GetTimecodeInfo();
    Kasp::Timecode timecode(info.videoFormat, info.videoFrameRate);
    timecode.SetTime(time);
    return timecode.GetString();
}
}  // namespace

MonitorView::MonitorView()
    : mGuidedMarks(MonitorGuidedMarks()),
      mActivationListener([this](const qelcore::messaging::Message& message) {
          // Opening a sequence switches to it at once. A close matters just when it names the
          // sequence shown here; closing another one leaves the monitor as it is.
          if (const auto* opened = message.As<Dravo::SequenceOpenedMessage>())
              Follow(opened->GetSequence());
          else if (const auto* closed = message.As<Dravo::SequenceClosedMessage>();
                   closed && closed->GetSequence() == mSequence)
              Follow({});
      }),
      mSequenceListener([this](const qelcore::messaging::Message& message) {
          if (!message.Is<BE::SequenceChangedMessage>()) return;
          // An edit can alter the frame, the length and the box of the clip at the playhead, so
          // all three are refreshed although the time hasn't moved.
          mPicture.SequenceEdited();
          if (mSequence) mScrubBar.SetDuration(mSequence->GetEnd());
          Retarget();
      }),
      mPlayerListener([this](const qelcore::messaging::Message& message) { OnPlayerMessage(message); }),
      mPickListener([this](const qelcore::messaging::Message& message) {
          if (message.Is<BaySupport::ColourPickWantedMessage>()) ArmColourPick();
      }) {
    SetName("Monitor");
    WantsDragAndDropEvents(true);
    mActivationListener.Listen(Dravo::kStation_SequenceActivation);
    mPickListener.Listen(WSP::kStation_Workspace);
}

MonitorView::~MonitorView() {
    // Full-screen playback goes first, while the sequence and player it was given are still held
    // here and before the members its closing callback refers to.
    mFullScreen.reset();
    // The listeners go before the views they update.
    mPickListener.StopListening(WSP::kStation_Workspace);
    mActivationListener.StopListening(Dravo::kStation_SequenceActivation);
    // Following nothing stops the sequence and player listeners, which listen on stations that
    // change with the sequence.
    Follow({});
    if (IsCreated()) Destroy();
}

void MonitorView::Follow(BE::Ref<BE::ISequence> sequence) {
    // Full-screen playback is of the sequence followed until now.
    if (mFullScreen && sequence != mSequence) mFullScreen.reset();
    // The old stations are left before mSequence and mPlayer are replaced; otherwise messages from
    // the former sequence would go on updating this view. The station is kept in mSequenceStation
    // so that stopping uses the very one that was listened to.
    if (!mSequenceStation.empty()) mSequenceListener.StopListening(mSequenceStation);
    mSequenceStation = {};
    if (mPlayer) mPlayerListener.StopListening(mPlayer->GetStationID());
    mPlayer.reset();
    mSequence = std::move(sequence);
    if (mSequence) {
        // Asks the sequence for its notification interface. Without one, the sequence is still
        // shown and played, but its edits aren't heard.
        if (const BE::Ref<BE::INotification> notification{mSequence}) {
            mSequenceStation = notification->GetStationID();
            mSequenceListener.Listen(mSequenceStation);
        }
        // Create hands the player back through mPlayer. It may stay null, which is why the code
        // from here on tests it before use.
        Tesk::SequencePlayer::Create(mSequence, Dravo::GetProject(), mPlayer);
        if (mPlayer) mPlayerListener.Listen(mPlayer->GetStationID());
    }
    // The shape is read again on each switch, since a sequence may be opened after the project or
    // its video settings changed.
    int width = 0, height = 0;
    qelmediatypes::PixelAspectRatio pixelAspect;
    ProjectFrameShape(width, height, pixelAspect);
    mPicture.SetFrameShape(width, height, pixelAspect);
    mPicture.SetSequence(mSequence);
    // With no sequence the duration is 0, which makes the scrub bar ignore presses.
    mScrubBar.SetDuration(mSequence ? mSequence->GetEnd() : qelmediatypes::TickTime(0));
    ShowTime(mPlayer ? mPlayer->GetCurrentPosition() : qelmediatypes::TickTime(0));
    ShowPlaying();
}

void MonitorView::OnPlayerMessage(const qelcore::messaging::Message& message) {
    // Nothing is followed without a player, so a message arriving then has no position to show.
    if (!mPlayer) return;
    if (const auto* moved = message.As<Varn::PlayerPositionChangedMessage>()) {
        ShowTime(moved->GetPosition());
    } else if (message.Is<Varn::PlayerIsPlayingMessage>() || message.Is<Varn::PlayerIsStoppedMessage>()) {
        // Start and stop messages aren't read for a position here; the player is asked, so the
        // picture settles on where it really is.
        ShowTime(mPlayer->GetCurrentPosition());
        ShowPlaying();
    }
}

void MonitorView::ShowTime(qelmediatypes::TickTime time) {
    // The picture gets the time first, because Retarget at the end reads it back from there to
    // find the clip under the playhead.
    mPicture.SetTime(time);
    mScrubBar.SetTime(time);
    mTimeLabel.SetString(TimeText(time));
    Retarget();
}

void MonitorView::Retarget() {
    // Follow and ShowTime can run before the handles are created or after they are destroyed, and
    // then there is nothing to fit.
    if (!mHandles.IsCreated()) return;
    FrameTarget target = FrameTarget::At(mSequence, mPicture.GetTime());
    // Compared before mTarget is overwritten. The result tells the handles whether this is still
    // the item they were showing or a new one.
    const bool same = target.SameItem(mTarget);
    mTarget = std::move(target);
    // Bounds and visibility are noted before the update, so that the arrow is pointed again just
    // when the handles really moved, appeared or vanished, and not on each tick of play.
    const Tuvex::Rect before = mHandles.GetBounds();
    const bool wasShown = mHandles.IsVisible();
    mHandles.SetTarget(mTarget.GetKind(), mTarget.GetBox(), mPicture.GetFrameRect(), same);
    // While a colour is picked the whole picture takes the press.
    mHandles.Show(mSequence != nullptr && !mPicture.IsPicking());
    // The arrow of a step pointing at the box follows it.
    const GE::GuidedMark* mark = mGuidedMarks.Current();
    if (mark && std::string_view(mark->control) == kControl_FrameHandles &&
        (mHandles.GetBounds() != before || mHandles.IsVisible() != wasShown))
        mGuidedMarks.Repoint(*this, mGuidedMarks.GetStep());
}

void MonitorView::HandlesDragged(const FrameBox& box) {
    // The guided step counts the handles as used, and the info-panel report is posted, just when
    // the clip accepted the new box. A refused drag doesn't advance the step.
    if (mTarget.Apply(mSequence, box)) {
        mGuidedMarks.Use(kControl_FrameHandles);
        if (WaitsForFrameReport(mGuidedMarks.GetStep()))
            qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEUpdateInfoPanelMessage(1));
    }
    // Refused or not, the handles show the clip's box again, and the arrow
    // of a step pointing at it goes where the drag left it (the handles
    // followed the pointer, so Retarget sees no move of theirs).
    mTarget = {};
    Retarget();
    const GE::GuidedMark* mark = mGuidedMarks.Current();
    if (mark && std::string_view(mark->control) == kControl_FrameHandles)
        mGuidedMarks.Repoint(*this, mGuidedMarks.GetStep());
}

void MonitorView::ArmColourPick() {
    // A second request while one is armed changes nothing, and without a sequence there is no
    // picture to pick from.
    if (mPicture.IsPicking() || !mSequence) return;
    mPicture.ArmPick([this](std::uint32_t rgb) {
        // MonitorPicture disarms the pick before calling this, so IsPicking is false by now and
        // Retarget can bring the handles back. That happens before the colour is broadcast, as a
        // receiver may ask for another pick straight away.
        Retarget();
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, BaySupport::ColourPickedMessage(rgb));
    });
    // Hides the handles now that the pick is armed; they lie over the picture and would otherwise
    // take the press.
    Retarget();
}

void MonitorView::ShowPlaying() {
    mPlayButton.SetText(mPlayer && mPlayer->IsPlaying() ? u"Pause" : u"Play");
}

bool MonitorView::ObeyCommand(const Tuvex::Command& command) {
    switch (command.GetID()) {
    case kCommand_PlayPause:
        // The transport commands return true even without a player: they belong to this view and
        // shouldn't travel on to the base class.
        if (mPlayer) mPlayer->TogglePlay();
        ShowPlaying();
        return true;
    case kCommand_StepBack:
        if (mPlayer) mPlayer->StepFrames(-1);
        return true;
    case kCommand_StepForward:
        if (mPlayer) mPlayer->StepFrames(1);
        return true;
    case WCV::kCmdFullScreen: {
        // A live mFullScreen means full screen is already open. The command is then taken without
        // effect, as it is with no sequence.
        if (mFullScreen || !mSequence) return true;
        int width = 0, height = 0;
        qelmediatypes::PixelAspectRatio pixelAspect;
        ProjectFrameShape(width, height, pixelAspect);
        // The full-screen player shares this view's player, so position and play state carry over.
        // Its callback clears mFullScreen, which lets the command open it again.
        mFullScreen = std::make_unique<FullScreenPlayer>(mSequence, mPlayer, [this] { mFullScreen.reset(); });
        mFullScreen->SetFrameShape(width, height, pixelAspect);
        mFullScreen->Open();
        return true;
    }
    default:
        return Tuvex::WindowImpl::ObeyCommand(command);
    }
}

bool MonitorView::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                    Tuvex::PlatformString& menuText) {
    if (commandID == kCommand_PlayPause || commandID == kCommand_StepBack || commandID == kCommand_StepForward) {
        // Without a player the three transport commands are still answered for, but disabled. The
        // check mark is for play alone and follows the player's state.
        enabled = mPlayer != nullptr;
        checked = commandID == kCommand_PlayPause && mPlayer && mPlayer->IsPlaying();
        return true;
    }
    return Tuvex::WindowImpl::FindCommandStatus(commandID, enabled, checked, mark, menuText);
}

void MonitorView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    // The children start with empty bounds; SetSizeSelf at the end places them, once all of them
    // exist.
    const Tuvex::Rect empty;
    mPicture.Create(this, empty);
    mPicture.SetName(kControl_Picture);
    mPicture.Show();
    // A child of the picture, not of the monitor, so that the frame rectangle from GetFrameRect
    // can be used as it is. Retarget decides when to show it, hence no Show here.
    mHandles.Create(&mPicture, empty);
    mHandles.SetName(kControl_FrameHandles);
    mHandles.SetListener([this](const FrameBox& box) { HandlesDragged(box); });
    mScrubBar.Create(this, empty);
    mScrubBar.SetName(kControl_Scrubber);
    mScrubBar.SetListener({[this] {
                               if (mPlayer) mPlayer->EnterScrubMode();
                           },
                           [this](qelmediatypes::TickTime time) {
                               if (!mPlayer) return;
                               // This moves the player alone; picture, bar and label follow from
                               // its position message. The broadcast reads the position back from
                               // the player, so listeners get the one it took and not the raw one
                               // from the mouse.
                               mPlayer->SetPosition(time);
                               qelcore::messaging::BroadcastMessage(Dravo::kStation_MonitorScrubbing,
                                                                    Dravo::ScrubbingByMonitor(mPlayer->GetCurrentPosition()));
                           },
                           [this] {
                               if (mPlayer) mPlayer->LeaveScrubMode();
                           }});
    mScrubBar.Show();
    mStepBackButton.Create(this, empty, u"< Frame", kCommand_StepBack);
    mStepBackButton.SetName(kControl_StepBackButton);
    mStepBackButton.Show();
    mPlayButton.Create(this, empty, u"Play", kCommand_PlayPause);
    mPlayButton.SetName(kControl_PlayButton);
    mPlayButton.Show();
    mStepForwardButton.Create(this, empty, u"Frame >", kCommand_StepForward);
    mStepForwardButton.SetName(kControl_StepForwardButton);
    mStepForwardButton.Show();
    mTimeLabel.Create(this, empty, false);
    mTimeLabel.SetName(kControl_TimeLabel);
    mTimeLabel.SetTextAlign(2);
    mTimeLabel.SetTextColorID(Tuvex::kColor_TextDefault);
    mTimeLabel.SetFontID(Tuvex::FontManager::GetFontID(2, 0));
    mTimeLabel.Show();
    // Playing, stepping and scrubbing change nothing in the project: they
    // stay usable beside a guided step that shuts the rest of the monitor out.
    for (Tuvex::ViewBase* transport : std::initializer_list<Tuvex::ViewBase*>{
             &mScrubBar, &mStepBackButton, &mPlayButton, &mStepForwardButton, &mTimeLabel})
        transport->EnableMouseEventsIfNonActive(true);
    // Comes after the children are created, since Follow writes to the picture, bar, label and
    // play button.
    Follow(Dravo::GetActiveSequence());
    SetSizeSelf(size.width, size.height);
}

void MonitorView::SetSizeSelf(int width, int height) {
    // A size can arrive before FinishCreateSelf has made the children; it lays them out itself
    // when it is done.
    if (!mPicture.IsCreated()) return;
    // Laid out from the bottom up, the picture taking what is left. At scale 1 in 640 by 400, the
    // row starts at 400 - 24 - 4 = 372, the scrub bar at 372 - 16 - 4 = 352, and the picture is
    // 348 high. In a very low view the picture's height stops at 0.
    const int rowTop = height - kRowHeight - kGap;
    const int scrubTop = rowTop - kScrubHeight - kGap;
    mPicture.SetBounds(Tuvex::Rect(0, 0, width, std::max(0, scrubTop - kGap)));
    mScrubBar.SetBounds(Tuvex::Rect(0, scrubTop, width, kScrubHeight));
    // Centres three buttons and two gaps: at width 640 and scale 1, (640 - 192 - 8) / 2 = 220, so
    // they start at 220, 288 and 356. A narrow view keeps them one gap from the left edge.
    const int buttonsLeft = std::max(kGap, (width - 3 * kButtonWidth - 2 * kGap) / 2);
    mStepBackButton.SetBounds(Tuvex::Rect(buttonsLeft, rowTop, kButtonWidth, kRowHeight));
    mPlayButton.SetBounds(Tuvex::Rect(buttonsLeft + kButtonWidth + kGap, rowTop, kButtonWidth, kRowHeight));
    mStepForwardButton.SetBounds(Tuvex::Rect(buttonsLeft + 2 * (kButtonWidth + kGap), rowTop, kButtonWidth, kRowHeight));
    mTimeLabel.SetBounds(Tuvex::Rect(std::max(0, width - kTimeWidth - kGap), rowTop, kTimeWidth, kRowHeight));
    // The frame's rectangle depends on the picture's new bounds, so the handles must be fitted
    // again.
    Retarget();
}

void MonitorView::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_WindowBackground));
}

void MonitorView::DestroySelf() {
    // The handles come before the picture because they are its child. The IsCreated test lets this
    // run when some children were never made.
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{
             &mHandles, &mPicture, &mScrubBar, &mStepBackButton, &mPlayButton, &mStepForwardButton, &mTimeLabel})
        if (child->IsCreated()) child->Destroy();
}

}  // namespace MonitorBay
