/*
 * Shows the sequence in a popup as large as the screen and plays it through the shared player.
 * After construction, SetFrameShape gives the picture's proportions and Open creates the window
 * and starts playback; position messages from the player then drive the repaints. Escape, a click
 * and the player stopping at the end all lead to End, which hides the window at once and destroys
 * it in a later call on the main thread before telling the owner.
 */
#include "MonitorBay/FullScreenPlayer.h"

#include <utility>

#include "BaySupport/FrameFit.h"
#include "Tuvex/Application.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Scale.h"
#include "Tuvex/WeakRef.h"
#include "Varn/PlayerMessages.h"
#include "qelcore/threads/MainThread.h"

namespace MonitorBay {

FullScreenPlayer::FullScreenPlayer(BE::Ref<BE::ISequence> sequence, std::shared_ptr<Tesk::Player> player, Ended ended)
    : mSequence(std::move(sequence)),
      mPlayer(std::move(player)),
      mEnded(std::move(ended)),
      mPlayerListener([this](const qelcore::messaging::Message& message) { OnPlayerMessage(message); }) {
    SetName("FullScreenPlayer");
    mFrames.SetSequence(mSequence);
    if (mPlayer) {
        // Taken over now so the first paint shows the player's frame before a position message has
        // come.
        mTime = mPlayer->GetCurrentPosition();
        mPlayerListener.Listen(mPlayer->GetStationID());
    }
}

FullScreenPlayer::~FullScreenPlayer() {
    // Covers an owner that lets the player go without End: the listener is taken off and a window
    // still there is destroyed.
    if (mPlayer) mPlayerListener.StopListening(mPlayer->GetStationID());
    if (IsCreated()) Destroy();
}

void FullScreenPlayer::SetFrameShape(int width, int height, const qelmediatypes::PixelAspectRatio& pixelAspect) {
    mFrameWidth = width;
    mFrameHeight = height;
    mPixelAspect = pixelAspect;
    Invalidate();
}

void FullScreenPlayer::Open() {
    const Tuvex::Extent screen = Tuvex::Desktop::Get().GetScreenSize();
    const Tuvex::Application* app = Tuvex::Application::Instance();
    CreateTopLevel("FullScreenPlayer", Tuvex::Rect(0, 0, screen.width, screen.height),
                   app ? app->GetMainWindow() : nullptr, Tuvex::WindowKind::kPopup);
    SetWindowTitle("Full Screen");
    Show();
    BringWindowToTop();
    // Escape and Space reach KeyDownSelf through the keyboard focus.
    SetFocus();
    // From the start when the player stands at the end.
    if (mPlayer && AtTheEnd()) mPlayer->SetPosition(qelmediatypes::kTime_Zero);
    if (mPlayer && !mPlayer->IsPlaying()) mPlayer->Play();
}

void FullScreenPlayer::End() {
    if (mEnding) return;
    // Set before playback stops, so a stop message sent meanwhile is ignored by OnPlayerMessage
    // and a second End returns at once.
    mEnding = true;
    if (mPlayer && mPlayer->IsPlaying()) mPlayer->StopPlayback();
    Hide();
    // The window goes once the event that ended it is over.
    qelcore::threads::AsyncCallFromMainThread([self = Tuvex::WeakRef<FullScreenPlayer>(this)] {
        FullScreenPlayer* player = self.Get();
        // The object may have been deleted between End and this call; the weak reference is then
        // empty and the callback isn't made.
        if (!player) return;
        if (player->IsCreated()) player->Destroy();
        // The owner may let the player go: the call is the last use of it.
        if (const Ended ended = player->mEnded) ended();
    });
}

bool FullScreenPlayer::AtTheEnd() const {
    if (!mSequence || !mPlayer) return false;
    const qelmediatypes::TickTime end = mSequence->GetEnd();
    // Standing on the last frame counts as the end: at 25 frames a second a 10 second sequence
    // ends from 9.96 on. An empty sequence is never at its end, so Open doesn't rewind it and a
    // stop doesn't close the window.
    return end > qelmediatypes::kTime_Zero &&
           mPlayer->GetCurrentPosition() >= end.AddFrames(-1, mSequence->GetVideoFrameRate());
}

void FullScreenPlayer::OnPlayerMessage(const qelcore::messaging::Message& message) {
    // Messages that arrive during the closing are dropped, so they can neither repaint the hidden
    // window nor end it twice.
    if (!mPlayer || mEnding) return;
    if (const auto* moved = message.As<Varn::PlayerPositionChangedMessage>()) {
        mTime = moved->GetPosition();
        Invalidate();
    } else if (message.Is<Varn::PlayerIsStoppedMessage>() && AtTheEnd()) {
        // The movie is over: back to the editor.
        End();
    }
}

Tuvex::Rect FullScreenPlayer::GetFrameRect() const {
    return BaySupport::FitFrame(ClientRect(), mFrameWidth, mFrameHeight, mPixelAspect);
}

void FullScreenPlayer::PaintSelf(Tuvex::DC& dc) {
    mFrames.Paint(dc, ClientRect(), GetFrameRect(), mTime);
}

bool FullScreenPlayer::KeyDownSelf(int virtualKey, Tuvex::KeyModifiers, bool repeat) {
    if (virtualKey == Tuvex::VK::kEscape) {
        End();
        return true;
    }
    if (virtualKey == Tuvex::VK::kSpace) {
        // Key repeats are swallowed without effect, or holding Space would flip between play and
        // pause. Pausing before the last frame leaves the window open, as OnPlayerMessage also
        // asks AtTheEnd.
        if (!repeat && mPlayer) mPlayer->TogglePlay();
        return true;
    }
    return false;
}

bool FullScreenPlayer::LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    End();
    return true;
}

}  // namespace MonitorBay
