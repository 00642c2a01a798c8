#pragma once
// The monitor's picture: black, with the sequence's frame at the shown time
// fitted into it (the project's frame shape kept). While an eye dropper's
// pick is armed, a press on the frame picks the colour shown there; else a
// double click on a frame that shows a title opens the topmost one for
// editing (selected, as a double click on it in the timeline does), and a
// right click asks for the picture's menu.
#include <cstdint>
#include <functional>
#include <optional>

#include "BE/ISequence.h"
#include "MonitorBay/SequenceFrames.h"
#include "Tuvex/SubView.h"
#include "qelmediatypes/PixelTypes.h"

namespace MonitorBay {

class MonitorPicture : public Tuvex::SubView {
public:
    void SetSequence(BE::Ref<BE::ISequence> sequence);
    // The sequence changed: its frames are rendered again.
    void SequenceEdited();
    void SetTime(qelmediatypes::TickTime time);
    qelmediatypes::TickTime GetTime() const { return mTime; }
    // The frame's size and pixel shape (the project's).
    void SetFrameShape(int width, int height, const qelmediatypes::PixelAspectRatio& pixelAspect);

    // Where the frame is drawn, in client coordinates.
    Tuvex::Rect GetFrameRect() const;
    const SequenceFrames& GetFrames() const { return mFrames; }

    // The colour drawn at the point (client coordinates), 0xRRGGBB; none
    // off the frame or without a picture.
    std::optional<std::uint32_t> ColourAt(const Tuvex::Point& point);
    // The next press on the frame picks its colour for picked, once; an
    // empty function calls the pick off.
    using Picked = std::function<void(std::uint32_t rgb)>;
    void ArmPick(Picked picked) { mPicked = std::move(picked); }
    bool IsPicking() const { return bool(mPicked); }
    // A right click on the frame asks for the picture's menu at the screen
    // point.
    using MenuWanted = std::function<void(const Tuvex::Point& screen)>;
    void SetMenuWanted(MenuWanted wanted) { mMenuWanted = std::move(wanted); }

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    // A press soon after another one elsewhere (the eye dropper's) comes as
    // a double click: it picks all the same.
    bool LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool RightButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;

private:
    Picked mPicked;
    MenuWanted mMenuWanted;
    SequenceFrames mFrames;
    qelmediatypes::TickTime mTime;
    int mFrameWidth = 1280;
    int mFrameHeight = 720;
    qelmediatypes::PixelAspectRatio mPixelAspect;
};

}  // namespace MonitorBay
