// Files the reader must survive: each gives a failure status or reads with
// the defaults, never a crash, a hang or an allocation the file dictates.
#include <gtest/gtest.h>

#include <string>

#include "SerializerTestSupport.h"
#include "TestRecord.h"

namespace BE::testing {
namespace {

// Opens depth Dict elements inside one another and then closes the same number, so the text stays
// well formed and the depth is the only thing a reader can object to. Nested(2) gives the root
// holding one Dict that holds another, both under the key "d". Closing tags come from their own
// loop because they must all follow the innermost opening.
std::string Nested(std::size_t depth) {
    std::string text = "<SerializedData format=\"1\">";
    for (std::size_t i = 0; i < depth; ++i) text += "<Dict key=\"d\">";
    for (std::size_t i = 0; i < depth; ++i) text += "</Dict>";
    return text + "</SerializedData>";
}

// Builds its text through the real writer, so the sample follows the format as the writer produces
// it. It mixes a versioned child, a plain value and an object, which gives Truncated() something
// of each sort to cut through.
std::string ValidDocument() {
    auto writer = MakeWriter();
    auto root = writer->GetRootDataWriter();
    root->CreateChild("shortcuts")->SetVersion(4);
    root->WriteUInt32("itemcount", 3);
    root->WriteObject("record", ISerializeableRef(qelcore::classref::MakeRef<TestRecord>()));
    std::string text;
    writer->WriteToString(text);
    return text;
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only characters that gtest accepts there.
struct BadFile {
    const char* name;
    std::string text;
    bool readable;  // true: reads (with defaults); false: refused with a negative status
};

class SerializerBadInput : public ::testing::TestWithParam<BadFile> {
protected:
    // With TestRecord registered, a "record" that comes back empty is down to the bad input and
    // not to a class that nobody registered.
    void SetUp() override { TestRecord::Register(); }
};

// Runs once for each table row and splits on the readable flag. Refused rows need only some
// negative status, so a row does not pin which failure is reported, but they must also leave no
// root reader behind.
TEST_P(SerializerBadInput, GivesAFailureStatusOrTheDefaults) {
    const BadFile& bad = GetParam();
    auto reader = MakeReader();
    const Status status = reader->ReadFromString(bad.text);
    if (!bad.readable) {
        EXPECT_LT(status, 0);
        EXPECT_FALSE(reader->GetRootDataReader());
        return;
    }
    // These are ASSERTs because the lines below dereference root.
    ASSERT_GE(status, 0);
    auto root = reader->GetRootDataReader();
    ASSERT_TRUE(root);
    // The fallback 7 must win whether the entry is absent, malformed, out of range or of another
    // kind: "-4" and the 32-digit number both end up here. A new readable row must therefore not
    // hold a valid "itemcount", nor a "record" that can be created.
    EXPECT_EQ(7u, root->ReadUInt32("itemcount", 7));
    EXPECT_FALSE(root->ReadObject("record"));
    // HugeListCount claims 2147483648 elements but holds a single Object. The bound of 2 shows
    // that the callback follows the elements present and not the count attribute. Rows without a
    // list leave items at 0.
    std::size_t items = 0;
    root->ReadList("list", [&](const ISerializeableRef&) { ++items; });
    EXPECT_LE(items, 2u);
}

// Half of the text loses at least the closing root tag, which the writer puts last, so what
// remains cannot be well formed however the writer lays out the rest.
std::string Truncated() {
    const std::string valid = ValidDocument();
    return valid.substr(0, valid.size() / 2);
}

// gtest evaluates this table while it registers the tests, before SetUp has run. Truncated() thus
// writes its record without relying on the fixture's registration, and helpers used here must not
// need the fixture. The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, SerializerBadInput,
    ::testing::Values(
        BadFile{"Empty", "", false},
        BadFile{"NotXml", "this is not XML at all {\"json\": true}", false},
        BadFile{"Truncated", Truncated(), false},
        BadFile{"OtherRootElement", "<layout><Value key=\"itemcount\" type=\"uint32\" value=\"3\"/></layout>", false},
        BadFile{"NewerFormat", "<SerializedData format=\"2\"/>", false},
        BadFile{"TwoRoots", "<SerializedData format=\"1\"/><SerializedData format=\"1\"/>", false},
        BadFile{"Doctype", "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><SerializedData format=\"1\"/>", false},
        BadFile{"Cdata", "<SerializedData format=\"1\"><![CDATA[<Dict>]]></SerializedData>", false},
        BadFile{"UnquotedAttribute", "<SerializedData format=1/>", false},
        BadFile{"MismatchedClose", "<SerializedData format=\"1\"><Dict key=\"a\"></List></SerializedData>", false},
        BadFile{"NulInside", std::string("<SerializedData format=\"1\">\0</SerializedData>", 36), false},
        BadFile{"TenThousandDeep", Nested(10'000), false},
        BadFile{"InvalidUTF8InValue",
                "<SerializedData format=\"1\"><Value key=\"k\" type=\"utf8\" value=\"a\xFF\xFE\" \"b\"/></SerializedData>",
                false},
        BadFile{"OverlongUTF8InKey",
                "<SerializedData format=\"1\"><Value key=\"\xC0\xAF\" type=\"utf8\" value=\"x\"/></SerializedData>",
                false},
        BadFile{"EncodedSurrogateUTF8",
                "<SerializedData format=\"1\"><Value key=\"k\" type=\"utf8\" value=\"\xED\xA0\x80\"/></SerializedData>",
                false},
        BadFile{"TruncatedUTF8AtEnd", "<SerializedData format=\"1\"/>\xE2\x82", false},
        BadFile{"UndefinedEntityInValue",
                "<SerializedData format=\"1\"><Value key=\"k\" type=\"utf8\" value=\"&nbsp;\"/></SerializedData>",
                false},
        BadFile{"UndefinedEntityInText", "<SerializedData format=\"1\">&copy;</SerializedData>", false},
        BadFile{"UnterminatedReference",
                "<SerializedData format=\"1\"><Value key=\"k\" type=\"utf8\" value=\"a &amp b\"/></SerializedData>",
                false},
        BadFile{"NulCharacterReference",
                "<SerializedData format=\"1\"><Value key=\"k\" type=\"utf8\" value=\"a&#0;b\"/></SerializedData>",
                false},
        BadFile{"SurrogateCharacterReference",
                "<SerializedData format=\"1\"><Value key=\"k\" type=\"utf8\" value=\"&#xD800;\"/></SerializedData>",
                false},
        BadFile{"CharacterReferenceAboveUnicode",
                "<SerializedData format=\"1\"><Value key=\"k\" type=\"utf8\" value=\"&#x110000;\"/></SerializedData>",
                false},
        BadFile{"MalformedEscape",
                "<SerializedData format=\"1\"><Value key=\"itemcount\" type=\"utf8\" value=\"\\q\" "
                "escaped=\"true\"/></SerializedData>",
                true},
        BadFile{"TooManyAttributes",
                "<SerializedData format=\"1\"><Dict key=\"a\"" + [] {
                    // The names run from a0 to a4999 and are all different, because a repeated
                    // attribute would already make the XML malformed and hide what the row is
                    // about. The attributes come to about 44 KB of text, so their number is the
                    // unusual part.
                    std::string a;
                    for (int i = 0; i < 5000; ++i) a += " a" + std::to_string(i) + "=\"\"";
                    return a;
                }() + "/></SerializedData>",
                false},
        BadFile{"WrongValueTypes",
                "<SerializedData format=\"1\"><Value key=\"itemcount\" type=\"uint32\" value=\"-4\"/>"
                "<Object key=\"record\" class=\"not-a-guid\"/></SerializedData>",
                true},
        BadFile{"HugeNumber",
                "<SerializedData format=\"1\"><Value key=\"itemcount\" type=\"uint32\" "
                "value=\"99999999999999999999999999999999\"/></SerializedData>",
                true},
        BadFile{"HugeListCount",
                "<SerializedData format=\"1\" version=\"99999999999\"><List key=\"list\" count=\"2147483648\">"
                "<Object key=\"e\" index=\"4294967296\"/></List></SerializedData>",
                true},
        BadFile{"UnknownClassId",
                "<SerializedData format=\"1\"><Object key=\"record\" class=\"{11111111-2222-3333-4444-555555555555}\""
                " name=\"Nope\" version=\"1\"><Value key=\"x\" type=\"bool\" value=\"true\"/></Object></SerializedData>",
                true},
        BadFile{"EntriesWithoutKeysOrValues",
                "<SerializedData format=\"1\"><Value type=\"uint32\" value=\"3\"/><Value key=\"itemcount\"/>"
                "<Unknown key=\"itemcount\"/>text<!-- note --></SerializedData>",
                true},
        BadFile{"DictionaryInsteadOfValue",
                "<SerializedData format=\"1\"><Dict key=\"itemcount\"><Value key=\"itemcount\" type=\"uint32\" "
                "value=\"3\"/></Dict><Value key=\"record\" type=\"utf8\" value=\"x\"/></SerializedData>",
                true}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Each path problem has its own status: an absent file and an empty path are not found, while a
// folder exists but is no regular file.
TEST(SerializerBadInputFile, MissingOversizedAndFolderPathsAreRefused) {
    TempFolder folder;
    auto reader = MakeReader();
    EXPECT_EQ(kStatus_FileNotFound, reader->ReadFromFile(folder.WideFile("absent.xml")));
    EXPECT_EQ(kStatus_FileNotFound, reader->ReadFromFile(u""));
    EXPECT_EQ(kStatus_NotRegularFile, reader->ReadFromFile(qelcore::utility::UTF8to16(folder.Path().string())));
    {
        // Seeking past the end and writing one byte gives a file of kMaxDocumentBytes + 2 bytes
        // without writing the bytes in between. The inner scope closes the stream, which flushes
        // that byte, before the reader looks at the size.
        std::ofstream big(folder.File("big.xml"), std::ios::binary);
        big.seekp(static_cast<std::streamoff>(kMaxDocumentBytes) + 1);
        big.put('x');
    }
    EXPECT_EQ(kStatus_TooLarge, reader->ReadFromFile(folder.WideFile("big.xml")));
    EXPECT_FALSE(reader->GetRootDataReader());
}

// The first read has to succeed and show a root, otherwise the last check would pass on a reader
// that never held a document. Callers that reuse a reader must not expect the old content after a
// failure.
TEST(SerializerBadInputFile, AFailedReadDropsTheDocumentReadBefore) {
    auto reader = MakeReader();
    ASSERT_EQ(kStatus_OK, reader->ReadFromString("<SerializedData format=\"1\"/>"));
    ASSERT_TRUE(reader->GetRootDataReader());
    EXPECT_LT(reader->ReadFromString("<SerializedData"), 0);
    EXPECT_FALSE(reader->GetRootDataReader());
}

}  // namespace
}  // namespace BE::testing
