#pragma once
// One preset file: a small XML document (format in docs/preset-format.md).
// The reader never trusts the file: its size and shape are bounded before
// the XML parser sees it, and every value is checked against its range.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qelcore/utility/PlatformString.h"

namespace Recipebox {

using qelcore::utility::PlatformString;

// The output formats a preset can name.
enum class PresetFormat { kJPEG, kPNG, kGIF, kWAV, kMP3, kMP4 };

inline constexpr std::size_t kMaxPresetFileBytes = 64 * 1024;
inline constexpr int kMaxFrameSide = 8192;

struct PresetRecord {
    PlatformString name;
    PresetFormat format = PresetFormat::kPNG;
    PlatformString formatName;  // the second format text
    PlatformString description;
    std::int32_t quality = 50;  // 0 to 100; orders the presets of a format
    std::int32_t width = 0;     // video formats: 1 to kMaxFrameSide (even for MP4)
    std::int32_t height = 0;
    double frameRate = 30.0;    // video formats: frames per second, above 0, at most 120
    double pixelAspectRatio = 1.0;
    double bitRate = 0.0;       // kbit/s; MP3: 32 to 320, others: 0 to 100000
    std::int32_t sampleRate = 48000;  // audio formats: 8000 to 192000
    std::int32_t channels = 2;        // audio formats: 1 or 2
    std::int32_t fieldType = 0;       // 0 to 3
    bool workAreaOnly = false;
};

struct PresetParseResult {
    std::optional<PresetRecord> record;
    std::string error;  // the fault when there is no record
};

// The format's name in files and texts ("JPEG", "PNG", "GIF", "WAV", "MP3", "MP4").
const char* PresetFormatName(PresetFormat format);
std::optional<PresetFormat> PresetFormatFromName(std::string_view name);
bool IsAudioFormat(PresetFormat format);
// The file extension of the format's output, with its dot (".jpg", ...).
const char* PresetFormatExtension(PresetFormat format);

PresetParseResult ParsePresetText(std::string_view text);
PresetParseResult ReadPresetFile(const PlatformString& path);
// The document that ParsePresetText reads back as the same record.
std::string WritePresetText(const PresetRecord& record);

}  // namespace Recipebox
