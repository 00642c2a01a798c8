#pragma once
// Line readers of the text form: UTF-16 in either byte order, or 8-bit text.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

#include "Brakka/Encoding.h"
#include "Limits.h"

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
    // Whether the last line ran past kMaxLineUnits: only its start was kept,
    // the rest was read and dropped.
    bool LineTooLong() const { return mTooLong; }

protected:
    // The next byte, or -1 at the end of the input. Streams are read in
    // blocks, so this stays a pointer step for almost every byte.
    int NextByte() {
        if (mPos == mEnd && !Refill()) return -1;
        return *mPos++;
    }
    // Appends a unit unless the line is already at its bound.
    void Append(char16_t unit) {
        if (mLine.size() < kLineCapacity) mLine.push_back(unit);
        else mTooLong = true;
    }
    void StartLine() {
        mLine.clear();
        mTooLong = false;
    }

    static constexpr std::size_t kLineCapacity = kMaxLineUnits;
    std::vector<char16_t> mLine;
    bool mTooLong = false;

private:
    bool Refill();

    std::istream* mStream = nullptr;
    std::vector<unsigned char> mBlock;

protected:
    // The unread bytes of the memory range or of the current block.
    const unsigned char* mPos = nullptr;
    const unsigned char* mEnd = nullptr;
};

class UnicodeReader : public DictionaryReader {
public:
    using DictionaryReader::DictionaryReader;
    const char16_t* ReadLine() override;
    // True at the end of the input: no bytes left, a lone last byte, or a 0 unit.
    virtual bool ReadChar(char16_t& unit);

protected:
    template <bool kSwap>
    const char16_t* ReadLineImpl();
    template <bool kSwap>
    bool NextUnit(char16_t& unit) {
        if (mEnd - mPos >= 2) {
            unit = kSwap ? static_cast<char16_t>((mPos[0] << 8) | mPos[1]) : static_cast<char16_t>(mPos[0] | (mPos[1] << 8));
            mPos += 2;
            return unit == 0;
        }
        return NextUnitSlow<kSwap>(unit);
    }
    template <bool kSwap>
    bool NextUnitSlow(char16_t& unit);
};

class ByteSwapUnicodeReader final : public UnicodeReader {
public:
    using UnicodeReader::UnicodeReader;
    const char16_t* ReadLine() override;
    bool ReadChar(char16_t& unit) override;
};

class MultibyteReader final : public DictionaryReader {
public:
    // A null context reads with the default encoding.
    MultibyteReader(std::istream& stream, Brakka::EncodingContext context);
    MultibyteReader(const unsigned char* start, const unsigned char* end, Brakka::EncodingContext context);
    const char16_t* ReadLine() override;

private:
    Brakka::EncodingContext mContext;
    std::vector<char> mBytes;
};

// Picks the reader by the byte-order mark; a Unicode reader starts after the
// mark, the multibyte reader at offset 0. A UTF-8 mark (EF BB BF) gives a
// multibyte reader that reads UTF-8 and starts after the mark.
std::unique_ptr<DictionaryReader> CreateReader(std::istream& stream);
// Null for fewer than two bytes.
std::unique_ptr<DictionaryReader> CreateMemoryReader(const unsigned char* start, const unsigned char* end);

}  // namespace Brakka_private
