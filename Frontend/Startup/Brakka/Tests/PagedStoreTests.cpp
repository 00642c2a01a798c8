/*
 * Checks the store behind binary files, in which entries have stable indices and lie in segments.
 * Most tests build a file in memory with PagedFile, load one or more of them and then look up,
 * write or remove by key or by index. A file with base 0 is merged by key, while one whose base
 * continues the store is appended as it is. Unlike the hash mode, copies share one store, and the
 * key index over loaded entries is built at the first use that needs it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BinaryFiles.h"
#include "Brakka/Dictionary.h"
#include "DictionaryTable.h"
#include "TestFiles.h"

namespace {

using Brakka::Dictionary;
using Brakka::WriteFormat;
using namespace BrakkaTest;

// Returns the entry's index, or -1 if the entry is refused or the dictionary is in hash mode and
// has no indices.
std::int32_t Put(Dictionary& d, const std::string& key, std::u16string_view value) {
    return d.Set(key.c_str(), value.data(), value.size());
}

// Entries get indices in the order given, counted from base once the file is loaded: with base 4
// the first one becomes index 4.
std::string PagedFile(const std::vector<std::pair<std::string, std::u16string>>& entries, std::uint32_t base = 0) {
    Dictionary d(true);
    for (const auto& [key, value] : entries) Put(d, key, value);
    return Written(d, WriteFormat::kBinary, 1, base);
}

TEST(PagedStore, SecondBaseZeroFileMergesByKey) {
    Dictionary d;
    const std::string first = PagedFile({{"/Shared", u"first"}, {"/A", u"a"}});
    d.LoadFromMemory(first.data(), first.size());
    // /Shared is second in this file but keeps index 0 from the first one; the merge replaces its
    // value without moving it.
    const std::string second = PagedFile({{"/B", u"b"}, {"/Shared", u"second"}});
    std::istringstream in(second);
    d.LoadFromStream(in);
    ASSERT_TRUE(d.IsValid());
    EXPECT_EQ(Look(d, "$$$/Shared=x"), u"second");
    EXPECT_EQ(Look(d, "$$$/B=x"), u"b");
    EXPECT_EQ(d.Count(), 3u);
    EXPECT_EQ(d.IndexOf("$$$/Shared"), 0);

    // A non-zero base that continues the store appends with its indices.
    const std::string continued = PagedFile({{"/C", u"c"}}, 4);
    d.LoadFromMemory(continued.data(), continued.size());
    EXPECT_TRUE(d.IsValid());
    // The base is 4 though only three keys are live: the two files listed four entries between
    // them, and /Shared was in both.
    EXPECT_EQ(d.IndexOf("$$$/C"), 4);
}

TEST(PagedStore, PagesOfAHundred) {
    Dictionary d(true);
    // Indices 0 to 99 fill the first segment, and the 101st entry opens the second.
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(Put(d, "/K" + std::to_string(i), u"v"), i);
    EXPECT_EQ(d.Table().Store().SegmentCount(), 2u);
    EXPECT_EQ(d.Count(), 101u);
    EXPECT_EQ(Put(d, "/K7", u"again"), 7);  // an existing key keeps its index
    EXPECT_EQ(d.ValueAt(7).View(), u"again");
    // The key is handed out as a buffer that the caller gives back with FreeKey, which also sets
    // the caller's pointer to null.
    char* key = d.KeyAt(100);
    EXPECT_STREQ(key, "/K100");
    Dictionary::FreeKey(key);
    EXPECT_EQ(key, nullptr);
}

TEST(PagedStore, RemovedEntryIsNeitherFoundNorVisited) {
    Dictionary d(true);
    for (int i = 0; i < 4; ++i) Put(d, "/K" + std::to_string(i), u"v");
    EXPECT_EQ(d.Remove("$$$/K1"), 1);
    // A second removal of the same index reports -1 instead of counting the entry out twice.
    EXPECT_EQ(d.RemoveAt(1), -1);
    EXPECT_EQ(d.IndexOf("$$$/K1"), -1);
    EXPECT_FALSE(d.IsLive(1));
    EXPECT_EQ(d.ValueAt(1).View(), u"");
    std::vector<std::string> visited;
    char buffer[16];
    while (d.Next()) {
        ASSERT_TRUE(d.CurrentKeyInto(buffer, sizeof buffer, false));
        visited.push_back(buffer);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"/K0", "/K2", "/K3"}));
    EXPECT_EQ(d.Count(), 3u);
    // The key can come back, under a new index.
    EXPECT_EQ(Put(d, "/K1", u"back"), 4);
}

TEST(PagedStore, DuplicateKeyIsFoundAgainAfterRemoval) {
    // A segment with a non-zero base is appended without merging, so the
    // store then holds the key twice: the first listed is found, and once it
    // is removed, the other one.
    Dictionary d;
    const std::string first = PagedFile({{"/Dup", u"first"}});
    // Base 1 continues the single entry of the first file.
    const std::string second = PagedFile({{"/Dup", u"second"}}, 1);
    d.LoadFromMemory(first.data(), first.size());
    d.LoadFromMemory(second.data(), second.size());
    ASSERT_TRUE(d.IsValid());
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_EQ(d.IndexOf("$$$/Dup"), 0);
    EXPECT_EQ(d.RemoveAt(0), 0);
    EXPECT_EQ(d.IndexOf("$$$/Dup"), 1);
    EXPECT_EQ(Look(d, "$$$/Dup=x"), u"second");
}

TEST(PagedStore, LongerValueGetsItsOwnBufferShorterIsWrittenInPlace) {
    const std::string file = PagedFile({{"/A", u"abcdef"}, {"/B", u"uvwxyz"}});
    Dictionary d;
    d.LoadFromMemory(file.data(), file.size());
    const char16_t* before = nullptr;
    std::size_t count = 0;
    ASSERT_TRUE(d.FindValueAt(0, &before, &count));
    // Three units fit into the six that the value was loaded with, so the pointer stays the same
    // and only the count shrinks.
    Put(d, "/A", u"abc");
    const char16_t* shorter = nullptr;
    ASSERT_TRUE(d.FindValueAt(0, &shorter, &count));
    EXPECT_EQ(shorter, before);
    EXPECT_EQ(std::u16string(shorter, count), u"abc");
    Put(d, "/A", u"a much longer value");
    const char16_t* longer = nullptr;
    ASSERT_TRUE(d.FindValueAt(0, &longer, &count));
    // Nineteen units do not fit into six, so the value moves, and a pointer obtained before such a
    // write no longer leads to the current text.
    EXPECT_NE(longer, before);
    EXPECT_EQ(Look(d, "$$$/A"), u"a much longer value");
    // /B would show the damage if the long value had been written over the old place.
    EXPECT_EQ(Look(d, "$$$/B"), u"uvwxyz");
    // Written and read again, both stay.
    const Dictionary reread = FromMemory(Written(d, WriteFormat::kBinary, 0));
    EXPECT_EQ(Look(reread, "$$$/A"), u"a much longer value");
    EXPECT_EQ(Look(reread, "$$$/B"), u"uvwxyz");
}

TEST(PagedStore, TextLinesAfterABinaryLoadGoToThePagedStore) {
    const std::string file = PagedFile({{"/A", u"binary"}});
    Dictionary d;
    d.LoadFromMemory(file.data(), file.size());
    // Lines merge by key as well: /A keeps index 0 and /New gets the next one. The line with an
    // empty key is dropped without clearing the valid flag.
    std::istringstream text(EncodeFile(u"/A=text\r\n/New=line\r\n=no key\r\n", FileEncoding::kUTF16LE));
    d.LoadFromStream(text);
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(Look(d, "$$$/A=x"), u"text");
    EXPECT_EQ(d.IndexOf("$$$/New"), 1);
    EXPECT_EQ(d.Count(), 2u);
    // Text written from the paged store reads back the same.
    std::ostringstream out;
    ASSERT_TRUE(d.Write(out, false));
    const Dictionary reread = FromStream(out.str());
    EXPECT_EQ(Look(reread, "$$$/New=x"), u"line");
    EXPECT_EQ(reread.Count(), 2u);
}

TEST(PagedStore, CopiesShareTheStoreAndHashModeHasNoIndices) {
    Dictionary paged(true);
    Put(paged, "/A", u"one");
    Dictionary copy(paged);
    // The write through the copy shows in the original, whereas a copy in hash mode is deep.
    Put(copy, "/B", u"two");
    EXPECT_EQ(Look(paged, "$$$/B"), u"two");
    EXPECT_EQ(paged.Count(), 2u);

    Dictionary hash;
    // Here -1 means that hash mode has no index to return. The calls below answer in the same
    // spirit with -1, null, false or empty text, and SetName leaves the name empty.
    EXPECT_EQ(Put(hash, "/A", u"x"), -1);
    EXPECT_EQ(hash.IndexOf("$$$/A"), -1);
    EXPECT_EQ(hash.KeyAt(0), nullptr);
    EXPECT_EQ(hash.CurrentKey(), nullptr);
    EXPECT_EQ(hash.RemoveAt(0), -1);
    EXPECT_EQ(hash.Remove("$$$/A"), -1);
    EXPECT_FALSE(hash.IsLive(0));
    EXPECT_EQ(hash.ExtraFor("$$$/A").View(), u"");
    hash.SetName("xx_XX");
    EXPECT_EQ(hash.Name().View(), u"");
    // Keys the store cannot hold.
    EXPECT_EQ(Put(paged, "$$$=empty key", u"x"), -1);
    EXPECT_EQ(Put(paged, "$Bad", u"x"), -1);
    // This key is well formed; it is the value of 40000 units that is refused.
    EXPECT_EQ(Put(paged, "/Huge", std::u16string(40000, u'x')), -1);
}

TEST(PagedStore, DefaultDictionaryAnswersByIndex) {
    Dictionary fallback(true);
    Put(fallback, "/A", u"from default");
    fallback.SetAsDefault();
    const Dictionary own(true);
    // own holds nothing at index 0, so the default dictionary's entry with the same index answers,
    // as it does for keys.
    EXPECT_EQ(own.ValueAt(0).View(), u"from default");
    EXPECT_EQ(Look(own, "$$$/A=x"), u"from default");
    // Clears the default while fallback still exists, so the next check shows own answering alone.
    Brakka::SetDefaultDictionary(nullptr);
    EXPECT_EQ(own.ValueAt(0).View(), u"");
}

// A loaded file's keys are indexed when first needed: whatever comes first
// after the loads, a write or a lookup, sees every loaded key, and an entry
// the file lists under another bucket than its key's is still never found.
TEST(PagedStore, FirstUseAfterALoadSeesEveryLoadedKey) {
    const std::string first = PagedFile({{"/A", u"a"}, {"/B", u"b"}, {"/C", u"c"}});
    const std::string appended = PagedFile({{"/D", u"d"}}, 3);
    // Loads afresh at each call, so that every block below makes the first use of its own
    // dictionary.
    const auto loaded = [&] {
        Dictionary d;
        d.LoadFromMemory(first.data(), first.size());
        d.LoadFromMemory(appended.data(), appended.size());
        return d;
    };
    {
        Dictionary d = loaded();
        EXPECT_EQ(Put(d, "/B", u"new b"), 1);  // not a second /B
        EXPECT_EQ(d.Count(), 4u);
        EXPECT_EQ(Look(d, "$$$/B=x"), u"new b");
    }
    {
        Dictionary d = loaded();
        // Removal by index is the first use here; the lookups after it must not bring /A back from
        // the loaded file, and must find /D in the appended segment.
        EXPECT_EQ(d.RemoveAt(0), 0);
        EXPECT_EQ(d.IndexOf("$$$/A"), -1);
        EXPECT_EQ(d.IndexOf("$$$/D"), 3);
    }
    {
        Dictionary d = loaded();
        const std::string again = Written(d, WriteFormat::kBinary);
        Dictionary reread;
        reread.LoadFromMemory(again.data(), again.size());
        for (const char* key : {"$$$/A=x", "$$$/B=x", "$$$/C=x", "$$$/D=x"}) EXPECT_EQ(Look(reread, key), Look(d, key));
        EXPECT_EQ(Look(reread, "$$$/D=x"), u"d");
    }
    {
        // The one key filed under the bucket after its own.
        std::string misfiled = PagedFile({{"/A", u"a"}});
        const SegmentLayout at(misfiled);
        // Reads the entry's bucket number, stored low byte first; the unsigned char casts keep
        // bytes above 0x7F from being sign-extended.
        const std::uint16_t own = static_cast<std::uint16_t>(static_cast<unsigned char>(misfiled[at.bucketNumbers]) |
                                                             static_cast<unsigned char>(misfiled[at.bucketNumbers + 1]) << 8);
        // The remainder keeps the number within the 1021 buckets: 1020 becomes 0.
        misfiled.replace(at.bucketNumbers, 2, U16LE(static_cast<std::uint16_t>((own + 1) % 1021)));
        Dictionary d;
        d.LoadFromMemory(misfiled.data(), misfiled.size());
        ASSERT_TRUE(d.IsValid());
        EXPECT_EQ(d.Count(), 1u);
        EXPECT_EQ(d.IndexOf("$$$/A"), -1);
        // Access by index does not go through the buckets, so the misfiled entry is still counted
        // and readable this way.
        EXPECT_EQ(d.ValueAt(0).View(), u"a");
    }
}

}  // namespace
