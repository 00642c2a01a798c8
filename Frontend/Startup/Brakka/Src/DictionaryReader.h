#pragma once
// Line readers of the text form: UTF-16 in either byte order, or 8-bit text.
#include <cstddef>
#include <istream>
#include <memory>
#include <vector>

namespace Brakka_private {

class DictionaryReader {
public:
    explicit DictionaryReader(std::istream& stream);
    DictionaryReader(const unsigned char* start, const unsigned char* end);
    DictionaryReader(const DictionaryReader&) = delete;
    DictionaryReader& operator=(const DictionaryReader&) = delete;
    virtual ~DictionaryReader() = default;

    // The next NUL-terminated line in the reader's own buffer (valid until
    // the next call), or null at the end of the input.
    virtual const char16_t* ReadLine() = 0;
    std::size_t LineLength() const { return mLine.empty() ? 0 : mLine.size() - 1; }

protected:
    // The next byte, or -1 at the end of the input.
    int NextByte();
    std::vector<char16_t> mLine;

private:
    enum class Source { kStream, kMemory };
    Source mSource;
    std::istream* mStream = nullptr;
    const unsigned char* mStart = nullptr;
    const unsigned char* mEnd = nullptr;
    const unsigned char* mPos = nullptr;
};

class UnicodeReader : public DictionaryReader {
public:
    using DictionaryReader::DictionaryReader;
    const char16_t* ReadLine() override;
    // True at the end of the input: no bytes left, a lone last byte, or a 0 unit.
    virtual bool ReadChar(char16_t& unit);
};

class ByteSwapUnicodeReader final : public UnicodeReader {
public:
    using UnicodeReader::UnicodeReader;
    bool ReadChar(char16_t& unit) override;
};

class MultibyteReader final : public DictionaryReader {
public:
    using DictionaryReader::DictionaryReader;
    const char16_t* ReadLine() override;

private:
    std::vector<char> mBytes;
};

// Picks the reader by the byte-order mark; a Unicode reader starts after the
// mark, the multibyte reader at offset 0.
std::unique_ptr<DictionaryReader> CreateReader(std::istream& stream);
// Null for fewer than two bytes.
std::unique_ptr<DictionaryReader> CreateMemoryReader(const unsigned char* start, const unsigned char* end);

}  // namespace Brakka_private
