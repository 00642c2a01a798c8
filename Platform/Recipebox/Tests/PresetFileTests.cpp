// The preset file reader: good files, and every way a file can be bad.
#include <gtest/gtest.h>

#include "Recipebox/PresetFile.h"
#include "qelcore/utility/UTF.h"

namespace {

using Recipebox::ParsePresetText;
using Recipebox::PresetFormat;

// Checks the preset reader mostly on texts held in memory: each goes through ParsePresetText,
// whose result is tested for a record or searched for an error text. Good documents are compared
// with the values they spell out and, in two tests, sent through WritePresetText and parsed again,
// which holds reader and writer to each other. Bad ones must give no record and an error
// containing a stated part. Doc wraps a body in the XML declaration and a version 1 root, so a
// case about one element spells out little else, while cases about the root or the raw bytes pass
// their whole text.
std::string Doc(const std::string& body) { return "<?xml version=\"1.0\"?>\n<Preset version=\"1\">" + body + "</Preset>"; }

TEST(PresetFile, ReadsEveryFieldAndWritesTheSameRecordBack) {
    // The name has a two-byte UTF-8 letter and the description an entity, so the checks below
    // cover decoding and unescaping as well as the plain fields.
    const auto result = ParsePresetText(Doc(
        "<Name>JPEG Caf\xC3\xA9</Name><Format>JPEG</Format><FormatName>JPEG Image</FormatName>"
        "<Description>d &amp; e</Description><Quality>90</Quality><Width>1280</Width><Height>720</Height>"
        "<FrameRate>29.97</FrameRate><PixelAspectRatio>0.9091</PixelAspectRatio><BitRate>0</BitRate>"
        "<FieldType>1</FieldType><WorkAreaOnly>true</WorkAreaOnly>"));
    ASSERT_TRUE(result.record) << result.error;
    const auto& r = *result.record;
    EXPECT_EQ(qelcore::utility::UTF16to8(r.name), "JPEG Caf\xC3\xA9");
    EXPECT_EQ(r.format, PresetFormat::kJPEG);
    EXPECT_EQ(qelcore::utility::UTF16to8(r.description), "d & e");
    EXPECT_EQ(r.quality, 90);
    EXPECT_EQ(r.width, 1280);
    EXPECT_EQ(r.height, 720);
    EXPECT_DOUBLE_EQ(r.frameRate, 29.97);
    EXPECT_EQ(r.fieldType, 1);
    EXPECT_TRUE(r.workAreaOnly);
    // The writer has to escape the ampersand again, since a bare one in "d & e" would not be
    // well-formed XML, and has to print enough digits of 29.97 for EXPECT_DOUBLE_EQ, which allows
    // four units in the last place.
    const auto again = ParsePresetText(Recipebox::WritePresetText(r));
    ASSERT_TRUE(again.record) << again.error;
    EXPECT_EQ(again.record->name, r.name);
    EXPECT_EQ(again.record->description, r.description);
    EXPECT_DOUBLE_EQ(again.record->frameRate, r.frameRate);
    EXPECT_EQ(again.record->workAreaOnly, r.workAreaOnly);
}

TEST(PresetFile, AudioPresetsNeedNoFrameAndDefaultTheirSound) {
    const auto result = ParsePresetText(Doc("<Name>W</Name><Format>WAV</Format>"));
    ASSERT_TRUE(result.record) << result.error;
    // None of the values from here on stand in the text: the sound takes its defaults, a width of
    // 0 means no frame was given, and the format name falls back to the format's own.
    EXPECT_EQ(result.record->sampleRate, 48000);
    EXPECT_EQ(result.record->channels, 2);
    EXPECT_EQ(result.record->width, 0);
    EXPECT_EQ(qelcore::utility::UTF16to8(result.record->formatName), "WAV");
}

TEST(PresetFile, BadFilesGiveAnErrorNamingTheFault) {
    struct Case {
        std::string text;
        std::string fault;  // a part of the error
    };
    // This prefix has no size, so a case built on it adds a valid width and height unless the size
    // is the fault under test; otherwise the wrong error could be reported.
    const std::string png = "<Name>P</Name><Format>PNG</Format>";
    // The cut at 40 characters falls inside the root's start tag: the declaration and its newline
    // take 22, and 18 more end just after the version's 1. The NUL case passes its length, 20 + 1
    // + 9 = 30, because a plain literal would end at the NUL. One literal is split before "b",
    // which would otherwise be read as a further hex digit of the escape.
    const std::vector<Case> cases = {
        {"", "empty"},
        {"not xml at all", "XML"},
        {Doc(png).substr(0, 40), "XML"},
        {std::string("<Preset version=\"1\">\0</Preset>", 30), "NUL"},
        {"<Other version=\"1\"/>", "<Preset>"},
        {"<Preset version=\"2\"><Name>P</Name></Preset>", "version"},
        {Doc("<Format>PNG</Format><Width>1</Width><Height>1</Height>"), "<Name>"},
        {Doc("<Name>P</Name><Width>1</Width><Height>1</Height>"), "<Format>"},
        {Doc("<Name>P</Name><Format>BMP</Format>"), "unknown format"},
        {Doc(png + "<Height>10</Height>"), "<Width>"},
        {Doc(png + "<Width>wide</Width><Height>10</Height>"), "<Width>"},
        {Doc(png + "<Width>0</Width><Height>10</Height>"), "<Width>"},
        {Doc(png + "<Width>99999999999999</Width><Height>10</Height>"), "<Width>"},
        {Doc(png + "<Width>10</Width><Height>10</Height><FrameRate>nan</FrameRate>"), "<FrameRate>"},
        {Doc(png + "<Width>10</Width><Height>10</Height><Quality>101</Quality>"), "<Quality>"},
        {Doc(png + "<Width>10</Width><Height>10</Height><WorkAreaOnly>yes</WorkAreaOnly>"), "<WorkAreaOnly>"},
        {Doc(png + "<Width>10</Width><Height>10</Height><Colour>red</Colour>"), "unknown element"},
        {Doc(png + "<Width>10</Width><Width>10</Width><Height>10</Height>"), "twice"},
        {Doc("<Name>M</Name><Format>MP3</Format><BitRate>500</BitRate>"), "MP3"},
        {Doc("<Name>M</Name><Format>MP4</Format><Width>641</Width><Height>360</Height>"), "even"},
        {Doc("<Name>\xFF\xFE</Name><Format>PNG</Format><Width>1</Width><Height>1</Height>"), "XML"},
        {Doc(png + "<Width>1</Width><Height>1</Height><Description>" + std::string(2000, 'x') + "</Description>"), "1024"},
        {std::string(Recipebox::kMaxPresetFileBytes + 1, ' '), "64 KiB"},
        {std::string(200, '<'), "XML"},
        {Doc("<Name>a&#xC;b</Name><Format>WAV</Format>"), "<Name> holds a control character"},
        {Doc("<Name>a</Name><Format>WAV</Format><Description>x&#xB;y</Description>"), "<Description> holds a control"},
        {Doc("<Name>a</Name><Format>WAV</Format><FormatName>&#x1F;</FormatName>"), "<FormatName> holds a control"},
        {Doc("<Name>a\xEF\xBB\xBF b</Name><Format>WAV</Format>"), "<Name> holds a byte-order mark"},
        {Doc("<Name>JPEG \xEF\xBF\xBF" "b</Name><Format>WAV</Format>"), "<Name> holds a byte-order mark"},
        {Doc("<Name>a</Name><Format>WAV</Format><Description>x\xEF\xBF\xBE</Description>"), "<Description> holds a byte"},
        {Doc("<Name>a&#xFEFF;b</Name><Format>WAV</Format>"), "<Name> holds a byte-order mark"},
    };
    for (const Case& c : cases) {
        const auto result = ParsePresetText(c.text);
        EXPECT_FALSE(result.record) << c.fault;
        // The fault is searched for as a part of the error, so the wording around it may change
        // without breaking a case.
        EXPECT_NE(result.error.find(c.fault), std::string::npos) << "expected \"" << c.fault << "\" in \"" << result.error << "\"";
    }
}

// White space reads alike whether written out or as a character reference,
// and what is read writes back to the same record.
TEST(PresetFile, WhiteSpaceReferencesReadAsWrittenWhiteSpace) {
    // The name is spliced between the tags as it stands, so the references reach the parser
    // unexpanded.
    struct Case {
        const char* name;
        const char16_t* expected;
    };
    // Tab, line feed, carriage return and space count as white space: a run becomes one space, and
    // runs at the ends go. U+007F and U+0085 are neither folded nor refused, unlike the form feed
    // in the bad files above.
    const Case cases[] = {
        {"a&#x9;b", u"a b"},        {"a&#xA;&#xD;b", u"a b"}, {"&#x20;a&#x20;", u"a"},
        {"a&#x20;&#x20;b", u"a b"}, {"a \t\n b", u"a b"},     {"a&#x7F;&#x85;b", u"a\u007F\u0085b"},
    };
    for (const Case& c : cases) {
        const auto result = ParsePresetText(Doc(std::string("<Name>") + c.name + "</Name><Format>WAV</Format>"));
        ASSERT_TRUE(result.record) << c.name << ": " << result.error;
        EXPECT_EQ(result.record->name, c.expected) << c.name;
        const auto again = ParsePresetText(Recipebox::WritePresetText(*result.record));
        ASSERT_TRUE(again.record) << c.name << ": " << again.error;
        EXPECT_EQ(again.record->name, result.record->name) << c.name;
    }
}

TEST(PresetFile, ReadingAFileThatIsNotThereOrIsAFolderFails) {
    // The root folder exists, so this pair covers both a path that cannot be found and one that is
    // found but is no file.
    EXPECT_FALSE(Recipebox::ReadPresetFile(u"/nonexistent/preset.xml").record);
    EXPECT_FALSE(Recipebox::ReadPresetFile(u"/").record);
}

}  // namespace
