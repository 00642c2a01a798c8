#pragma once
// The monitor's picture: black, with the sequence's frame at the shown time
// fitted into it (the project's frame shape kept).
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

protected:
    void PaintSelf(Tuvex::DC& dc) override;

private:
    SequenceFrames mFrames;
    qelmediatypes::TickTime mTime;
    int mFrameWidth = 1280;
    int mFrameHeight = 720;
    qelmediatypes::PixelAspectRatio mPixelAspect;
};

}  // namespace MonitorBay
