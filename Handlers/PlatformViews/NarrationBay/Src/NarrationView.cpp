/*
 * Takes a narration from a click on Record to a clip on the sequence. Record opens the sound input
 * and starts a countdown timer; when the count runs out a file is created, and a second timer
 * keeps moving samples from the input to that file. Stopping finishes the file and places it at
 * the playhead position read when recording began. Input, file, count and timers together form the
 * panel's state, so a path that ends a phase has to clear its share of them. Stop, hide, close and
 * a full or failed file go through StopRecording, while destruction keeps the file without placing
 * it.
 */
#include "NarrationBay/NarrationView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "BaySupport/ToolPanel.h"
#include "BaySupport/ToolSteps.h"
#include "Dravo/Dravo.h"
#include "Dravo/SharedPlayer.h"
#include "NarrationBay/NarrationCommandIDs.h"
#include "NarrationBay/NarrationControls.h"
#include "NarrationBay/NarrationPlacement.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/WindowBackend.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace NarrationBay {

namespace {
using BaySupport::Seconds;
using BaySupport::ToolScaled;
const int kMargin = ToolScaled(10);
const int kRowHeight = ToolScaled(26);
const int kButtonWidth = ToolScaled(110);
constexpr int kCaptureTimer = 1;
// Each tick empties the input, so this sets how much sound waits between reads: at 48000 frames a
// second, 50 ms is 2400 frames, half a chunk.
constexpr int kCapturePeriodMs = 50;
constexpr int kCountdownTimer = 2;
constexpr int kCountdownPeriodMs = 1000;  // not-an-id: a second, in milliseconds
constexpr int kCountdownFrom = 3;
// Taken from the device a tenth of a second at a time.
constexpr std::size_t kChunkFrames = kNarrationRate / 10;

// Without a shared player the result is a default TickTime, so a recording can still start and has
// a position to be placed at.
qelmediatypes::TickTime Playhead(const BE::Ref<BE::ISequence>& sequence) {
    const auto player = Dravo::GetSharedPlayer(sequence);
    return player ? player->GetCurrentPosition() : qelmediatypes::TickTime();
}

std::string FileName(const std::filesystem::path& path) { return path.filename().string(); }
}  // namespace

qelcore::geom::ExtentT<int> NarrationView::GetPreferredFloatingSize() { return {ToolScaled(380), ToolScaled(150)}; }

NarrationView::NarrationView() : mGuidedMarks(NarrationGuidedMarks()) { SetName("Narration"); }

NarrationView::~NarrationView() {
    // Called while the object is still a NarrationView: a virtual call from a base class
    // destructor would no longer reach this class's DestroySelf.
    if (IsCreated()) Destroy();
}

void NarrationView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    const Tuvex::Rect empty;
    BaySupport::CreateToolHeading(mHeading, this);
    mHeading.SetString(u"Narration");
    mRecord.Create(this, empty, u"Record", kCmdNarrationRecord);
    mRecord.SetName(kControl_Record);
    mRecord.Show();
    mPlay.Create(this, empty, u"Play", kCmdNarrationPlay);
    mPlay.SetName(kControl_Play);
    mPlay.Show();
    mStatus.Create(this, empty, false);
    mStatus.SetName(kControl_Status);
    mStatus.SetTextWrap(true);
    mStatus.SetTextColorID(Tuvex::kColor_TextDefault);
    mStatus.Show();
    Say("Move the playhead to where the narration begins, then click Record.");
    Layout();
}

void NarrationView::SetSizeSelf(int, int) { Layout(); }

void NarrationView::Layout() {
    // mStatus is created last, so once it exists the heading and both buttons do too; a size
    // change before that does nothing.
    if (!mStatus.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    const int width = std::max(client.width - 2 * kMargin, 1);
    int y = kMargin;
    mHeading.SetBounds({kMargin, y, width, kRowHeight});
    y += kRowHeight + kMargin;
    mRecord.SetBounds({kMargin, y, kButtonWidth, kRowHeight});
    mPlay.SetBounds({2 * kMargin + kButtonWidth, y, kButtonWidth, kRowHeight});
    y += kRowHeight + kMargin;
    // The status takes the height that is left, but at least one row. With a margin of 10 and rows
    // of 26, y is 82 here, so a client height of 150 leaves 58.
    mStatus.SetBounds({kMargin, y, width, std::max(client.height - y - kMargin, kRowHeight)});
    mGuidedMarks.Repoint(*this, mGuidedMarks.GetStep());
}

bool NarrationView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    Tuvex::FillWindowBackground(dc, ClientRect());
    return true;
}

void NarrationView::DidShow() { mGuidedMarks.Repoint(*this, mGuidedMarks.GetStep()); }

// A panel closed while recording keeps what was recorded, as Stop would.
void NarrationView::DidHide() {
    if (IsRecording() || IsCountingDown()) StopRecording();
}

// Closed by the desktop (the window's close box, Alt+F4), the panel goes as
// the workspace hides it; a guided edit at its steps goes back to the step
// whose button opens it.
void NarrationView::OnClose() {
    // Stopped before the hide message goes out. StopRecording clears the input and the file, so a
    // DidHide that follows cannot place the narration twice.
    if (IsRecording() || IsCountingDown()) StopRecording();
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kAudioNarrationViewID));
    BaySupport::LeaveToolSteps(NarrationToolSteps(), BaySupport::ToolClosed::kCancelled);
}

void NarrationView::DestroySelf() {
    RemoveTimer(kCaptureTimer);
    RemoveTimer(kCountdownTimer);
    mCountdown = 0;
    // Sound still waiting in the input goes with it; unlike StopRecording, no last Drain is made
    // here.
    mInput.reset();
    // The model may be going too: the file is kept, not placed.
    if (mFile) mFile->Finish();
    mFile.reset();
}

bool NarrationView::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() == kCmdNarrationRecord) {
        if (IsRecording() || IsCountingDown())
            StopRecording();
        else
            StartCountdown();
        return true;
    }
    if (command.GetID() == kCmdNarrationPlay) {
        Review();
        return true;
    }
    return Tuvex::WindowImpl::ObeyCommand(command);
}

void NarrationView::Say(const std::string& text) {
    if (mStatus.IsCreated()) mStatus.SetString(qelcore::utility::UTF8to16(text));
}

void NarrationView::StartCountdown() {
    // Kept from the click on, so the clip goes to this sequence even if another becomes active
    // before Stop.
    mSequence = Dravo::GetActiveSequence();
    if (!mSequence) {
        Say("Open a movie before recording a narration.");
        return;
    }
    // Opened now, so that a missing microphone is said at once; what it
    // hears during the countdown is not kept.
    mInput = Tuvex::GetWindowBackend().OpenSoundInput(kNarrationRate, 1);
    if (!mInput) {
        Say("No microphone was found. Connect one, then click Record again.");
        return;
    }
    // The start position is read only after the countdown, so a movie left playing would carry it
    // onwards in the meantime.
    if (const auto player = Dravo::GetSharedPlayer(mSequence)) player->StopPlayback();
    // CountDown and Drain pass this buffer's size as the limit to Take, so it must have its length
    // before the first tick.
    mChunk.assign(kChunkFrames, 0.0f);
    mCountdown = kCountdownFrom;
    mRecord.SetText(u"Stop");
    mPlay.Enable(false);
    SetTimer(kCountdownTimer, kCountdownPeriodMs);
    Say("Recording starts in " + std::to_string(mCountdown) + "...");
}

// Starting from 3, the ticks leave 2, 1 and 0, so recording begins on the third tick, about three
// seconds after the click.
void NarrationView::CountDown() {
    // StopRecording and DestroySelf set the count to 0, so a tick that still comes after them
    // cannot start a recording.
    if (mCountdown <= 0) return;
    while (mInput && mInput->Take(mChunk.data(), static_cast<std::int64_t>(mChunk.size())) > 0) {
    }
    if (--mCountdown > 0) {
        Say("Recording starts in " + std::to_string(mCountdown) + "...");
        return;
    }
    RemoveTimer(kCountdownTimer);
    StartRecording();
}

void NarrationView::StartRecording() {
    const std::filesystem::path folder = NarrationFolder();
    // This text is used only when there is no folder; a failing Create replaces it with its own
    // reason.
    std::string reason = "There is no folder to save the narration in.";
    auto file = folder.empty() ? nullptr : NarrationWav::Create(folder, reason);
    if (!file) {
        // Takes back what StartCountdown set up. The countdown timer is already gone and the
        // capture timer has not been started.
        mInput.reset();
        mRecord.SetText(u"Record");
        mPlay.Enable(true);
        Say(reason);
        return;
    }
    mStart = Playhead(mSequence);
    mFile = std::move(file);
    SetTimer(kCaptureTimer, kCapturePeriodMs);
    Say("Recording from " + Seconds(mStart) + " into " + FileName(mFile->GetPath()) + ". Click Stop to end.");
}

bool NarrationView::TimerNotifySelf(int timerID) {
    if (timerID == kCountdownTimer) {
        CountDown();
        return true;
    }
    if (timerID != kCaptureTimer) return false;
    TakeCapturedSound();
    return true;
}

void NarrationView::TakeCapturedSound() {
    if (Drain()) StopRecording();
}

// True means that the recording has to end; an input that is empty for now and a panel that is not
// recording both give false.
bool NarrationView::Drain() {
    if (!mInput || !mFile) return false;
    for (;;) {
        const std::int64_t frames = mInput->Take(mChunk.data(), static_cast<std::int64_t>(mChunk.size()));
        if (frames <= 0) return false;
        // A file that cannot be written, or is as long as it may be, ends
        // the recording.
        if (!mFile->Append(mChunk.data(), frames) || mFile->IsFull()) return true;
    }
}

void NarrationView::StopRecording() {
    if (IsCountingDown()) {
        // Called off before anything was recorded.
        RemoveTimer(kCountdownTimer);
        mCountdown = 0;
        mInput.reset();
        mRecord.SetText(u"Record");
        mPlay.Enable(true);
        Say("The recording was called off.");
        return;
    }
    if (!mInput || !mFile) return;
    // Fetches the sound that came in since the last timer tick. The result does not matter, as the
    // recording ends either way.
    Drain();
    RemoveTimer(kCaptureTimer);
    mInput.reset();
    mRecord.SetText(u"Record");
    mPlay.Enable(true);
    // The member is empty from here on, and the local owner closes the file on whichever return is
    // taken.
    std::unique_ptr<NarrationWav> file = std::move(mFile);
    if (file->GetFrames() == 0) {
        file->Discard();
        Say("Nothing was recorded: the microphone sent no sound.");
        return;
    }
    const std::filesystem::path path = file->GetPath();
    const std::int64_t frames = file->GetFrames();
    // Until Finish the header still gives a length of zero, so the file must be finished before it
    // is placed.
    if (!file->Finish()) {
        Say("The narration could not be saved as " + path.string() + ".");
        return;
    }
    std::string reason;
    auto clip = PlaceNarration(mSequence, path, mStart, reason);
    if (!clip) {
        Say("The narration is saved as " + path.string() + " but not placed: " + reason);
        return;
    }
    mNarration = std::move(clip);
    // The length comes from the frames written, not from the clock: 72000 frames at 48000 a second
    // are 1.5 seconds.
    Say("Narration of " + Seconds(qelmediatypes::TickTime::FromSeconds(double(frames) / kNarrationRate)) +
        " placed at " + Seconds(mStart) + ": " + FileName(path) + ". Click Play to review it.");
    // The guided step counts as done only once a clip is placed, not when recording starts or
    // fails.
    mGuidedMarks.Use(kControl_Record);
}

void NarrationView::Review() {
    if (IsRecording() || IsCountingDown()) return;
    // The sequence of the last recording attempt comes before the active one, since mStart is a
    // position in it.
    const auto sequence = mSequence ? mSequence : Dravo::GetActiveSequence();
    const auto player = Dravo::GetSharedPlayer(sequence);
    if (!player) {
        Say("Nothing to play: no monitor shows the movie.");
        return;
    }
    if (player->GetPlaySpeed() != 0) {
        player->StopPlayback();
        return;
    }
    // With no narration placed yet, play simply starts from where the playhead stands.
    if (mNarration) player->SetPosition(mStart);
    player->Play(1);
    mGuidedMarks.Use(kControl_Play);
}

}  // namespace NarrationBay
