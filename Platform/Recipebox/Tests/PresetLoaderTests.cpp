// The loader's listings over a temporary application folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Kasp/DirectoryRegistry.h"
#include "Recipebox/PresetCompiler.h"
#include "Recipebox/PresetLoader.h"
#include "Recipebox/Testing/RecipeboxTesting.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "qelcore/utility/UTF.h"

namespace {

namespace fs = std::filesystem;
using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

// Runs the preset loader over a throwaway folder tree. SetUp points the application and user
// preset directories into that tree before it fetches the loader and refreshes it, and TearDown
// takes both registrations back and deletes the tree. The tests put preset files in place with
// Write or Image, ask the loader for listings, sizes and formats, and compare these with what was
// written, along with the errors it recorded. Custom copies made through the preset compiler land
// in the user folder and are listed from there, with scripted message boxes standing in for the
// user's answers.
class PresetLoader : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "recipebox-XXXXXX").string();
        // mkdtemp replaces the X's in the string it is given, so the buffer must be writable and
        // root can be taken from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Kasp::DirectoryRegistry::RegisterDirectory("application", UTF8to16((root / "app").string()));
        Kasp::DirectoryRegistry::RegisterDirectory("user.presets", UTF8to16((root / "user").string()));
        Recipebox::Testing::Reset();
        loader = Recipebox::GetPresetLoader();
        loader->Refresh();
    }
    // Without the error code, remove_all would throw on a failed deletion; this way a clean-up
    // problem does not fail the test.
    void TearDown() override {
        Kasp::DirectoryRegistry::UnregisterDirectory("application");
        Kasp::DirectoryRegistry::UnregisterDirectory("user.presets");
        std::error_code error;
        fs::remove_all(root, error);
    }

    // Builds the path only; the folder comes into being when Write puts a file in it.
    fs::path Folder(const std::string& category, const std::string& key) const {
        return root / "app" / "sharingcenter" / "Presets" / category / key;
    }
    // An output stream does not create missing folders, so they are made first. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the loader
    // reads it.
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The file name doubles as the preset's name, so a listing's names tell which files it came
    // from.
    void Image(const std::string& key, const std::string& file, const std::string& format, int quality, int w, int h) {
        Write(Folder("Image", key) / file,
              "<Preset version=\"1\"><Name>" + file + "</Name><Format>" + format + "</Format><Quality>" +
                  std::to_string(quality) + "</Quality><Width>" + std::to_string(w) + "</Width><Height>" +
                  std::to_string(h) + "</Height></Preset>");
    }
    // Keeps the listing's order, so comparing the names checks the sorting too.
    static std::vector<std::string> Names(const std::vector<Recipebox::PresetItemRef>& items) {
        std::vector<std::string> names;
        for (const auto& item : items) names.push_back(UTF16to8(item->GetName()));
        return names;
    }

    fs::path root;
    Recipebox::PresetLoaderRef loader;
};

TEST_F(PresetLoader, ListsByFormatLowestQualityFirstAndLeavesBadFilesOut) {
    // The file names run against the expected order: JPEG comes before PNG, and within JPEG
    // quality 30 before 90, which gives c, b, a.
    Image("Frame", "a.xml", "PNG", 100, 640, 360);
    Image("Frame", "b.xml", "JPEG", 90, 1920, 1080);
    Image("Frame", "c.xml", "JPEG", 30, 640, 360);
    Write(Folder("Image", "Frame") / "broken.xml", "<Preset version=\"1\"><Name>");
    // Adds no error to the one counted below, so a file without the preset extension is passed
    // over rather than parsed and refused.
    Write(Folder("Image", "Frame") / "notes.txt", "not a preset");
    EXPECT_EQ(Names(loader->GetPresets(u"Image", u"Frame")), (std::vector<std::string>{"c.xml", "b.xml", "a.xml"}));
    EXPECT_EQ(Names(loader->GetPresets(u"Image", u"Frame", u"JPEG")), (std::vector<std::string>{"c.xml", "b.xml"}));
    const auto sizes = loader->GetResolutions(u"Image", u"Frame");
    // The largest size comes first, and presets of one size share an entry: a.xml and c.xml are
    // both 640 by 360, so three presets make two sizes.
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].width, 1920);
    EXPECT_EQ(sizes[0].height, 1080);
    EXPECT_EQ(sizes[1].width, 640);
    EXPECT_EQ(sizes[1].height, 360);
    // A size's formats are its presets' second format texts, in name order.
    EXPECT_EQ(sizes[0].formats, (std::vector<qelcore::utility::PlatformString>{u"JPEG"}));
    EXPECT_EQ(sizes[1].formats, (std::vector<qelcore::utility::PlatformString>{u"JPEG", u"PNG"}));
    EXPECT_EQ(sizes[1].GetDefaultFormat(), u"JPEG");
    EXPECT_NE(sizes[0].GetKey(), sizes[1].GetKey());
    const auto map = loader->GetPresetMap(u"Image", u"Frame");
    EXPECT_EQ(map.size(), 2u);
    // One error for the bad file, however often it is listed.
    loader->GetPresets(u"Image", u"Frame");
    const auto errors = loader->GetErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.xml"), std::string::npos);
    EXPECT_NE(errors[0].find("XML"), std::string::npos);
    EXPECT_FALSE(loader->LoadPreset(UTF8to16((Folder("Image", "Frame") / "broken.xml").string()), 0));
    // Two of the three GetPresets calls above pass no format, and that is the count expected; the
    // size and map listings add nothing to it.
    EXPECT_EQ(loader->GetCallCount("GetPresets"), 2);
    EXPECT_EQ(loader->GetCallCount("GetResolutions"), 1);
}

TEST_F(PresetLoader, AudioFormatsQuickListingAndCustomPresets) {
    Write(Folder("Audio", "Track") / "m.xml", "<Preset version=\"1\"><Name>M</Name><Format>MP3</Format><BitRate>128</BitRate></Preset>");
    Write(Folder("Audio", "Track") / "w.xml", "<Preset version=\"1\"><Name>W</Name><Format>WAV</Format></Preset>");
    const auto formats = loader->GetAudioFormats(u"Audio", u"Track");
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0].format, u"MP3");
    EXPECT_EQ(formats[1].format, u"WAV");

    // Written out of order to show the sorting, which goes by number: as text "1080" would come
    // before "360". The widths come out as 1920, 640 and 1280, whole and even, as the MP4 format
    // requires.
    for (int h : {1080, 360, 720})
        Write(Folder("Quick", "Quick") / ("q" + std::to_string(h) + ".xml"),
              "<Preset version=\"1\"><Name>" + std::to_string(h) + "</Name><Format>MP4</Format><Width>" +
                  std::to_string(h * 16 / 9) + "</Width><Height>" + std::to_string(h) + "</Height></Preset>");
    EXPECT_EQ(Names(loader->GetQuickPresets()), (std::vector<std::string>{"360", "720", "1080"}));

    // A factory preset is not custom; its advanced-settings copy is, in the user folder.
    auto wav = loader->LoadPreset(UTF8to16((Folder("Audio", "Track") / "w.xml").string()), 0);
    ASSERT_TRUE(wav);
    EXPECT_FALSE(wav->IsCustom());
    EXPECT_EQ(UTF16to8(wav->GetKey()), "Track");
    qelcore::utility::PlatformString copy;
    // No answer has been scripted for the message box, and the copy goes ahead.
    ASSERT_TRUE(Recipebox::GetPresetCompiler(wav, false)->EditAdvancedSettings(copy));
    // The copy lies directly under the category, with no key folder between; the loader lists it
    // under the key "Custom".
    EXPECT_EQ(fs::path(UTF16to8(copy)).parent_path(), root / "user" / "Audio");
    const auto custom = loader->GetUserPresets(u"Audio");
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_TRUE(custom[0]->IsCustom());
    EXPECT_EQ(UTF16to8(custom[0]->GetKey()), "Custom");
    EXPECT_EQ(Names(loader->GetPresets(u"Audio", u"Custom")), Names(custom));
    // The settings were shown to be confirmed, with the name the copy gets.
    auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(UTF16to8(boxes.back().title), "Advanced Settings");
    EXPECT_EQ(UTF16to8(boxes.back().text),
              "A custom preset \"W Custom 1\" will be made from \"W\" with these settings:\n\n"
              "Format: WAV\nSample rate: 48000 Hz\nChannels: stereo");
    // A copy of the copy takes the next number, named once; a cancel makes nothing.
    qelcore::utility::PlatformString second;
    ASSERT_TRUE(Recipebox::GetPresetCompiler(custom[0], false)->EditAdvancedSettings(second));
    // The number is replaced rather than stacked, so neither the file name nor the preset's name
    // gains a second "Custom".
    EXPECT_EQ(fs::path(UTF16to8(second)).filename(), "Custom 2 w.xml");
    EXPECT_EQ(UTF16to8(loader->LoadPreset(second, 0)->GetName()), "W Custom 2");
    // The pushed answer is taken by the next box, so it has to be queued before the call that
    // shows it.
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kCancel);
    qelcore::utility::PlatformString cancelled;
    EXPECT_FALSE(Recipebox::GetPresetCompiler(custom[0], false)->EditAdvancedSettings(cancelled));
    EXPECT_EQ(loader->GetUserPresets(u"Audio").size(), 2u);
    // The script replaces the dialog.
    Recipebox::Testing::SetAdvancedSettingsScript([](qelcore::utility::PlatformString&) { return false; });
    EXPECT_FALSE(Recipebox::GetPresetCompiler(wav, false)->EditAdvancedSettings(copy));
}

TEST_F(PresetLoader, MissingLoopingAndOddFoldersListNothing) {
    EXPECT_TRUE(loader->GetPresets(u"Image", u"Frame").empty());
    // Folder "x" is made for the sake of its parents, which create_symlink would not create.
    fs::create_directories(Folder("Image", "x"));
    // The first argument is the target: GIF2 points to GIF, which does not exist yet, and the next
    // line points GIF back to GIF2. Following either link goes round until the system gives up.
    fs::create_symlink(Folder("Image", "GIF"), Folder("Image", "GIF").string() + "2");
    fs::create_symlink(Folder("Image", "GIF").string() + "2", Folder("Image", "GIF"));
    EXPECT_TRUE(loader->GetPresets(u"Image", u"GIF").empty());
    // A folder named like a preset is no preset.
    fs::create_directories(Folder("Image", "Frame") / "dir.xml");
    EXPECT_TRUE(loader->GetPresets(u"Image", u"Frame").empty());
    // The missing folder, the link loop and dir.xml together record a single error, and the empty
    // path below adds none.
    EXPECT_EQ(loader->GetErrors().size(), 1u);
    EXPECT_FALSE(loader->LoadPreset(u"", 0));
    EXPECT_TRUE(loader->GetErrors().size() == 1u);
}

TEST_F(PresetLoader, AManagerSwitchedOffGivesEmptyReferences) {
    Recipebox::Testing::SetPresetManagerAvailable(false);
    EXPECT_FALSE(Recipebox::GetPresetLoader());
    // Switched on again before the last check, so that the empty compiler there comes from the
    // empty preset and not from the switch.
    Recipebox::Testing::SetPresetManagerAvailable(true);
    EXPECT_FALSE(Recipebox::GetPresetCompiler({}, true));
}

}  // namespace
