/*
 * Shows the sequence's frame at the current time inside the monitor, and turns presses on it into
 * a colour pick, a title opened for editing or a request for a menu. The setters store what
 * changed and invalidate; PaintSelf then has mFrames draw at mTime into the rectangle from
 * GetFrameRect. Mouse points are tested against that same rectangle, so the bars around the frame
 * don't count as picture. While mPicked holds a callback, picking takes precedence over the title
 * and menu handling.
 */
#include "MonitorBay/MonitorPicture.h"

#include <algorithm>
#include <utility>

#include "MonitorBay/FrameTarget.h"
#include "BaySupport/SelectedClip.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Stations.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"
#include "BaySupport/FrameFit.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/PixelBuffer.h"

namespace MonitorBay {

void MonitorPicture::SetSequence(BE::Ref<BE::ISequence> sequence) {
    mFrames.SetSequence(std::move(sequence));
    Invalidate();
}

// Hands mFrames the sequence it already has, because setting it drops the kept bitmap and the
// render engine. An invalidate alone would draw the kept frame again, as time and size still
// match.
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
    mFrames.Paint(dc, ClientRect(), GetFrameRect(), mTime);
}

std::optional<std::uint32_t> MonitorPicture::ColourAt(const Tuvex::Point& point) {
    const Tuvex::Rect frame = GetFrameRect();
    if (frame.width <= 0 || frame.height <= 0 || point.x < frame.x || point.y < frame.y ||
        point.x >= frame.x + frame.width || point.y >= frame.y + frame.height)
        return std::nullopt;
    // The picture PaintSelf drew (kept, so nothing is rendered again).
    const float density = Tuvex::GetScaleFactor();
    // Has to be the same arithmetic as SequenceFrames::Paint, so that the size matches the kept
    // bitmap: a 640 by 360 frame at density 2 asks for 1280 by 720 in both places.
    const int width = static_cast<int>(frame.width * density), height = static_cast<int>(frame.height * density);
    const Tuvex::Bitmap picture = mFrames.FrameAt(mTime, width, height);
    const Tuvex::PixelBuffer* pixels = picture.GetPixels();
    if (!pixels || pixels->IsEmpty()) return std::nullopt;
    // From view units to bitmap pixels: at density 2, a point 100 units right of the frame's left
    // edge reads column 200. The clamp keeps the index inside the bitmap.
    const int x = std::clamp(static_cast<int>((point.x - frame.x) * density), 0, pixels->Width() - 1);
    const int y = std::clamp(static_cast<int>((point.y - frame.y) * density), 0, pixels->Height() - 1);
    // Keeps the low 24 bits, so whatever the top byte holds never reaches the picker.
    return pixels->Raw(x, y) & 0xFFFFFFu;
}

bool MonitorPicture::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!mPicked) return false;
    const std::optional<std::uint32_t> colour = ColourAt(point);
    // A press beside the frame, or one with no rendered pixels, is swallowed and the pick stays
    // armed for another try.
    if (!colour) return true;
    // Disarmed first: the one who picked may arm the next pick.
    const Picked picked = std::exchange(mPicked, {});
    picked(*colour);
    return true;
}

bool MonitorPicture::LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    // During a pick, a double click counts as another press instead of opening a title.
    if (mPicked) return LeftButtonDownSelf(point, mods);
    const Tuvex::Rect frame = GetFrameRect();
    if (point.x < frame.x || point.y < frame.y || point.x >= frame.x + frame.width || point.y >= frame.y + frame.height)
        return false;
    const BE::Ref<BE::ISequence>& sequence = mFrames.GetSequence();
    const auto titles = TitlesAt(sequence, mTime);
    if (titles.empty()) return false;
    const BE::Ref<BE::ITrackItem>& title = titles.front();
    // The title is selected before the message goes out, so those who react to the message find it
    // selected already.
    BaySupport::SelectOnly(sequence, title);
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                         Dravo::TitleTrackItemOpenedMessage(sequence, title));
    return true;
}

bool MonitorPicture::RightButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (mPicked || !mMenuWanted || !GetFrameRect().Contains(point)) return false;
    Tuvex::Point screen = point;
    ClientToScreen(screen);
    mMenuWanted(screen);
    return true;
}

}  // namespace MonitorBay
