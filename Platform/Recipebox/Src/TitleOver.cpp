/*
 * Blends a title's drawn art over an RGB picture in place. Draw asks ArtFor for art of exactly the
 * picture's size, either kept from an earlier frame or newly drawn; on null it leaves the picture
 * untouched. The pointer ArtFor returns points into this object's own storage, so it holds only
 * until the next ArtFor call.
 */
#include "TitleOver.h"

#include <algorithm>
#include <cstring>

#include <cairo.h>

#include "Tesk/TitleArt.h"


namespace Recipebox {

namespace {
// Titles showing at once in one frame, and then some: bounded memory.
constexpr std::size_t kKeptArts = 4;
}  // namespace

const TitleOver::Art* TitleOver::ArtFor(const BE::Ref<BE::ITitleText>& title, int width, int height, double seconds,
                                        Tesk::TitleFrame frame) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0) return nullptr;
    // Moving art goes to mMoving alone, so an animation never pushes resting titles out of mArts.
    if (const Tesk::TitleOffset offset = Tesk::TitleOffsetAt(*title, seconds); offset != Tesk::TitleOffset{}) {
        mMoving = {title, width, height, frame, stride, {}};
        mMoving.pixels.assign(static_cast<std::size_t>(stride) * height, 0);
        return Tesk::DrawTitleArt(*title, mMoving.pixels.data(), width, height, stride, offset, frame) ? &mMoving
                                                                                                       : nullptr;
    }
    // A title at rest where its Motion holds it is drawn once.
    const auto found = std::find_if(mArts.begin(), mArts.end(), [&](const Art& art) {
        return art.title.get() == title.get() && art.width == width && art.height == height && art.frame == frame;
    });
    if (found != mArts.end()) {
        // Moves the hit to the back: A B C D with a hit on B becomes A C D B, so the front is the
        // one to drop next.
        std::rotate(found, found + 1, mArts.end());
        return &mArts.back();
    }
    Art art{title, width, height, frame, stride, {}};
    art.pixels.assign(static_cast<std::size_t>(art.stride) * height, 0);
    // A failed drawing returns before anything kept is erased.
    if (!Tesk::DrawTitleArt(*title, art.pixels.data(), width, height, art.stride, {}, frame)) return nullptr;
    if (mArts.size() >= kKeptArts) mArts.erase(mArts.begin());
    mArts.push_back(std::move(art));
    return &mArts.back();
}

void TitleOver::Draw(const BE::Ref<BE::ITitleText>& title, Picture& out, double seconds, Tesk::TitleFrame frame) {
    if (!title || out.width <= 0 || out.height <= 0) return;
    const Art* art = ArtFor(title, out.width, out.height, seconds, frame);
    if (!art) return;
    for (int y = 0; y < out.height; ++y) {
        // Art rows are stride bytes apart, while the picture's are packed at width * 3.
        const auto* row = reinterpret_cast<const std::uint32_t*>(art->pixels.data() + static_cast<std::ptrdiff_t>(y) * art->stride);
        std::uint8_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * out.width * 3;
        for (int x = 0; x < out.width; ++x, dst += 3) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 0) continue;
            // Premultiplied: the art's channel plus what its cover leaves.
            const auto over = [a](std::uint32_t art, std::uint8_t below) {
                // Adding 127 rounds the division to nearest: art 100 at alpha 128 over 200 gives
                // 100 + 25527 / 255 = 200.
                return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, art + (below * (255 - a) + 127) / 255));
            };
            dst[0] = over(p >> 16 & 0xFF, dst[0]);
            dst[1] = over(p >> 8 & 0xFF, dst[1]);
            dst[2] = over(p & 0xFF, dst[2]);
        }
    }
}

}  // namespace Recipebox
