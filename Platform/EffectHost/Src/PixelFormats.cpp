/*
 * Looks up pixel formats by code and encodes a float colour as one pixel. ColorToPixel walks the
 * four letters of the format's name, which give the channel order in memory. ChannelValue turns
 * each letter into a number, and the pixel size picks the encoding: bytes, 16-bit words or floats.
 */
#include "EffectHost/PixelFormats.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace EffectHost {

const PixelFormatInfo* FindPixelFormat(EffectPixelFormat code) {
    for (const PixelFormatInfo& info : kPixelFormats)
        if (info.code == code) return &info;
    return nullptr;
}

std::string FormatName(EffectPixelFormat code) {
    std::string name(4, '?');
    // The lowest byte comes first, so 0x61726762 reads "bgra"; unprintable bytes show as '?'.
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((code >> (8 * i)) & 0xFF);
        name[static_cast<std::size_t>(i)] = (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return name;
}

namespace {

// Channel values as 0..1 (alpha, colour) or -0.5..0.5 (chroma), per letter.
double ChannelValue(char letter, const EffectColorF& c) {
    const double r = std::clamp<double>(c.red, 0, 1), g = std::clamp<double>(c.green, 0, 1),
                 b = std::clamp<double>(c.blue, 0, 1);
    switch (letter | 0x20) {  // either case
        case 'a': return std::clamp<double>(c.alpha, 0, 1);
        case 'r': return r;
        case 'g': return g;
        case 'b': return b;
        case 'y': return 0.299 * r + 0.587 * g + 0.114 * b;  // BT.601
        case 'u': return -0.168736 * r - 0.331264 * g + 0.5 * b;
        case 'v': return 0.5 * r - 0.418688 * g - 0.081312 * b;
        default: return 0;
    }
}

}  // namespace

bool ColorToPixel(EffectPixelFormat format, const EffectColorF& color, void* pixel) {
    const PixelFormatInfo* info = FindPixelFormat(format);
    if (!info || !pixel) return false;
    auto* out = static_cast<std::uint8_t*>(pixel);
    for (std::size_t i = 0; i < 4; ++i) {
        const char letter = info->name[i];
        const bool chroma = (letter | 0x20) == 'u' || (letter | 0x20) == 'v';
        const double v = ChannelValue(letter, color);
        switch (info->pixelSize) {
            case 4: {
                // Chroma is centred on 128. Pure red has v = 0.5, which gives 255.5, so the clamp
                // must come before the cast or the byte would wrap to 0.
                const double scaled = chroma ? 128.0 + v * 255.0 : v * 255.0;
                out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(scaled, 0.0, 255.0)));
                break;
            }
            case 8: {
                const double scaled = chroma ? 32768.0 + v * 65535.0 : v * 65535.0;
                const auto word = static_cast<std::uint16_t>(std::lround(std::clamp(scaled, 0.0, 65535.0)));
                // Copied bytewise because the caller's pointer need not be aligned for a word.
                std::memcpy(out + 2 * i, &word, 2);
                break;
            }
            default: {
                // Floats are stored unscaled, so chroma stays signed around 0 here.
                const float f = static_cast<float>(v);
                std::memcpy(out + 4 * i, &f, 4);
                break;
            }
        }
    }
    return true;
}

}  // namespace EffectHost
