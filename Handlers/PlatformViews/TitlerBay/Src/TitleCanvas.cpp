/*
 * Draws a title's art over the picture beneath it, composed once into a bitmap and then only
 * blitted. Setting a title or changing the bounds runs the composition, which asks the callback
 * for the picture below at the exact frame size and falls back to a chequer when that gives
 * nothing usable. Painting reads the stored bitmap and the flag that tells which backdrop was
 * used, so both must come from the same composition.
 */
#include "TitlerBay/TitleCanvas.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "BE/ITitleFreezeFrame.h"
#include "Tesk/TitleArt.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/PixelBuffer.h"

namespace TitlerBay {

namespace {
// The chequer that stands for the picture below a see-through background.
std::uint32_t Chequer(int x, int y) { return ((x / 12 + y / 12) % 2) ? 0xFF5A5A5Au : 0xFF3C3C3Cu; }

// The art's colours are added unscaled, so they must already be multiplied by their alpha; only
// the picture below is weighted. With alpha 128, art 128 and below 200, a channel becomes 128 +
// 200 * 127 / 255 = 227. The result is opaque.
std::uint32_t Over(std::uint32_t art, std::uint32_t below) {
    const std::uint32_t a = art >> 24;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t top = (art >> shift) & 0xFFu;
        const std::uint32_t under = (below >> shift) & 0xFFu;
        out |= std::min<std::uint32_t>(255u, top + under * (255u - a) / 255u) << shift;
    }
    return out;
}
}  // namespace

void TitleCanvas::SetTitle(BE::Ref<BE::ITitleText> title, PictureBelow below) {
    mTitle = std::move(title);
    mBelow = std::move(below);
    Render();
    Invalidate();
}

// The bitmap is made at the frame's pixel size, so new bounds need a new composition.
void TitleCanvas::SetBoundsSelf(const Tuvex::Rect&) { Render(); }

// The result is relative to the view's own corner. Bounds of 200 by 90 first give a height of 112,
// which is too tall, so the frame becomes 160 by 90 at x 20, y 0.
Tuvex::Rect TitleCanvas::Frame() const {
    // 16:9, as large as fits, centred.
    const Tuvex::Rect r = GetBounds();
    int width = r.width;
    int height = width * 9 / 16;
    if (height > r.height) {
        height = r.height;
        width = height * 16 / 9;
    }
    return {(r.width - width) / 2, (r.height - height) / 2, std::max(width, 0), std::max(height, 0)};
}

void TitleCanvas::Render() {
    const Tuvex::Rect frame = Frame();
    // Cleared before any early return, so a missing title or failed drawing leaves no stale
    // picture.
    mArt = {};
    mShowsBelow = false;
    if (!mTitle || frame.width <= 0 || frame.height <= 0) return;
    std::vector<std::uint32_t> art(std::size_t(frame.width) * std::size_t(frame.height), 0u);
    if (!Tesk::DrawTitleArt(*mTitle, reinterpret_cast<std::uint8_t*>(art.data()), frame.width, frame.height,
                            frame.width * 4))
        return;
    const std::vector<std::uint8_t> below = mBelow ? mBelow(frame.width, frame.height) : std::vector<std::uint8_t>();
    // Three bytes a pixel are expected; any other size, empty included, means the chequer, which
    // also keeps the reads below within the buffer.
    mShowsBelow = below.size() == std::size_t(frame.width) * std::size_t(frame.height) * 3;
    const auto under = [&](int x, int y, std::size_t i) {
        if (!mShowsBelow) return Chequer(x, y);
        const std::uint8_t* rgb = below.data() + i * 3;
        return 0xFF000000u | (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
    };
    auto pixels = std::make_shared<Tuvex::PixelBuffer>(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(frame.width) + std::size_t(x);
            pixels->SetRaw(x, y, Over(art[i], under(x, y, i)));
        }
    mArt = Tuvex::Bitmap(std::move(pixels));
}

void TitleCanvas::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect frame = Frame();
    dc.FillRect({0, 0, GetBounds().width, GetBounds().height}, Tuvex::Color(24, 24, 24));
    if (mArt.IsValid()) dc.DrawImage(mArt, frame.x, frame.y, frame.width, frame.height);
    // Without the picture below to show, the held frame is named instead.
    if (const BE::Ref<BE::ITitleFreezeFrame> held{mTitle}; !mShowsBelow && held && held->HoldsFreezeFrame()) {
        const auto font = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal"));
        dc.DrawString(font, {frame.x + 8, frame.y + 6, frame.width - 16, 20},
                      u"Background: the frame below, held at the title's start", Tuvex::Color(230, 230, 230));
    }
}

// The click is consumed even when no callback is set.
bool TitleCanvas::LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    if (mOnClick) mOnClick();
    return true;
}

// A second click soon after the first is a click on the title too.
bool TitleCanvas::LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    return LeftButtonDownSelf(point, mods);
}

}  // namespace TitlerBay
