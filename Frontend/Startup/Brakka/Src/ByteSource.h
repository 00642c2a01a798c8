#pragma once
// Bounded reading of a binary dictionary from memory or from a stream whose
// remaining size is known. Every count read from a file is checked against
// what is left before anything is allocated for it, and multi-byte fields
// are copied out byte by byte, so any buffer address works.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <vector>

namespace Brakka_private {

class ByteSource {
public:
    ByteSource(const unsigned char* begin, const unsigned char* end) : mPos(begin), mEnd(end) {}
    ByteSource(std::istream& stream, std::size_t remaining) : mStream(&stream), mRemaining(remaining) {}

    std::size_t Remaining() const { return mStream ? mRemaining : static_cast<std::size_t>(mEnd - mPos); }

    // False, reading nothing, when fewer than n bytes are left.
    bool Read(void* out, std::size_t n) {
        if (n > Remaining()) return false;
        if (n == 0) return true;
        if (!mStream) {
            std::memcpy(out, mPos, n);
            mPos += n;
            return true;
        }
        mStream->read(static_cast<char*>(out), static_cast<std::streamsize>(n));
        const auto got = static_cast<std::size_t>(mStream->gcount());
        mRemaining -= got < mRemaining ? got : mRemaining;
        if (got != n) {
            mRemaining = 0;  // a stream that fails has nothing more to give
            return false;
        }
        return true;
    }

    bool ReadU8(std::uint8_t& value) { return Read(&value, 1); }
    bool ReadU16(std::uint16_t& value, bool swap) {
        if (!Read(&value, 2)) return false;
        if (swap) value = Swap(value);
        return true;
    }
    bool ReadU32(std::uint32_t& value, bool swap) {
        if (!Read(&value, 4)) return false;
        if (swap) value = Swap(value);
        return true;
    }
    // count elements of T, swapped when asked; fails before allocating when
    // the source cannot hold them.
    template <class T>
    bool ReadArray(std::vector<T>& out, std::size_t count, bool swap) {
        if (count > Remaining() / sizeof(T)) return false;
        out.resize(count);
        if (!Read(out.data(), count * sizeof(T))) return false;
        if (swap && sizeof(T) > 1)
            for (T& v : out) v = Swap(v);
        return true;
    }

    static std::uint16_t Swap(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }
    static char16_t Swap(char16_t v) { return static_cast<char16_t>(Swap(static_cast<std::uint16_t>(v))); }
    static std::uint32_t Swap(std::uint32_t v) { return __builtin_bswap32(v); }
    static std::int32_t Swap(std::int32_t v) { return static_cast<std::int32_t>(__builtin_bswap32(static_cast<std::uint32_t>(v))); }
    static unsigned char Swap(unsigned char v) { return v; }

private:
    const unsigned char* mPos = nullptr;
    const unsigned char* mEnd = nullptr;
    std::istream* mStream = nullptr;
    std::size_t mRemaining = 0;
};

}  // namespace Brakka_private
