/*
 * Converts presets between their XML text and PresetRecord. ReadPresetFile loads a file of limited
 * size and passes it to ParsePresetText, which checks the raw text, then the XML structure, then
 * the single values, and returns either a record or the message of the first problem it meets.
 * WritePresetText builds the XML from a record. Both directions take format names from one table,
 * so a name written is a name the parser knows.
 */
#include "Recipebox/PresetFile.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "qelcore/filesupport/OwnFile.h"
#include "qelcore/utility/UTF.h"
#include "qelcore/xml/XmlShape.h"

namespace Recipebox {

namespace {

// Ties a format to the name used in the file and to its file extension.
struct FormatEntry {
    PresetFormat format;
    const char* name;
    const char* extension;
};

// A format missing here has an empty name and extension, and the parser refuses it as unknown.
// Names are compared exactly, so "jpeg" does not match "JPEG".
constexpr FormatEntry kFormats[] = {
    {PresetFormat::kJPEG, "JPEG", ".jpg"}, {PresetFormat::kPNG, "PNG", ".png"}, {PresetFormat::kGIF, "GIF", ".gif"},
    {PresetFormat::kWAV, "WAV", ".wav"},   {PresetFormat::kMP3, "MP3", ".mp3"}, {PresetFormat::kMP4, "MP4", ".mp4"},
};

constexpr std::size_t kMaxTextBytes = 1024;

// A failed result has no record, only the message.
PresetParseResult Fail(std::string error) { return {std::nullopt, std::move(error)}; }

bool IsValidUTF8(std::string_view text) {
    // The UTF-16 conversion replaces bad sequences; a round trip tells them.
    return qelcore::utility::UTF16to8(qelcore::utility::UTF8to16(text)) == text;
}

// XML 1.0 holds no C0 control but tab, line feed and carriage return, not
// even as a character reference, so no writer could put one back: a text
// that has one is refused.
bool HoldsControlCharacter(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, the bytes of multi-byte UTF-8 characters are negative and would
        // pass for control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') return true;
    }
    return false;
}

// The parser drops a byte-order mark (U+FEFF) and the non-characters U+FFFE
// and U+FFFF wherever it skips white space, so whether one stays in a text
// depends on what stands before it, and no writer could put it back: a text
// that has one is refused.
bool HoldsDroppedCharacter(std::string_view text) {
    // Written as i + 2 < size because size() - 2 would wrap round for texts shorter than two
    // bytes.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) != 0xEF) continue;
        const auto b1 = static_cast<unsigned char>(text[i + 1]), b2 = static_cast<unsigned char>(text[i + 2]);
        // In UTF-8 the three characters are EF BB BF (U+FEFF), EF BF BE (U+FFFE) and EF BF BF
        // (U+FFFF).
        if ((b1 == 0xBB && b2 == 0xBF) || (b1 == 0xBF && (b2 == 0xBE || b2 == 0xBF))) return true;
    }
    return false;
}

// The parser makes every run of literal white space one space and drops it at
// the ends; white space given as character references reaches the text as it
// is. Both are made alike here, so a text reads the same whichever way the
// file wrote it, and what the writer writes reads back unchanged.
std::string CondenseWhiteSpace(std::string_view text) {
    std::string out;
    bool pending = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // White space is only noted here and written before the next other character. Leading
            // space is dropped because out is still empty, and trailing space because nothing
            // follows: "  a \n b " becomes "a b".
            pending = !out.empty();
            continue;
        }
        if (pending) out += ' ';
        pending = false;
        out += c;
    }
    return out;
}

// Leaves out untouched on failure. The range passed in must fit into 32 bits, since the value is
// cast after the range check.
bool ParseInt(const std::string& text, std::int64_t low, std::int64_t high, std::int32_t& out) {
    if (text.empty() || text.size() > 12) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The end pointer must reach the end of the text, so "12px" and "3.5" are refused rather than
    // cut to 12 and 3.
    if (errno != 0 || end != text.c_str() + text.size() || value < low || value > high) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool ParseDouble(const std::string& text, double low, double high, double& out) {
    if (text.empty() || text.size() > 32) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan". NaN would slip through the range check, as both
    // comparisons are false for it, so isfinite is needed.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

const char* PresetFormatName(PresetFormat format) {
    for (const auto& entry : kFormats)
        if (entry.format == format) return entry.name;
    return "";
}

const char* PresetFormatExtension(PresetFormat format) {
    for (const auto& entry : kFormats)
        if (entry.format == format) return entry.extension;
    return "";
}

std::optional<PresetFormat> PresetFormatFromName(std::string_view name) {
    for (const auto& entry : kFormats)
        if (name == entry.name) return entry.format;
    return std::nullopt;
}

bool IsAudioFormat(PresetFormat format) { return format == PresetFormat::kWAV || format == PresetFormat::kMP3; }

// The cheap checks on size and bytes come first and the parser last. Elements may come in any
// order, but each may appear only once, and an unknown one makes the whole preset fail.
PresetParseResult ParsePresetText(std::string_view text) {
    if (text.empty()) return Fail("empty file");
    if (text.size() > kMaxPresetFileBytes) return Fail("file larger than 64 KiB");
    // The text goes to the parser as a C string, which would end at the first NUL and silently
    // ignore the rest.
    if (text.find('\0') != std::string_view::npos) return Fail("not XML (NUL byte)");
    qelcore::xml::XmlShapeLimits limits;
    limits.maxDepth = 4;
    limits.maxNodes = 200;
    // Depth and node count are limited before TinyXML builds its tree from the text.
    const qelcore::xml::XmlShape shape = qelcore::xml::CheckXmlShape(text, limits);
    if (shape.status != qelcore::xml::XmlShapeStatus::OK) return Fail("not well-formed XML");

    TiXmlDocument document;
    // A string_view need not end in a NUL, so a string is made for the call; it lives until the
    // statement ends.
    document.Parse(std::string(text).c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) return Fail(std::string("not well-formed XML: ") + document.ErrorDesc());
    const TiXmlElement* root = document.RootElement();
    if (!root || std::strcmp(root->Value(), "Preset") != 0) return Fail("root element is not <Preset>");
    const char* version = root->Attribute("version");
    if (!version || std::strcmp(version, "1") != 0) return Fail("unsupported version (expected version=\"1\")");

    std::map<std::string, std::string> values;
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string key = child->Value();
        if (values.count(key)) return Fail("<" + key + "> appears twice");
        // GetText gives null for an element that is empty or does not begin with text. That is
        // treated as an empty value, which Name refuses and the number fields reject.
        const char* value = child->GetText();
        std::string text(value ? value : "");
        if (text.size() > kMaxTextBytes) return Fail("<" + key + "> longer than 1024 bytes");
        if (!IsValidUTF8(text)) return Fail("<" + key + "> is not UTF-8");
        if (HoldsControlCharacter(text)) return Fail("<" + key + "> holds a control character");
        if (HoldsDroppedCharacter(text)) return Fail("<" + key + "> holds a byte-order mark or a non-character");
        // Condensed only after the checks, so that they see the text as the parser delivered it.
        values.emplace(key, CondenseWhiteSpace(text));
    }
    static const std::set<std::string> kKnown = {"Name",      "Format",      "FormatName", "Description",
                                                 "Quality",   "Width",       "Height",     "FrameRate",
                                                 "PixelAspectRatio", "BitRate", "SampleRate", "Channels",
                                                 "FieldType", "WorkAreaOnly"};
    for (const auto& [key, value] : values)
        if (!kKnown.count(key)) return Fail("unknown element <" + key + ">");

    PresetRecord record;
    // The pointer leads into values, which is not changed any more from here on.
    const auto take = [&](const char* key) -> const std::string* {
        const auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    };
    const std::string* name = take("Name");
    if (!name || name->empty()) return Fail("missing <Name>");
    record.name = qelcore::utility::UTF8to16(*name);
    const std::string* formatText = take("Format");
    if (!formatText) return Fail("missing <Format>");
    const auto format = PresetFormatFromName(*formatText);
    // Only the first 16 bytes are quoted, which keeps the message short for a long value.
    if (!format) return Fail("unknown format \"" + formatText->substr(0, 16) + "\"");
    record.format = *format;
    if (const auto* v = take("FormatName")) record.formatName = qelcore::utility::UTF8to16(*v);
    // Applies to a missing element as well as an empty one.
    if (record.formatName.empty()) record.formatName = qelcore::utility::UTF8to16(PresetFormatName(record.format));
    if (const auto* v = take("Description")) record.description = qelcore::utility::UTF8to16(*v);

    const auto intField = [&](const char* key, std::int64_t low, std::int64_t high, std::int32_t& out,
                              bool required) -> std::string {
        const std::string* v = take(key);
        // An optional element that is absent leaves the record's default in place. An empty string
        // means success for both field helpers.
        if (!v) return required ? std::string("missing <") + key + ">" : std::string();
        if (!ParseInt(*v, low, high, out))
            return std::string("<") + key + "> is not a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high);
        return {};
    };
    const auto doubleField = [&](const char* key, double low, double high, double& out) -> std::string {
        const std::string* v = take(key);
        if (!v) return {};
        if (!ParseDouble(*v, low, high, out)) return std::string("<") + key + "> is not a number in range";
        return {};
    };
    const bool audio = IsAudioFormat(record.format);
    std::string error;
    if (!(error = intField("Quality", 0, 100, record.quality, false)).empty()) return Fail(error);
    // Width and height are required for picture and video formats only. An audio preset may still
    // carry them: they are range-checked here and then set to 0 at the end.
    if (!(error = intField("Width", 1, kMaxFrameSide, record.width, !audio)).empty()) return Fail(error);
    if (!(error = intField("Height", 1, kMaxFrameSide, record.height, !audio)).empty()) return Fail(error);
    if (!(error = doubleField("FrameRate", 0.001, 120.0, record.frameRate)).empty()) return Fail(error);
    if (!(error = doubleField("PixelAspectRatio", 0.1, 10.0, record.pixelAspectRatio)).empty()) return Fail(error);
    if (!(error = doubleField("BitRate", 0.0, 100000.0, record.bitRate)).empty()) return Fail(error);
    if (!(error = intField("SampleRate", 8000, 192000, record.sampleRate, false)).empty()) return Fail(error);
    if (!(error = intField("Channels", 1, 2, record.channels, false)).empty()) return Fail(error);
    if (!(error = intField("FieldType", 0, 3, record.fieldType, false)).empty()) return Fail(error);
    if (const auto* v = take("WorkAreaOnly")) {
        if (*v == "true") record.workAreaOnly = true;
        else if (*v == "false") record.workAreaOnly = false;
        else return Fail("<WorkAreaOnly> is neither true nor false");
    }
    // Format-specific limits come after all fields are read, so they also cover a default that no
    // element replaced.
    if (record.format == PresetFormat::kMP3 && (record.bitRate < 32.0 || record.bitRate > 320.0))
        return Fail("<BitRate> of an MP3 preset is not from 32 to 320");
    // 4:2:0 video stores colour at half the width and half the height, so odd sides do not divide
    // evenly.
    if (record.format == PresetFormat::kMP4 && (record.width % 2 || record.height % 2))
        return Fail("an MP4 frame needs an even width and height");
    // GIF counts frame delays in hundredths of a second; 50 frames per second is a delay of 2.
    // Exactly 50 is accepted.
    if (record.format == PresetFormat::kGIF && record.frameRate > 50.0)
        return Fail("<FrameRate> of a GIF preset is above 50");
    if (audio) record.width = record.height = 0;
    return {std::move(record), {}};
}

PresetParseResult ReadPresetFile(const PlatformString& path) {
    using qelcore::filesupport::OwnFile;
    // Opened as the editor opens every file it reads: a named pipe or a
    // device under a preset's name is refused, never waited on.
    std::string text;
    // The same limit as in ParsePresetText, applied while reading, so an oversized file is not
    // loaded first.
    switch (OwnFile::ReadAll(qelcore::utility::UTF16to8(path), kMaxPresetFileBytes, text)) {
        case OwnFile::Read::kRead: return ParsePresetText(text);
        case OwnFile::Read::kTooLarge: return Fail("file larger than 64 KiB");
        default: return Fail("cannot be read");
    }
}

std::string WritePresetText(const PresetRecord& record) {
    // Used for element text only, where quotation marks need no escaping.
    const auto escape = [](const PlatformString& value) {
        std::string out;
        for (char c : qelcore::utility::UTF16to8(value)) {
            switch (c) {
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '&': out += "&amp;"; break;
                default: out += c;
            }
        }
        return out;
    };
    const auto number = [](double value) {
        char text[40];
        // 17 significant digits are enough to get the identical double back: 29.97 is written as
        // 29.969999999999999 and reads as the same value. The result stays within the 32
        // characters ParseDouble accepts.
        std::snprintf(text, sizeof text, "%.17g", value);
        return std::string(text);
    };
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preset version=\"1\">\n";
    out += "  <Name>" + escape(record.name) + "</Name>\n";
    out += std::string("  <Format>") + PresetFormatName(record.format) + "</Format>\n";
    out += "  <FormatName>" + escape(record.formatName) + "</FormatName>\n";
    // Left out when empty, which the parser allows.
    if (!record.description.empty()) out += "  <Description>" + escape(record.description) + "</Description>\n";
    out += "  <Quality>" + std::to_string(record.quality) + "</Quality>\n";
    // An audio record has a frame size of 0 by 0 after parsing, and writing that would fail the
    // parser's lower limit of 1.
    if (!IsAudioFormat(record.format)) {
        out += "  <Width>" + std::to_string(record.width) + "</Width>\n";
        out += "  <Height>" + std::to_string(record.height) + "</Height>\n";
        out += "  <FrameRate>" + number(record.frameRate) + "</FrameRate>\n";
        out += "  <PixelAspectRatio>" + number(record.pixelAspectRatio) + "</PixelAspectRatio>\n";
    } else {
        out += "  <SampleRate>" + std::to_string(record.sampleRate) + "</SampleRate>\n";
        out += "  <Channels>" + std::to_string(record.channels) + "</Channels>\n";
    }
    out += "  <BitRate>" + number(record.bitRate) + "</BitRate>\n";
    out += "  <FieldType>" + std::to_string(record.fieldType) + "</FieldType>\n";
    out += std::string("  <WorkAreaOnly>") + (record.workAreaOnly ? "true" : "false") + "</WorkAreaOnly>\n";
    out += "</Preset>\n";
    return out;
}

}  // namespace Recipebox
