// The Proptag reader: well-formed resources and each way a resource can lie.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EffectHost/EffectRecords.h"
#include "EffectHost/Proptag.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Least significant byte first, so 0x8040 is stored as 40 80 00 00 and a four-character code lands
// in the buffer with its last letter first.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct Property {
    std::uint32_t key;
    Bytes data;
    // Replaces only the length written in the property header; the data still goes out whole,
    // which is how a test makes the two disagree.
    std::int64_t length = -1;  // -1: the data's size
};

// The count is 64 bits wide so that 0xFFFFFFFF stays a positive number to write, distinct from the
// -1 that asks for the real number of properties.
Bytes Build(const std::vector<Property>& properties, std::int64_t count = -1) {
    // Six fixed bytes and the 32-bit count make a 10-byte header; each property then has a 16-byte
    // header before its data.
    Bytes b{1, 0, 0, 0, 0, 0};
    Put32(b, static_cast<std::uint32_t>(count < 0 ? static_cast<std::int64_t>(properties.size()) : count));
    for (const auto& p : properties) {
        Put32(b, EffectFourCC("7QKX"));
        Put32(b, p.key);
        Put32(b, 0);
        Put32(b, static_cast<std::uint32_t>(p.length < 0 ? static_cast<std::int64_t>(p.data.size()) : p.length));
        b.insert(b.end(), p.data.begin(), p.data.end());
        // Pads to a multiple of four without counting the zeros in the stored length: 2 data bytes
        // are followed by 2 zeros.
        for (std::size_t i = p.data.size(); i % 4; ++i) b.push_back(0);
    }
    return b;
}

Bytes Number(std::uint32_t v) {
    Bytes b;
    Put32(b, v);
    return b;
}
// Here the padding is part of the data and so of the property's length: "Match" takes 1 + 5 bytes,
// padded to 8. The single length byte limits the text to 255 characters.
Bytes Pascal(const std::string& s) {
    Bytes b{static_cast<std::uint8_t>(s.size())};
    b.insert(b.end(), s.begin(), s.end());
    while (b.size() % 4) b.push_back(0);
    return b;
}
Bytes CName(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    while (b.size() % 4) b.push_back(0);
    return b;
}

// The malformed cases edit these entries by position (0, 1, 2, 5 and the last), so a reordering
// must be carried over to them.
std::vector<Property> Good() {
    return {{EffectFourCC("kind"), Number(EffectFourCC("xKND"))},
            {EffectFourCC("name"), Pascal("$$$/A/Name=Effect")},
            {EffectFourCC("wx86"), CName("EffectMain")},
            {EffectFourCC("xSVR"), {13, 0, 16, 0}},
            {EffectFourCC("xINF"), {0, 0}},
            {EffectFourCC("xGLO"), Number(0x8040)},
            {EffectFourCC("xMNA"), Pascal("Match")}};
}

EffectHost::ProptagResult Parse(const Bytes& b) {
    // A copy of exactly the bytes, so the sanitizer sees any read past them.
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[b.size() ? b.size() : 1]);
    if (!b.empty()) std::memcpy(exact.get(), b.data(), b.size());
    // The buffer is freed on return, while the tests read the result afterwards, so the result
    // must not point into these bytes.
    return EffectHost::ParseProptag(exact.get(), b.size());
}

TEST(Proptag, ReadsAWellFormedResource) {
    const auto result = Parse(Build(Good()));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.info.kind, EffectFourCC("xKND"));
    EXPECT_EQ(result.info.name, "$$$/A/Name=Effect");
    EXPECT_EQ(result.info.entryPoint, "EffectMain");
    EXPECT_EQ(result.info.entryKey, EffectFourCC("wx86"));
    EXPECT_EQ(result.info.specMajor, 13);
    EXPECT_EQ(result.info.specMinor, 16);
    EXPECT_EQ(result.info.globalFlags, 0x8040u);
    EXPECT_EQ(result.info.matchName, "Match");
    // Counts the xINF entry too, which no other expectation here looks at.
    EXPECT_EQ(result.info.propertyCount, 7u);
}

TEST(Proptag, RefusesMalformedResources) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Each call edits its own new list, so one case's damage never reaches the next.
    auto with = [](auto change) {
        auto p = Good();
        change(p);
        return Build(p);
    };
    Bytes good = Build(Good());
    // The cuts follow the layout: 9 bytes end one short of the header, 20 end 10 bytes into the
    // first property's header, and dropping 3 leaves 5 of the last property's 8 data bytes.
    std::vector<Case> cases = {
        {"empty", {}},
        {"header cut", Bytes(good.begin(), good.begin() + 9)},
        {"wrong version", [&] { Bytes b = good; b[0] = 2; return b; }()},
        {"cut inside a property header", Bytes(good.begin(), good.begin() + 20)},
        {"cut inside data", Bytes(good.begin(), good.end() - 3)},
        {"count beyond the properties", Build(Good(), 8)},
        {"count huge", Build(Good(), 0xFFFFFFFF)},
        {"length past the end", with([](auto& p) { p.back().length = 4000; })},
        {"length near 2^32", with([](auto& p) { p.back().length = 0xFFFFFFFE; })},
        {"Pascal length beyond its data", with([](auto& p) { p[1].data[0] = 200; })},
        {"Pascal string with no data", with([](auto& p) { p[1].data.clear(); })},
        {"no entry point", with([](auto& p) { p.erase(p.begin() + 2); })},
        {"entry point not terminated", with([](auto& p) { p[2].data = {'a', 'b', 'c', 'd'}; })},
        {"entry point empty", with([](auto& p) { p[2].data = {0, 0, 0, 0}; })},
        {"unknown kind", with([](auto& p) { p[0].data = Number(EffectFourCC("eFKT")); })},
        {"no kind", with([](auto& p) { p.erase(p.begin()); })},
        {"short number", with([](auto& p) { p[5].data = {1, 2}; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = Parse(c.bytes);
        // Expectations rather than assertions, so one accepted resource does not keep the later
        // cases from running.
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(Proptag, SkipsPropertiesOfOtherHosts) {
    auto p = Good();
    // Three data bytes force the reader to step over a padding byte as well; the match name comes
    // last, so finding it shows the reader kept its place.
    p.insert(p.begin() + 1, {EffectFourCC("zzzz"), Bytes{1, 2, 3}});
    const auto result = Parse(Build(p));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.info.matchName, "Match");
}

}  // namespace
