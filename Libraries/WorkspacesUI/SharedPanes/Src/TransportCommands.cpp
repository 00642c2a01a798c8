// What the transport bar does: its commands, the player and sequence it
// follows, the time display, mute and the guided-edit highlight.
#include "TransportViewPrivate.h"

#include <algorithm>
#include <cmath>

#include "BE/Backend.h"
#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "BE/Preferences/IProperties.h"
#include "BE/SequenceChangedMessage.h"
#include "Captionsmith/TCTitler.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/RenderTipPrefs.h"
#include "Dravo/RichTitles.h"
#include "Dravo/Stations.h"
#include "Dravo/Transport.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "Kasp/Timecode.h"
#include "SharedPanes/BlinkTable.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "Tesk/Launchers.h"
#include "Tesk/RenderTipMessages.h"
#include "Tuvex/Color.h"
#include "Tuvex/Commander.h"
#include "Tuvex/DC.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Varn/IPlayer.h"
#include "Varn/PlayerMessages.h"
#include "Widgetry/HotTimecodeMessages.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/threads/MainThread.h"

namespace Steps = GE::Steps;

namespace {

// What the transport bar does in each guided-edit step it takes part in.
enum class Frame : std::uint8_t {
    kNone,                // no frame: the step only keeps the transport still
    kPreviousToNextEdit,  // from the previous-edit to the next-edit button
    kRender,              // the render button, widened by 2 on each side
    kPlay,                // the play button
};
// One row per step. Each flag is read where its event arrives: moves in ProcessCoachMarksState,
// commands and stillness in ObeyCommand, playback in OnPlayerIsPlaying.
struct TransportStepReaction {
    std::uint32_t step;
    Frame frame;
    bool endsOnMove;     // Next or Back ends the highlight
    bool endsOnCommand;  // a command the bar obeys ends it
    bool endsOnPlaying;  // the player starting ends it
    bool holdsStill;     // the bar obeys nothing but finishing the motion title
};

// The play/pause step ends on a move or on an obeyed command, and the preview step on a move or on
// playback. The render step has no ending flag, and the title steps draw nothing and only hold the
// bar still.
constexpr TransportStepReaction kTransportStepReactions[] = {
    {Steps::GettingStarted::kPlayPauseVideo, Frame::kPreviousToNextEdit, true, true, false, false},
    {Steps::LumaKeyTransition::kRender, Frame::kRender, false, false, false, false},
    {Steps::Timelapse::kCheckPreview, Frame::kPlay, true, false, true, false},
    // Guided edits that build a motion title.
    {Steps::MTFreezeFrame::kDragDropTitle, Frame::kNone, false, false, false, true},
    {Steps::MTFreezeFrame::kSelectFreezeFrame, Frame::kNone, false, false, false, true},
    {Steps::MTFreezeFrame::kCustomizeText, Frame::kNone, false, false, false, true},
    {Steps::SocialPostable::kDragDropTitle, Frame::kNone, false, false, false, true},
    {Steps::SocialPostable::kSelectTransparentBackground, Frame::kNone, false, false, false, true},
    {Steps::SocialPostable::kCustomizeText, Frame::kNone, false, false, false, true},
};

// Stands in for a step without a row: no frame and every flag false, so callers can read the
// result of ReactionTo without a null check.
constexpr TransportStepReaction kNoReaction{0, Frame::kNone, false, false, false, false};

const TransportStepReaction& ReactionTo(std::uint32_t step) {
    for (const auto& reaction : kTransportStepReactions)
        if (reaction.step == step) return reaction;
    return kNoReaction;
}

}  // namespace

namespace WCV {

using namespace transport;
using qelmediatypes::TickTime;

namespace {

// Added to a time before its frames are cut off, which rounds the text to the nearest second.
constexpr TickTime kHalfSecond(qelmediatypes::kTicksPerSecond / 2);
constexpr TickTime kOneSecond(qelmediatypes::kTicksPerSecond);
constexpr TickTime kOneHour(qelmediatypes::kTicksPerSecond * 3600);
constexpr TickTime kTenMinutes(qelmediatypes::kTicksPerSecond * 600);
constexpr TickTime kDay(qelmediatypes::kTicksPerSecond * 86400);
constexpr int kTransportBlinkPeriod = 70;
constexpr int kPlayDelay = 250;

// Gives the manager only while a guided edit is active, and an empty reference otherwise, so
// callers need a single test for both cases.
GE::CoachMarksManager::Ref RunningGuidedEdit() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager && manager->IsActive() ? manager : GE::CoachMarksManager::Ref();
}

// Falls back to 0 when no guided edit is active, the step number that kNoReaction carries too.
std::uint32_t GuidedEditStep() {
    auto manager = RunningGuidedEdit();
    return manager ? manager->GetWorkflowStepID() : 0;
}

bool IsMotionTitleEdited() {
    auto manager = Dravo::RichTitles::RichTitleEditManager::Instance();
    return manager && manager->IsEditingInProgres();
}

void EndMotionTitleEdit() { Tuvex::PostCommand(Tuvex::Command(WSP::kCmdFinishMotionTitle), false); }

// Settings items come from two places: a run of consecutive IDs, both ends included, and a
// separate list of IDs outside that run.
bool IsSettingsMenuItem(Tuvex::CommandID id) {
    if (id >= kCmdPlaybackSettingsFirst && id <= kCmdPlaybackSettingsLast) return true;
    return std::ranges::find(kCmdPlaybackSettingsExtra, id) != std::end(kCmdPlaybackSettingsExtra);
}

// Zero when the player has no sequence, so the limit and label arithmetic needs no case of its own
// for that.
TickTime SequenceEnd(const Tesk::Player& player) {
    const auto& sequence = player.GetSequence();
    return sequence ? sequence->GetEnd() : qelmediatypes::kTime_Zero;
}

// Gives an empty ID when there is no sequence or it offers no notification interface. SetPlayer
// tests for that before it adds or removes a listener.
qelcore::utility::ImmutableString SequenceStation(const BE::Ref<BE::ISequence>& sequence) {
    BE::Ref<BE::INotification> notification{sequence};
    return notification ? notification->GetStationID() : qelcore::utility::ImmutableString();
}

}  // namespace

// Does nothing until a usage group is set. A press sets its key to "true", so pressing again does
// not add up.
void TransportView::RecordUsage(const char* key) {
    if (!mImpl->usage) return;
    mImpl->usage->SetDataValue("Target", "PlayBar");
    mImpl->usage->SetDataValue(key, "true");
}

// Returns true when the bar has dealt with the command and false to let it go on up the command
// chain. Full screen and the settings items are recorded here but still return false.
bool TransportView::ObeyCommand(const Tuvex::Command& command) {
    // Done before the command is looked at, so the tool tip closes even for commands that the bar
    // does not handle.
    if (auto launcher = Tesk::ToolTipWindowLauncher::Instance()) launcher->CloseToolTipWindow();
    const Tuvex::CommandID id = command.GetID();
    // In a step that holds still, every command but the finishing one is reported as handled
    // without being carried out, which stops it here. The finishing command returns false and
    // travels on.
    if (ReactionTo(GuidedEditStep()).holdsStill) return id != WSP::kCmdFinishMotionTitle;

    bool handled = true;
    if (id == Tuvex::kCmdPlay)
        Play();
    else if (id == Tuvex::kCmdPreviousEdit)
        Dravo::PreviousEdit();
    else if (id == Tuvex::kCmdNextEdit)
        Dravo::NextEdit();
    else if (id == kCmdTransportStepBack)
        Dravo::StepBackward();
    else if (id == kCmdTransportStepForward)
        Dravo::StepForward();
    else if (id == kCmdRewind)
        Shuttle(false);
    else if (id == kCmdFastForward)
        Shuttle(true);
    else if (id == kCmdMute) {
        RecordUsage("MuteButtonClicked");
        ToggleMute();
    } else if (id == kCmdFullScreen) {
        // Full-screen playback itself happens further up the chain.
        RecordUsage("FullScreenButtonClicked");
        HideRenderTipWhenStopped();
        // Playback that follows from full screen must not pass for one started by this bar, or
        // CountRenderTip would count it.
        mImpl->playStartedHere = false;
        handled = false;
    } else if (IsSettingsMenuItem(id)) {
        RecordUsage("PlayBackSettingsClicked");
        handled = false;
    } else {
        handled = false;
    }
    // The step is looked up again after the command has run, so the step current at that moment
    // decides. Commands passed on, such as full screen, do not end the highlight.
    if (handled && ReactionTo(GuidedEditStep()).endsOnCommand) EndHighlight();
    return handled;
}

// Sends the closing message only while the titler has an interactive UI, so without one nothing is
// broadcast.
void TransportView::CloseOpenTitle() {
    if (Captionsmith::TCTitler().GetInteractiveUI())
        qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleViewClose, Dravo::TitleViewClosingMessage());
}

// Closes an open title first. While a motion title is being edited, the press only posts the
// finishing command and starts no playback, so the user has to press again to play.
void TransportView::Play() {
    CloseOpenTitle();
    if (IsMotionTitleEdited()) {
        EndMotionTitleEdit();
        return;
    }
    // Set before playback is toggled, because OnPlayerIsPlaying reads it through CountRenderTip
    // when the player reports that it runs.
    mImpl->playStartedHere = true;
    if (mImpl->player) {
        // A player that is not ready is told to prepare, and the toggle follows after kPlayDelay.
        // The lambda captures nothing, so the late call does not depend on this view still
        // existing.
        if (const Varn::IPlayerRef& media = mImpl->player->GetIPlayer(); media && !media->IsReadyForPlayback()) {
            media->PrepareForPlayback();
            qelcore::threads::AsyncCallFromMainThread([] { Dravo::TogglePlay(); }, kPlayDelay);
            return;
        }
    }
    Dravo::TogglePlay();
}

// Unlike Play, this goes on after posting the end of a motion-title edit, so one press both
// finishes the title and shuttles.
void TransportView::Shuttle(bool forward) {
    if (IsMotionTitleEdited()) EndMotionTitleEdit();
    mImpl->playStartedHere = true;
    forward ? Dravo::ShuttleRight() : Dravo::ShuttleLeft();
}

// Sorts messages by type; at most one branch runs for each. Player messages are further filtered
// by player ID, while slider and timecode messages carry a control ID that their handlers check.
void TransportView::ListenToMessage(const qelcore::messaging::Message& message) {
    PrivateImpl& d = *mImpl;
    // Also false when no player is bound, which is what lets the branches below use d.player
    // without a test of their own.
    auto fromBoundPlayer = [&](const qelcore::utility::Guid& id) { return d.player && d.player->GetPlayerID() == id; };
    if (const auto* playing = message.As<Varn::PlayerIsPlayingMessage>()) {
        if (fromBoundPlayer(playing->GetPlayerID())) OnPlayerIsPlaying();
    } else if (const auto* stopped = message.As<Varn::PlayerIsStoppedMessage>()) {
        // The message alone is not enough: the play button is released only if the player itself
        // says it is stopped or scrubbing.
        if (fromBoundPlayer(stopped->GetPlayerID()) && (d.player->IsStopped() || d.player->IsScrubbing()))
            d.play.SetSelected(false);
    } else if (const auto* moved = message.As<Varn::PlayerPositionChangedMessage>()) {
        if (fromBoundPlayer(moved->GetPlayerID())) UpdateTimeDisplay(moved->GetPosition());
    } else if (message.Is<BE::SequenceChangedMessage>()) {
        OnSequenceChanged(message);
    } else if (const auto* sliding = message.As<Tuvex::FloatSliderControlChangingMessage>()) {
        // Changing and changed messages go to the same handler, so the volume follows the slider
        // during the drag and not just at its end.
        OnSliderChanged(sliding->value, sliding->id);
    } else if (const auto* slid = message.As<Tuvex::FloatSliderControlChangedMessage>()) {
        OnSliderChanged(slid->value, slid->id);
    } else if (const auto* changing = message.As<Tuvex::HotTimecodeValueChangingMessage>()) {
        OnTimecodeValueChanged(changing->time, changing->id);
    } else if (const auto* changed = message.As<Tuvex::HotTimecodeValueChangedMessage>()) {
        OnTimecodeValueChanged(changed->time, changed->id);
    } else if (message.Is<Tesk::ShowRenderTipOnAddDenoiseFilter>()) {
        OnShowRenderTipOnAddDenoiseFilter();
    }
}

// Shows the render tip for the first three playback starts made from this bar while the render
// button is on screen, keeping the count in the backend's preferences.
void TransportView::CountRenderTip() {
    const bool renderShown = mImpl->render.IsCreated() && mImpl->render.IsShown();
    if (!renderShown || !mImpl->playStartedHere) return;
    BE::IPropertiesRef properties(BE::GetBackend());
    if (!properties) return;
    const qelcore::utility::ImmutableString key(Dravo::kPrefsRenderTooltipShownCount);
    // A value of another kind reads as never shown.
    BE::SerializeableValue value(std::uint32_t(0));
    const std::uint32_t count = properties->GetValue(key, value) ? value.GetUInt32() : 0;
    // Stored counts 0, 1 and 2 let the tip be asked for and become 1, 2 and 3; from 3 on nothing
    // more happens.
    if (count >= 3) return;
    ShowRenderTip(Tuvex::Point(0, 0), true, false);
    // Every playback start the bar makes counts, whether a tip was needed or not.
    if (properties->IsReadOnly(key))
        qelcore::messaging::PostMessageToUIThread(properties->GetWarningStation(),
                                                  BE::OverrideReadOnlyPropertyWarningMessage());
    else
        properties->SetValue(key, BE::SerializeableValue(count + 1), false);
}

// Moves the player to a time typed or dragged in this bar's timecode field. The upper bound is
// GetTimeLimit, so a position up to ten minutes past the sequence's end can be accepted.
void TransportView::OnTimecodeValueChanged(TickTime time, std::int32_t id) {
    if (id != kTimecodeID || !mImpl->player) return;
    // An entry outside the sequence's reach leaves the player where it is.
    if (time == qelmediatypes::kTime_Invalid || time < qelmediatypes::kTime_Zero || time > GetTimeLimit())
        time = mImpl->player->GetCurrentPosition();
    mImpl->player->SetPosition(time);
}

void TransportView::OnSliderChanged(float value, std::int32_t id) {
    // NaN has to be dropped here, since its comparisons are all false and std::clamp would pass it
    // on to the volume.
    if (id != kSliderID || std::isnan(value)) return;
    SetVolume(std::clamp(value, 0.0f, 1.0f));
    // Moving the slider while muted unmutes at the slider's level.
    if (mImpl->muted) ToggleMute();
}

// Selects the play button whatever started the player; the tip count then checks for itself
// whether this bar did.
void TransportView::OnPlayerIsPlaying() {
    mImpl->play.SetSelected(true);
    CountRenderTip();
    if (ReactionTo(GuidedEditStep()).endsOnPlaying) EndHighlight();
}

// Runs only after ListenToMessage has tested the message type, which is why the result of As is
// used without a null check.
void TransportView::OnSequenceChanged(const qelcore::messaging::Message& message) {
    PrivateImpl& d = *mImpl;
    if (!d.player) return;
    const auto& changed = message.As<BE::SequenceChangedMessage>()->GetSequence();
    const auto& own = d.player->GetSequence();
    // Compares the objects' identity, so a change to a sequence other than the bound player's is
    // ignored.
    if (changed.get() != own.get()) return;
    // A changed sequence may have a new end: the quick layout rewrites its label, which shows the
    // end, and the other one resets the range of its timecode field.
    if (d.quick)
        UpdateTimeLabel();
    else if (d.timecode.IsCreated())
        d.timecode.SetMinMaxTimes(qelmediatypes::kTime_Zero, GetTimeLimit());
    // If no volume parameter has been found so far, each change of the sequence is another chance
    // to find one, for example once it has an audio master track.
    if (!d.volume) AttachVolumeParameter();
}

// Moves the bar's listening from the old player to the new one. Null is allowed and leaves the bar
// unbound, with a timecode range of zero to zero.
void TransportView::SetPlayer(std::shared_ptr<Tesk::Player> player) {
    PrivateImpl& d = *mImpl;
    if (d.player) {
        // Uses the stored IDs and not the player's present ones, so listeners come off the very
        // stations they were added to, even if the player has changed its sequence since.
        qelcore::messaging::RemoveListener(d.playerStation, this);
        if (!d.sequenceStation.empty()) qelcore::messaging::RemoveListener(d.sequenceStation, this);
        d.playerStation = {};
        d.sequenceStation = {};
    }
    d.player = std::move(player);
    if (d.player) {
        d.playerStation = d.player->GetStationID();
        qelcore::messaging::AddListener(d.playerStation, this);
        d.sequenceStation = SequenceStation(d.player->GetSequence());
        if (!d.sequenceStation.empty()) qelcore::messaging::AddListener(d.sequenceStation, this);
    }
    // The range is set before the position, so the field gets the new player's time with that
    // player's limits already in place.
    if (d.timecode.IsCreated()) d.timecode.SetMinMaxTimes(qelmediatypes::kTime_Zero, GetTimeLimit());
    if (d.player) UpdateTimeDisplay(d.player->GetCurrentPosition());
}

// Allows ten minutes past the sequence's end but does not stretch beyond a day. An end at 1:00:00
// gives 1:10:00, and one at 23:55:00 has only five minutes of room and gives 24:00:00. An end
// already past a day is itself the limit.
TickTime TransportView::GetTimeLimit() const {
    if (!mImpl->player) return qelmediatypes::kTime_Zero;
    const TickTime end = SequenceEnd(*mImpl->player);
    const TickTime room = std::max(qelmediatypes::kTime_Zero, kDay - end);
    return end + std::min(kTenMinutes, room);
}

void TransportView::UpdateTimeDisplay(TickTime time) {
    // The quick layout's label reads the player itself.
    time = std::clamp(time, qelmediatypes::kTime_Zero, std::max(qelmediatypes::kTime_Zero, GetTimeLimit()));
    if (mImpl->quick) {
        if (mImpl->player) UpdateTimeLabel();
    } else if (mImpl->timecode.IsCreated()) {
        mImpl->timecode.SetTime(time, true);
    }
}

// Needs a bound player, as it is dereferenced at once; both callers check for one first.
void TransportView::UpdateTimeLabel() {
    const Tesk::Player& player = *mImpl->player;
    TickTime position = player.GetCurrentPosition();
    const TickTime end = SequenceEnd(player);
    // A position past the end reads as the start: with the end at 10 seconds and the player at 12,
    // the label's first half is 00:00.
    if (end < position) position = qelmediatypes::kTime_Zero;
    mImpl->timeLabel.SetString(FormatTimeText(position) + u" / " + FormatTimeText(end));
}

Tuvex::PlatformString TransportView::FormatTimeText(TickTime time) {
    const TickTime t = time + kHalfSecond;
    if (t < kOneSecond) return u"00:00";
    auto format = qelmediatypes::kTimeDisplay_2997DropTimecode;
    qelmediatypes::FrameRate rate;
    if (const auto sequence = Dravo::GetActiveSequence()) {
        const auto video = sequence->GetTrackGroup(BE::kMediaType_Video);
        // The video track group's rate is preferred, with the sequence's own as the fallback. With
        // no active sequence, the default-constructed rate is used.
        rate = video ? video->GetFrameRate() : sequence->GetVideoFrameRate();
    }
    if (const auto project = Dravo::GetProject()) {
        if (const auto settings = project->GetSettings())
            if (const auto videoSettings = settings->GetVideoSettings())
                format = static_cast<qelmediatypes::TimeDisplay>(videoSettings->GetTimeDisplayFormat());
    }
    Kasp::Timecode timecode(format, rate);
    Kasp::Timecode::Style style;
    // Hours are decided on the rounded time, so 59:59.6 already shows them.
    style.showHours = t >= kOneHour ? 1 : 0;
    timecode.SetStyle(style);
    // A plain frame count has no seconds field to cut back to, so that format is replaced by
    // drop-frame timecode.
    if (timecode.GetFormat() == qelmediatypes::kTimeDisplay_Frames)
        timecode.SetFormat(qelmediatypes::kTimeDisplay_2997DropTimecode, rate);
    timecode.SetTime(t);
    Tuvex::PlatformString text = timecode.GetString();
    // The last separator stands before the frames, so cutting there drops them. 00;01;05;12
    // becomes 00;01;05 and then 00:01:05; a text with colons only is cut at its last colon in the
    // branch below.
    if (const auto semicolon = text.rfind(u';'); semicolon != Tuvex::PlatformString::npos) {
        text.resize(semicolon);
        std::replace(text.begin(), text.end(), u';', u':');
    } else if (const auto colon = text.rfind(u':'); colon != Tuvex::PlatformString::npos) {
        text.resize(colon);
    }
    return text;
}

// Finds the volume as the first component of the audio master track's chain and sets the slider to
// its level.
void TransportView::AttachVolumeParameter() {
    PrivateImpl& d = *mImpl;
    // Cleared first, so each early return below leaves no parameter attached. GetVolume then gives
    // 0 and SetVolume does nothing.
    d.volume = {};
    if (!d.player || !d.player->GetSequence()) return;
    BE::Ref<BE::IAudioTrackGroup> group{d.player->GetSequence()->GetTrackGroup(BE::kMediaType_Audio)};
    if (!group) return;
    const auto track = group->GetMasterTrack();
    const auto chain = track ? track->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    if (!chain) return;
    const auto components = chain->GetComponents();
    if (components.empty()) return;
    d.volume = BE::Ref<BE::IComponentParam>{components.front()};
    if (d.slider && d.slider->IsCreated()) d.slider->SetValue(GetVolume());
}

float TransportView::GetVolume() const {
    if (!mImpl->volume) return 0.0f;
    Pell::ParamValue<float> value;
    mImpl->volume->GetValue(value);
    return value.GetValue();
}

void TransportView::SetVolume(float level) {
    if (mImpl->volume) mImpl->volume->SetValue(Pell::ParamValue<float>(level));
}

// Muting is done by setting the volume parameter to zero, so the earlier level has to be kept to
// be given back.
void TransportView::ToggleMute() {
    PrivateImpl& d = *mImpl;
    if (d.muted) {
        // The slider holds the level in the quick layout; the expert one
        // gives back the level from before muting.
        SetVolume(d.slider->IsCreated() ? d.slider->GetValue() : d.levelBeforeMute);
        if (d.mute.IsCreated()) d.mute.SetSelected(false);
    } else {
        // Must be read before the next line sets the volume to zero, or there would be no level to
        // return to.
        d.levelBeforeMute = GetVolume();
        SetVolume(0.0f);
        if (d.mute.IsCreated()) d.mute.SetSelected(true);
    }
    // Flipped last, since the branches above act on the state before the press.
    d.muted = !d.muted;
}

// A step without a frame leaves any highlight as it is. Otherwise the blink starts, and the actual
// frame and arrow come from PaintHighlight.
void TransportView::SetCoachMarksState(std::uint32_t stepID) {
    if (ReactionTo(stepID).frame == Frame::kNone) return;
    // With the last point forgotten, the next paint places the arrow even if its target has not
    // moved.
    mImpl->arrowPoint = Tuvex::Point(0, 0);
    SetPaintHighlight(true);
}

// The kind of move is not looked at: the row's flag alone decides whether the highlight ends.
void TransportView::ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove) {
    if (ReactionTo(stepID).endsOnMove) EndHighlight();
}

// The common end for a move, an obeyed command and the start of playback. It may run when no
// highlight is on; the timer and the arrow are each touched only if active.
void TransportView::EndHighlight() {
    SetPaintHighlight(false);
    mImpl->arrowPoint = Tuvex::Point(0, 0);
    // Asks for the manager itself and not for a running guided edit, so the arrow can still be
    // hidden once the edit is no longer active.
    auto manager = GE::CoachMarksManager::Instance();
    if (auto arrow = manager ? manager->GetArrowWindow() : nullptr; arrow && arrow->IsArrowVisible())
        arrow->HideArrowWindow();
}

void TransportView::SetPaintHighlight(bool on) {
    PrivateImpl& d = *mImpl;
    Tuvex::SubView::SetPaintHighlight(on);
    d.blinkPhase = 0;
    // The timer is set or removed only on a real change of state, so highlightRunning must keep
    // its old value until both tests are done. The blink phase restarts on every call.
    if (on && !d.highlightRunning)
        SetTimer(kBlinkTimer, kTransportBlinkPeriod);
    else if (!on && d.highlightRunning)
        RemoveTimer(kBlinkTimer);
    Invalidate();
    d.highlightRunning = on;
}

// Serves two timers: the blink one only asks for a repaint, while the render tip's runs its
// expiry. Returning false marks any other timer as not this bar's.
bool TransportView::TimerNotifySelf(int timerID) {
    if (timerID == kBlinkTimer) {
        Invalidate();
        return true;
    }
    if (timerID == kRenderTipTimer) {
        RenderTipTimerExpired();
        return true;
    }
    return false;
}

// Draws one blink phase of the step's frame and keeps the arrow above it. The step comes from the
// manager, so the frame disappears once the edit moves on, even while the timer still runs.
void TransportView::PaintHighlight(Tuvex::DC& dc) {
    PrivateImpl& d = *mImpl;
    auto manager = RunningGuidedEdit();
    if (!manager) return;
    const Frame frame = ReactionTo(manager->GetWorkflowStepID()).frame;
    const Tuvex::Rect client = ClientRect();
    int left = 0, frameWidth = 0;
    switch (frame) {
        case Frame::kNone: return;
        case Frame::kPreviousToNextEdit: {
            const Tuvex::Rect prev = d.previousEdit.GetBounds();
            const Tuvex::Rect next = d.nextEdit.GetBounds();
            left = prev.x;
            // Spans both buttons and all between them: previous-edit at x 10 and next-edit at x 90
            // with width 20 give a frame 100 wide.
            frameWidth = next.x + next.width - prev.x;
            break;
        }
        case Frame::kRender: {
            const Tuvex::Rect render = d.render.GetBounds();
            left = render.x - 2;
            frameWidth = render.width + 4;
            break;
        }
        case Frame::kPlay: {
            const Tuvex::Rect play = d.play.GetBounds();
            left = play.x;
            frameWidth = play.width;
            break;
        }
    }
    // Wraps before the index is used, as the increment after drawing can leave the phase one past
    // the table's end.
    if (d.blinkPhase >= static_cast<int>(kBlinkTable.size())) d.blinkPhase = 0;
    dc.FrameRect(Tuvex::Rect(left, client.y - 2, frameWidth, client.height + 4),
                 Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks), 5.0f, kBlinkTable[d.blinkPhase]);
    ++d.blinkPhase;

    // The render frame is widened by 2 on each side; its arrow points at the
    // button's own centre.
    const int arrowX = frame == Frame::kRender ? (2 * (left + 2) + (frameWidth - 4)) / 2 : (2 * left + frameWidth) / 2;
    // For a render button at x 50 and width 30, left is 48 and the frame 34 wide, so the arrow's x
    // is (100 + 30) / 2 = 65.
    Tuvex::Point point(arrowX, client.y - 4);
    ClientToScreen(point);
    auto arrow = manager->GetArrowWindow();
    // An unchanged screen point means that the arrow already stands right, so a blink alone does
    // not move its window.
    if (!arrow || point == d.arrowPoint) return;
    if (arrow->IsArrowVisible())
        arrow->PositionArrowWindow(point, GE::kArrowDown, true);
    else
        arrow->ShowArrowWindow(point, GE::kArrowDown);
    d.arrowPoint = point;
}

}  // namespace WCV
