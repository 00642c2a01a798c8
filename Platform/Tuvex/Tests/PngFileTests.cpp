// What a written PNG holds once inflated: for every row the Up filter's byte,
// then each pixel's colour (un-premultiplied where it is translucent) less the
// one above it, so files stay byte for byte what they were however the rows
// are laid out. Widths around the lengths a vectorised loop steps by.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tuvex/PixelBuffer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t ReadBigEndian(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

// The file's IDAT data inflated; empty when a chunk's checksum is wrong or
// the stream does not inflate whole.
Bytes InflatedPngData(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const Bytes png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Bytes deflated;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t size = ReadBigEndian(&png[at]);
        if (at + 12 + size > png.size()) return {};
        const std::uint8_t* type = &png[at + 4];
        if (ReadBigEndian(type + 4 + size) != crc32(0, type, uInt(4 + size))) return {};
        if (std::equal(type, type + 4, "IDAT")) deflated.insert(deflated.end(), type + 4, type + 4 + size);
        at += 12 + size;
    }
    Bytes out(1 << 20);
    uLongf outSize = uLongf(out.size());
    if (uncompress(out.data(), &outSize, deflated.data(), uLong(deflated.size())) != Z_OK) return {};
    out.resize(outSize);
    return out;
}

std::uint32_t PixelAt(int x, int y, bool translucent) {
    const std::uint32_t seed = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u;
    if (!translucent) return 0xFF000000u | (seed & 0xFFFFFFu);
    // The first pixel is half covered, so every picture is written with alpha.
    const std::uint32_t a = x + y == 0                ? 128
                            : (seed >> 24) % 3 == 0 ? 255
                            : (seed >> 24) % 3 == 1 ? 0
                                                    : 1 + seed % 254;
    const auto channel = [&](int shift) { return std::min(a, (seed >> shift) & 0xFF); };  // premultiplied
    return a == 0 ? 0u : a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// The row's bytes as the format defines them, before filtering.
Bytes RowBytes(int y, int width, bool translucent) {
    Bytes row;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = PixelAt(x, y, translucent), a = p >> 24;
        for (int shift : {16, 8, 0}) {
            const std::uint32_t c = (p >> shift) & 0xFF;
            row.push_back(std::uint8_t(a == 255 ? c : a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a)));
        }
        if (translucent) row.push_back(std::uint8_t(a));
    }
    return row;
}

TEST(PngFile, RowsAreUpFilteredColoursInTheFormatsOrder) {
    const auto dir = std::filesystem::temp_directory_path() / ("tuvex_png_rows_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const bool translucent : {false, true}) {
        for (const int width : {1, 5, 16, 17, 33, 333}) {
            constexpr int kHeight = 4;
            Tuvex::PixelBuffer picture(width, kHeight);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < width; ++x) picture.SetRaw(x, y, PixelAt(x, y, translucent));
            const auto file = dir / "rows.png";
            ASSERT_TRUE(picture.WritePNG(file.string()));
            Bytes expected, above(std::size_t(width) * (translucent ? 4 : 3), 0);
            for (int y = 0; y < kHeight; ++y) {
                const Bytes row = RowBytes(y, width, translucent);
                expected.push_back(2);
                for (std::size_t i = 0; i < row.size(); ++i) expected.push_back(std::uint8_t(row[i] - above[i]));
                above = row;
            }
            EXPECT_EQ(InflatedPngData(file), expected) << (translucent ? "translucent" : "opaque") << " width " << width;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
