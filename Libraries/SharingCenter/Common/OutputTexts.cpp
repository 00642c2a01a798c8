#include "OutputTexts.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "Texts.h"
#include "qelcore/utility/UTF.h"

namespace SharingCenter {

namespace {

constexpr const char* kDecimalSeparator = "$$$/Libraries/SharingCenter/Common/DecimalSeparator=.";
constexpr const char* kHours = "$$$/Libraries/SharingCenter/PC/SCPCDurationHourString=Hr";
constexpr const char* kMinutes = "$$$/Libraries/SharingCenter/PC/SCPCDurationMinString=Min";
constexpr const char* kSeconds = "$$$/Libraries/SharingCenter/PC/SCPCDurationSecString=Sec";
constexpr const char* kBytes = "$$$/Libraries/SharingCenter/PC/SCPCSizeBytes=B";
constexpr const char* kKiloBytes = "$$$/Libraries/SharingCenter/PC/SCPCSizeKiloBytes=KB";
constexpr const char* kMegaBytes = "$$$/Libraries/SharingCenter/PC/SCPCSizeMegaBytes=MB";
constexpr const char* kGigaBytes = "$$$/Libraries/SharingCenter/PC/SCPCSizeGigaBytes=GB";

// The shortest form at a precision, as "%.*g" prints it in the "C" locale.
std::string Printed(double value, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

PlatformString WithSeparator(const std::string& printed, std::size_t maxDecimals) {
    const std::size_t point = printed.find('.');
    if (point == std::string::npos) return qelcore::utility::UTF8to16(printed);
    const std::string decimals = printed.substr(point + 1, maxDecimals);
    return qelcore::utility::UTF8to16(printed.substr(0, point)) + Localize(kDecimalSeparator) +
           qelcore::utility::UTF8to16(decimals);
}

PlatformString NumberText(double value) { return WithSeparator(Printed(value, 12), 2); }

PlatformString Decimal(std::uint32_t value) { return qelcore::utility::UTF8to16(std::to_string(value)); }

}  // namespace

PlatformString FormatDurationText(float seconds) {
    // Whole seconds as an unsigned count; negative or huge values wrap the
    // way the conversion defines rather than trapping.
    const double whole = double(seconds);
    const std::uint32_t total = whole >= 0.0 && whole < 4294967296.0 ? std::uint32_t(whole) : 0u;
    const std::uint32_t hours = total / 3600;
    const std::uint32_t minutes = (total % 3600) / 60;
    const float rest = seconds - float(hours) * 3600.0f - float(minutes) * 60.0f;
    PlatformString text;
    if (hours != 0) text += Decimal(hours) + u" " + Localize(kHours) + u", ";
    if (hours != 0 || minutes != 0) text += Decimal(minutes) + u" " + Localize(kMinutes) + u", ";
    return text + NumberText(double(rest)) + u" " + Localize(kSeconds);
}

PlatformString FormatFileSizeText(float kilobits) {
    const float bytes = kilobits * 0.125f * 1024.0f;
    const char* unit = kBytes;
    float value = bytes;
    if (bytes > 1073741824.0f) {
        unit = kGigaBytes;
        value = bytes / 1073741824.0f;
    } else if (bytes > 1048576.0f) {
        unit = kMegaBytes;
        value = bytes / 1048576.0f;
    } else if (bytes > 1024.0f) {
        unit = kKiloBytes;
        value = bytes / 1024.0f;
    }
    return NumberText(double(value)) + u" " + Localize(unit);
}

// With the localised decimal separator, as the size and duration beside it
// are written: a rate in a stream's own "12.5" next to a size of "12,5 MB"
// would read as two conventions in one panel.
PlatformString FormatBitRateText(double megabitsPerSecond) {
    if (!(megabitsPerSecond > 0.0)) return {};
    return WithSeparator(Printed(megabitsPerSecond, 6), std::string::npos) + u" Mbps";
}

}  // namespace SharingCenter
