// The files behind graphic presets: effects preset files read into bin
// trees, title templates, media from pictures and the play-button frame.
#include <gtest/gtest.h>

#include "BE/BinTree.h"
#include "BE/EffectsPresetFile.h"
#include "BE/IVideoClip.h"
#include "BE/MediaFactory.h"
#include "Captionsmith/TitleTemplates.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/SampleMedia.h"
#include "DravoMedia/StaticImageFactory.h"
#include "PresetsTestSupport.h"
#include "Tesk/EffectFilterItems.h"
#include "Tesk/Resources.h"

namespace presets_test {
namespace {

// Wraps one effect in the given number of Bin elements: Nested(2) gives the root, two opening
// tags, the effect and two closing tags. The text is well formed at any count, so a refusal can
// only come from its depth.
std::string Nested(int bins) {
    std::string text = "<EffectsPresets version=\"1\">";
    for (int i = 0; i < bins; ++i) text += "<Bin>";
    text += "<Effect matchName=\"Deep\"/>";
    for (int i = 0; i < bins; ++i) text += "</Bin>";
    return text + "</EffectsPresets>";
}

TEST(EffectsPresetFileTest, LoadsBinsEffectsAndPresetItemsInOrder) {
    TempFolder dir;
    WriteText(dir / "fx.xml", EffectsFile("Glow", "Tint"));
    // The error list outlives a single load, so it is cleared first; leftovers from another test
    // would fail the check for no errors at the end.
    BE::TreeFactory::ClearLoadErrors();
    const auto tree = BE::TreeFactory::LoadTree(P(dir / "fx.xml"));
    ASSERT_TRUE(tree);
    const auto children = tree->GetRoot()->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->GetKind(), BE::kTreeItemKind_Bin);
    EXPECT_EQ(children[0]->GetName(), u"Looks");
    // at() throws on an empty bin, so a missing child fails the test instead of reading past the
    // end.
    const auto effect = children[0]->GetChildren().at(0);
    EXPECT_EQ(effect->GetKind(), BE::kTreeItemKind_Item);
    const BE::Ref<Tesk::EffectFilterItem> module(effect->GetObject());
    ASSERT_TRUE(module);
    EXPECT_EQ(module->GetFilterModule()->GetMatchName(), u"Glow");
    const BE::Ref<Tesk::EffectFilterPresetItem> preset(children[1]->GetObject());
    ASSERT_TRUE(preset);
    ASSERT_EQ(preset->GetFilterPreset().size(), 1u);
    EXPECT_EQ(preset->GetFilterPreset()[0]->GetComponentMatchName(), u"Tint");
    EXPECT_EQ(preset->GetFilterPreset()[0]->GetParams().at(0).value, 0.5f);
    EXPECT_TRUE(BE::TreeFactory::GetLoadErrors().empty());
}

// A parameter's keys place its keyframes by share of the clip's length; its
// value, when left out, is the first key's.
TEST(EffectsPresetFileTest, ParametersCarryKeysAlongTheClip) {
    const auto top = BE::EffectsPresetFile::Parse(
        "<EffectsPresets version=\"1\"><PresetItem><FilterPreset name=\"Push\" matchName=\"Motion\">"
        "<Param name=\"Scale\"><Key at=\"0\" value=\"100\"/><Key at=\"1\" value=\"120\"/></Param>"
        "<Param name=\"Position X\" value=\"50\"/></FilterPreset></PresetItem></EffectsPresets>");
    ASSERT_TRUE(top);
    const auto params = top->children.at(0)->presets.at(0)->GetParams();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].value, 100.0f);
    // The shares 0 and 1 are the clip's start and end, so the scale runs from 100 to 120 over the
    // whole clip, whatever its length.
    EXPECT_EQ(params[0].shareKeyframes, (std::vector<BE::ShareKeyframe>{{0.0, 100.0f}, {1.0, 120.0f}}));
    EXPECT_TRUE(params[1].shareKeyframes.empty());
    EXPECT_EQ(params[1].value, 50.0f);
}

// Every bad file gives an empty root bin and one error naming it.
TEST(EffectsPresetFileTest, BadFilesGiveAnEmptyTreeAndOneError) {
    TempFolder dir;
    // truncated.xml is the first half of this document, which the first test loads without errors,
    // so only the cut can make it fail.
    const std::string good = EffectsFile("Glow", "Tint");
    // The rows break different rules, among them another root, version 2, an unknown element, an
    // effect without a match name, a value that is not a number, a key at 1.5 where shares end at
    // 1, and a child element that has no place in a parameter.
    const struct {
        const char* name;
        std::string text;  // empty: no file is written
    } cases[] = {
        {"truncated.xml", good.substr(0, good.size() / 2)},
        {"wrong-root.xml", "<Presets version=\"1\"/>"},
        {"wrong-version.xml", "<EffectsPresets version=\"2\"/>"},
        {"unknown.xml", "<EffectsPresets version=\"1\"><Script/></EffectsPresets>"},
        {"no-match.xml", "<EffectsPresets version=\"1\"><Effect name=\"x\"/></EffectsPresets>"},
        {"bad-value.xml", "<EffectsPresets version=\"1\"><PresetItem><FilterPreset name=\"a\" matchName=\"b\">"
                          "<Param name=\"p\" value=\"nan\"/></FilterPreset></PresetItem></EffectsPresets>"},
        {"key-outside.xml", "<EffectsPresets version=\"1\"><PresetItem><FilterPreset name=\"a\" matchName=\"b\">"
                            "<Param name=\"p\"><Key at=\"1.5\" value=\"1\"/></Param></FilterPreset></PresetItem>"
                            "</EffectsPresets>"},
        {"param-child.xml", "<EffectsPresets version=\"1\"><PresetItem><FilterPreset name=\"a\" matchName=\"b\">"
                            "<Param name=\"p\" value=\"1\"><Bin/></Param></FilterPreset></PresetItem>"
                            "</EffectsPresets>"},
        {"too-deep.xml", Nested(64)},
        {"binary.xml", std::string("<EffectsPresets version=\"1\">\0</EffectsPresets>", 44)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.empty()) WriteText(dir / c.name, c.text);
        BE::TreeFactory::ClearLoadErrors();
        const auto tree = BE::TreeFactory::LoadTree(P(dir / c.name));
        // Bad contents still give a tree, so a tree in hand does not mean the file was read; a
        // caller has to look at the error list to learn of the failure.
        ASSERT_TRUE(tree);
        EXPECT_TRUE(tree->GetRoot()->GetChildren().empty());
        const auto errors = BE::TreeFactory::GetLoadErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].path, P(dir / c.name));
    }
    // A missing file gives no tree; a folder is not a file either.
    BE::TreeFactory::ClearLoadErrors();
    EXPECT_FALSE(BE::TreeFactory::LoadTree(P(dir / "missing.xml")));
    EXPECT_EQ(BE::TreeFactory::GetLoadErrors().size(), 1u);
    BE::TreeFactory::ClearLoadErrors();
    // Something does exist at this path, so the folder is answered like a bad file, with an empty
    // root, and not like the missing file, with no tree.
    EXPECT_TRUE(BE::TreeFactory::LoadTree(P(dir.Path()))->GetRoot()->GetChildren().empty());
    EXPECT_EQ(BE::TreeFactory::GetLoadErrors().size(), 1u);
}

TEST(EffectsPresetFileTest, SixtyFourBinsNestAndTheReaderBoundsTheWalk) {
    // The document is the outermost bin: 63 more still read.
    auto top = BE::EffectsPresetFile::Parse(Nested(63));
    ASSERT_TRUE(top);
    // One more bin makes 65 levels with the document counted, and Parse gives nothing. LoadTree
    // turns the same text, too-deep.xml above, into an empty root and an error.
    EXPECT_FALSE(BE::EffectsPresetFile::Parse(Nested(64)));
    // Far past the bound the answer is the same; a reader that recursed through all 5000 levels
    // could run out of stack.
    EXPECT_FALSE(BE::EffectsPresetFile::Parse(Nested(5000)));
}

TEST(TitleTemplateTest, ParsesTextAndColoursAndRefusesTheRest) {
    Captionsmith::TitleTemplate t;
    ASSERT_TRUE(Captionsmith::ParseTitleTemplate(
        "<Title><Text color=\"#80FF0000\">Sommer \xC3\xA9t\xC3\xA9</Text><Background color=\"#00FF00\"/></Title>", t));
    // The template is UTF-8, where the bytes C3 A9 stand for U+00E9; the parsed text is UTF-16,
    // with one unit for each such pair.
    EXPECT_EQ(t.text, u"Sommer \u00e9t\u00e9");
    // Eight digits are read as alpha, red, green, blue, so 80 is the alpha.
    EXPECT_EQ(t.textColor, 0x80FF0000u);
    // Six digits carry no alpha and get FF, fully opaque: 00FF00 becomes FF00FF00.
    EXPECT_EQ(t.backgroundColor, 0xFF00FF00u);
    // In order: no text at all, no Text element, another root, a colour by name, a background
    // without a colour, an unclosed Text, and unknown elements nested ahead of the Text.
    const char* bad[] = {"", "<Title/>", "<Other><Text/></Other>", "<Title><Text color=\"red\">x</Text></Title>",
                         "<Title><Text>x</Text><Background/></Title>", "<Title><Text>x</Title>",
                         "<Title><a><b><c><d><e/></d></c></b></a><Text/></Title>"};
    for (const char* text : bad) EXPECT_FALSE(Captionsmith::ParseTitleTemplate(text, t)) << text;
    EXPECT_FALSE(Captionsmith::ParseTitleTemplate("<Title><Text>" + std::string(5000, 'x') + "</Text></Title>", t));
    EXPECT_FALSE(Captionsmith::ParseTitleTemplate(std::string(Captionsmith::kMaxTemplateBytes + 1, ' '), t));
}

TEST(MediaFromFilesTest, PicturesAtTheirSizeAndErrorsForTheRest) {
    TempFolder dir;
    // The sides are odd and unequal, so a swap of width and height or a rounding to even numbers
    // would show in the frame rectangle.
    WritePNG(dir / "wide.png", 321, 123, 0xFFFF0000u);
    WriteJPEG(dir / "photo.jpg", 64, 48);
    WriteText(dir / "fake.png", "not a picture");
    WriteText(dir / "damaged.MP4", "frames");
    Dravo::Media::SampleClipOptions movie;
    movie.width = 64;
    movie.height = 48;
    movie.frames = 4;
    ASSERT_TRUE(Dravo::Media::WriteSampleClip(dir / "movie.MP4", movie));
    WriteText(dir / "notes.txt", "text");
    {
        // Half a PNG keeps the signature at its front, so the file is still known as a picture but
        // cannot be decoded. That is why cut.png is unreadable while fake.png, which has no
        // signature, is of unknown type.
        std::ifstream in(dir / "wide.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        WriteText(dir / "cut.png", bytes.substr(0, bytes.size() / 2));
    }
    // The last three fields count only for rows that succeed; the loop leaves a failing row before
    // it reads them, so their zeros there are mere fillers.
    const struct {
        const char* name;
        std::int32_t result;
        BE::ContentType content;
        int width, height;
    } cases[] = {
        {"wide.png", Dravo::Media::kMedia_OK, BE::ContentType::kStill, 321, 123},
        {"photo.jpg", Dravo::Media::kMedia_OK, BE::ContentType::kStill, 64, 48},
        {"movie.MP4", Dravo::Media::kMedia_OK, BE::ContentType::kMovie, 64, 48},
        {"damaged.MP4", Dravo::Media::kMedia_Unreadable, {}, 0, 0},
        {"fake.png", Dravo::Media::kMedia_UnknownType, {}, 0, 0},
        {"cut.png", Dravo::Media::kMedia_Unreadable, {}, 0, 0},
        {"notes.txt", Dravo::Media::kMedia_UnknownType, {}, 0, 0},
        {"absent.png", Dravo::Media::kMedia_NotFound, {}, 0, 0},
        {"", Dravo::Media::kMedia_NotAFile, {}, 0, 0},  // the folder itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BE::Ref<BE::IMedia>> media;
        std::vector<std::uint8_t> buffer;
        bool imported = true;
        const auto result = Dravo::Media::CreateMedia(P(dir / c.name), {}, false, media, buffer, imported, false,
                                                      false, -1, false);
        EXPECT_EQ(result, c.result);
        if (result < 0) {
            EXPECT_TRUE(media.empty());
            continue;
        }
        const auto clip = BE::MasterClipFactory::CreateMasterClip(media, 0);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->GetContentType(), c.content);
        const BE::Ref<BE::IVideoClip> video(clip->GetClip(BE::kMediaType_Video, 0));
        ASSERT_TRUE(video);
        EXPECT_EQ(video->GetFrameRect(), qelcore::geom::Rect(0, 0, c.width, c.height));
    }
}

TEST(MediaFromFilesTest, PlayButtonFrameFromTheSharedPictures) {
    const auto frame = Dravo::StaticImageFactory::CreateVideoFrameFromPNG(
        Tesk::GetResourceCollection(), "E_PlayButton_New_N.png", {36, 31}, qelmediatypes::kPixelFormat_BGRA_4444_8u,
        qelmediatypes::kPixelAspectRatio_Square);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetBounds(), qelcore::geom::Rect(0, 0, 36, 31));
    // An unknown name gives an empty reference, so callers have to test the frame before they use
    // it.
    EXPECT_FALSE(Dravo::StaticImageFactory::CreateVideoFrameFromPNG(Tesk::GetResourceCollection(), "absent.png",
                                                                    {24, 21}, qelmediatypes::kPixelFormat_BGRA_4444_8u,
                                                                    qelmediatypes::kPixelAspectRatio_Square));
}

}  // namespace
}  // namespace presets_test
