// The software surface: images through an affine transform, sampled at
// device-pixel centres (bilinear, or a straight copy when the mapping is a
// whole-pixel shift), blended source-over into premultiplied pixels.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "qelui/pennik/Surface.h"

namespace qelui::pennik {

// Points are row vectors, so in a * b the left matrix acts first. DrawImage writes its chain of
// transforms in that order.
Matrix3 Matrix3::operator*(const Matrix3& o) const {
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float v = 0;
            for (int k = 0; k < 3; ++k) v += m[3 * i + k] * o.m[3 * k + j];
            r.m[3 * i + j] = v;
        }
    return r;
}

// Only affine maps are supported: the shift sits in m[6] and m[7], and there is no division by a
// third coordinate.
ui::PointF Matrix3::Apply(const ui::PointF& p) const {
    return {p.x * m[0] + p.y * m[3] + m[6], p.x * m[1] + p.y * m[4] + m[7]};
}

namespace {

// NaN becomes 0 and huge values are cut to a billion either way, because casting a double that
// does not fit an int is undefined.
int ClampToInt(double v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// Source-over of a premultiplied pixel scaled by opacity (0..256).
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst, std::uint32_t alpha256) {
    // An opaque pixel at full opacity hides what is below, so the blend can be skipped.
    if (alpha256 >= 256 && (src >> 24) == 255) return src;
    const auto scale = [](std::uint32_t v, std::uint32_t a) { return (v * a + 128) >> 8; };
    // White 0xFFFFFFFF at alpha256 128 over black 0xFF000000: sa is 128 and keep 127, colour
    // channels come to 128 + 0 and alpha to 128 + 127, giving 0xFF808080.
    const std::uint32_t sa = scale(src >> 24, alpha256);
    const std::uint32_t keep = 255 - sa;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = scale((src >> shift) & 0xFF, alpha256);
        const std::uint32_t d = (dst >> shift) & 0xFF;
        // The cap stops a colour larger than its alpha from carrying into the neighbouring
        // channel.
        out |= std::min<std::uint32_t>(255, s + (d * keep + 127) / 255) << shift;
    }
    return out;
}

inline std::uint32_t Load(const Image& image, int x, int y) {
    std::uint32_t v;
    // Copied bytewise because a row may start at an address that is not aligned for a 32-bit read.
    std::memcpy(&v, image.Row(y) + 4 * static_cast<std::ptrdiff_t>(x), 4);
    return v;
}

std::uint32_t Bilinear(const Image& image, float u, float v) {
    // Here whole numbers are pixel centres, which is why the caller takes off 0.5. Clamping
    // repeats the edge pixels, so samples near the border do not fade or read outside the image.
    u = std::clamp(u, 0.0f, static_cast<float>(image.width - 1));
    v = std::clamp(v, 0.0f, static_cast<float>(image.height - 1));
    const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
    // In the last column or row the neighbour is the pixel itself, so the reads stay within the
    // image.
    const int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
    const float fx = u - x0, fy = v - y0;
    const std::uint32_t p00 = Load(image, x0, y0), p10 = Load(image, x1, y0), p01 = Load(image, x0, y1),
                        p11 = Load(image, x1, y1);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float top = ((p00 >> shift) & 0xFF) * (1 - fx) + ((p10 >> shift) & 0xFF) * fx;
        const float bottom = ((p01 >> shift) & 0xFF) * (1 - fx) + ((p11 >> shift) & 0xFF) * fx;
        out |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
    }
    return out;
}

}  // namespace

void PixelSurface::Bind(const Target& target, std::function<void()> onChange) {
    mTarget = target;
    mOnChange = std::move(onChange);
    const float s = target.scale > 0 ? target.scale : 1.0f;
    // The clip is given in logical units relative to the origin and is rounded outwards to device
    // pixels. With origin 0 and scale 1.5, a clip at 10.3 of width 5 spans 15.45 to 22.95 and
    // becomes columns 15 to 23, the end excluded.
    const double x0 = (target.origin.x + target.clip.x) * s, y0 = (target.origin.y + target.clip.y) * s;
    mClipX0 = std::max(0, ClampToInt(std::floor(x0)));
    mClipY0 = std::max(0, ClampToInt(std::floor(y0)));
    mClipX1 = std::min(target.pixelWidth, ClampToInt(std::ceil(x0 + target.clip.width * s)));
    mClipY1 = std::min(target.pixelHeight, ClampToInt(std::ceil(y0 + target.clip.height * s)));
    // Without pixels the clip is empty, so no later drawing can reach the target.
    if (!target.pixels) mClipX1 = mClipY1 = 0;
}

void PixelSurface::ClipToPath(const Path& path, int mode) {
    // Any mode but 1 ignores the path and restores the full clip of the target; mode 1 narrows the
    // clip that is already there.
    if (mode != 1) {
        Bind(mTarget, mOnChange);
        return;
    }
    const float s = mTarget.scale > 0 ? mTarget.scale : 1.0f;
    // Collects the device bounding box of all the rects after the transform, so several rects, or
    // a rotated one, clip to the box around them. All four corners are needed because a rotation
    // can make any of them the outermost.
    double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
    for (const ui::RectF& rect : path.rects) {
        for (const ui::PointF corner : {ui::PointF{rect.x, rect.y}, ui::PointF{rect.x + rect.width, rect.y},
                                        ui::PointF{rect.x, rect.y + rect.height},
                                        ui::PointF{rect.x + rect.width, rect.y + rect.height}}) {
            const ui::PointF p = mTransform.Apply(corner);
            l = std::min<double>(l, (p.x + mTarget.origin.x) * s);
            r = std::max<double>(r, (p.x + mTarget.origin.x) * s);
            t = std::min<double>(t, (p.y + mTarget.origin.y) * s);
            b = std::max<double>(b, (p.y + mTarget.origin.y) * s);
        }
    }
    if (path.rects.empty()) l = t = r = b = 0;
    // Edges go to the nearest pixel here, unlike the outward rounding in Bind: 10.4 to 20.6
    // becomes 10 to 21. Taking max and min against the old clip means it can only shrink and stays
    // inside the target.
    mClipX0 = std::max(mClipX0, ClampToInt(std::round(l)));
    mClipY0 = std::max(mClipY0, ClampToInt(std::round(t)));
    mClipX1 = std::min(mClipX1, ClampToInt(std::round(r)));
    mClipY1 = std::min(mClipY1, ClampToInt(std::round(b)));
}

std::shared_ptr<Image> PixelSurface::CreateImage(int width, int height, std::ptrdiff_t rowBytes, int format,
                                                 const void* pixels) const {
    if (width <= 0 || height <= 0 || !pixels) return nullptr;
    if (format != kImageFormat_BGRA32 && format != kImageFormat_BGRA32Video) return nullptr;
    // A negative rowBytes is accepted, so only its size is checked: a row must hold 4 bytes for
    // each pixel. No pixels are copied here; the Image is handed the caller's pointer.
    if (static_cast<std::uint64_t>(rowBytes < 0 ? -rowBytes : rowBytes) < 4ull * static_cast<std::uint64_t>(width))
        return nullptr;
    auto image = std::make_shared<Image>();
    *image = {width, height, rowBytes, format, static_cast<const std::uint8_t*>(pixels)};
    return image;
}

void PixelSurface::DrawImage(const Image& image, const ui::PointF& at, float opacity) {
    // Written as !(opacity > 0) so that NaN is turned away too.
    if (!mTarget.pixels || image.width <= 0 || image.height <= 0 || !image.start || !(opacity > 0)) return;
    // Opacity runs from 0 to 256 rather than 255, so 1.0 gives exactly 256, the value the opaque
    // shortcuts test for, and 0.5 gives 128.
    const auto alpha = static_cast<std::uint32_t>(std::lround(std::min(opacity, 1.0f) * 256));
    const float s = mTarget.scale > 0 ? mTarget.scale : 1.0f;
    // Image to device: image point -> user (+ at) -> transform -> logical (+ origin) -> x scale.
    const Matrix3 toDevice = Matrix3::Translate(at.x, at.y) * mTransform *
                             Matrix3::Translate(mTarget.origin.x, mTarget.origin.y) * Matrix3::Scale(s, s);
    const auto& m = toDevice.m;
    // A determinant near zero means the image is squashed to a line or a point; it covers no area
    // and the mapping cannot be inverted.
    const double det = static_cast<double>(m[0]) * m[4] - static_cast<double>(m[1]) * m[3];
    if (std::fabs(det) < 1e-12) return;

    // Device bounds of the image, within the clip.
    double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
    for (const ui::PointF c : {ui::PointF{0, 0}, ui::PointF{float(image.width), 0}, ui::PointF{0, float(image.height)},
                               ui::PointF{float(image.width), float(image.height)}}) {
        const ui::PointF p = toDevice.Apply(c);
        l = std::min<double>(l, p.x), r = std::max<double>(r, p.x);
        t = std::min<double>(t, p.y), b = std::max<double>(b, p.y);
    }
    // The clip lies within the target, so limiting the loops to it keeps the row writes inside the
    // pixel buffer.
    const int x0 = std::max(mClipX0, ClampToInt(std::floor(l))), x1 = std::min(mClipX1, ClampToInt(std::ceil(r)));
    const int y0 = std::max(mClipY0, ClampToInt(std::floor(t))), y1 = std::min(mClipY1, ClampToInt(std::ceil(b)));
    if (x0 >= x1 || y0 >= y1) return;

    // Inverse of the 2 x 2 part and the shift.
    const double i0 = m[4] / det, i1 = -m[1] / det, i3 = -m[3] / det, i4 = m[0] / det;
    // The inverse takes device points back to image points. For scale 2 and shift 10, i0 is 0.5
    // and i6 is -5, so the device centre 10.5 maps to 0.25, inside the first image pixel.
    const double i6 = -(m[6] * i0 + m[7] * i3), i7 = -(m[6] * i1 + m[7] * i4);
    // The comparison is exact on purpose: the slightest scale, turn or fractional shift needs
    // sampling between pixels.
    const bool wholeShift = m[0] == 1 && m[4] == 1 && m[1] == 0 && m[3] == 0 && m[6] == std::floor(m[6]) &&
                            m[7] == std::floor(m[7]);
    if (wholeShift) {
        // A whole-pixel shift: image rows straight onto device rows.
        const int shiftX = static_cast<int>(m[6]), shiftY = static_cast<int>(m[7]);
        const int cx0 = std::max(x0, shiftX), cx1 = std::min(x1, shiftX + image.width);
        const int cy0 = std::max(y0, shiftY), cy1 = std::min(y1, shiftY + image.height);
        for (int y = cy0; y < cy1; ++y) {
            std::uint32_t* row = mTarget.pixels + static_cast<std::ptrdiff_t>(y) * mTarget.pixelWidth;
            // When the image begins left of the clip its hidden columns are skipped: with shiftX
            // -3 and cx0 0, reading starts at image column 3.
            const std::uint8_t* src = image.Row(y - shiftY) + 4 * static_cast<std::ptrdiff_t>(cx0 - shiftX);
            for (int x = cx0; x < cx1; ++x, src += 4) {
                std::uint32_t p;
                std::memcpy(&p, src, 4);
                // Only an all-zero pixel is left out. One with alpha 0 but some colour still goes
                // through Over, where it adds its colour to the target.
                const std::uint32_t a = p >> 24;
                if (a == 255 && alpha >= 256) row[x] = p;
                else if (a != 0 || (p & 0xFFFFFFu) != 0) row[x] = Over(p, row[x], alpha);
            }
        }
        // Told once per drawn image, after the last pixel; the early returns above do not report a
        // change.
        if (mOnChange) mOnChange();
        return;
    }
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = mTarget.pixels + static_cast<std::ptrdiff_t>(y) * mTarget.pixelWidth;
        for (int x = x0; x < x1; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            const double u = cx * i0 + cy * i3 + i6, v = cx * i1 + cy * i4 + i7;
            // The loops cover the bounding box, so for a rotated image some pixel centres fall
            // outside the image and must stay untouched.
            if (u < 0 || v < 0 || u >= image.width || v >= image.height) continue;
            const std::uint32_t src = wholeShift ? Load(image, static_cast<int>(u), static_cast<int>(v))
                                                 : Bilinear(image, static_cast<float>(u - 0.5), static_cast<float>(v - 0.5));
            row[x] = Over(src, row[x], alpha);
        }
    }
    if (mOnChange) mOnChange();
}

}  // namespace qelui::pennik
