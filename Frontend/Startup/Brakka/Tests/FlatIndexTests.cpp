/*
 * Compares the flat hash index with a standard map over many random steps, and checks that
 * snapshots and fallback texts agree with dictionary lookups. The index stores bare numbers: the
 * caller supplies the hash and a predicate that tells whether a stored number belongs to the key
 * sought.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "Brakka/Dictionary.h"
#include "Brakka/DictionarySnapshot.h"
#include "FlatIndex.h"
#include "TestFiles.h"

namespace {

using Brakka_private::FlatIndex;
using Brakka_private::HashKey;

// Random adds, replacements and removals against a map, with a hash of few
// values so probe runs are long and wrap around the end of the slots.
TEST(FlatIndex, AgreesWithAMapUnderChurn) {
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.push_back("/Key" + std::to_string(i));
    FlatIndex<std::uint32_t, 0xFFFFFFFF> index;
    std::unordered_map<std::uint32_t, std::uint32_t> model;  // key number -> value
    std::mt19937 random(7);
    // Five hash values serve 300 keys, 60 keys to each. For k % 5 == 0 the unsigned subtraction
    // wraps to 3 below 2^64.
    const auto crowded = [](std::uint32_t k) { return (k % 5) * 0x9E3779B97F4A7C15ull - 3; };
    for (int step = 0; step < 20000; ++step) {
        const std::uint32_t k = random() % keys.size();
        // A value carries its key: k = 7 with a factor of 12 is stored as 12007, and 12007 % 1000
        // is 7 again. This holds because k stays below 300.
        const auto same = [&](std::uint32_t v) { return v % 1000 == k; };
        if (random() % 3 == 0) {
            EXPECT_EQ(index.Erase(crowded(k), same), model.erase(k) == 1);
        } else {
            const std::uint32_t v = k + 1000 * (random() % 50);
            index.Assign(crowded(k), v, same);
            model[k] = v;
        }
        // If Assign added a second entry instead of replacing the old one, the size would run
        // ahead of the map here.
        ASSERT_EQ(index.Size(), model.size());
    }
    for (std::uint32_t k = 0; k < keys.size(); ++k) {
        const auto it = model.find(k);
        EXPECT_EQ(index.Find(crowded(k), [&](std::uint32_t v) { return v % 1000 == k; }),
                  it == model.end() ? 0xFFFFFFFF : it->second);
    }
}

TEST(FlatIndex, KeyHashUsesEveryByte) {
    EXPECT_NE(HashKey("/Area1/Key12345"), HashKey("/Area1/Key12346"));
    // The explicit length keeps the trailing zero byte in the key; a plain C string would end
    // before it and give equal keys.
    EXPECT_NE(HashKey("abcdefgh"), HashKey(std::string_view("abcdefgh\0", 9)));
    EXPECT_NE(HashKey(""), HashKey(std::string_view("\0", 1)));
}

TEST(DictionarySnapshot, HoldsWhatLookupsFind) {
    std::istringstream in(BrakkaTest::EncodeFile(u"/A=1\r\n/A=2\r\n/B=\r\n/C=three\r\n", BrakkaTest::FileEncoding::kUTF16LE));
    Brakka::Dictionary d;
    d.LoadFromStream(in);
    const Brakka::DictionarySnapshot snapshot(d);
    EXPECT_TRUE(snapshot.IsValid());
    EXPECT_EQ(snapshot.Count(), 3u);
    std::u16string_view value;
    ASSERT_TRUE(snapshot.Find("/A", value));
    EXPECT_EQ(value, u"2");
    ASSERT_TRUE(snapshot.Find("/B", value));
    EXPECT_EQ(value, u"");
    EXPECT_FALSE(snapshot.Find("/Missing", value));

    // Later loads do not reach a snapshot made before them.
    std::istringstream more(BrakkaTest::EncodeFile(u"/C=changed\r\n$Bad=1\r\n", BrakkaTest::FileEncoding::kUTF16LE));
    d.LoadFromStream(more);
    ASSERT_TRUE(snapshot.Find("/C", value));
    EXPECT_EQ(value, u"three");
    EXPECT_TRUE(snapshot.IsValid());
    // The bad line cleared the flag of d, and a snapshot made now takes that over, while the
    // earlier one stays valid.
    EXPECT_FALSE(Brakka::DictionarySnapshot(d).IsValid());
}

TEST(DictionarySnapshot, FallbackTextMatchesLookup) {
    const Brakka::Dictionary empty;
    // The two sides agree only while no default dictionary is set, since Lookup would ask that one
    // before using the text's own default.
    for (const char* text : {"$$$/A=Plain", "$$$/A=Say ^[hi^]", "$$$/A=#{eacute}", "$$$/A=Caf\xE9", "$$$/A=", "$$/A=x",
                             "/A=No dollars", ""}) {
        EXPECT_EQ(Brakka::FallbackText(text), empty.Lookup(text).View()) << text;
    }
    const std::int32_t utf8 = Brakka::kEncodingUTF8;
    EXPECT_EQ(Brakka::FallbackText("$$$/A=Caf\xC3\xA9", &utf8), u"Caf\u00E9");
}

}  // namespace
