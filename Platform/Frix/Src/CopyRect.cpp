// The scaling copy. Each axis gets a table of source taps per destination
// pixel (area coverage when shrinking, two bilinear taps when enlarging), so
// the copy runs as two separable passes without per-pixel allocation.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "FrameFaults.h"
#include "Frix/VideoFrame.h"
#include "Frix/VideoFrameMemory.h"

namespace Frix::VideoFrameManipulators {
namespace {

// A borrowed look at a frame's pixels, filled by Open. It owns nothing, so the frame must stay
// alive while the view is in use.
struct FrameView {
    std::uint8_t* base = nullptr;
    std::uint32_t rowBytes = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Picture row r (top first) in bottom-up memory.
    std::uint8_t* Row(std::int32_t r) const {
        // With height 2 and 12 row bytes, row 0 starts at base + 12 and row 1 at base. Both
        // factors are widened before multiplying so the offset of a large frame can't overflow 32
        // bits.
        return base + static_cast<std::ptrdiff_t>(height - 1 - r) * static_cast<std::ptrdiff_t>(rowBytes);
    }
};

// Fills the view and answers whether the pixels can be reached within the frame's memory. After
// false the view may be half filled and must not be used.
bool Open(const VideoFrameRef& frame, FrameView& view) {
    if (!frame || frame->GetPixelFormat() != qelmediatypes::kPixelFormat_BGRA_4444_8u) return false;
    auto memory = qelcore::classref::QueryInterfaceRef<IVideoFrameMemoryAccess>(frame.get());
    auto pixels2D = qelcore::classref::QueryInterfaceRef<IVideoFrame2DPixelMemoryAccess>(frame.get());
    // Both interfaces are needed: one gives the address and size of the block, the other the
    // distance between rows.
    if (!memory || !pixels2D) return false;
    const qelcore::geom::Rect bounds = frame->GetBounds();
    view.base = memory->GetBaseAddress();
    view.rowBytes = pixels2D->GetRowBytes();
    view.width = bounds.width;
    view.height = bounds.height;
    if (!view.base || view.width <= 0 || view.height <= 0) return false;
    // Each row must hold its full width at 4 bytes a pixel: a frame 4 wide needs 16, so a reported
    // 4 is refused. Without this check the copy would run across row boundaries.
    if (static_cast<std::uint64_t>(view.rowBytes) < 4ull * static_cast<std::uint64_t>(view.width)) return false;
    // The product is taken in 64 bits so a large row size can't wrap around and pass the check.
    return static_cast<std::uint64_t>(view.rowBytes) * static_cast<std::uint64_t>(view.height) <=
           memory->GetMemorySize();
}

// Sums in 64 bits because x + width may exceed the 32-bit range, as with INT_MAX for both. Empty
// rectangles fail too, which keeps BuildTaps from dividing by zero.
bool Inside(const qelcore::geom::Rect& r, const FrameView& view) {
    const std::int64_t right = static_cast<std::int64_t>(r.x) + r.width;
    const std::int64_t bottom = static_cast<std::int64_t>(r.y) + r.height;
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && right <= view.width && bottom <= view.height;
}

// Flat lists shared by all destination pixels: pixel i uses entries first[i] up to, but not
// including, first[i] + count[i] of source and weight.
struct Taps {
    std::vector<std::int32_t> first;   // per destination pixel: index of its first tap
    std::vector<std::int32_t> count;   // number of taps
    std::vector<std::int32_t> source;  // source index of each tap
    std::vector<float> weight;         // weights of a pixel's taps sum to 1
};

// Builds the table for one axis; both counts must be at least 1. CopyRect calls it once for
// columns and once for rows.
Taps BuildTaps(std::int32_t srcCount, std::int32_t dstCount) {
    Taps t;
    t.first.resize(static_cast<std::size_t>(dstCount));
    t.count.resize(static_cast<std::size_t>(dstCount));
    const double scale = static_cast<double>(srcCount) / static_cast<double>(dstCount);
    for (std::int32_t i = 0; i < dstCount; ++i) {
        t.first[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(t.source.size());
        if (scale > 1.0) {
            // The destination pixel covers the stretch from..to of the source. Going from 3 to 2
            // the scale is 1.5, so pixel 0 covers 0 to 1.5 and takes source 0 with weight 2/3 and
            // source 1 with 1/3.
            const double from = i * scale, to = (i + 1) * scale;
            const auto lo = static_cast<std::int32_t>(std::floor(from));
            // Capped at srcCount because rounding in (i + 1) * scale could push the ceiling one
            // past the last source pixel.
            const auto hi = std::min(srcCount, static_cast<std::int32_t>(std::ceil(to)));
            for (std::int32_t s = lo; s < hi; ++s) {
                const double covered = std::min<double>(s + 1, to) - std::max<double>(s, from);
                if (covered <= 0.0) continue;
                t.source.push_back(s);
                // The covered lengths of one pixel add up to scale, so dividing by it brings the
                // weights to a sum of 1.
                t.weight.push_back(static_cast<float>(covered / scale));
            }
        } else {
            // Lines up pixel centres and clamps at the edges. Going from 2 to 4 the positions are
            // -0.25, 0.25, 0.75 and 1.25, clamped to 0, 0.25, 0.75 and 1.
            const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(srcCount - 1));
            const auto lo = static_cast<std::int32_t>(at);
            const double frac = at - lo;
            t.source.push_back(lo);
            t.weight.push_back(static_cast<float>(1.0 - frac));
            // A position right on a source pixel needs one tap only. That includes the clamped
            // last position, so lo + 1 never leaves the source.
            if (frac > 0.0 && lo + 1 < srcCount) {
                t.source.push_back(lo + 1);
                t.weight.push_back(static_cast<float>(frac));
            }
        }
        t.count[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(t.source.size()) -
                                               t.first[static_cast<std::size_t>(i)];
    }
    return t;
}

}  // namespace

int CopyRect(const VideoFrameRef& src, const qelcore::geom::Rect& srcRect, const VideoFrameRef& dst,
             const qelcore::geom::Rect& dstRect, qelmediatypes::RenderQuality quality, int fieldMode) {
    // Recorded before the arguments are checked, so refused calls count as well.
    Testing::RecordCopyRect(quality, fieldMode);
    FrameView in, out;
    if (!Open(src, in) || !Open(dst, out)) return kResult_BadArgument;
    // Refusal comes before the first write, so a refused call leaves the destination as it was.
    if (!Inside(srcRect, in) || !Inside(dstRect, out)) return kResult_BadArgument;

    // One field: every other source row, starting at the field's first.
    const bool oneField = (fieldMode == 0 || fieldMode == 1) && srcRect.height > 1;
    // A field mode other than 0 or 1, or a source one row high, takes all rows from the first.
    const std::int32_t fieldStart = oneField ? fieldMode : 0;
    const std::int32_t rowStep = oneField ? 2 : 1;
    // Rounds so that an odd height gives field 0 the extra row: of 5 rows, field 0 takes 0, 2 and
    // 4, and field 1 takes 1 and 3.
    const std::int32_t srcRows = oneField ? (srcRect.height - fieldStart + 1) / 2 : srcRect.height;

    // Finds the k-th row that is kept, at the left edge of srcRect. Both the straight copy and the
    // row taps go through it, so neither has to know about fields.
    const auto picture = [&](std::int32_t k) {
        return in.Row(srcRect.y + fieldStart + k * rowStep) + 4 * static_cast<std::ptrdiff_t>(srcRect.x);
    };
    // Same size, whole frame: a straight copy of the rows.
    if (srcRows == dstRect.height && srcRect.width == dstRect.width) {
        // A single field gets here too when its row count matches: field 0 of 4 rows into 2 copies
        // rows 0 and 2.
        for (std::int32_t j = 0; j < dstRect.height; ++j)
            std::memcpy(out.Row(dstRect.y + j) + 4 * static_cast<std::ptrdiff_t>(dstRect.x), picture(j),
                        static_cast<std::size_t>(dstRect.width) * 4u);
        return kResult_Success;
    }

    const Taps across = BuildTaps(srcRect.width, dstRect.width);
    // Counts kept rows, not frame rows; picture turns the index back into a real row.
    const Taps down = BuildTaps(srcRows, dstRect.height);

    // Vertical pass first, over whole contiguous rows (the compiler
    // vectorises it), then the horizontal taps of each destination row.
    const std::size_t tallFloats = static_cast<std::size_t>(srcRect.width) * 4u;
    std::vector<float> tall(tallFloats);
    for (std::int32_t j = 0; j < dstRect.height; ++j) {
        // One buffer serves every destination row and the taps add into it, so it must start from
        // zero each time.
        std::fill(tall.begin(), tall.end(), 0.0f);
        const std::int32_t first = down.first[static_cast<std::size_t>(j)];
        const std::int32_t n = down.count[static_cast<std::size_t>(j)];
        for (std::int32_t t = first; t < first + n; ++t) {
            const std::uint8_t* row = picture(down.source[static_cast<std::size_t>(t)]);
            const float weight = down.weight[static_cast<std::size_t>(t)];
            float* acc = tall.data();
            for (std::size_t c = 0; c < tallFloats; ++c) acc[c] += weight * static_cast<float>(row[c]);
        }
        std::uint8_t* o = out.Row(dstRect.y + j) + 4 * static_cast<std::ptrdiff_t>(dstRect.x);
        for (std::int32_t i = 0; i < dstRect.width; ++i) {
            float b = 0, g = 0, r = 0, a = 0;
            const std::int32_t tf = across.first[static_cast<std::size_t>(i)];
            const std::int32_t tn = across.count[static_cast<std::size_t>(i)];
            for (std::int32_t t = tf; t < tf + tn; ++t) {
                // Source indexes count pixels, and each pixel takes four floats in the buffer.
                const float* p = tall.data() + 4 * static_cast<std::size_t>(across.source[static_cast<std::size_t>(t)]);
                const float w = across.weight[static_cast<std::size_t>(t)];
                b += w * p[0];
                g += w * p[1];
                r += w * p[2];
                a += w * p[3];
            }
            // Adding 0.5 before the cast cuts off the fraction rounds to nearest, so 99.6 becomes
            // 100. The clamp comes first because casting a float outside the byte range is
            // undefined.
            const auto to8 = [](float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            o[4 * i] = to8(b);
            o[4 * i + 1] = to8(g);
            o[4 * i + 2] = to8(r);
            o[4 * i + 3] = to8(a);
        }
    }
    return kResult_Success;
}

}  // namespace Frix::VideoFrameManipulators
