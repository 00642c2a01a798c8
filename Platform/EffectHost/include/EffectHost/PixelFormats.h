#pragma once
// The pixel formats the host knows: 4-byte codes are 8 bits a channel, 8-byte
// codes 16 bits, 16-byte codes 32-bit float; the letters give the channel
// order in memory (A alpha, R G B colour, Y U V luma and chroma).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "EffectHost/EffectRecords.h"

namespace EffectHost {

inline constexpr EffectPixelFormat kFormatBGRA = EffectFormatCode("bgra");

struct PixelFormatInfo {
    EffectPixelFormat code;
    char name[5];
    std::size_t pixelSize;  // bytes
};

// Every format the host can hold, in the order the mask effect accepts them.
inline constexpr std::array<PixelFormatInfo, 11> kPixelFormats{{
    {EffectFormatCode("VUya"), "VUya", 16},
    {EffectFormatCode("vUYa"), "vUYa", 16},
    {EffectFormatCode("BGra"), "BGra", 16},
    {EffectFormatCode("ARgb"), "ARgb", 16},
    {EffectFormatCode("Vuya"), "Vuya", 8},
    {EffectFormatCode("Bgra"), "Bgra", 8},
    {EffectFormatCode("Argb"), "Argb", 8},
    {EffectFormatCode("vuya"), "vuya", 4},
    {EffectFormatCode("VUYA"), "VUYA", 4},
    {EffectFormatCode("argb"), "argb", 4},
    {EffectFormatCode("bgra"), "bgra", 4},
}};

// The format's entry, or null for a code the host does not know.
const PixelFormatInfo* FindPixelFormat(EffectPixelFormat code);
std::string FormatName(EffectPixelFormat code);

// One pixel of the format for a straight (not premultiplied) colour with
// components 0..1; writes pixelSize bytes. False for an unknown format.
bool ColorToPixel(EffectPixelFormat format, const EffectColorF& color, void* pixel);

}  // namespace EffectHost
