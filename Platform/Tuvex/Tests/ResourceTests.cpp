/*
 * Checks the pictures and menus the framework carries as embedded resources, from looking a name
 * up to the pixels or menu items that come out. Pictures are fetched through BitmapDB, Bitmap or a
 * ResourceCollection and judged by their PixelBuffer; menus are read from embedded folders or
 * parsed from text written in the test. Failed lookups must give an empty bitmap or a null menu,
 * and where reports are counted a ContractRecorder is alive around the call. The brightness
 * override and the extra resource table are process-wide state, so the tests that set them also
 * undo them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Tuvex/BitmapDB.h"
#include "Tuvex/DC.h"
#include "Tuvex/Menu.h"
#include "Tuvex/ResourceCollection.h"
#include "Tuvex/Testing/Theme.h"
#include "qelcore/testing/ContractRecorder.h"

using namespace Tuvex;

namespace {

// Stops at the first pixel with any alpha. Colour plays no part, so opaque black counts as ink.
// The pixel pointer is used unchecked, so callers establish first that the bitmap is valid.
bool HasInk(const Bitmap& b) {
    const PixelBuffer* p = b.GetPixels();
    for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x)
            if (p->At(x, y).alpha > 0) return true;
    return false;
}

TEST(Pictures, FrameworkPicturesAreEmbeddedAtTheirManifestSizes) {
    struct Case {
        const char* name;
        Extent size;
    };
    const Case cases[] = {
        {kHelpIconNormalBitmap, {16, 16}},    {kResTuvexButtonLeftBitmapN, {10, 24}},
        {kResTuvexButtonCenterBitmapD, {4, 24}}, {kSplitClipSelectedImage, {16, 16}},
        {"TuvexMessageWarning", {32, 32}},   {kResTuvexDropDownArrowDisabledBitmap, {10, 10}},
    };
    // The process id in the folder name keeps two test runs on one machine from writing over each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("tuvex_pictures_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        const Bitmap b = BitmapDB::Get(c.name);
        // An assertion rather than an expectation, because HasInk and WritePNG below go through
        // the bitmap's pixels.
        ASSERT_TRUE(b.IsValid()) << c.name;
        EXPECT_EQ(b.GetSize(), c.size) << c.name;
        EXPECT_TRUE(HasInk(b)) << c.name;
        // Round trip through a PNG file, as a viewer would read it.
        const auto file = dir / c.name;
        ASSERT_TRUE(b.GetPixels()->WritePNG(file.string()));
        EXPECT_EQ(PixelBuffer::ReadPNG(file.string()).Width(), c.size.width);
    }
    std::filesystem::remove_all(dir);
}

TEST(Pictures, StatesOfOnePictureDiffer) {
    ImageList states;
    states.AddStates(GetResourceCollection(), "TuvexSplitClip");
    ASSERT_EQ(states.Count(), 3u);
    const PixelBuffer* normal = states.Get(0).GetPixels();
    const PixelBuffer* pressed = states.Get(1).GetPixels();
    ASSERT_TRUE(normal && pressed);
    bool differ = false;
    // The bounds come from the normal picture and the pressed one is read at the same coordinates,
    // so this relies on both states having one size.
    for (int y = 0; y < normal->Height(); ++y)
        for (int x = 0; x < normal->Width(); ++x) differ |= normal->Raw(x, y) != pressed->Raw(x, y);
    EXPECT_TRUE(differ);
    DC dc(20, 20, 1.0f);
    states.Draw(dc, 1, 2, 2);
    states.Draw(dc, 7, 0, 0);  // no such state: nothing drawn, no crash
}

TEST(Pictures, MissingNameIsAContractReportAndAnEmptyBitmap) {
    qelcore::testing::ContractRecorder recorder;
    const Bitmap b = Bitmap::GetBitmap(GetResourceCollection(), "NoSuchPicture.png");
    EXPECT_FALSE(b.IsValid());
    EXPECT_EQ(b.GetSize(), Extent());
    // Read before the null-collection call below, so the single report belongs to the missing
    // name; asking the empty bitmap for its size adds none.
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_FALSE(Bitmap::LoadDimmedBitmap(nullptr, "x").IsValid());
    DC dc(4, 4, 1.0f);
    dc.DrawImage(b, Point(0, 0));  // drawing nothing is fine
}

TEST(Pictures, DimmedAndBrightnessAdjustedKeepTheSize) {
    const Bitmap n = BitmapDB::Get(kHelpIconNormalBitmap);
    const Bitmap dim = Bitmap::GetDimmedBitmap(n);
    EXPECT_EQ(dim.GetSize(), n.GetSize());
    const Bitmap dark = Bitmap::BrightnessAdjusted(n, -100);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Half the alpha, with one step of slack for rounding: an opaque 255 may come out as
            // at most 255 / 2 + 1 = 128.
            EXPECT_LE(dim.GetPixels()->At(x, y).alpha, n.GetPixels()->At(x, y).alpha / 2 + 1);
            // An adjustment of -100 takes the channel to zero whatever it held before, transparent
            // pixels included.
            EXPECT_EQ(dark.GetPixels()->At(x, y).red, 0);
        }
}

TEST(Pictures, BrightnessLevelsRunFromBlackThroughUnchangedToWhite) {
    const Bitmap n = Bitmap::GetBitmap(GetResourceCollection(), kHelpIconNormalBitmap);
    ASSERT_TRUE(n.IsValid());
    // Levels are held to 0..100 and map to (level - 50) * 2: 25 gives -50 and 75 gives 50, while
    // -20 counts as 0 and gives -100, and 180 counts as 100.
    struct Case {
        int level;
        int delta;  // the same adjustment around 0
    } const cases[] = {{0, -100}, {25, -50}, {50, 0}, {75, 50}, {100, 100}, {-20, -100}, {180, 100}};
    for (const auto& c : cases) {
        const Bitmap level =
            Bitmap::GetBrightnessAdjustedBitmap(GetResourceCollection(), kHelpIconNormalBitmap, c.level);
        // Level 50 is compared with the untouched picture itself, so it must return the raw pixels
        // bit for bit.
        const Bitmap expected = c.delta == 0 ? n : Bitmap::BrightnessAdjusted(n, c.delta);
        ASSERT_EQ(level.GetSize(), n.GetSize()) << c.level;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(level.GetPixels()->Raw(x, y), expected.GetPixels()->Raw(x, y)) << c.level;
    }
}

TEST(Pictures, ImageListSizeIsTheExtentOfOnePicture) {
    ImageList list;
    EXPECT_EQ(list.Size(), Extent());
    list.AddStates(GetResourceCollection(), "TuvexButtonLeft");
    EXPECT_EQ(list.Count(), 3u);
    // Three states are held, yet the size is that of one 10 by 24 picture, not of a strip of them.
    EXPECT_EQ(list.Size(), Extent(10, 24));
}

TEST(Pictures, ThemeBrightnessCanBeSetForTests) {
    const int computed = ColorManager::GetBrightness();
    Testing::SetBrightnessOverride(100);
    EXPECT_EQ(ColorManager::GetBrightness(), 100);
    EXPECT_TRUE(ColorManager::IsReversingColors());
    // Clearing the override brings back the computed value read at the start, which also keeps
    // later tests in this process off the forced 100.
    Testing::SetBrightnessOverride(std::nullopt);
    EXPECT_EQ(ColorManager::GetBrightness(), computed);
}

TEST(Pictures, CollectionsAreKeptApartByInstance) {
    // The address serves only as a key here and the test never reads through it. The collection is
    // made before anything is registered under that key, so the lookups below show that later
    // registrations are seen.
    ResourceCollection other(reinterpret_cast<const void*>(0x1234));
    EXPECT_FALSE(other.HasResource(kHelpIconNormalBitmap));
    static const unsigned char kBytes[] = {1, 2, 3};
    const EmbeddedResource table[] = {{"blob.bin", kBytes, sizeof kBytes}};
    RegisterEmbeddedResources(reinterpret_cast<const void*>(0x1234), table, 1);
    ASSERT_TRUE(other.HasResource("blob.bin"));
    EXPECT_EQ(other.FindResource("blob.bin")->size(), 3u);
    EXPECT_FALSE(other.GetPicture("blob.bin").IsValid());  // not a PNG: empty, no crash
    // Withdraws the table by its key alone; the existing collection stops finding the blob without
    // being rebuilt.
    UnregisterEmbeddedResources(reinterpret_cast<const void*>(0x1234));
    EXPECT_FALSE(other.HasResource("blob.bin"));
}

// Pictures are decoded when first drawn, their size read from the header
// before: one whose data breaks off after the header keeps that size and
// draws nothing; bytes that do not begin as a PNG are no picture.
TEST(Pictures, APictureBrokenAfterItsHeaderDrawsNothing) {
    const auto* framework = GetResourceCollection();
    const std::vector<std::uint8_t> whole = *framework->FindResource(kHelpIconNormalBitmap);
    ResourceCollection own;
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes in all, so 40 bytes
    // keep the size readable and break off 7 bytes into what follows.
    own.AddResource("cut.png", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 40));
    own.AddResource("blob.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    // Asked for without the extension: "cut" finds the resource added as "cut.png".
    const Bitmap cut = own.GetPicture("cut");
    // Validity rests on the header alone, so a valid bitmap can still have empty pixels once
    // decoding has been tried.
    ASSERT_TRUE(cut.IsValid());
    EXPECT_EQ(cut.GetSize(), Extent(16, 16));
    DC dc(20, 20, 1.0f);
    dc.DrawImage(cut, Point(2, 2));
    EXPECT_TRUE(cut.GetPixels()->IsEmpty());
    // Drawn at (2, 2), a whole 16 by 16 picture would cover 2 to 17 both ways, so (8, 8) lies well
    // inside it.
    EXPECT_EQ(dc.GetPixels().At(8, 8).alpha, 0);
    EXPECT_FALSE(own.GetPicture("blob").IsValid());
    // The whole picture decodes once, for every copy of it.
    const Bitmap icon = framework->GetPicture(kHelpIconNormalBitmap), copy = icon;
    // Compares the pointers, not the contents: both copies must share one decoded buffer.
    EXPECT_EQ(copy.GetPixels(), icon.GetPixels());
    EXPECT_TRUE(HasInk(copy));
}

TEST(Menus, LoadFromTheEmbeddedMenusFolder) {
    RegisterCommandID(u"tuvex.test.selectall", MakeCommandID("slct"));
    for (const char* folder : {"Menus", "Menus_Win"}) {
        const auto menu = CreateNewMenuFromFile(GetResourceCollection(), "TuvexEditContextMenu", folder);
        ASSERT_TRUE(menu) << folder;
        ASSERT_EQ(menu->Items().size(), 5u);
        // Codes are four characters long, so the trailing space is part of this one.
        EXPECT_EQ(menu->Items()[0].commandID, MakeCommandID("cut "));
        EXPECT_EQ(menu->Items()[0].textKey, "$$$/Tuvex/Menu/Cut=Cut");
        EXPECT_EQ(menu->Items()[3].kind, MenuItem::Kind::kSeparator);
    }
    EXPECT_FALSE(CreateNewMenuFromFile(GetResourceCollection(), "NoSuchMenu", "Menus"));
    // From the Menus folder this path leads back to a menu that exists, so the refusal is about
    // the path in the name and not about a missing file.
    EXPECT_FALSE(CreateNewMenuFromFile(GetResourceCollection(), "../Menus/TuvexEditContextMenu", "Menus"));
}

TEST(Menus, ItemsByNumberCodeOrRegisteredNameWithSubmenus) {
    // Registered before the parse, because the text below names this command instead of giving its
    // number.
    RegisterCommandID(u"tuvex.test.trim", 13387);
    const auto menu = Menu::Parse(
        "item \"A=A\" 12\n"
        "submenu \"More=More\"  # nested\n"
        "  item \"B \\\"quoted\\\"=B\" tuvex.test.trim\n"
        "  item \"C#=C\" 'PaZm'\n"
        "end\n",
        "test");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Items().size(), 2u);
    const auto& sub = *menu->Items()[1].submenu;
    EXPECT_EQ(sub.Items()[0].commandID, 13387);
    // A backslash keeps a quote inside the text. In the next item the # is kept too, since it
    // starts a comment only outside quotes.
    EXPECT_EQ(sub.Items()[0].textKey, "B \"quoted\"=B");
    EXPECT_EQ(sub.Items()[1].textKey, "C#=C");
    // This command sits inside the submenu, so FindItem has to search below the top level.
    EXPECT_NE(menu->FindItem(MakeCommandID("PaZm")), nullptr);
    EXPECT_EQ(menu->FindItem(5), nullptr);
}

TEST(Menus, MalformedFilesGiveNoMenuAndAReport) {
    const char* bad[] = {
        "item Cut 'cut '\n",          // text not quoted
        "item \"Cut\"\n",             // no command
        "item \"Cut\" 99999999999\n", // out of range
        "submenu \"S\"\nitem \"A\" 1\n",  // no end
        "end\n",                      // end without submenu
        "frobnicate\n",               // unknown keyword
        "item \"A\" 1 extra\n",       // trailing text
        "item \"A\" 'ab'\n",          // short code
    };
    for (const char* text : bad) {
        // A fresh recorder for each text, so the count of one covers that text alone: a bad file
        // is reported once, not once per later line.
        qelcore::testing::ContractRecorder recorder;
        EXPECT_FALSE(Menu::Parse(text, "bad")) << text;
        EXPECT_EQ(recorder.Count(), 1u) << text;
    }
}

}  // namespace
