// The platform's effects as libavfilter graphs: graphs built once and kept,
// bad descriptions refused without touching the picture, parameters read by
// name with their defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "DravoMedia/ClipEffects.h"
#include "DravoMedia/FilterGraphs.h"

namespace {

using Dravo::Media::EffectFilter;
using Dravo::Media::EffectParam;
using Dravo::Media::FilterGraphs;
using Dravo::Media::PixelRows;

// A picture with a hard black-and-white edge on the left, grey on the right.
struct Picture {
    int width = 64, height = 32;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t(64) * 32 * 3);
    Picture() {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) pixels[(std::size_t(y) * width + x) * 3 + c] = x < 16 ? 0 : x < 32 ? 255 : 128;
    }
    PixelRows Rows() { return {pixels.data(), width, height, std::ptrdiff_t(width) * 3}; }
    std::uint8_t At(int x, int y) const { return pixels[(std::size_t(y) * width + x) * 3]; }
};

Dravo::Media::EffectParamReader Values(std::map<std::u16string, float> values) {
    return [values = std::move(values)](const EffectParam& param) {
        const auto it = values.find(std::u16string(param.name));
        return it == values.end() ? param.fallback : it->second;
    };
}

TEST(EffectFilters, AGraphIsBuiltOnceAndKeptAcrossFrames) {
    FilterGraphs graphs;
    const auto blur = Dravo::Media::PlatformEffectFilter(u"Gaussian Blur", Values({}), 1080);
    ASSERT_TRUE(blur && blur->kind == EffectFilter::Kind::kPicture && !blur->filter.empty());
    for (int frame = 0; frame < 3; ++frame) {
        Picture picture;
        const PixelRows rows[] = {picture.Rows()};
        ASSERT_TRUE(graphs.Run(Dravo::Media::PictureGraph(blur->filter), rows, picture.Rows()));
        EXPECT_NE(picture.At(16, 10), 255) << "the edge is blurred";
        EXPECT_EQ(picture.At(50, 10), 128) << "the flat grey stays";
    }
    EXPECT_EQ(graphs.GraphsBuilt(), 1u);
    // Another size is another graph.
    Picture small;
    small.height = 16;
    const PixelRows rows[] = {small.Rows()};
    ASSERT_TRUE(graphs.Run(Dravo::Media::PictureGraph(blur->filter), rows, small.Rows()));
    EXPECT_EQ(graphs.GraphsBuilt(), 2u);
}

TEST(EffectFilters, KeepsOnlyAFewGraphs) {
    FilterGraphs graphs;
    // A blurriness dragged through many values: each a graph, few kept.
    for (int blurriness = 1; blurriness <= 20; ++blurriness) {
        Picture picture;
        const auto blur = Dravo::Media::PlatformEffectFilter(
            u"Fast Blur", Values({{u"Blurriness", float(blurriness * 4)}}), 1080);
        const PixelRows rows[] = {picture.Rows()};
        ASSERT_TRUE(graphs.Run(Dravo::Media::PictureGraph(blur->filter), rows, picture.Rows()));
    }
    EXPECT_EQ(graphs.GraphsBuilt(), 20u);
    // The first one is gone, the last one kept.
    Picture picture;
    const PixelRows rows[] = {picture.Rows()};
    const auto last = Dravo::Media::PlatformEffectFilter(u"Fast Blur", Values({{u"Blurriness", 80.0f}}), 1080);
    ASSERT_TRUE(graphs.Run(Dravo::Media::PictureGraph(last->filter), rows, picture.Rows()));
    EXPECT_EQ(graphs.GraphsBuilt(), 20u);
    const auto first = Dravo::Media::PlatformEffectFilter(u"Fast Blur", Values({{u"Blurriness", 4.0f}}), 1080);
    ASSERT_TRUE(graphs.Run(Dravo::Media::PictureGraph(first->filter), rows, picture.Rows()));
    EXPECT_EQ(graphs.GraphsBuilt(), 21u);
}

TEST(EffectFilters, ABadGraphOrInputLeavesThePictureAndIsNotRebuilt) {
    FilterGraphs graphs;
    Picture picture;
    const std::vector<std::uint8_t> before = picture.pixels;
    const PixelRows rows[] = {picture.Rows()};
    for (const char* bad : {"[in0]nosuchfilter=1", "[in0]gblur=sigma=banana", "[in0]gblur[x];[x]"}) {
        EXPECT_FALSE(graphs.Run(bad, rows, picture.Rows())) << bad;
        EXPECT_FALSE(graphs.Run(bad, rows, picture.Rows())) << bad;
    }
    EXPECT_EQ(graphs.GraphsBuilt(), 3u);
    EXPECT_EQ(picture.pixels, before);
    // Inputs of another size than the output, or none.
    Picture other;
    other.width = 32;
    const PixelRows mismatched[] = {other.Rows()};
    EXPECT_FALSE(graphs.Run("[in0]null", mismatched, picture.Rows()));
    EXPECT_FALSE(graphs.Run("[in0]null", {}, picture.Rows()));
    EXPECT_EQ(picture.pixels, before);
}

TEST(EffectFilters, ParametersByNameWithDefaults) {
    // Unknown names are no effect; known ones list what they read.
    EXPECT_FALSE(Dravo::Media::PlatformEffectFilter(u"No Such Effect", Values({}), 1080));
    EXPECT_TRUE(Dravo::Media::PlatformEffectParams(u"No Such Effect").empty());
    ASSERT_EQ(Dravo::Media::PlatformEffectParams(u"Gaussian Blur").size(), 1u);
    EXPECT_EQ(Dravo::Media::PlatformEffectParams(u"Gaussian Blur")[0].name, u"Blurriness");

    // Neutral adjustments draw nothing; a set value does; out-of-range values are held to the range.
    EXPECT_TRUE(Dravo::Media::PlatformEffectFilter(u"Brightness & Contrast", Values({}), 1080)->filter.empty());
    EXPECT_EQ(Dravo::Media::PlatformEffectFilter(u"Saturation", Values({{u"Saturation", -500.0f}}), 1080)->filter,
              Dravo::Media::PlatformEffectFilter(u"Saturation", Values({{u"Saturation", -100.0f}}), 1080)->filter);
    EXPECT_TRUE(Dravo::Media::PlatformEffectFilter(u"Gaussian Blur", Values({{u"Blurriness", 0.0f}}), 1080)
                    ->filter.empty());
    // Blur lengths follow the frame's size.
    EXPECT_NE(Dravo::Media::PlatformEffectFilter(u"Gaussian Blur", Values({}), 1080)->filter,
              Dravo::Media::PlatformEffectFilter(u"Gaussian Blur", Values({}), 540)->filter);
    // The matte names its track as the user counts them.
    const auto matte = Dravo::Media::PlatformEffectFilter(u"Track Matte Key", Values({{u"Matte", 3.0f}}), 1080);
    EXPECT_EQ(matte->kind, EffectFilter::Kind::kTrackMatte);
    EXPECT_EQ(matte->matteTrack, 2);
}

}  // namespace
