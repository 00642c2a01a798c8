// Every text a caller can hold comes back exactly as written, through a file,
// or the write is refused with a status: never a changed value and success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SerializerTestSupport.h"

namespace BE::testing {
namespace {

using qelcore::utility::PlatformString;

struct Text16 {
    const char* name;
    PlatformString text;
    bool plain;  // stored without the escape form
};

struct Text8 {
    const char* name;
    std::string text;
    bool plain;
};

PlatformString Units(std::initializer_list<char16_t> units) { return PlatformString(units); }

class SerializerText : public ::testing::Test {
protected:
    // Writes one value through a file and hands back the reader's root.
    template <class WriteFn>
    std::shared_ptr<DataReader> RoundTrip(WriteFn write, std::string* fileText = nullptr) {
        auto writer = MakeWriter();
        write(*writer->GetRootDataWriter());
        // EXPECT is used because GoogleTest's ASSERT macros cannot stand in a function that
        // returns a value.
        EXPECT_EQ(kStatus_OK, writer->WriteToFile(mFolder.WideFile("text.xml")));
        if (fileText) *fileText = ReadText(mFolder.File("text.xml"));
        auto reader = MakeReader();
        EXPECT_EQ(kStatus_OK, reader->ReadFromFile(mFolder.WideFile("text.xml")));
        // The local reader ends here, but the returned root shares the document and stays
        // readable.
        return reader->GetRootDataReader();
    }
    // GoogleTest builds a new fixture for each test, so the rows of one table overwrite the same
    // text.xml.
    TempFolder mFolder;
};

TEST_F(SerializerText, UTF16TextsComeBackUnitForUnit) {
    // The Ordinary row's U+1F3AC is the valid pair D83C DFAC; the surrogate rows use those units
    // alone or reversed, which valid UTF-8 cannot express. Backslashes that merely look like an
    // escape must stay plain.
    const std::vector<Text16> table = {
        {"Empty", u"", true},
        {"Ordinary", u"\u00E9t\u00E9 \U0001F3AC <&> \"'", true},
        {"LineBreaksAndTab", u"a\r\nb\tc\rd\n", true},
        {"Backslashes", u"C:\\Users\\x\\u0041", true},
        {"EmbeddedNul", Units({u'a', 0, u'b', 0}), false},
        {"LeadingNul", Units({0, u'x'}), false},
        {"LoneHighSurrogate", Units({u'a', 0xD83C, u'b'}), false},
        {"LoneLowSurrogateAtEnd", Units({u'a', 0xDFAC}), false},
        {"SurrogatesReversed", Units({0xDFAC, 0xD83C}), false},
        {"ControlCharacters", Units({1, 2, 0x1B, 0x7F, 0x1F}), false},
        {"NonCharacters", Units({0xFFFE, 0xFFFF, u'z'}), false},
        {"EscapeLookalikesWithNul", Units({u'\\', u'u', u'0', u'0', u'4', u'1', 0, u'\\', u'x'}), false},
    };
    for (const auto& row : table) {
        std::string file;
        auto root = RoundTrip([&](DataWriter& w) { w.WriteUTF16("t", row.text); }, &file);
        ASSERT_TRUE(root) << row.name;
        // The fallback differs from every row's text, so a lost value fails here; an empty
        // fallback would let the Empty row pass with its key missing.
        EXPECT_EQ(row.text, root->ReadUTF16("t", u"default")) << row.name;
        EXPECT_EQ(!row.plain, file.find("escaped=\"true\"") != std::string::npos) << row.name;
    }
}

TEST_F(SerializerText, UTF8TextsComeBackByteForByte) {
    // C0 AF is an overlong '/' and ED A0 80 encodes the surrogate D800; neither is valid UTF-8.
    // One literal is split before b, a hex digit that would otherwise join the \xFE escape.
    const std::vector<Text8> table = {
        {"Ordinary", "\xC3\xA9t\xC3\xA9 <&> ]]> -->", true},
        {"Backslash", "a\\b\\\\", true},
        {"EmbeddedNul", std::string("a\0b", 3), false},
        {"InvalidBytes", "a\xFF\xFE" "b\xC3", false},
        {"OverlongAndSurrogate", "\xC0\xAF\xED\xA0\x80", false},
        {"ControlCharacter", "bell\x07", false},
    };
    for (const auto& row : table) {
        std::string file;
        auto root = RoundTrip([&](DataWriter& w) { w.WriteUTF8("t", row.text); }, &file);
        ASSERT_TRUE(root) << row.name;
        EXPECT_EQ(row.text, root->ReadUTF8("t", "default")) << row.name;
        EXPECT_EQ(!row.plain, file.find("escaped=\"true\"") != std::string::npos) << row.name;
    }
}

TEST_F(SerializerText, AKeyXmlCannotHoldRefusesTheWriteAndKeepsTheOldFile) {
    WriteText(mFolder.File("text.xml"), "old");
    for (const std::string& key : {std::string("a\0b", 3), std::string("\xFF"), std::string("bell\x07")}) {
        auto writer = MakeWriter();
        writer->GetRootDataWriter()->WriteUInt32(key, 1);
        // WriteUInt32 returns nothing, so a bad key shows only in the status of the final write. A
        // new writer per key ties each refusal to that key.
        EXPECT_EQ(kStatus_InvalidText, writer->WriteToFile(mFolder.WideFile("text.xml")));
        std::string text;
        EXPECT_EQ(kStatus_InvalidText, writer->WriteToString(text));
    }
    EXPECT_EQ("old", ReadText(mFolder.File("text.xml")));
}

// Files written before the escape form existed held control characters as
// character references; they still read.
TEST_F(SerializerText, ControlCharacterReferencesOfOlderFilesStillRead) {
    auto reader = MakeReader();
    ASSERT_EQ(kStatus_OK, reader->ReadFromString("<SerializedData format=\"1\"><Value key=\"t\" type=\"utf8\" "
                                                 "value=\"a&#x01;b&#10;&#65;\"/></SerializedData>"));
    // Hexadecimal 01 becomes byte 1, decimal 10 a line feed and decimal 65 the letter A.
    EXPECT_EQ("a\x01" "b\nA", reader->GetRootDataReader()->ReadUTF8("t", ""));
}

}  // namespace
}  // namespace BE::testing
