/*
 * Works out the values a preset item derives from its record: the format name as UTF-16, the data
 * rate, the frame duration in ticks and the reduced pixel aspect ratio.
 */
#include "PresetItem.h"

#include <cmath>

#include "qelcore/utility/UTF.h"

namespace Recipebox {

const qelcore::classref::InterfaceID& IPresetItem::GetIID() {
    static const qelcore::classref::InterfaceID kIID{"{A4D7A1E2-6B0C-4F7E-9C55-0E8B2F61D913}"};
    return kIID;
}

PlatformString PresetItem::GetPresetFormat() const {
    return qelcore::utility::UTF8to16(PresetFormatName(mRecord.format));
}

double PresetItem::GetDataRate() const {
    if (mRecord.bitRate > 0.0) return mRecord.bitRate;
    // Counts 16 bits a sample, in thousands of bits a second: 48000 Hz with 2 channels gives 1536.
    if (mRecord.format == PresetFormat::kWAV)
        return static_cast<double>(mRecord.sampleRate) * mRecord.channels * 16.0 / 1000.0;
    return 0.0;
}

qelmediatypes::FrameRate PresetItem::GetFrameRate() const {
    if (IsAudioFormat(mRecord.format) || mRecord.frameRate <= 0.0) return qelmediatypes::kFrameRate_Zero;
    // Ticks per frame, not frames per second; the check above keeps the divisor positive.
    return qelmediatypes::FrameRate(
        static_cast<std::int64_t>(std::llround(static_cast<double>(qelmediatypes::kTicksPerSecond) / mRecord.frameRate)));
}

qelmediatypes::PixelAspectRatio PresetItem::GetPixelAspectRatio() const {
    // A ratio in thousandths is exact for the ratios presets use.
    const auto numerator = static_cast<std::int32_t>(std::lround(mRecord.pixelAspectRatio * 1000.0));
    // Euclid's algorithm: 1.5 becomes 1500 and 1000, whose common divisor 500 leaves 3/2.
    std::int32_t a = numerator, b = 1000;
    while (b) {
        const std::int32_t t = a % b;
        a = b;
        b = t;
    }
    return {numerator / a, 1000 / a};
}

}  // namespace Recipebox
