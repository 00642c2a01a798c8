#pragma once
// Pixel aspect ratios, pixel formats and field types of video frames.
#include <cstdint>

#include "qelcore/geom/Geom.h"

namespace qelmediatypes {

struct PixelAspectRatio {
    std::int32_t numerator = 1;
    std::int32_t denominator = 1;
    constexpr double AsDouble() const {
        return denominator ? static_cast<double>(numerator) / static_cast<double>(denominator) : 1.0;
    }
    friend constexpr bool operator==(const PixelAspectRatio&, const PixelAspectRatio&) = default;
};

inline constexpr PixelAspectRatio kPixelAspectRatio_Square{1, 1};
inline constexpr PixelAspectRatio kPixelAspectRatio_DVNTSC{10, 11};
inline constexpr PixelAspectRatio kPixelAspectRatio_DVPAL{59, 54};
inline constexpr PixelAspectRatio kPixelAspectRatio_HDAnamorphic{4, 3};

enum PixelFormat : std::uint32_t {
    kPixelFormat_Invalid = 0,
    kPixelFormat_BGRA_4444_8u = 1,  // 8-bit B, G, R, A per pixel
};

enum class FieldType : std::int32_t {
    kFieldType_Progressive = 0,
    kFieldType_UpperFirst = 1,
    kFieldType_LowerFirst = 2,
    kFieldType_Unknown = 3,
};

// Ratios stored by older projects with rounded values map to today's exact ones.
PixelAspectRatio CorrectLegacyPixelAspectRatio(const PixelAspectRatio& par);

// The rectangle's width in square pixels (height kept).
qelcore::geom::Rect AdjustPixelAspectRectToSquarePixelRect(const qelcore::geom::Rect& rect,
                                                           const PixelAspectRatio& par);

// Fits a frame of the given ratio into the target, keeping its shape and
// centring it.
qelcore::geom::Rect AdaptVideoRectToPAR(const PixelAspectRatio& par, const qelcore::geom::Rect& frame,
                                        const qelcore::geom::Rect& target);

}  // namespace qelmediatypes
