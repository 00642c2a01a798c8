/*
 * Checks the binary dictionary formats by writing tables to strings, loading them again and
 * comparing lookups with the source. Many tests start from one table of awkward values and read it
 * back both from a stream and from a memory block, since the two loaders must agree. Older
 * versions are put together from the helpers in BinaryFiles.h and the library's version 1.5 body.
 * The bad-input tests cut or patch good files and expect the valid flag to drop, and the last test
 * runs the same data through the localizer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationMeter.h"
#include "ByteRunKey.h"
#include "BinaryFiles.h"
#include "Brakka/Dictionary.h"
#include "Kasp/Language.h"
#include "Localizer.h"
#include "TestFiles.h"
#include "qelcore/utility/UTF.h"

namespace {

using Brakka::Dictionary;
using Brakka::WriteFormat;
using namespace BrakkaTest;

// Wraps a bare key into the "$$$key=default" literal that Lookup is given here, so the key lists
// can leave out the prefix.
std::u16string LookKey(const Dictionary& d, const std::string& key) {
    return std::u16string(d.Lookup(("$$$" + key + "=default").c_str()).View());
}

// 1000 bytes in all, 6 of prefix and 994 letters, so the bucket hash samples only 5 of them.
const std::string kLongKey = "/Long/" + std::string(994, 'k');

// Values a file must carry unchanged.
Dictionary AwkwardDictionary() {
    // Mixes quoted lines, whose keys carry the $$$ prefix and whose values use backslash escapes,
    // with bare key=value lines. The values include an empty one, quotes, line breaks and a
    // character that takes two UTF-16 units.
    Dictionary d;
    std::u16string text = u"\"$$$/Empty=\"\r\n\"$$$/Quotes=say \\\"hi\\\"\"\r\n\"$$$/Lines=one\\ntwo\\r\\nthree\"\r\n"
                          u"/Pair=\U0001F600 and \u00E9\r\n/Plain=text\r\n/";
    // The text above already ends in the slash of the long key, so the copy starts at the key's
    // second character.
    text += std::u16string(kLongKey.begin() + 1, kLongKey.end());
    text += u"=long key\r\n";
    std::istringstream in(EncodeFile(text, FileEncoding::kUTF16LE));
    d.LoadFromStream(in);
    return d;
}

// Must name the same entries as AwkwardDictionary, because the round trip compares this list's
// size with Count. It has to stay below kLongKey, since both are built at start-up in order of
// definition.
const std::vector<std::string> kAwkwardKeys = {"/Empty", "/Quotes", "/Lines", "/Pair", "/Plain", kLongKey};

TEST(BinaryFile, RoundTripInEveryByteOrder) {
    const Dictionary original = AwkwardDictionary();
    ASSERT_EQ(original.Count(), kAwkwardKeys.size());
    for (const int endian : {0, 1, 2}) {
        const std::string file = Written(original, WriteFormat::kBinary, endian);
        // Byte 24 follows the 21 signature bytes, two version bytes and the encoding byte. Endian
        // 0 writes big-endian and marks it with 1, while 1 and 2 are both expected to store 0.
        EXPECT_EQ(file[24], endian == 0 ? 1 : 0);
        for (const Dictionary& d : {FromStream(file), FromMemory(file)}) {
            SCOPED_TRACE(endian);
            EXPECT_TRUE(d.IsValid());
            // The source was never given a name, so en_US is what an unnamed dictionary is
            // expected to come back with.
            EXPECT_EQ(d.Name().View(), u"en_US");
            EXPECT_EQ(d.Count(), kAwkwardKeys.size());
            for (const std::string& key : kAwkwardKeys) {
                // An index of 0 or more shows that the file kept its indexed table; a table in
                // hash mode answers -1 even for keys that Lookup finds.
                EXPECT_GE(d.IndexOf(("$$$" + key).c_str()), 0) << key;  // paged mode
                EXPECT_EQ(LookKey(d, key), LookKey(original, key)) << key;
            }
        }
    }
    EXPECT_EQ(LookKey(original, "/Pair"), u"\U0001F600 and \u00E9");

    Dictionary named(true);
    named.SetName("de_DE");
    const char16_t text[] = u"Hallo";
    named.Set("$$$/Greeting", text, 5);
    const Dictionary reread = FromMemory(Written(named, WriteFormat::kBinary, 0));
    EXPECT_EQ(reread.Name().View(), u"de_DE");
    EXPECT_EQ(LookKey(reread, "/Greeting"), u"Hallo");
}

// Without stored keys a lookup by key must fail and KeyAt must give null, yet the values keep the
// order in which they were set: "first" at 0 and "second" at 1.
TEST(BinaryFile, ValuesOnlyFormatReachesValuesByIndex) {
    Dictionary d(true);
    const char16_t a[] = u"first", b[] = u"second";
    d.Set("/A", a, 5);
    d.Set("/B", b, 6);
    const std::string file = Written(d, WriteFormat::kBinaryValuesOnly);
    EXPECT_EQ(file[SegmentLayout(file).marker], 'N');
    const Dictionary reread = FromMemory(file);
    ASSERT_TRUE(reread.IsValid());
    EXPECT_EQ(reread.IndexOf("/A"), -1);
    EXPECT_EQ(reread.ValueAt(0).View(), u"first");
    EXPECT_EQ(reread.ValueAt(1).View(), u"second");
    EXPECT_EQ(reread.KeyAt(0), nullptr);
    EXPECT_TRUE(Written(d, WriteFormat::kNone).empty());
}

// Entries 0, 2 and 4 get an extra text, then entry 2 is removed. The hole must survive the file:
// Count falls to 4, but the remaining keys still answer with 0, 1, 3 and 4, and the extras stay
// with their own entries.
TEST(BinaryFile, DeadEntriesAndExtraTextsSurviveAWriteAndRead) {
    Dictionary d(true);
    const char16_t v[] = u"value", x[] = u"extra";
    for (int i = 0; i < 5; ++i) d.Set(("/K" + std::to_string(i)).c_str(), v, 5, i % 2 == 0 ? x : nullptr, i % 2 == 0 ? 5 : 0);
    ASSERT_EQ(d.RemoveAt(2), 2);
    ASSERT_EQ(d.ExtraAt(4).View(), u"extra");
    for (const int endian : {0, 1}) {
        const Dictionary reread = FromStream(Written(d, WriteFormat::kBinary, endian));
        ASSERT_TRUE(reread.IsValid());
        EXPECT_EQ(reread.Count(), 4u);
        EXPECT_FALSE(reread.IsLive(2));
        EXPECT_EQ(reread.IndexOf("/K2"), -1);
        for (const int i : {0, 1, 3, 4}) EXPECT_EQ(reread.IndexOf(("/K" + std::to_string(i)).c_str()), i);
        EXPECT_EQ(reread.ExtraAt(0).View(), u"extra");
        EXPECT_EQ(reread.ExtraAt(1).View(), u"");
        EXPECT_EQ(reread.ExtraFor("/K4").View(), u"extra");
    }
}

TEST(BinaryFile, Version20IsLittleEndianAndBigEndianMatchesItsTwin) {
    const Dictionary original = AwkwardDictionary();
    std::string v20 = Written(original, WriteFormat::kBinary, 1);
    // A little-endian file turns into a 2.0 file by changing the minor byte and dropping byte 24;
    // everything after that byte is left as written and simply moves up by one.
    v20[22] = 0;       // minor 0
    v20.erase(24, 1);  // which has no byte-order byte
    const std::string big = Written(original, WriteFormat::kBinary, 0);
    const Dictionary fromV20 = FromMemory(v20), fromBig = FromStream(big);
    ASSERT_TRUE(fromV20.IsValid());
    ASSERT_TRUE(fromBig.IsValid());
    for (const std::string& key : kAwkwardKeys) {
        EXPECT_EQ(LookKey(fromV20, key), LookKey(original, key)) << key;
        EXPECT_EQ(LookKey(fromBig, key), LookKey(original, key)) << key;
    }
}

// Puts a 1.5 header in front of the body that the library writes from the dictionary's table. The
// encoding byte and the pointer must agree: 1 goes with UTF-8, 0 with a null pointer for UTF-16.
std::string Version15File(const Dictionary& d, int encoding) {
    static const std::int32_t utf8 = Brakka::kEncodingUTF8;
    return Header(1, 5, encoding) + Brakka_private::WriteVersion15Body(d.Table(), encoding == 1 ? &utf8 : nullptr);
}

TEST(BinaryFile, OlderVersionsLoadIntoHashMode) {
    const Dictionary original = AwkwardDictionary();
    const std::string utf16 = Version15File(original, 0), utf8 = Version15File(original, 1);
    for (const std::string* file : {&utf16, &utf8}) {
        for (const Dictionary& d : {FromStream(*file), FromMemory(*file)}) {
            EXPECT_TRUE(d.IsValid());
            EXPECT_EQ(d.IndexOf("/Plain"), -1);  // hash mode
            for (const std::string& key : kAwkwardKeys) EXPECT_EQ(LookKey(d, key), LookKey(original, key)) << key;
        }
    }
    // Bucket 151 is the real one for "/A/B": from 47 for the slash, the remainders by 1021 run
    // 548, 226, 151. The first of two equal keys in a run wins, though Count still includes the
    // shadowed one. The key "x" hashes to 120, not to the 3 it is filed under.
    const std::string v10 = Version10File({{151, {{"/A/B", u"one"}, {"/A/B", u"shadowed"}}}, {3, {{"x", u"\u00E9"}}}});
    const Dictionary d10 = FromMemory(v10);
    ASSERT_TRUE(d10.IsValid());
    EXPECT_EQ(LookKey(d10, "/A/B"), u"one");
    EXPECT_EQ(d10.Count(), 3u);
    // An entry filed under another bucket than its key's is never found.
    EXPECT_FALSE(d10.Exists("x"));
}

// The caller asks for base 7, but a table in hash mode has no indices to continue, so the segment
// must start at 0 and still load on its own.
TEST(BinaryFile, AHashModeTableIsWrittenFromIndexZeroWhateverTheBase) {
    const Dictionary hashed = FromMemory(Version15File(AwkwardDictionary(), 0));
    ASSERT_EQ(hashed.IndexOf("/Plain"), -1);  // hash mode
    const std::string file = Written(hashed, WriteFormat::kBinary, 1, 7);
    const SegmentLayout at(file);
    EXPECT_EQ(file.substr(at.base, 4), U32LE(0));
    const Dictionary reread = FromMemory(file);
    ASSERT_TRUE(reread.IsValid());
    for (const std::string& key : kAwkwardKeys) EXPECT_EQ(LookKey(reread, key), LookKey(hashed, key)) << key;
}

// Every version of the file format files a key under this bucket: it may never change.
TEST(BinaryFile, BucketOfAKeyIsTheSampledBase32Remainder) {
    // Plain model of the hash that the library's faster or slower form must match. Keys of up to 9
    // bytes are read whole; a 28-byte key has step 5 and gives 6 samples, at 0, 5, 10, 15, 20 and
    // 25. The 64-bit accumulator matters: a remainder just under 2^32 times 32 no longer fits 32
    // bits. An empty key gives 0.
    const auto reference = [](const std::string& key, std::uint64_t modulus) {
        const std::size_t step = std::max<std::size_t>(key.size() / 5, 1);
        std::uint64_t h = 0;
        for (std::size_t p = 0; p < key.size(); p += step) h = (h * 32 + static_cast<unsigned char>(key[p])) % modulus;
        return static_cast<std::uint32_t>(h);
    };
    // The run of 0xFF bytes catches a hash that reads bytes as signed, and the largest modulus
    // below catches one that multiplies in 32 bits.
    const std::vector<std::string> keys = {"", "x", "/A/B", "/Shared", "$$$/Long/Key/With/Many/Parts",
                                           std::string(300, '\xFF'), kLongKey};
    for (const std::string& key : keys) {
        for (const std::uint32_t modulus : {1021u, 7u, 4294967295u}) {
            EXPECT_EQ(Brakka_private::HashKeyBytes(reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                                                   modulus),
                      reference(key, modulus))
                << key.size() << " bytes, modulus " << modulus;
        }
    }
}

// Loads a 1.5 file and then a 1.0 file into the same dictionary. The later value replaces the
// shared key, while a key found only in the earlier file stays reachable.
TEST(BinaryFile, LaterOlderVersionFileWins) {
    Dictionary first;
    std::istringstream a(EncodeFile(u"/Shared=first\r\n/OnlyFirst=1\r\n", FileEncoding::kUTF16LE));
    first.LoadFromStream(a);
    Dictionary d;
    std::istringstream one(Version15File(first, 0));
    d.LoadFromStream(one);
    // The bucket has to be computed from the key, because an entry filed under another bucket
    // would not be found and the earlier value would seem to win.
    std::istringstream two(Version10File({{static_cast<std::uint16_t>(Brakka_private::HashKeyBytes(
                                              reinterpret_cast<const unsigned char*>("/Shared"), 7, 1021)),
                                          {{"/Shared", u"second"}}}}));
    d.LoadFromStream(two);
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(LookKey(d, "/Shared"), u"second");
    EXPECT_EQ(LookKey(d, "/OnlyFirst"), u"1");
    // Text written from it keeps the winner.
    std::ostringstream text;
    ASSERT_TRUE(d.Write(text, false));
    EXPECT_EQ(LookKey(FromStream(text.str()), "/Shared"), u"second");
}

// Copies the files to offsets 1 and 3 of a buffer, so their 16-bit and 32-bit fields fall on
// unaligned addresses. The loader therefore can't read them through wider pointers.
TEST(BinaryFile, OddAddressBufferLoads) {
    const std::string file = Written(AwkwardDictionary(), WriteFormat::kBinary, 0);
    std::vector<char> buffer(file.size() + 1);
    std::copy(file.begin(), file.end(), buffer.begin() + 1);
    Dictionary d;
    d.LoadFromMemory(buffer.data() + 1, file.size());
    ASSERT_TRUE(d.IsValid());
    EXPECT_EQ(LookKey(d, "/Pair"), u"\U0001F600 and \u00E9");
    const std::string v15 = Version15File(AwkwardDictionary(), 0);
    std::vector<char> odd(v15.size() + 3);
    std::copy(v15.begin(), v15.end(), odd.begin() + 3);
    Dictionary d15;
    d15.LoadFromMemory(odd.data() + 3, v15.size());
    EXPECT_EQ(LookKey(d15, "/Pair"), u"\U0001F600 and \u00E9");
}

// One file of every version, each cut at every length.
TEST(BinaryFileBadInput, TruncationAnywhereClearsTheValidFlag) {
    const Dictionary source = AwkwardDictionary();
    // AwkwardDictionary has no extra texts, so this second table lets the cuts fall inside the
    // extras block too.
    Dictionary extras(true);
    const char16_t v[] = u"v", x[] = u"x";
    extras.Set("/E", v, 1, x, 1);
    const std::vector<std::string> files = {
        Written(source, WriteFormat::kBinary, 1), Written(source, WriteFormat::kBinary, 0),
        Written(extras, WriteFormat::kBinary, 1), Version15File(source, 0),
        Version10File({{151, {{"/A/B", u"one"}}}, {7, {{"/C", u"two"}}}}),
    };
    for (const std::string& file : files) {
        ASSERT_TRUE(FromMemory(file).IsValid());
        // Cuts start at 21 bytes, the length of the signature text, so even the shortest one is
        // still recognisable as a binary file. The full length is left out because it loads.
        for (std::size_t n = 21; n < file.size(); ++n) {
            const std::string cut = file.substr(0, n);
            EXPECT_FALSE(FromStream(cut).IsValid()) << n;
            EXPECT_FALSE(FromMemory(cut).IsValid()) << n;
        }
    }
}

// A size of 0xFFFFFFFF must be checked against the bytes really present before memory is set aside
// for it. The meter shows this: the peak has to stay under 64 times the file size plus 64 KiB,
// where believing the field could ask for gigabytes.
TEST(BinaryFileBadInput, AllOnesInAnySizeFieldFailsAtOnce) {
    Dictionary d(true);
    const char16_t v[] = u"value", x[] = u"extra";
    d.Set("/A", v, 5, x, 5);
    d.Set("/B", v, 5);
    const std::string file = Written(d, WriteFormat::kBinary, 1);
    const SegmentLayout at(file);
    const std::vector<std::size_t> fields = {at.nameLength, at.count, at.listed, at.keySize,  at.valueSize,
                                             at.bucketCounts, at.extraCount, at.extraSize,
                                             at.keyOffsets, at.valueOffsets};
    for (const std::size_t field : fields) {
        std::string bad = file;
        PutU32LE(bad, field, 0xFFFFFFFF);
        // Built after the patched copy, so that copy counts as part of the start and only the two
        // loads are measured.
        const AllocationMeter meter;
        EXPECT_FALSE(FromStream(bad).IsValid()) << field;
        EXPECT_FALSE(FromMemory(bad).IsValid()) << field;
        EXPECT_LT(meter.PeakBytes(), 64 * file.size() + (1 << 16)) << field;
    }
    // The 16-bit lengths of keys and values, each pointing past its block.
    for (const std::size_t length : {at.keyOffsets + 8, at.valueOffsets + 8}) {
        std::string bad = file;
        bad[length] = '\xFF';
        bad[length + 1] = '\xFF';
        EXPECT_FALSE(FromMemory(bad).IsValid()) << length;
    }
    std::string v15 = Version15File(AwkwardDictionary(), 0);
    // Offset 24 is the first 32-bit field after the 1.5 header of 21 + 3 bytes.
    PutU32LE(v15, 24, 0xFFFFFFFF);
    EXPECT_FALSE(FromMemory(v15).IsValid());
}

// Each broken file is loaded over a dictionary that already holds one entry. A rejected load must
// clear the valid flag but add nothing, so the count stays 1 and the old value is still found.
TEST(BinaryFileBadInput, BrokenReferencesAreRejectedWithTheStoreUnchanged) {
    Dictionary base(true);
    const char16_t v[] = u"kept";
    base.Set("/Kept", v, 4);
    Dictionary second(true);
    const char16_t w[] = u"w", x[] = u"x";
    second.Set("/One", w, 1, x, 1);
    second.Set("/Two", w, 1, x, 1);
    const std::string good = Written(second, WriteFormat::kBinary, 1);
    const SegmentLayout at(good);
    struct Case {
        const char* what;
        std::string file;
    };
    std::vector<Case> cases;
    // Both helpers patch a fresh copy of the good file, so a case differs from it in one place
    // only.
    const auto patch16 = [&](const char* what, std::size_t pos, std::uint16_t value) {
        std::string f = good;
        f.replace(pos, 2, U16LE(value));
        cases.push_back({what, f});
    };
    const auto patch32 = [&](const char* what, std::size_t pos, std::uint32_t value) {
        std::string f = good;
        PutU32LE(f, pos, value);
        cases.push_back({what, f});
    };
    // Buckets run from 0 to 1020, which makes 1021 the first number out of range.
    patch16("bucket 1021", at.bucketNumbers, 1021);
    patch16("bucket 65535", at.bucketNumbers, 65535);
    // The file has two entries, so 0 and 1 are the only valid indices.
    patch32("index of N", at.bucketEntries, 2);
    // Both entries have extras, listed as 0 and 1. Turning the first into 1 gives 1, 1, which no
    // longer ascends.
    patch32("extras out of order", at.extraIndices, 1);
    patch32("base that does not continue", at.base, 7);
    patch32("value offset past its block", at.valueOffsets, 4);
    // Values are made of two-byte units, so their offsets have to be even.
    patch32("odd value offset", at.valueOffsets, 1);
    // The 16-bit patch covers the minor byte as well, so this file claims version 3.0.
    patch16("major 3", 21, 3);
    cases.push_back({"minor 128", good.substr(0, 22) + '\x80' + good.substr(23)});
    cases.push_back({"version 1.3", Header(1, 3, 0) + U32LE(0)});
    std::string v15 = Version15File(AwkwardDictionary(), 0);
    PutU32LE(v15, 28, 100);  // ends: 100, then a smaller one
    cases.push_back({"decreasing ends", v15});
    // Even a 1.0 file without entries needs the closing sentinel record, so a directory of zero
    // records is invalid.
    cases.push_back({"R = 0", Header(1, 0, 0) + U16LE(0)});
    std::string v10 = Version10File({{151, {{"/A/B", u"one"}}}});
    // The first directory record starts at 26, after the 24-byte header and the 16-bit record
    // count.
    v10[26] = '\xFD';  // bucket 1021 (0x3FD)
    v10[27] = '\x03';
    cases.push_back({"1.0 bucket 1021", v10});

    for (const Case& c : cases) {
        for (const bool memory : {false, true}) {
            // A new copy for each load keeps one failed case from affecting the next.
            Dictionary d(base);
            if (memory) d.LoadFromMemory(c.file.data(), c.file.size());
            else {
                std::istringstream in(c.file);
                d.LoadFromStream(in);
            }
            EXPECT_FALSE(d.IsValid()) << c.what;
            EXPECT_EQ(d.Count(), 1u) << c.what;
            EXPECT_EQ(LookKey(d, "/Kept"), u"kept") << c.what;
            EXPECT_EQ(d.IndexOf("/One"), -1) << c.what;
        }
    }
}

// Loads the same table as a text file, as a binary file and as a binary file cut in half, each
// from its own folder, and compares what the localizer returns for one literal.
TEST(BinaryFileLocalizer, LocalisesLikeItsTextTwin) {
    TempFolder folder;
    const Dictionary source = AwkwardDictionary();
    WriteBytes(folder.Path() / "text" / "zdictionary.dat", [&] {
        std::ostringstream out;
        source.Write(out, false);
        return out.str();
    }());
    const std::string binary = Written(source, WriteFormat::kBinary, 0);
    WriteBytes(folder.Path() / "binary" / "zdictionary.dat", binary);
    WriteBytes(folder.Path() / "cut" / "zdictionary.dat", binary.substr(0, binary.size() / 2));
    Kasp::SetLanguageString(u"en_US");
    const auto wide = [&](const char* sub) { return qelcore::utility::UTF8to16((folder.Path() / sub).string()); };
    FE::Localizer text, fromBinary, cut;
    ASSERT_TRUE(text.LoadDictionary(wide("text")));
    ASSERT_TRUE(fromBinary.LoadDictionary(wide("binary")));
    testing::internal::CaptureStderr();
    // Loading still reports success for the cut file; the skipped dictionary shows only in the
    // message on stderr.
    ASSERT_TRUE(cut.LoadDictionary(wide("cut")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("skipped the dictionary"), std::string::npos);
    for (const std::string& key : kAwkwardKeys) {
        const std::string literal = "$$$" + key + "=English";
        EXPECT_EQ(fromBinary.Localize(literal.c_str()), text.Localize(literal.c_str())) << key;
        // A file cut short is skipped whole: the English defaults hold.
        EXPECT_EQ(cut.Localize(literal.c_str()), u"English") << key;
    }
    EXPECT_EQ(fromBinary.Localize("$$$/Missing=English"), u"English");
}

}  // namespace
