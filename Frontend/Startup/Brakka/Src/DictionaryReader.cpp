/*
 * Turns a stream or a memory range into NUL-terminated UTF-16 lines. The two factory functions
 * look at the first bytes and choose a reader for little-endian, byte-swapped or 8-bit text. Every
 * reader draws on NextByte or on the same pointer pair, and Refill loads the next block when a
 * stream's bytes run out. Each ReadLine clears and refills the shared line buffer, so a caller
 * must finish with one line before asking for the next.
 */
#include "DictionaryReader.h"

#include <string_view>

namespace Brakka_private {

namespace {
constexpr std::size_t kInitialCapacity = 256;
constexpr std::size_t kBlockBytes = 64 << 10;
// Four bytes per unit cover every 8-bit encoding, so a line of this many
// bytes always converts to more units than a line may hold.
constexpr std::size_t kMaxLineBytes = kMaxLineUnits * 4;
// A context is a pointer to an encoding number and the reader keeps that pointer, so the number
// needs static storage.
const std::int32_t kUTF8Context = Brakka::kEncodingUTF8;
}  // namespace

DictionaryReader::DictionaryReader(std::istream& stream) : mStream(&stream) { mLine.reserve(kInitialCapacity); }

DictionaryReader::DictionaryReader(const unsigned char* start, const unsigned char* end) : mPos(start), mEnd(end) {
    mLine.reserve(kInitialCapacity);
}

bool DictionaryReader::Refill() {
    // Memory readers have no stream, so running out of their range is the end of the input.
    if (!mStream || !mStream->rdbuf()) return false;
    mBlock.resize(kBlockBytes);
    const std::streamsize got =
        mStream->rdbuf()->sgetn(reinterpret_cast<char*>(mBlock.data()), static_cast<std::streamsize>(mBlock.size()));
    // The block is read through the stream buffer, so the stream's own eof and fail flags play no
    // part here.
    if (got <= 0) {
        mStream = nullptr;  // the end stays the end
        return false;
    }
    mPos = mBlock.data();
    mEnd = mPos + got;
    return true;
}

template <bool kSwap>
bool UnicodeReader::NextUnitSlow(char16_t& unit) {
    // Reached with fewer than two bytes at hand: the halves of a unit may lie in two blocks, and
    // each NextByte may refill. With swapping, the bytes 00 41 give lo 0 and hi 0x41, hence
    // 0x0041.
    const int lo = NextByte();
    if (lo < 0) return true;
    const int hi = NextByte();
    // A lone last byte of an odd-length file is no unit.
    if (hi < 0) return true;
    unit = kSwap ? static_cast<char16_t>(hi | (lo << 8)) : static_cast<char16_t>(lo | (hi << 8));
    return unit == 0;
}

bool UnicodeReader::ReadChar(char16_t& unit) { return NextUnit<false>(unit); }
bool ByteSwapUnicodeReader::ReadChar(char16_t& unit) { return NextUnit<true>(unit); }

template <bool kSwap>
const char16_t* UnicodeReader::ReadLineImpl() {
    StartLine();
    char16_t unit = 0;
    if (NextUnit<kSwap>(unit)) return nullptr;
    // Each terminator ends a line by itself, so CR LF yields an extra empty line: "a", CR, LF, "b"
    // reads as "a", "" and "b". An empty line is a pointer to a NUL, not null.
    while (unit != u'\n' && unit != u'\r' && unit != 0x2028 && unit != 0x2029) {
        Append(unit);
        if (NextUnit<kSwap>(unit)) break;
    }
    // The NUL is pushed past the capacity check, so a full line still gets its terminator.
    mLine.push_back(0);
    return mLine.data();
}

const char16_t* UnicodeReader::ReadLine() { return ReadLineImpl<false>(); }
const char16_t* ByteSwapUnicodeReader::ReadLine() { return ReadLineImpl<true>(); }

MultibyteReader::MultibyteReader(std::istream& stream, Brakka::EncodingContext context)
    : DictionaryReader(stream), mContext(context) {}
MultibyteReader::MultibyteReader(const unsigned char* start, const unsigned char* end, Brakka::EncodingContext context)
    : DictionaryReader(start, end), mContext(context) {}

const char16_t* MultibyteReader::ReadLine() {
    StartLine();
    mBytes.clear();
    int b = NextByte();
    if (b <= 0) return nullptr;
    // The whole line is gathered before it is converted, so no multibyte character is cut apart. A
    // zero byte ends the line just as the end of the input does.
    while (b > 0 && b != '\n' && b != '\r') {
        if (mBytes.size() < kMaxLineBytes) mBytes.push_back(static_cast<char>(b));
        else mTooLong = true;
        b = NextByte();
    }
    if (!mTooLong) {
        const std::u16string units =
            Brakka::MultibyteToUnicode(std::string_view(mBytes.data(), mBytes.size()), mContext);
        // An overlong line comes back empty with LineTooLong set; none of its text is kept.
        if (units.size() > kLineCapacity) mTooLong = true;
        else mLine.assign(units.begin(), units.end());
    }
    mLine.push_back(0);
    return mLine.data();
}

std::unique_ptr<DictionaryReader> CreateReader(std::istream& stream) {
    using Traits = std::istream::traits_type;
    int bytes[3] = {Traits::eof(), Traits::eof(), Traits::eof()};
    for (int& b : bytes) {
        b = stream.get();
        if (b == Traits::eof()) break;
    }
    if (bytes[0] != Traits::eof() && bytes[1] != Traits::eof()) {
        // The first byte is the low half: FF FE gives 0xFEFF for little-endian text, and FE FF
        // gives 0xFFFE for swapped text.
        const unsigned mark = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
        // The third byte read already belongs to the first unit.
        if ((mark == 0xFEFF || mark == 0xFFFE) && bytes[2] != Traits::eof()) stream.unget();
        if (mark == 0xFEFF) return std::make_unique<UnicodeReader>(stream);
        if (mark == 0xFFFE) return std::make_unique<ByteSwapUnicodeReader>(stream);
        if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
            return std::make_unique<MultibyteReader>(stream, &kUTF8Context);
    }
    // A very short input has set eof and fail by now, and seekg would do nothing while fail is
    // set. Text without a mark therefore needs a seekable stream.
    stream.clear();
    stream.seekg(0);
    return std::make_unique<MultibyteReader>(stream, nullptr);
}

std::unique_ptr<DictionaryReader> CreateMemoryReader(const unsigned char* start, const unsigned char* end) {
    if (!start || !end || end - start < 2) return nullptr;
    const unsigned mark = start[0] | (start[1] << 8);
    // The readers keep pointers into the caller's range, which must outlive them.
    if (mark == 0xFEFF) return std::make_unique<UnicodeReader>(start + 2, end);
    if (mark == 0xFFFE) return std::make_unique<ByteSwapUnicodeReader>(start + 2, end);
    if (end - start >= 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF)
        return std::make_unique<MultibyteReader>(start + 3, end, &kUTF8Context);
    return std::make_unique<MultibyteReader>(start, end, nullptr);
}

}  // namespace Brakka_private
