/*
 * Checks a dictionary loaded from text lines: how keys are hashed, which text a lookup returns,
 * and how copies, iteration and the numbered registry behave. Texts go in as encoded file bytes
 * and come back through lookups, which try the dictionary's own table, then the default table,
 * then the text after the equals sign in the key. The default table is shared by the whole
 * process, so a test that sets one has to leave it cleared, or it could answer lookups in later
 * tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "Brakka/Dictionary.h"
#include "Brakka/ErrCode.h"
#include "ByteRunKey.h"
#include "DictionaryTable.h"
#include "TestFiles.h"

namespace {

using Brakka::Dictionary;
using BrakkaTest::Look;
using BrakkaTest::EncodeFile;
using BrakkaTest::FileEncoding;

Dictionary Load(std::u16string_view text, FileEncoding encoding = FileEncoding::kUTF16LE) {
    Dictionary d;
    std::istringstream in(EncodeFile(text, encoding));
    d.LoadFromStream(in);
    return d;
}

TEST(DictionaryStore, HashSamplesAtMostFiveStepsOfTheKey) {
    const auto hash = [](std::string_view key) {
        return Brakka_private::HashKeyBytes(reinterpret_cast<const unsigned char*>(key.data()), key.size(), 1021);
    };
    EXPECT_EQ(hash("/A/B"), 151u);
    EXPECT_EQ(hash(""), 0u);
    // Eleven bytes are sampled every second byte: keys that differ only
    // between the samples share a bucket.
    EXPECT_EQ(hash("/abcdefghij"), hash("/Xbxdxfxhxj"));
    // Same length as the first key, but different at offset 2 (b against X), which is one of the
    // sampled even offsets.
    EXPECT_NE(hash("/abcdefghij"), hash("/aXcdefghij"));
}

TEST(DictionaryStore, LookupInEmptyDictionary) {
    const Dictionary d;
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(Look(d, "$$$/A/B=Text"), u"Text");
    // One or two dollar signs do not form the key prefix, so the text after the equals sign is not
    // taken as a default and the result is empty.
    EXPECT_EQ(Look(d, "$$/A=Text"), u"");
    EXPECT_EQ(Look(d, "$/A=Text"), u"");
    EXPECT_EQ(Look(d, ""), u"");
    EXPECT_EQ(Look(d, nullptr), u"");
    EXPECT_EQ(Look(d, "$$$/A=Caf\xE9"), u"Caf\u00E9");  // widened byte by byte
    const std::int32_t utf8 = Brakka::kEncodingUTF8;
    EXPECT_EQ(Look(d, "$$$/A=Caf\xC3\xA9", &utf8), u"Caf\u00E9");
    EXPECT_EQ(Look(d, "$$$/A=Say ^[hi^]"), u"Say \u201Chi\u201D");
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_STREQ(Brakka::Version(), "5.1");
}

TEST(DictionaryStore, LastLineWinsAndEmptyValueHidesDefault) {
    // Four lines give three entries because /A comes twice; quoted and bare lines, with or without
    // $$$, name keys in the same way.
    const Dictionary d = Load(u"\"$$$/A=First\"\r\n\"$$$/A=Second\"\r\n\"$$$/E=\"\r\n/B=Three\r\n");
    EXPECT_EQ(Look(d, "$$$/A=x"), u"Second");
    EXPECT_EQ(Look(d, "$$$/E=Text"), u"");
    EXPECT_EQ(Look(d, "/B"), u"Three");
    EXPECT_TRUE(d.Exists("$$$/E"));
    EXPECT_FALSE(d.Exists("$$$/Missing=x"));
    EXPECT_FALSE(d.Exists("$$/A"));
    EXPECT_EQ(d.Count(), 3u);
    EXPECT_EQ(d.IndexOf("$$$/A"), -1);
    const char16_t* units = nullptr;
    std::size_t count = 0;
    ASSERT_TRUE(d.FindValue("$$$/A", &units, &count));
    EXPECT_EQ(std::u16string(units, count), u"Second");
    EXPECT_FALSE(d.FindValue("$$$/Missing", &units, &count));
    // A miss also resets the pointer, which still held the hit on /A.
    EXPECT_EQ(units, nullptr);
}

TEST(DictionaryStore, DefaultDictionaryAnswersBeforeTheKeyDefault) {
    Dictionary fallback = Load(u"/Shared=From default\r\n/Both=Default's\r\n");
    const Dictionary own = Load(u"/Both=Own\r\n");
    fallback.SetAsDefault();
    EXPECT_EQ(Look(own, "$$$/Shared=Text"), u"From default");
    EXPECT_EQ(Look(own, "$$$/Both=Text"), u"Own");
    EXPECT_FALSE(own.Exists("$$$/Shared"));
    {
        // Destroying the default table clears the default.
        Dictionary temporary = Load(u"/T=Temp\r\n");
        temporary.SetAsDefault();
        EXPECT_EQ(Look(own, "$$$/T=x"), u"Temp");
    }
    // fallback is still alive but does not become the default again: temporary replaced it, and
    // its destruction leaves none.
    EXPECT_EQ(Brakka_private::GetDefaultTable(), nullptr);
    EXPECT_EQ(Look(own, "$$$/T=x"), u"x");
}

TEST(DictionaryStore, CopyIsDeepAndIndependent) {
    Dictionary original = Load(u"/A=One\r\n/B=Two\r\n");
    Dictionary copy(original);
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_TRUE(copy.IsValid());
    // The $Bad line clears the valid flag, yet /A=Changed ahead of it still takes effect.
    std::istringstream more(EncodeFile(u"/A=Changed\r\n$Bad=1\r\n", FileEncoding::kUTF16LE));
    original.LoadFromStream(more);
    EXPECT_EQ(Look(copy, "$$$/A=x"), u"One");
    EXPECT_TRUE(copy.IsValid());
    Dictionary assigned;
    assigned = original;
    EXPECT_EQ(Look(assigned, "$$$/A=x"), u"Changed");
    EXPECT_FALSE(assigned.IsValid());
    const Dictionary fresh;
    assigned = fresh;  // a cleared valid flag is never set again
    EXPECT_FALSE(assigned.IsValid());
}

TEST(DictionaryStore, IterationVisitsEveryKeyOnce) {
    Dictionary d = Load(u"/A=1\r\n/B=2\r\n/Long/Key/Name=3\r\n");
    std::multiset<std::string> keys;
    char buffer[64];
    while (d.Next()) {
        ASSERT_TRUE(d.CurrentKeyInto(buffer, sizeof buffer, false));
        keys.insert(buffer);
    }
    EXPECT_EQ(keys, (std::multiset<std::string>{"/A", "/B", "/Long/Key/Name"}));
    // Next has returned false at the end; calling it again starts a new pass.
    ASSERT_TRUE(d.Next());
    // Two bytes cannot hold even /A, which needs three with its terminator, so the result does not
    // depend on which key comes first.
    char small[2];
    EXPECT_FALSE(d.CurrentKeyInto(small, sizeof small, false));
    EXPECT_FALSE(d.CurrentKeyInto(nullptr, 0, false));
    try {
        d.CurrentKeyInto(small, sizeof small, true);
        FAIL() << "expected BUFF";
    } catch (const Brakka::ErrCodeException& e) {
        EXPECT_EQ(e.Code(), Brakka::kErrBuffer);
        EXPECT_EQ(e.Code(), 0x42554646u);
    }
}

TEST(DictionaryStore, RegistryKeepsOneTablePerId) {
    std::istringstream in(EncodeFile(u"/Reg=Registered\r\n", FileEncoding::kUTF16LE));
    Brakka::LoadFromStream(in, 42);
    Brakka_private::DictionaryTable* table = Brakka::SetDefaultDictionary(42);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Brakka::SetDefaultDictionary(42), table);
    const Dictionary empty;
    EXPECT_EQ(Look(empty, "$$$/Reg=x"), u"Registered");
    // Clears the process-wide default, which would otherwise outlast this test.
    Brakka::SetDefaultDictionary(nullptr);
}

}  // namespace
