/*
 * Renders a sequence's frame at a given time and size, and keeps the last one so that repaints and
 * colour picks at the same time and size cost no new render. Paint fills the area black and asks
 * FrameAt for the picture in device pixels. The engine is made on the first render after
 * SetSequence, which must be called again after an edit.
 */
#include "MonitorBay/SequenceFrames.h"

#include <algorithm>

#include "BaySupport/RGBBitmap.h"
#include "Recipebox/SyntheticMedia.h"
#include "Tuvex/Color.h"
#include "Tuvex/Scale.h"

namespace MonitorBay {

SequenceFrames::SequenceFrames() = default;
SequenceFrames::~SequenceFrames() = default;

void SequenceFrames::SetSequence(BE::Ref<BE::ISequence> sequence) {
    mSequence = std::move(sequence);
    // The engine reads the clips when it is made: an edit needs a new one.
    mEngine.reset();
    // The kept frame shows the sequence before the edit, and its time and size could still match
    // the next request.
    mKept = {};
    mKeptWidth = mKeptHeight = 0;
}

void SequenceFrames::Paint(Tuvex::DC& dc, const Tuvex::Rect& client, const Tuvex::Rect& frame,
                           qelmediatypes::TickTime time) {
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_Black));
    if (frame.width <= 0 || frame.height <= 0) return;
    const float density = Tuvex::GetScaleFactor();
    const Tuvex::Bitmap picture =
        FrameAt(time, static_cast<int>(frame.width * density), static_cast<int>(frame.height * density));
    if (picture.IsValid()) dc.DrawImage(picture, frame.x, frame.y, frame.width, frame.height);
}

Tuvex::Bitmap SequenceFrames::FrameAt(qelmediatypes::TickTime time, int width, int height) {
    if (!mSequence || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    // A play stops at the end, where no frame starts: the last one stays in
    // view instead of black.
    const qelmediatypes::TickTime end = mSequence->GetEnd();
    // At 25 frames a second with the end at 10 s, a time of 10 s or later becomes 9.96 s. The max
    // covers a sequence shorter than one frame. This precedes the lookup below, so times past the
    // end share one kept frame.
    if (end > qelmediatypes::kTime_Zero && time >= end)
        time = std::max(qelmediatypes::kTime_Zero, end.AddFrames(-1, mSequence->GetVideoFrameRate()));
    if (mKept.IsValid() && time == mKeptTime && width == mKeptWidth && height == mKeptHeight) return mKept;
    if (!mEngine) mEngine = std::make_unique<Recipebox::SyntheticMediaEngine>(mSequence);
    Recipebox::Picture picture;
    mEngine->RenderFrame(time, width, height, picture);
    ++mRenders;
    // A render of another size is refused before mKept is touched, so the kept bitmap still agrees
    // with its time and size.
    if (picture.width != width || picture.height != height) return {};
    mKept = BaySupport::BitmapFromRGB(width, height, picture.pixels);
    // After a failed conversion mKept is invalid, so the test above can't match and the next call
    // renders again.
    if (!mKept.IsValid()) return {};
    mKeptTime = time;
    mKeptWidth = width;
    mKeptHeight = height;
    return mKept;
}

}  // namespace MonitorBay
