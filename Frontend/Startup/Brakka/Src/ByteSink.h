/*
 * Appends integers, UTF-16 units and raw bytes to one growing string. U16 and U32 lay out their
 * bytes lowest first and pass them to Put, which alone applies the byte order; Bytes and U8 append
 * as given.
 */
#pragma once
// Collects the bytes of a binary dictionary in memory, in a chosen byte order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brakka_private {

class ByteSink {
public:
    explicit ByteSink(bool bigEndian) : mBig(bigEndian) {}

    void Bytes(const void* p, std::size_t n) { mOut.append(static_cast<const char*>(p), n); }
    void U8(std::uint8_t v) { mOut.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v) {
        const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
        Put(b, 2);
    }
    void U32(std::uint32_t v) {
        const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
        Put(b, 4);
    }
    void Units(std::u16string_view units) {
        for (const char16_t u : units) U16(u);
    }
    // Refers to the sink's own buffer: later writes change it, and it ends with the sink.
    const std::string& Result() const { return mOut; }

private:
    // b holds the value little-endian first.
    void Put(const char* b, std::size_t n) {
        if (!mBig) {
            mOut.append(b, n);
            return;
        }
        // U32(0x01020304) arrives as 04 03 02 01 and is stored as 01 02 03 04.
        for (std::size_t i = n; i > 0; --i) mOut.push_back(b[i - 1]);
    }

    bool mBig;
    std::string mOut;
};

}  // namespace Brakka_private
