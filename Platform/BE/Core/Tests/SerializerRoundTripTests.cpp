// Documents written and read back: values of every kind, dictionaries with
// versions, objects by class id, lists, keys and defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BE/Serialization/Conversion.h"
#include "SerializerTestSupport.h"
#include "TestRecord.h"

namespace BE::testing {
namespace {

using qelcore::classref::InterfaceRef;
using qelcore::classref::MakeRef;

// Fills the fields with values at the edge of what the text form must carry, so that a loss in any
// conversion shows up when the copy is compared. A field added to TestRecord needs a value here
// that differs from its default, or the round trip proves nothing about it.
InterfaceRef<TestRecord> MakeFullRecord() {
    auto r = MakeRef<TestRecord>();
    r->flag = true;
    r->i32 = std::numeric_limits<std::int32_t>::min();
    r->u32 = std::numeric_limits<std::uint32_t>::max();
    r->i64 = std::numeric_limits<std::int64_t>::min();
    r->u64 = std::numeric_limits<std::uint64_t>::max();
    // Neither 0.1f nor a third has an exact short decimal form, so they come back equal only if
    // enough digits are written.
    r->f = 0.1f;
    r->d = -1.0 / 3.0;
    // Markup characters, entities, control characters, and text the XML
    // layer could mistake for a character reference must all come back.
    r->utf8 = "  <a b=\"c\"> & &amp; &#x41; 'q' \n\ttab \x01 \xC3\xA9\xE2\x82\xAC  ";
    // U+1F3AC lies outside the basic plane and takes two UTF-16 units, which must be converted as
    // a pair. The sequences that end a CDATA section and a comment follow, as plain text.
    r->utf16 = u"\u00E9t\u00E9 \U0001F3AC \u2028 ]]> -->";
    // The constructor takes left, top, width and height, but the text stores right and bottom.
    // Here right is 2147483647 + 2147483647 = 4294967294, which does not fit 32 bits, so the
    // conversion has to add and subtract in a wider type.
    r->rect = {std::numeric_limits<std::int32_t>::max(), -5, std::numeric_limits<std::int32_t>::max(), 7};
    r->child = MakeRef<TestRecord>();
    r->child->utf8 = "nested";
    r->child->child = MakeRef<TestRecord>();
    r->child->child->i32 = 42;
    // Numbers the items 0, 1 and 2 so that a swapped or repeated element can be told from the
    // right one.
    for (int i = 0; i < 3; ++i) {
        auto item = MakeRef<TestRecord>();
        item->u32 = static_cast<std::uint32_t>(i);
        r->items.push_back(item);
    }
    return r;
}

class SerializerRoundTrip : public ::testing::Test {
protected:
    // Reading an object back creates it from its class id, which works only for registered
    // classes; an unregistered one reads as an empty reference.
    void SetUp() override { TestRecord::Register(); }
    TempFolder mFolder;
};

TEST_F(SerializerRoundTrip, NestedRecordComesBackEqualThroughAFile) {
    auto original = MakeFullRecord();
    auto writer = MakeWriter();
    ASSERT_TRUE(writer);
    auto root = writer->GetRootDataWriter();
    // The root has version 7, the child 4 and the record 3, all different, so a version read from
    // the wrong level cannot pass by chance.
    root->SetVersion(7);
    auto settings = root->CreateChild("settings");
    settings->SetVersion(4);
    settings->WriteObject("record", ISerializeableRef(original));
    ASSERT_EQ(kStatus_OK, writer->WriteToFile(mFolder.WideFile("doc.xml")));

    auto reader = MakeReader();
    ASSERT_TRUE(reader);
    ASSERT_EQ(kStatus_OK, reader->ReadFromFile(mFolder.WideFile("doc.xml")));
    auto readRoot = reader->GetRootDataReader();
    ASSERT_TRUE(readRoot);
    EXPECT_EQ(7u, readRoot->GetVersion());
    auto readSettings = readRoot->GetChild("settings");
    ASSERT_TRUE(readSettings);
    EXPECT_EQ(4u, readSettings->GetVersion());
    InterfaceRef<TestRecord> copy(readSettings->ReadObject("record"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->Equals(*original));
    EXPECT_EQ(3u, copy->versionRead);
    EXPECT_EQ(3u, copy->items.size());
}

// The reader and the temporary root reader are both gone when the inner block ends. The child must
// keep alive whatever it reads from.
TEST_F(SerializerRoundTrip, ChildReadersOutliveTheFileReader) {
    auto writer = MakeWriter();
    writer->GetRootDataWriter()->CreateChild("a")->WriteUTF8("k", "v");
    std::string text;
    ASSERT_EQ(kStatus_OK, writer->WriteToString(text));
    std::shared_ptr<DataReader> child;
    {
        auto reader = MakeReader();
        ASSERT_EQ(kStatus_OK, reader->ReadFromString(text));
        child = reader->GetRootDataReader()->GetChild("a");
    }
    ASSERT_TRUE(child);
    EXPECT_EQ("v", child->ReadUTF8("k", ""));
}

// Each read asks for a default that differs from the others and from what is stored, so a result
// shows whether the stored value or the default was used.
TEST_F(SerializerRoundTrip, MissingKeysAndOtherKindsGiveTheDefaults) {
    auto writer = MakeWriter();
    auto root = writer->GetRootDataWriter();
    root->WriteUTF8("text", "not a number");
    // 4000000000 fits an unsigned 32-bit number but exceeds the signed maximum of 2147483647, so
    // the same entry reads well as one kind and falls back as the other.
    root->WriteUInt32("big", 4'000'000'000u);
    root->WriteBool("flag", true);
    root->CreateChild("dict");
    std::string text;
    ASSERT_EQ(kStatus_OK, writer->WriteToString(text));
    auto reader = MakeReader();
    ASSERT_EQ(kStatus_OK, reader->ReadFromString(text));
    auto r = reader->GetRootDataReader();

    EXPECT_EQ(5u, r->ReadUInt32("absent", 5));
    EXPECT_EQ(-2, r->ReadInt32("text", -2));
    EXPECT_EQ(-3, r->ReadInt32("big", -3));            // out of range for the kind
    EXPECT_EQ(4'000'000'000u, r->ReadUInt32("big", 0));
    EXPECT_EQ(9u, r->ReadUInt32("flag", 9));            // "true" is no number
    EXPECT_EQ("true", r->ReadUTF8("flag", ""));         // every value reads as text
    EXPECT_EQ(1.5, r->ReadDouble("dict", 1.5));         // a dictionary is no value
    EXPECT_FALSE(r->GetChild("text"));                  // a value is no dictionary
    EXPECT_FALSE(r->ReadObject("dict"));
    EXPECT_EQ(0u, r->GetChild("dict")->GetVersion());   // no version stored

    // Starts from recognisable numbers, since a failed ReadRect must leave the caller's rectangle
    // untouched and not half filled.
    qelcore::geom::RectT<std::int32_t> rect(1, 2, 3, 4);
    EXPECT_FALSE(r->ReadRect("text", rect));
    EXPECT_EQ(qelcore::geom::RectT<std::int32_t>(1, 2, 3, 4), rect);
}

TEST_F(SerializerRoundTrip, KeysAreBuiltWithSuffixAndIndexAndWrittenTwiceReplace) {
    EXPECT_EQ("context.global", CreateKeyWithSuffix("context.", "global").str());
    EXPECT_EQ("item.12", CreateKeyWithIndex("item.", 12).str());

    auto writer = MakeWriter();
    auto root = writer->GetRootDataWriter();
    for (std::uint32_t i = 0; i < 3; ++i) root->CreateChild(CreateKeyWithIndex("item.", i))->WriteUInt32("n", i);
    root->WriteUInt32("dup", 1);
    root->WriteUInt32("dup", 2);
    // Get-or-create: the same child, not a second one.
    root->CreateChild("item.1")->WriteUInt32("extra", 5);
    std::string text;
    ASSERT_EQ(kStatus_OK, writer->WriteToString(text));
    auto reader = MakeReader();
    ASSERT_EQ(kStatus_OK, reader->ReadFromString(text));
    auto r = reader->GetRootDataReader();
    EXPECT_EQ(2u, r->ReadUInt32("dup", 0));
    EXPECT_EQ(1u, r->GetChild("item.1")->ReadUInt32("n", 9));
    EXPECT_EQ(5u, r->GetChild("item.1")->ReadUInt32("extra", 9));
    // Keys come back in the order they were first written. Going back to "item.1" does not move
    // it, and "dup" is listed once although it was written twice.
    EXPECT_EQ((std::vector<std::string>{"item.0", "item.1", "item.2", "dup"}), r->GetKeys());
}

TEST_F(SerializerRoundTrip, EmptyObjectsAndUnknownClassesReadAsEmptyReferences) {
    static const qelcore::utility::Guid kUnregistered{"{0E9C1B35-5D39-4E0B-8E0A-7A1B2C3D4E5F}"};
    // Behaves as a TestRecord in all but its class id. The writer can store it, yet the reader
    // finds no class to create for that id.
    struct Unregistered : TestRecord {
        qelcore::classref::ClassID GetClassID() override { return kUnregistered; }
    };
    auto writer = MakeWriter();
    auto root = writer->GetRootDataWriter();
    root->WriteObject("empty", ISerializeableRef());
    root->WriteObject("unknown", ISerializeableRef(MakeRef<Unregistered>()));
    root->WriteList("list", [](DataWriter& items) {
        items.WriteObject("e", ISerializeableRef(MakeRef<TestRecord>()), 0);
        items.WriteObject("e", ISerializeableRef(MakeRef<Unregistered>()), 1);
        items.WriteObject("e", ISerializeableRef(), 2);
    });
    std::string text;
    ASSERT_EQ(kStatus_OK, writer->WriteToString(text));
    auto reader = MakeReader();
    ASSERT_EQ(kStatus_OK, reader->ReadFromString(text));
    auto r = reader->GetRootDataReader();
    // An object stored as empty and one of an unknown class give the same empty reference, so the
    // result alone does not tell a caller which it was.
    EXPECT_FALSE(r->ReadObject("empty"));
    EXPECT_FALSE(r->ReadObject("unknown"));
    std::vector<bool> present;
    // The unknown element makes the list report a failure, but every element arrives.
    EXPECT_FALSE(r->ReadList("list", [&](const ISerializeableRef& e) { present.push_back(bool(e)); }));
    EXPECT_EQ((std::vector<bool>{true, false, false}), present);
    // An absent list also returns false, but without a single call, so a caller cannot take false
    // to mean that no elements came.
    EXPECT_FALSE(r->ReadList("absent", [](const ISerializeableRef&) { FAIL(); }));
}

TEST_F(SerializerRoundTrip, AnObjectThatHoldsItselfFailsTheDocumentInsteadOfRecursing) {
    auto loop = MakeRef<TestRecord>();
    loop->child = loop;
    auto writer = MakeWriter();
    writer->GetRootDataWriter()->WriteObject("loop", ISerializeableRef(loop));
    // The cycle is already broken when the document is asked for, and the status is still
    // kStatus_TooDeep. The writer therefore notes the failure during WriteObject and reports it
    // from each later output call.
    loop->child.Reset();  // break the cycle for the leak checker
    std::string text;
    EXPECT_EQ(kStatus_TooDeep, writer->WriteToString(text));
    EXPECT_EQ(kStatus_TooDeep, writer->WriteToFile(mFolder.WideFile("loop.xml")));
    EXPECT_FALSE(std::filesystem::exists(mFolder.File("loop.xml")));
}

TEST(SerializerConversion, TextFormsAreStrictAndRoundTrip) {
    // The value 7 is there to show that refused texts leave the output alone. 4294967296 is one
    // more than the largest 32-bit number.
    std::uint32_t u = 7;
    EXPECT_FALSE(Conversion::TextToUInt32("4294967296", u));
    EXPECT_FALSE(Conversion::TextToUInt32("-1", u));
    EXPECT_FALSE(Conversion::TextToUInt32(" 1", u));
    EXPECT_FALSE(Conversion::TextToUInt32("1x", u));
    EXPECT_EQ(7u, u);
    bool b = false;
    EXPECT_FALSE(Conversion::TextToBool("TRUE", b));
    float f = 0;
    // A finite number too large for the type is refused and not turned into infinity, while
    // infinity's own text form is accepted.
    EXPECT_FALSE(Conversion::TextToFloat("1e999", f));
    EXPECT_TRUE(Conversion::TextToFloat(Conversion::ToText(std::numeric_limits<float>::infinity()), f));
    EXPECT_TRUE(std::isinf(f));
    double d = 0;
    EXPECT_TRUE(Conversion::TextToDouble(Conversion::ToText(0.1), d));
    EXPECT_EQ(0.1, d);

    // Rectangles are stored as left, top, right, bottom.
    EXPECT_EQ("50,60,250,210", Conversion::RectToText({50, 60, 200, 150}));
    qelcore::geom::RectT<std::int32_t> rect;
    EXPECT_TRUE(Conversion::TextToRect("50,60,250,210", rect));
    EXPECT_EQ(qelcore::geom::RectT<std::int32_t>(50, 60, 200, 150), rect);
    // Besides wrong counts and an empty field, these cover a width of 4294967296, a left edge one
    // below the 32-bit minimum, and edges whose difference would overflow even 64 bits. A parser
    // has to check the range before it subtracts.
    for (const char* bad : {"1,2,3", "1,2,3,4,5", "1,,3,4", "0,0,4294967296,1", "-2147483649,0,0,0",
                            "9223372036854775807,0,-9223372036854775807,0", ""}) {
        EXPECT_FALSE(Conversion::TextToRect(bad, rect)) << bad;
    }
}

// The kind is fixed at construction. Reading or setting another kind throws, whereas text that
// does not parse only returns false and keeps the old value.
TEST(SerializerValue, ARecordKeepsItsKind) {
    SerializeableValue value(true);
    EXPECT_EQ(ValueKind::kBool, value.GetKind());
    EXPECT_THROW(value.GetUInt32(), exSerializeableTypeMismatch);
    EXPECT_THROW(value.Set(SerializeableValue(std::uint32_t(3))), exSerializeableTypeMismatch);
    EXPECT_EQ(ValueKind::kUInt32, SerializeableValue(std::uint32_t(3)).GetKind());
    // A string literal converts to bool by a built-in conversion, so this checks that it is taken
    // as text and not as true.
    EXPECT_EQ(ValueKind::kUTF8String, SerializeableValue("x").GetKind());
    EXPECT_FALSE(value.FromText("yes"));
    EXPECT_TRUE(value.GetBool());
}

}  // namespace
}  // namespace BE::testing
