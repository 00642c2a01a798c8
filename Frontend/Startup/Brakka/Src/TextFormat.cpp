#include "TextFormat.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <istream>
#include <ostream>

#include "DictionaryReader.h"
#include "DictionaryTable.h"
#include "LineParser.h"

namespace Brakka_private {

namespace {

// Hands every line to ParseLine. The first line also loses a leading U+FEFF
// that 8-bit text may carry (a UTF-8 mark read with the UTF-8 encoding);
// otherwise an unquoted first key would keep it and never be found.
void ParseAllLines(DictionaryTable& table, DictionaryReader& reader) {
    bool first = true;
    while (const char16_t* line = reader.ReadLine()) {
        std::u16string_view text(line, reader.LineLength());
        if (first && !text.empty() && text.front() == 0xFEFF) text.remove_prefix(1);
        first = false;
        if (text.empty()) continue;
        ParseLine(table, text);
    }
}

// Reads every line through the reader; a file the reader fails on, or none,
// leaves the table invalid (what was loaded before stays).
void ParseWith(DictionaryTable& table, const std::function<std::unique_ptr<DictionaryReader>()>& makeReader) {
    try {
        std::unique_ptr<DictionaryReader> reader = makeReader();
        if (!reader) {
            table.Invalidate();
            return;
        }
        ParseAllLines(table, *reader);
    } catch (...) {
        table.Invalidate();
        throw;
    }
}

bool StartsWithBinaryMagic(const char* bytes, std::size_t length) {
    return length >= kBinaryMagic.size() && std::memcmp(bytes, kBinaryMagic.data(), kBinaryMagic.size()) == 0;
}

}  // namespace

void LoadFromStream(DictionaryTable& table, std::istream& stream) {
    if (!stream) {
        table.Invalidate();
        return;
    }
    char head[kBinaryMagic.size()];
    stream.read(head, sizeof head);
    const auto got = static_cast<std::size_t>(stream.gcount());
    stream.clear();
    stream.seekg(0);
    // The binary form is not read by this build: reject the file.
    if (StartsWithBinaryMagic(head, got)) {
        table.Invalidate();
        return;
    }
    // A Unicode reader starts after the byte-order mark, as it does on memory;
    // the mark is no part of the first key.
    ParseWith(table, [&] { return CreateReader(stream); });
}

void LoadFromMemory(DictionaryTable& table, const unsigned char* bytes, std::size_t length) {
    if ((!bytes && length > 0) || (bytes && StartsWithBinaryMagic(reinterpret_cast<const char*>(bytes), length))) {
        table.Invalidate();
        return;
    }
    ParseWith(table, [&] { return CreateMemoryReader(bytes, bytes + length); });
}

std::u16string EscapeValue(std::u16string_view value) {
    std::u16string out;
    out.reserve(value.size() + value.size() / 8 + 4);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char16_t c = value[i];
        switch (c) {
            case u'\\':
                // A backslash right before the closing quote would hide that
                // quote from the reader, so the last one goes as a code.
                out += (i + 1 == value.size()) ? u"#{5C}" : u"\\\\";
                break;
            case u'^': out += u"^^"; break;
            case u'"': out += u"\\\""; break;
            case u'\n': out += u"\\n"; break;
            case u'\r': out += u"\\r"; break;
            case 0x2028: out += u"#{2028}"; break;
            case 0x2029: out += u"#{2029}"; break;
            case 0: out += u"#{0}"; break;
            case u'#':
                out += (i + 1 < value.size() && value[i + 1] == u'{') ? u"#{23}" : u"#";
                break;
            default: out.push_back(c);
        }
    }
    return out;
}

bool IsWritableKey(std::string_view key) {
    for (std::size_t i = 0; i < key.size(); ++i) {
        switch (key[i]) {
            case '\0': case '\n': case '\r': case '=': return false;
            case '"':
                if (i == 0 || key[i - 1] != '\\') return false;
                break;
            default: break;
        }
    }
    return true;
}

void WriteText(const DictionaryTable& table, std::ostream& stream) {
    stream.write("\xFF\xFE", 2);
    for (std::uint32_t b = 0; b < DictionaryTable::kBucketCount; ++b) {
        for (const HashItem* item = table.BucketHead(b); item; item = item->next) {
            const auto* entry = static_cast<const DictionaryEntry*>(item);
            const std::string_view key(reinterpret_cast<const char*>(entry->KeyBytes()), entry->KeyLength());
            if (IsWritableKey(key)) entry->Write(stream, false, nullptr);
        }
    }
}

}  // namespace Brakka_private
