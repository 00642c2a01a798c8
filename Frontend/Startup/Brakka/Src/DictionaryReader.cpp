#include "DictionaryReader.h"

#include <string_view>

#include "Brakka/Encoding.h"

namespace Brakka_private {

namespace {
constexpr std::size_t kInitialCapacity = 256;
}

DictionaryReader::DictionaryReader(std::istream& stream) : mSource(Source::kStream), mStream(&stream) {
    mLine.reserve(kInitialCapacity);
}

DictionaryReader::DictionaryReader(const unsigned char* start, const unsigned char* end)
    : mSource(Source::kMemory), mStart(start), mEnd(end), mPos(start) {
    mLine.reserve(kInitialCapacity);
}

int DictionaryReader::NextByte() {
    if (mSource == Source::kMemory) return mPos < mEnd ? *mPos++ : -1;
    // Straight from the buffer: a sentry per byte would dominate loading.
    const auto c = mStream->rdbuf() ? mStream->rdbuf()->sbumpc() : std::istream::traits_type::eof();
    return c == std::istream::traits_type::eof() ? -1 : static_cast<unsigned char>(c);
}

bool UnicodeReader::ReadChar(char16_t& unit) {
    const int lo = NextByte();
    if (lo < 0) return true;
    const int hi = NextByte();
    // A lone last byte of an odd-length file is no unit.
    if (hi < 0) return true;
    unit = static_cast<char16_t>(lo | (hi << 8));
    return unit == 0;
}

bool ByteSwapUnicodeReader::ReadChar(char16_t& unit) {
    if (UnicodeReader::ReadChar(unit)) return true;
    unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
    return false;
}

const char16_t* UnicodeReader::ReadLine() {
    mLine.clear();
    char16_t unit = 0;
    if (ReadChar(unit)) return nullptr;
    while (unit != u'\n' && unit != u'\r' && unit != 0x2028 && unit != 0x2029) {
        mLine.push_back(unit);
        if (ReadChar(unit)) break;
    }
    mLine.push_back(0);
    return mLine.data();
}

const char16_t* MultibyteReader::ReadLine() {
    mLine.clear();
    mBytes.clear();
    int b = NextByte();
    if (b <= 0) return nullptr;
    while (b > 0 && b != '\n' && b != '\r') {
        mBytes.push_back(static_cast<char>(b));
        b = NextByte();
    }
    const std::u16string units = Brakka::MultibyteToUnicode(std::string_view(mBytes.data(), mBytes.size()), nullptr);
    mLine.assign(units.begin(), units.end());
    mLine.push_back(0);
    return mLine.data();
}

std::unique_ptr<DictionaryReader> CreateReader(std::istream& stream) {
    const auto b0 = stream.get();
    const auto b1 = b0 == std::istream::traits_type::eof() ? b0 : stream.get();
    if (b0 != std::istream::traits_type::eof() && b1 != std::istream::traits_type::eof()) {
        const unsigned mark = static_cast<unsigned char>(b0) | (static_cast<unsigned char>(b1) << 8);
        if (mark == 0xFEFF) return std::make_unique<UnicodeReader>(stream);
        if (mark == 0xFFFE) return std::make_unique<ByteSwapUnicodeReader>(stream);
    }
    stream.clear();
    stream.seekg(0);
    return std::make_unique<MultibyteReader>(stream);
}

std::unique_ptr<DictionaryReader> CreateMemoryReader(const unsigned char* start, const unsigned char* end) {
    if (!start || !end || end - start < 2) return nullptr;
    const unsigned mark = start[0] | (start[1] << 8);
    if (mark == 0xFEFF) return std::make_unique<UnicodeReader>(start + 2, end);
    if (mark == 0xFFFE) return std::make_unique<ByteSwapUnicodeReader>(start + 2, end);
    return std::make_unique<MultibyteReader>(start, end);
}

}  // namespace Brakka_private
