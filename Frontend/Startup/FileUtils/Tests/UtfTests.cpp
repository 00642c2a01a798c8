#include <gtest/gtest.h>

#include "FileUtils/Utf.h"

namespace {

std::string Bytes(std::initializer_list<unsigned> bytes) {
    std::string s;
    for (unsigned b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

struct RoundTrip {
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf, WellFormedTextConvertsBothWays) {
    const RoundTrip cases[] = {
        {"abc", u"abc"},
        {Bytes({0xC3, 0xA9}), std::u16string(1, 0xE9)},
        {Bytes({0xE2, 0x82, 0xAC}), std::u16string(1, 0x20AC)},
        {Bytes({0xF0, 0x9F, 0x98, 0x80}), std::u16string{char16_t(0xD83D), char16_t(0xDE00)}},
        {"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FU::Utf8ToWide(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(FU::WideToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf, LenientDecodingOfMalformedUtf8) {
    struct Case {
        std::string input;
        std::u32string codePoints;
    };
    const Case cases[] = {
        {Bytes({0xC3, 0x29}), {0xE9}},                        // continuation byte not tested
        {Bytes({0xE2}), {0x0}},                               // lead byte alone at the end
        {Bytes({0xE2, 0x82}), {0x2000}},                      // three-byte form cut after one continuation
        {Bytes({0xF0, 0x9F}), {0x0}},                         // four-byte form: lead part alone (0xF0 & 0x0F = 0)
        {Bytes({0xF1, 0x9F}), {0x40000}},                     // four-byte form: lead part alone
        {Bytes({0xF1, 0x9F, 0x98}), {0x40000 | (0x1F << 12)}},  // lead and first continuation
        {Bytes({0x9F, 0x41}), {(0x1F << 6) | 0x41}},          // stray continuation takes the next byte
        {Bytes({0xFF, 0x41}), {FU::kInvalidLeadCodePoint, 0x41}},  // 0xF8-0xFF consumed alone
    };
    for (const auto& c : cases) {
        const char* cursor = c.input.data();
        const char* end = cursor + c.input.size();
        std::u32string decoded;
        while (cursor < end) decoded.push_back(FU::DecodeUtf8(cursor, end));
        EXPECT_EQ(decoded, c.codePoints) << testing::PrintToString(c.input);
        EXPECT_EQ(cursor, end);
    }
}

TEST(Utf, Utf16SurrogatesAndRangeLimits) {
    // A low surrogate alone is written as a three-byte form.
    EXPECT_EQ(FU::WideToUtf8(std::u16string(1, 0xDC00)), Bytes({0xED, 0xB0, 0x80}));
    // A high surrogate at the end is consumed and yields the replacement.
    const std::u16string lone(1, 0xD83D);
    const char16_t* cursor = lone.data();
    EXPECT_EQ(FU::DecodeUtf16(cursor, lone.data() + 1), FU::kInvalidLeadCodePoint);
    EXPECT_EQ(cursor, lone.data() + 1);

    std::string out = "x";
    FU::AppendUtf8CodePoint(0x200000, out);
    EXPECT_EQ(out, "x");  // nothing appended, the output not cleared
    FU::AppendUtf8CodePoint(0x1FFFFF, out);
    EXPECT_EQ(out.size(), 5u);

    std::u16string wide = u"y";
    FU::AppendUtf16CodePoint(0x10FFFF, wide);
    EXPECT_EQ(wide, (std::u16string{u'y', char16_t(0xDBFF), char16_t(0xDFFF)}));
}

}  // namespace
