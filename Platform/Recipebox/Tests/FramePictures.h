#pragma once
// The frame tests' media and their look at a picture: a file's description,
// a pixel's colour, and the picture kept as a PNG in the test's output folder
// to be looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BE/IProject.h"
#include "DravoMedia/Media.h"
#include "Recipebox/SyntheticMedia.h"
#include "Tuvex/PixelBuffer.h"
#include "qelcore/utility/UTF.h"

namespace RecipeboxTests {

inline BE::MediaDescription Describe(const std::string& path) {
    BE::MediaDescription d;
    EXPECT_EQ(Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(path), d), Dravo::Media::kMedia_OK) << path;
    return d;
}

inline Recipebox::RGB At(const Recipebox::Picture& p, int x, int y) {
    const std::uint8_t* c = &p.pixels[(std::size_t(y) * p.width + x) * 3];
    return {c[0], c[1], c[2]};
}

inline void Keep(const Recipebox::Picture& p, const std::string& name) {
    Tuvex::PixelBuffer out(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Recipebox::RGB c = At(p, x, y);
            out.SetRaw(x, y, 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_TRUE(out.WritePNG(::testing::TempDir() + name));
}

}  // namespace RecipeboxTests
