#pragma once
// Play Full Screen: a window over the whole screen, black, with the
// sequence's frame at its player's time fitted into it (the project's frame
// shape kept), playing from where the player stands. Escape or a click ends
// it, and so does the end of the movie; Space pauses and plays on. Ending
// stops the player where it is, so the monitor shows that frame. The
// pictures are the monitor's: rendered by the exports' engine, with the
// player's sound.
#include <functional>
#include <memory>

#include "BE/ISequence.h"
#include "MonitorBay/SequenceFrames.h"
#include "Tesk/Player.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"
#include "qelmediatypes/PixelTypes.h"

namespace MonitorBay {

class FullScreenPlayer : public Tuvex::WindowImpl {
public:
    // Shown once Open runs; ended (the window gone) calls back the owner,
    // later in the UI loop.
    using Ended = std::function<void()>;
    FullScreenPlayer(BE::Ref<BE::ISequence> sequence, std::shared_ptr<Tesk::Player> player, Ended ended);
    ~FullScreenPlayer() override;
    FullScreenPlayer(const FullScreenPlayer&) = delete;
    FullScreenPlayer& operator=(const FullScreenPlayer&) = delete;

    // The frame's size and pixel shape (the project's).
    void SetFrameShape(int width, int height, const qelmediatypes::PixelAspectRatio& pixelAspect);
    // Over the whole screen, with the keyboard, playing.
    void Open();
    // Stops the player and goes (the owner hears it later).
    void End();

    // Where the frame is drawn, in client coordinates.
    Tuvex::Rect GetFrameRect() const;
    const SequenceFrames& GetFrames() const { return mFrames; }

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void OnClose() override { End(); }

private:
    void OnPlayerMessage(const qelcore::messaging::Message& message);
    bool AtTheEnd() const;

    BE::Ref<BE::ISequence> mSequence;
    std::shared_ptr<Tesk::Player> mPlayer;
    Ended mEnded;
    SequenceFrames mFrames;
    qelmediatypes::TickTime mTime;
    int mFrameWidth = 1280;
    int mFrameHeight = 720;
    qelmediatypes::PixelAspectRatio mPixelAspect;
    bool mEnding = false;
    qelcore::messaging::ScopedListener mPlayerListener;
};

}  // namespace MonitorBay
