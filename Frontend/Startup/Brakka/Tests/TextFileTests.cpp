/*
 * Checks how text dictionaries are split into lines, keys and values, how bad input is reported,
 * and whether written files load back unchanged. Many of the tests go through LoadBytes and then
 * compare lookups, whose default "x" differs from the expected value so that a missing entry
 * shows. The default encoding and the conversion callbacks are shared by the whole process, so a
 * test that replaces them must put them back before it ends.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "Brakka/Dictionary.h"
#include "Brakka/Encoding.h"
#include "Brakka/ErrCode.h"
#include "DictionaryReader.h"
#include "TestFiles.h"
#include "TextFormat.h"

namespace {

using Brakka::Dictionary;
using BrakkaTest::Look;
using BrakkaTest::EncodeFile;
using BrakkaTest::FileEncoding;

// Uses the stream loader only; rejected input is seen by the caller through IsValid on the
// returned dictionary.
Dictionary LoadBytes(const std::string& bytes) {
    Dictionary d;
    std::istringstream in(bytes);
    d.LoadFromStream(in);
    return d;
}

class TextFileEncodings : public testing::TestWithParam<FileEncoding> {};

// Each line tries one rule. Text outside the quotes is dropped, an unclosed quote runs to the line
// end, a lone CR ends a line, and the first "=" splits key from value. The last line has no line
// end and must still load.
TEST_P(TextFileEncodings, LinesQuotesAndSeparators) {
    const std::u16string text =
        u"/First=Unquoted first line\r\n"
        u"\"$$$/A=Say \\\"hi\\\"\" trailing comment\r\n"
        u"junk before \"$$$/Q=quoted\" junk after\n"
        u"\r\n"
        u"\"$$$/Open=never closed\r"
        u"/Eq=a=b\n"
        u"/Sp = spaced \n"
        u"/Latin=caf\u00E9";
    const Dictionary d = LoadBytes(EncodeFile(text, GetParam()));
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(Look(d, "$$$/First=x"), u"Unquoted first line");
    EXPECT_EQ(Look(d, "$$$/A=x"), u"Say \"hi\"");
    EXPECT_EQ(Look(d, "$$$/Q=x"), u"quoted");
    EXPECT_EQ(Look(d, "$$$/Open=x"), u"never closed");
    EXPECT_EQ(Look(d, "$$$/Eq=x"), u"a=b");
    // Spaces around "=" are kept, so the key is "/Sp " with its space and the value keeps both of
    // its own.
    EXPECT_EQ(Look(d, "$$$/Sp =x"), u" spaced ");
    EXPECT_EQ(Look(d, "$$$/Latin=x"), u"caf\u00E9");
    // Eight lines but seven entries: the blank one adds none.
    EXPECT_EQ(d.Count(), 7u);
}

INSTANTIATE_TEST_SUITE_P(AllEncodings, TextFileEncodings,
                         testing::Values(FileEncoding::kUTF16LE, FileEncoding::kUTF16BE, FileEncoding::kLatin1));

TEST(TextFile, UnicodeLineSeparatorsAndNulUnits) {
    // U+2028 and U+2029 end lines; a 0 unit ends its line, and at the start
    // of a line the whole input.
    std::u16string text = u"/A=1\u2028/B=2\u2029/C=3";
    // Appended separately because a 0 inside the literal would end the text there. This one
    // follows "/C=3" and only ends that line, so /D is still read.
    text.push_back(0);
    text += u"/D=4\n";
    // This one comes right after a line end, so reading stops here and the lookup of /E falls back
    // to "x".
    text.push_back(0);
    text += u"/E=5\n";
    const Dictionary d = LoadBytes(EncodeFile(text, FileEncoding::kUTF16LE));
    EXPECT_EQ(Look(d, "$$$/B=x"), u"2");
    EXPECT_EQ(Look(d, "$$$/C=x"), u"3");
    EXPECT_EQ(Look(d, "$$$/D=x"), u"4");
    EXPECT_EQ(Look(d, "$$$/E=x"), u"x");
}

TEST(TextFile, EightBitUsesTheCodePageOrUtf8) {
    // Without a mark each byte becomes one character, so the pair C3 A9 gives two characters here
    // and a single U+00E9 in the UTF-8 load below.
    const Dictionary cp = LoadBytes("/E=caf\xE9 \x80\n/U=caf\xC3\xA9\n");
    EXPECT_EQ(Look(cp, "$$$/E=x"), u"caf\u00E9 \u20AC");
    EXPECT_EQ(Look(cp, "$$$/U=x"), u"caf\u00C3\u00A9");
    // Static, so the address handed over stays valid after this test returns.
    static const std::int32_t utf8 = Brakka::kEncodingUTF8;
    Brakka::SetDefaultEncoding(&utf8);
    const Dictionary u = LoadBytes("\xEF\xBB\xBF/U=caf\xC3\xA9\n/Bad=\xFF!\n");
    Brakka::SetDefaultEncoding(nullptr);
    EXPECT_EQ(Look(u, "$$$/U=x"), u"caf\u00E9");  // the UTF-8 mark is not part of the key
    EXPECT_EQ(Look(u, "$$$/Bad=x"), u"\uFFFD!");
}

TEST(TextFile, MalformedKeyClearsValidFlagButKeepsOtherLines) {
    const Dictionary d = LoadBytes(EncodeFile(u"/A=1\r\n$Bad=1\r\n/B=2\r\n", FileEncoding::kUTF16LE));
    EXPECT_FALSE(d.IsValid());
    EXPECT_EQ(Look(d, "$$$/A=x"), u"1");
    EXPECT_EQ(Look(d, "$$$/B=x"), u"2");
    EXPECT_FALSE(d.Exists("$Bad"));
    EXPECT_EQ(d.Count(), 2u);
}

TEST(TextFile, BinaryMagicIsRejectedWithoutTouchingEntries) {
    Dictionary d = LoadBytes(EncodeFile(u"/A=1\r\n", FileEncoding::kUTF16LE));
    std::string binary = "Tessary Binary Format";
    // The count of 11 is 4 bytes plus the 7 of "garbage"; without it the text would stop at the
    // first 0 byte.
    binary += std::string("\x02\x07\x00\x00garbage", 11);
    std::istringstream in(binary);
    d.LoadFromStream(in);
    EXPECT_FALSE(d.IsValid());
    EXPECT_EQ(Look(d, "$$$/A=x"), u"1");
    Dictionary m;
    m.LoadFromMemory(binary.data(), binary.size());
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.Count(), 0u);
}

TEST(TextFile, MemoryLoadingMatchesStreamLoading) {
    for (const FileEncoding e : {FileEncoding::kUTF16LE, FileEncoding::kUTF16BE, FileEncoding::kLatin1}) {
        const std::string bytes = EncodeFile(u"/Mem=Memory\r\n/Two=2", e);
        Dictionary d;
        d.LoadFromMemory(bytes.data(), bytes.size());
        EXPECT_TRUE(d.IsValid());
        EXPECT_EQ(Look(d, "$$$/Mem=x"), u"Memory");
        EXPECT_EQ(Look(d, "$$$/Two=x"), u"2");
    }
    // Inputs too short for a byte-order mark are 8-bit text in both loaders.
    struct Short {
        std::string bytes;
        bool valid;
        std::size_t count;
    };
    // A line without "=" still counts as an entry, a lone "$" is a malformed key, and empty input
    // or a blank line is valid with no entries.
    for (const Short& c : {Short{"", true, 0}, Short{"x", true, 1}, Short{"$", false, 0}, Short{"\n", true, 0}}) {
        Dictionary memory;
        memory.LoadFromMemory(c.bytes.data(), c.bytes.size());
        std::istringstream in(c.bytes);
        Dictionary stream;
        stream.LoadFromStream(in);
        for (const Dictionary* d : {&memory, &stream}) {
            EXPECT_EQ(d->IsValid(), c.valid) << "'" << c.bytes << "'";
            EXPECT_EQ(d->Count(), c.count) << "'" << c.bytes << "'";
        }
    }
    Dictionary null;
    // The length is not 0, so a null pointer must be caught before any byte is read.
    null.LoadFromMemory(nullptr, 5);
    EXPECT_FALSE(null.IsValid());
}

TEST(TextFile, TruncatedAndOddLengthFilesLoadWhatIsThere) {
    std::string bytes = EncodeFile(u"/A=1\r\n/B=22", FileEncoding::kUTF16LE);
    bytes.push_back('Z');  // a lone last byte is no unit
    Dictionary d = LoadBytes(bytes);
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(Look(d, "$$$/B=x"), u"22");
    const std::string whole = EncodeFile(u"\"$$$/Cut=abcdef\"", FileEncoding::kUTF16BE);
    // Cuts at every byte, including inside the mark and in the middle of a unit. Only the entry
    // count is checked, as whether the remaining piece is valid depends on the cut.
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        Dictionary part = LoadBytes(whole.substr(0, n));
        EXPECT_LE(part.Count(), 1u);
    }
}

TEST(TextFile, RandomBytesNeverCrashAndStayBounded) {
    // The fixed seed gives the same inputs on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(random() % 400, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        // One round in three gets a little-endian mark, one a big-endian mark, and the rest stay
        // as generated, so that the UTF-16 paths are reached often enough.
        if (round % 3 == 0 && bytes.size() >= 2) bytes[0] = '\xFF', bytes[1] = '\xFE';
        if (round % 3 == 1 && bytes.size() >= 2) bytes[0] = '\xFE', bytes[1] = '\xFF';
        Dictionary d = LoadBytes(bytes);
        // An entry takes at least one byte of input.
        EXPECT_LE(d.Count(), bytes.size());
        Dictionary m;
        m.LoadFromMemory(bytes.data(), bytes.size());
        EXPECT_EQ(m.Count(), d.Count());
    }
}

// A conversion callback that fails, and one that claims an absurd length.
Brakka::ErrCode FailingToUnicode(const char*, std::size_t, char16_t*, std::size_t, Brakka::EncodingContext) {
    return Brakka::kErrConversion;
}
// Reports success with 2^60 units, which is 2^61 bytes of UTF-16, so the loader must cope with a
// size that cannot be allocated.
Brakka::ErrCode HugeLength(const char*, std::size_t, std::size_t* units, Brakka::EncodingContext) {
    *units = std::size_t{1} << 60;
    return Brakka::kErrNone;
}

TEST(TextFile, FailingConversionInvalidatesWithoutThrowing) {
    Dictionary d = LoadBytes("/Kept=1\n");
    // A null argument selects the built-in callback for that slot, so each call here replaces just
    // one. The checks are EXPECT and not ASSERT, so a failure still reaches the call that restores
    // them all.
    Brakka::SetConversionCallbacks(nullptr, &FailingToUnicode, nullptr, nullptr);
    EXPECT_FALSE(Brakka::AreDefaultCallbacksInstalled());
    std::istringstream in("/A=1\n");
    EXPECT_NO_THROW(d.LoadFromStream(in));
    EXPECT_FALSE(d.IsValid());
    Brakka::SetConversionCallbacks(&HugeLength, nullptr, nullptr, nullptr);
    Dictionary other;
    EXPECT_NO_THROW(other.LoadFromMemory("/A=1\n", 5));
    EXPECT_FALSE(other.IsValid());
    Brakka::SetConversionCallbacks(nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(Brakka::AreDefaultCallbacksInstalled());
    EXPECT_EQ(Look(d, "$$$/Kept=x"), u"1");
}

TEST(TextFile, WriterRoundTripsAwkwardValues) {
    // The value with a 0 unit needs its explicit count: 3 + 1 + 6 = 10. Keys are made as 'a' +
    // index, so 16 values run from Ka to Kp, and more than 26 would run past 'z'.
    const std::u16string values[] = {
        u"",
        u"plain",
        u"back\\slash and trailing\\",
        u"\\",
        u"\\\"",
        u"caret ^0 ^^ ^[ ^",
        u"quote \" inside \"",
        u"lines\nand\r\nreturns",
        u"#{endl} #{e9} #{comment} ## #",
        u"#",
        u"#{",
        u"sep\u2028para\u2029",
        std::u16string(u"nul\0inside", 10),
        u"\\n is not a newline",
        u"tab\tbs\b \u00E9\u20AC\U0001F600",
        u"\\#{e9}",
    };
    Dictionary original;
    std::u16string file;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Build the file through the writer's own escaping.
        file += u"\"$$$/K" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"=" +
                Brakka_private::EscapeValue(values[i]) + u"\"\r\n";
    }
    // This key has a fourth "$" where the others have "/", and must survive writing too.
    file += u"\"$$$$Dollar=kept\"\r\n";
    original = LoadBytes(EncodeFile(file, FileEncoding::kUTF16LE));
    ASSERT_TRUE(original.IsValid());
    std::ostringstream out;
    ASSERT_TRUE(original.Write(out, false));
    EXPECT_EQ(out.str().substr(0, 2), "\xFF\xFE");
    const Dictionary reread = LoadBytes(out.str());
    ASSERT_TRUE(reread.IsValid());
    EXPECT_EQ(reread.Count(), std::size(values) + 1);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string key = "$$$/K" + std::string(1, static_cast<char>('a' + i));
        // Checked before the reread copy, so a failure marked "loaded" points at EscapeValue or
        // the loader, and one marked "written" alone at Write.
        EXPECT_EQ(Look(original, key.c_str()), values[i]) << "loaded " << i;
        EXPECT_EQ(Look(reread, key.c_str()), values[i]) << "written " << i;
    }
    EXPECT_EQ(Look(reread, "$$$$Dollar=x"), u"kept");
    std::ostringstream binary;
    ASSERT_TRUE(original.Write(binary, true));
    // The same stream loader recognises the binary form by its content.
    const Dictionary fromBinary = LoadBytes(binary.str());
    ASSERT_TRUE(fromBinary.IsValid());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string key = "$$$/K" + std::string(1, static_cast<char>('a' + i));
        EXPECT_EQ(Look(fromBinary, key.c_str()), values[i]) << "binary " << i;
    }
}

}  // namespace
