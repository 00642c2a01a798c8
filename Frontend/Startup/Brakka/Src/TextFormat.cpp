#include "TextFormat.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <istream>
#include <ostream>

#include "BinaryFormat.h"
#include "ByteSource.h"
#include "DictionaryReader.h"
#include "DictionaryTable.h"
#include "LineParser.h"
#include "Limits.h"

namespace Brakka_private {

namespace {

// Hands every line to ParseLine. The first line also loses a leading U+FEFF
// that 8-bit text may carry (a UTF-8 mark read with the code page); otherwise
// an unquoted first key would keep it and never be found. A later line of
// U+FEFF alone (files joined together) is skipped, not stored under a junk
// key. A line past the length bound is a bad line.
void ParseAllLines(DictionaryTable& table, DictionaryReader& reader) {
    LineScratch scratch;
    bool first = true;
    while (const char16_t* line = reader.ReadLine()) {
        std::u16string_view text(line, reader.LineLength());
        if (reader.LineTooLong()) {
            table.Invalidate();
            first = false;
            continue;
        }
        if (first && !text.empty() && text.front() == 0xFEFF) text.remove_prefix(1);
        first = false;
        if (text.empty() || (text.size() == 1 && text.front() == 0xFEFF)) continue;
        ParseLine(table, text, scratch);
    }
}

// Reads every line through the reader; a file the reader fails on, or none,
// leaves the table invalid (what was loaded before stays).
// A guess at the lines of a text file, so the key index is sized once; a
// file of few long lines must not buy a large index with it.
std::size_t ExpectedEntries(std::size_t bytes, bool utf16) {
    constexpr std::size_t kMostReserved = std::size_t{1} << 18;
    return std::min(bytes / (utf16 ? 96 : 48), kMostReserved);
}

bool IsUTF16(const unsigned char* bytes, std::size_t length) {
    return length >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}

template <class MakeReader>
void ParseWith(DictionaryTable& table, MakeReader&& makeReader) {
    try {
        std::unique_ptr<DictionaryReader> reader = makeReader();
        if (!reader) {
            table.Invalidate();
            return;
        }
        ParseAllLines(table, *reader);
    } catch (...) {
        // No failure leaves a load as an exception: it shows as the flag.
        table.Invalidate();
    }
}

bool StartsWithBinaryMagic(const unsigned char* bytes, std::size_t length) {
    return length >= kBinaryMagic.size() && std::memcmp(bytes, kBinaryMagic.data(), kBinaryMagic.size()) == 0;
}

// The stream's size from offset 0, or -1 when it cannot seek. Leaves the
// stream at offset 0 when it can.
std::int64_t SeekableSize(std::istream& stream) {
    stream.clear();
    if (stream.tellg() == std::streampos(-1)) return -1;
    stream.seekg(0, std::ios::end);
    const std::streampos end = stream.tellg();
    stream.clear();
    stream.seekg(0);
    if (end == std::streampos(-1) || !stream) return -1;
    return static_cast<std::int64_t>(end);
}

// Reads a stream that cannot seek in blocks, up to one byte past the file
// bound; false when there was more. The blocks are joined once at the end,
// so no growing buffer is copied along the way.
bool ReadBounded(std::istream& stream, std::string& bytes) {
    constexpr std::size_t kBlock = 1 << 20;
    std::vector<std::string> blocks;
    std::size_t total = 0;
    std::streambuf* buffer = stream.rdbuf();
    while (buffer && total <= kMaxDictionaryFileBytes) {
        std::string block(kBlock, '\0');
        const std::streamsize got = buffer->sgetn(block.data(), static_cast<std::streamsize>(kBlock));
        if (got <= 0) break;
        block.resize(static_cast<std::size_t>(got));
        total += block.size();
        blocks.push_back(std::move(block));
    }
    if (total > kMaxDictionaryFileBytes) return false;
    bytes.reserve(total);
    for (std::string& block : blocks) {
        bytes += block;
        std::string().swap(block);
    }
    return true;
}

void LoadBinaryGuarded(DictionaryTable& table, ByteSource& source) {
    try {
        if (!LoadBinary(table, source)) table.Invalidate();
    } catch (...) {
        table.Invalidate();
    }
}

// Under two bytes there is no byte-order mark to look at, and the input is
// 8-bit text: an empty input is a valid dictionary of no entries and one byte
// is one line. Both loaders answer so, for a file's validity must not depend
// on whether it was read from a stream or from memory, and nothing in an
// input of no lines is wrong. (The memory reader alone would find no reader
// for it and call it invalid.)
void LoadTextFromMemory(DictionaryTable& table, const unsigned char* bytes, std::size_t length) {
    if (length < 2) {
        ParseWith(table, [&] { return std::make_unique<MultibyteReader>(bytes, bytes + length, nullptr); });
        return;
    }
    ParseWith(table, [&] { return CreateMemoryReader(bytes, bytes + length); });
}

void LoadFromBytes(DictionaryTable& table, const unsigned char* bytes, std::size_t length) {
    if (length > kMaxDictionaryFileBytes || (!bytes && length > 0)) {
        table.Invalidate();
        return;
    }
    if (StartsWithBinaryMagic(bytes, length)) {
        ByteSource source(bytes, bytes + length);
        LoadBinaryGuarded(table, source);
        return;
    }
    table.ReserveEntries(ExpectedEntries(length, IsUTF16(bytes, length)));
    LoadTextFromMemory(table, bytes, length);
}

}  // namespace

namespace {
void LoadFromStreamUnguarded(DictionaryTable& table, std::istream& stream) {
    if (!stream) {
        table.Invalidate();
        return;
    }
    const std::int64_t size = SeekableSize(stream);
    if (size < 0) {
        std::string bytes;
        if (!ReadBounded(stream, bytes)) {
            table.Invalidate();
            return;
        }
        LoadFromBytes(table, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        return;
    }
    if (static_cast<std::uint64_t>(size) > kMaxDictionaryFileBytes) {
        table.Invalidate();
        return;
    }
    unsigned char head[kBinaryMagic.size()];
    stream.read(reinterpret_cast<char*>(head), sizeof head);
    const auto got = static_cast<std::size_t>(stream.gcount());
    stream.clear();
    stream.seekg(0);
    if (StartsWithBinaryMagic(head, got)) {
        ByteSource source(stream, static_cast<std::size_t>(size));
        LoadBinaryGuarded(table, source);
        return;
    }
    table.ReserveEntries(ExpectedEntries(static_cast<std::size_t>(size), IsUTF16(head, got)));
    // A Unicode reader starts after the byte-order mark, as it does on memory;
    // the mark is no part of the first key.
    ParseWith(table, [&] { return CreateReader(stream); });
}

}  // namespace

void LoadFromStream(DictionaryTable& table, std::istream& stream) {
    try {
        LoadFromStreamUnguarded(table, stream);
    } catch (...) {
        table.Invalidate();
    }
}

void LoadFromMemory(DictionaryTable& table, const unsigned char* bytes, std::size_t length) {
    try {
        LoadFromBytes(table, bytes, length);
    } catch (...) {
        table.Invalidate();
    }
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

void WriteTextLine(std::ostream& stream, std::string_view key, std::u16string_view value) {
    std::u16string line = u"\"$$$";
    for (const char c : key) line.push_back(static_cast<unsigned char>(c));
    line += u"=";
    line += EscapeValue(value);
    line += u"\"\r\n";
    std::string bytes;
    bytes.reserve(line.size() * 2);
    for (const char16_t u : line) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const DictionaryTable& table, std::ostream& stream) {
    stream.write("\xFF\xFE", 2);
    if (table.IsPaged()) {
        table.Store().WriteText(stream);
        return;
    }
    for (std::uint32_t b = 0; b < DictionaryTable::kBucketCount; ++b) {
        for (const HashItem* item = table.BucketHead(b); item; item = item->next) {
            const auto* entry = static_cast<const DictionaryEntry*>(item);
            const std::string_view key(reinterpret_cast<const char*>(entry->KeyBytes()), entry->KeyLength());
            // A shadowed entry written after its winner would win on reading.
            if (IsWritableKey(key) && table.IsFound(entry)) entry->Write(stream, false, nullptr);
        }
    }
}

}  // namespace Brakka_private
