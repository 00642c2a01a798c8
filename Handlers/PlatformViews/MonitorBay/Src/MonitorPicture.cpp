#include "MonitorBay/MonitorPicture.h"

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"
#include "BaySupport/FrameFit.h"

namespace MonitorBay {

void MonitorPicture::SetSequence(BE::Ref<BE::ISequence> sequence) {
    mFrames.SetSequence(std::move(sequence));
    Invalidate();
}

void MonitorPicture::SequenceEdited() {
    mFrames.SetSequence(mFrames.GetSequence());
    Invalidate();
}

void MonitorPicture::SetTime(qelmediatypes::TickTime time) {
    if (time == mTime) return;
    mTime = time;
    Invalidate();
}

void MonitorPicture::SetFrameShape(int width, int height, const qelmediatypes::PixelAspectRatio& pixelAspect) {
    mFrameWidth = width;
    mFrameHeight = height;
    mPixelAspect = pixelAspect;
    Invalidate();
}

Tuvex::Rect MonitorPicture::GetFrameRect() const {
    return BaySupport::FitFrame(ClientRect(), mFrameWidth, mFrameHeight, mPixelAspect);
}

void MonitorPicture::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_Black));
    const Tuvex::Rect frame = GetFrameRect();
    if (frame.width <= 0 || frame.height <= 0) return;
    // Rendered at the surface's density, so a frame is not scaled twice.
    const float density = Tuvex::GetScaleFactor();
    const Tuvex::Bitmap picture = mFrames.FrameAt(mTime, static_cast<int>(frame.width * density),
                                                  static_cast<int>(frame.height * density));
    if (picture.IsValid()) dc.DrawImage(picture, frame.x, frame.y, frame.width, frame.height);
}

}  // namespace MonitorBay
