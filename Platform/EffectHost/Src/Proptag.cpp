/*
 * Parses the Proptag resource of a plug-in into a ProptagInfo. ParseProptag checks the 10-byte
 * header, then walks the counted properties, each a 16-byte header and a value padded to four
 * bytes, and stores those whose keys it knows. Lengths are checked against the bytes left before a
 * value is read, and the first violation ends the parse with an error text. Only after the whole
 * walk, with the right kind and an entry point found, is the result marked ok.
 */
#include "EffectHost/Proptag.h"

#include "EffectHost/EffectRecords.h"

namespace EffectHost {

namespace {

constexpr std::size_t kHeaderSize = 10;
constexpr std::size_t kPropertyHeaderSize = 16;

// Assembles the number from single bytes, lowest first, so neither the machine's byte order nor
// the alignment of p matters.
std::uint32_t Read32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::string KeyText(std::uint32_t key) {
    std::string text = "'";
    // Highest byte first, unlike FormatName: 0x6B696E64 reads 'kind'.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((key >> shift) & 0xFF);
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text + "'";
}

ProptagResult Error(std::string text) {
    ProptagResult result;
    result.error = std::move(text);
    return result;
}

// A Pascal string: length byte then the characters, all within the data.
bool ReadPascal(const std::uint8_t* data, std::uint32_t length, std::string& out) {
    // The length byte counts towards the data: a string of 3 needs a length of at least 4. Bytes
    // after the string are ignored.
    if (length < 1 || std::uint32_t(data[0]) + 1 > length) return false;
    out.assign(reinterpret_cast<const char*>(data + 1), data[0]);
    return true;
}

}  // namespace

ProptagResult ParseProptag(const std::uint8_t* data, std::size_t size) {
    if (!data || size < kHeaderSize) return Error("Proptag truncated: no header");
    if (Read16(data) != 1) return Error("Proptag version " + std::to_string(Read16(data)) + " not supported");
    const std::uint32_t count = Read32(data + 6);
    // Dividing avoids the overflow that multiplying a huge count could cause. In 42 bytes there is
    // room for (42 - 10) / 16 = 2 properties, so a count of 3 is refused before the loop.
    if (count > (size - kHeaderSize) / kPropertyHeaderSize)
        return Error("Proptag counts " + std::to_string(count) + " properties, more than it holds");

    ProptagResult result;
    ProptagInfo& info = result.info;
    info.propertyCount = count;
    bool haveKind = false;
    std::size_t offset = kHeaderSize;
    for (std::uint32_t index = 0; index < count; ++index) {
        // offset never exceeds size, because each advance is checked first; otherwise this
        // unsigned subtraction would wrap. The test is still needed after the count check, since
        // values use up room too.
        if (size - offset < kPropertyHeaderSize)
            return Error("Proptag truncated in property " + std::to_string(index));
        const std::uint8_t* header = data + offset;
        const std::uint32_t key = Read32(header + 4);
        const std::uint32_t length = Read32(header + 12);
        offset += kPropertyHeaderSize;
        // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8. Both length and padded are
        // tested below, because with a 32-bit size_t a length near the maximum would wrap to a
        // small padded value.
        const std::size_t padded = (std::size_t(length) + 3) & ~std::size_t(3);
        if (length > size - offset || padded > size - offset)
            return Error("Proptag property " + KeyText(key) + " runs past the end");
        const std::uint8_t* value = data + offset;
        offset += padded;

        // Compares the stated length without its padding, so a 2-byte value passes only as 2,
        // though it takes up 4.
        auto needLength = [&](std::uint32_t expected) { return length == expected; };
        switch (key) {
            case EffectFourCC("kind"):
                if (!needLength(4)) return Error("Proptag 'kind' has length " + std::to_string(length));
                info.kind = Read32(value);
                haveKind = true;
                break;
            case EffectFourCC("name"):
                // A repeated text or number property overwrites the earlier one; only the entry
                // point keeps its first value.
                if (!ReadPascal(value, length, info.name)) return Error("Proptag 'name' string longer than its data");
                break;
            case EffectFourCC("catg"):
                if (!ReadPascal(value, length, info.category))
                    return Error("Proptag 'catg' string longer than its data");
                break;
            case EffectFourCC("xMNA"):
                if (!ReadPascal(value, length, info.matchName))
                    return Error("Proptag 'xMNA' string longer than its data");
                break;
            case EffectFourCC("8664"):
            case EffectFourCC("wx86"): {
                // The search for the terminator stops at length, so it cannot run into the next
                // property.
                std::uint32_t end = 0;
                while (end < length && value[end] != 0) ++end;
                if (end == length || end == 0) return Error("Proptag entry point name not terminated or empty");
                // The first entry point a plug-in names wins.
                if (info.entryPoint.empty()) {
                    info.entryPoint.assign(reinterpret_cast<const char*>(value), end);
                    info.entryKey = key;
                }
                break;
            }
            case EffectFourCC("xPVR"):
            case EffectFourCC("xVER"):
            case EffectFourCC("xGLO"):
            case EffectFourCC("xGL2"):
            case EffectFourCC("xFLG"): {
                if (!needLength(4)) return Error("Proptag " + KeyText(key) + " has length " + std::to_string(length));
                const std::uint32_t number = Read32(value);
                if (key == EffectFourCC("xPVR")) info.plugInVersion = static_cast<std::int32_t>(number);
                if (key == EffectFourCC("xVER")) info.version = number;
                if (key == EffectFourCC("xGLO")) info.globalFlags = number;
                if (key == EffectFourCC("xGL2")) info.globalFlags2 = number;
                if (key == EffectFourCC("xFLG")) info.flags = number;
                break;
            }
            case EffectFourCC("xSVR"):
                if (!needLength(4)) return Error("Proptag 'xSVR' has length " + std::to_string(length));
                // The major number comes from the first two bytes and the minor from the last two.
                info.specMajor = Read16(value);
                info.specMinor = Read16(value + 2);
                break;
            case EffectFourCC("xINF"):
                if (!needLength(2)) return Error("Proptag 'xINF' has length " + std::to_string(length));
                info.info = Read16(value);
                break;
            default:
                break;  // properties of other hosts are skipped
        }
    }
    // A separate flag tells a missing kind from one that is present but wrong, and each gets its
    // own message.
    if (!haveKind) return Error("Proptag has no 'kind'");
    if (info.kind != EffectFourCC("xKND")) return Error("Proptag kind " + KeyText(info.kind) + " is not an effect");
    if (info.entryPoint.empty()) return Error("Proptag names no entry point");
    result.ok = true;
    return result;
}

}  // namespace EffectHost
