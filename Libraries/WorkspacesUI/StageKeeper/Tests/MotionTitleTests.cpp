// Editing the selected motion title: the split and stretch check, the
// template found again after it moved, and the missing-template message.
#include <filesystem>
#include <fstream>

#include "BE/IClip.h"
#include "BE/IVideoClip.h"
#include "BE/Preferences/IProperties.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/RichTitleMetaData.h"
#include "Dravo/RichTitles.h"
#include "Kasp/DirectoryRegistry.h"
#include "ManagerTestSupport.h"
#include "Tesk/Ruvel.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

namespace WM::testing {
namespace {

using qelcore::utility::ImmutableString;
using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

// Starts with the folder marker "Rich Title Templates/All_Lang/", by which a moved template is
// looked up again, so the same tail serves under different parent folders.
constexpr const char* kTail = "Rich Title Templates/All_Lang/Wave/Wave.prel";
const std::u16string kSplitText = u"This motion title cannot be edited.\nYou might have \"Split\" or applied \"Time Stretch\".";

class MotionTitleTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // Editing state is shared by the process, so it is cleared before the manager starts.
        Dravo::RichTitles::Testing::ResetRichTitles();
        Start();
    }
    void TearDown() override {
        // The feature mode has to be left while the manager is still initialized; the base
        // TearDown de-initializes it. The keeper is null if Start never got that far.
        if (keeper && keeper->GetFeatureMode() == kFeatureMode_MotionTitle) keeper->LeaveRichTitleMode(false);
        Dravo::RichTitles::Testing::ResetRichTitles();
        Tesk::Ruvel::Testing::SetRichTitleTemplatesFolderPath({});
        // The shared project is let go before the builder that made it is destroyed.
        Dravo::SetProject({});
        builder.reset();
        ManagerTest::TearDown();
    }

    // A sequence with the motion title T; the given item of it is selected.
    BE::Ref<BE::ITrackItem> MakeTitle(const PlatformString& templatePath, const std::string& text = "V1: T[0,5)",
                                      std::size_t nth = 0) {
        // Replaces any earlier project, so a test can call this once per case and start from an
        // unchanged clip each time. In the default text, T lies on track V1 from 0 up to, but not
        // including, 5.
        builder.emplace(text);
        Dravo::Testing::SetClipKind(builder->Master("T"), Dravo::Testing::ClipKind::kRichTitle);
        Dravo::SetProject(builder->Project());
        Dravo::SetActiveSequence(builder->Sequence());
        SetTemplatePath(templatePath);
        auto item = builder->Item("T", nth);
        // A new sequence is selected into, so this item is its only selected one until the test
        // adds more.
        builder->Sequence()->GetCurrentSelection()->Add(item);
        return item;
    }
    BE::Ref<BE::IProperties> MasterProperties() { return BE::Ref<BE::IProperties>{builder->Master("T")}; }
    void SetTemplatePath(const PlatformString& path) {
        // The path is kept on the master clip, while StoredPath reads it back by way of a track
        // item, so a check covers what the edit command itself would find.
        MasterProperties()->SetValue(Key(), BE::SerializeableValue(path), true);
    }
    PlatformString StoredPath() { return Dravo::RichTitles::GetRichTitleTemplateMetaDataProjectPath(builder->Item("T")); }
    static ImmutableString Key() { return ImmutableString(Dravo::RichTitles::kRichTitlesTemplateMetadataPathClipItemKey); }

    // Makes a template file under the folder (a path of the temporary folder).
    PlatformString MakeTemplate(const std::string& folder, const std::string& tail = kTail) {
        // With folder "app" and the default tail, the file is app/Rich Title
        // Templates/All_Lang/Wave/Wave.prel in the temporary folder.
        const std::string path = mFolder.File(folder + "/" + tail);
        // An output stream does not create parent folders, so without this no file would be
        // written.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "template";
        return UTF8to16(path);
    }
    bool Edit() { return keeper->ObeyCommand(Tuvex::Command(WSP::kCmdEditMotionTitle)); }
    bool Editing() { return Dravo::RichTitles::RichTitleEditManager::Instance()->IsEditingInProgres(); }
    // The calls into the template engine, in order.
    static std::vector<std::string> TemplateCalls() {
        std::vector<std::string> kept;
        for (const auto& c : Dravo::Testing::GetCalls())
            if (c.rfind("RichTitle", 0) == 0 || c.rfind("ToolBE", 0) == 0) kept.push_back(c);
        return kept;
    }
    static std::vector<Tuvex::Testing::MessageBoxRecord> Boxes() {
        return Tuvex::Testing::MessageBoxScript::GetRecords();
    }

    std::optional<BE::Testing::ProjectBuilder> builder;
};

// A title is refused when its in point is too far from the start, or when its speed or direction
// has been changed. The cases change one thing at a time, except the last.
TEST_F(MotionTitleTest, SplitOrStretchedTitlesAreRefused) {
    const PlatformString templatePath = MakeTemplate("app");
    struct Case {
        const char* name;
        std::int64_t splitFrames;  // the second part of a split at this many frames is edited
        double speed;
        bool reversed;
        bool edits;
    };
    // The limit lies between 2 and 3 frames: an in point 2 frames off still edits, 3 does not. The
    // last row keeps the permitted 2 frames but runs at half speed, so the speed alone must cause
    // the refusal.
    const Case cases[] = {
        {"whole", 0, 1.0, false, true},        {"in point 2 frames off", 2, 1.0, false, true},
        {"in point 3 frames off", 3, 1.0, false, false}, {"reversed", 0, 1.0, true, false},
        {"faster", 0, 2.0, false, false},      {"slower, 2 frames off", 2, 0.5, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dravo::RichTitles::Testing::ResetRichTitles();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        MakeTitle(templatePath);
        // The split takes a time in ticks, so a case of 3 frames is split at 3 times this value.
        const std::int64_t frame = builder->Sequence()->GetVideoFrameRate().GetTicksPerFrame();
        if (c.splitFrames) {
            auto split = BE::Ref<BE::ISequenceEditor>{builder->Sequence()}->CreateSplitAction(
                BE::TickTime(c.splitFrames * frame), BE::kMediaType_Video, 0, false);
            ASSERT_TRUE(Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{builder->Sequence()}, split, 0, u"Split"));
            // MakeTitle selected the first part. The second part is the one whose in point is off
            // by the split distance, and it must be the only selected item or the command would do
            // nothing.
            builder->Sequence()->GetCurrentSelection()->Clear();
            builder->Sequence()->GetCurrentSelection()->Add(builder->Item("T", 1));
        }
        // After a split the item at index 1 is the second part; an unsplit title has only index 0.
        auto item = builder->Item("T", c.splitFrames ? 1 : 0);
        BE::Ref<BE::IClipTrackItem> clipItem{item};
        auto clip = clipItem->GetChildClip()->GetClip();
        clip->SetSpeed(c.speed);
        clip->SetReversed(c.reversed);

        // A refused title still counts as a handled command; the difference shows only in the
        // mode, the clip and the message box.
        EXPECT_TRUE(Edit());
        EXPECT_EQ(Editing(), c.edits);
        EXPECT_EQ(keeper->GetFeatureMode() == kFeatureMode_MotionTitle, c.edits);
        // Only a title that is edited is readied for it.
        EXPECT_EQ(BE::Ref<BE::IVideoClip>{clip}->IsPreparedForEditing(), c.edits);
        const auto boxes = Boxes();
        if (c.edits) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, kSplitText);
            EXPECT_EQ(boxes[0].title, u"Motion Titles");
            EXPECT_EQ(boxes[0].buttons, Tuvex::MBFlag::kOK);
            EXPECT_EQ(boxes[0].icon, Tuvex::MBIcon::kInformation);
            // The default answer expected here is 0, while the message about a deleted template
            // expects kOK.
            EXPECT_EQ(boxes[0].defaultAnswer, 0);
        }
        // Returns to the normal mode before the next case. Refused cases never entered the mode,
        // hence the test.
        if (keeper->GetFeatureMode() == kFeatureMode_MotionTitle) keeper->LeaveRichTitleMode(false);
    }
}

TEST_F(MotionTitleTest, AnEditStartsOverTheTitlesTemplateAndNestedSequence) {
    const PlatformString templatePath = MakeTemplate("app");
    MakeTitle(templatePath);
    PlacePanel(*keeper, WSP::kHistoryViewID, {200, 200, 300, 200});
    // Drops the calls made while the title and the panel were set up, so that the list below holds
    // only those of the command.
    Dravo::Testing::ClearCalls();
    EXPECT_TRUE(Edit());
    EXPECT_FALSE(Panel(WSP::kHistoryViewID));  // the history panel is closed first
    // The whole list is compared, so the order counts too: the parent sequence is set before the
    // template structure is built, and editing starts last.
    EXPECT_EQ(TemplateCalls(),
              (std::vector<std::string>{"ToolBECommonInfo::SetParentSequence(sequence)",
                                        "RichTitles::CreateRichTitleTemplateStructure(" + UTF16to8(templatePath) +
                                            ", none)",
                                        "RichTitleEditManager::StartEditing"}));
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_MotionTitle);
    EXPECT_EQ(StoredPath(), templatePath);  // nothing rewritten
}

// Each set-up spoils one condition of a title that could otherwise be edited. The command must
// then do nothing, without even a message.
TEST_F(MotionTitleTest, NothingHappensWithoutOneSelectedTitle) {
    const PlatformString templatePath = MakeTemplate("app");
    const std::vector<std::pair<const char*, std::function<void()>>> setups = {
        {"no selection", [&] { builder->Sequence()->GetCurrentSelection()->Clear(); }},
        {"two items",
         [&] {
             // Builds the project anew with a second clip U behind T. The lambdas hold the builder
             // by reference, so the next line already works on the new sequence.
             MakeTitle(templatePath, "V1: T[0,5) U[5,8)");
             builder->Sequence()->GetCurrentSelection()->Add(builder->Item("U"));
         }},
        {"not a title",
         [&] { Dravo::Testing::SetClipKind(builder->Master("T"), Dravo::Testing::ClipKind::kRichTitle, false); }},
        {"no active sequence", [&] { Dravo::SetProject({}); }},
    };
    for (const auto& [name, setup] : setups) {
        SCOPED_TRACE(name);
        MakeTitle(templatePath);
        // Runs after MakeTitle, since it changes or replaces what MakeTitle built.
        setup();
        Dravo::Testing::ClearCalls();
        // The command reports itself handled even though nothing came of it.
        EXPECT_TRUE(Edit());
        EXPECT_TRUE(TemplateCalls().empty());
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_Normal);
    }
}

TEST_F(MotionTitleTest, AMovedTemplateIsFoundAgainAndStoredBeforeTheEdit) {
    // No file exists at this path, but it contains the marker, and the part from there on can be
    // looked up in other folders.
    const PlatformString moved = UTF8to16("/no/such/install/") + UTF8to16(kTail);
    struct Case {
        const char* name;
        std::string appFolder;        // registered as the application folder ("" for none)
        std::string templatesFolder;  // the templates folder, in the temporary folder
        std::string madeUnder;        // where the template file is
    };
    // In the first row the tail is found below app. In the second, app exists but is empty, and
    // the templates folder already ends in the marker, so only Wave/Wave.prel has to be added to
    // it. In the third, the templates folder is plain lib, so the whole tail with its marker is
    // added.
    const Case cases[] = {
        {"under the application folder", "app", "", "app"},
        {"under the templates folder with the marker", "app", "lib/Rich Title Templates/All_Lang", "lib"},
        {"under the templates folder without it", "", "lib", "lib"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both trees go, or a template from an earlier row could be found in place of this one.
        std::filesystem::remove_all(mFolder.File("app"));
        std::filesystem::remove_all(mFolder.File("lib"));
        const PlatformString expected = MakeTemplate(c.madeUnder);
        std::filesystem::create_directories(mFolder.File("app"));
        // A row without an application folder registers "none", which is never created, so that
        // nothing can be found there.
        Kasp::DirectoryRegistry::RegisterDirectory("application", mFolder.WideFile(c.appFolder.empty() ? "none" : c.appFolder));
        Tesk::Ruvel::Testing::SetRichTitleTemplatesFolderPath(c.templatesFolder.empty() ? PlatformString()
                                                                                        : mFolder.WideFile(c.templatesFolder));
        Dravo::RichTitles::Testing::ResetRichTitles();
        MakeTitle(moved);
        // Cleared after the set-up, because the number of calls is checked exactly.
        Dravo::Testing::ClearCalls();
        EXPECT_TRUE(Edit());
        EXPECT_EQ(StoredPath(), expected);
        // The edit is built over the found template.
        const auto calls = TemplateCalls();
        // The first of the three sets the parent sequence; the other two must use the path that
        // was found, not the stored one.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[1], "RichTitles::CreateRichTitleTemplateStructure(" + UTF16to8(expected) + ", none)");
        EXPECT_EQ(calls[2], "RichTitleEditManager::StartEditing");
        EXPECT_TRUE(Boxes().empty());
        // Leaves the mode, so that each row starts its edit from the normal one.
        keeper->LeaveRichTitleMode(false);
    }
}

TEST_F(MotionTitleTest, AReadOnlyTemplatePathWarnsAndWritesNothing) {
    const PlatformString moved = UTF8to16("/no/such/install/") + UTF8to16(kTail);
    MakeTemplate("app");
    Kasp::DirectoryRegistry::RegisterDirectory("application", mFolder.WideFile("app"));
    MakeTitle(moved);
    // Locked only after MakeTitle, which builds the clip and writes the old path into this same
    // property.
    MasterProperties()->SetReadOnly(Key(), true);
    qelcore::testing::MessageCatcher warnings(MasterProperties()->GetWarningStation());
    // Throws away what the set-up posted, so the count below belongs to the command.
    qelcore::threads::ClearMainThreadQueue();
    EXPECT_TRUE(Edit());
    EXPECT_EQ(StoredPath(), moved);
    EXPECT_EQ(warnings.Count(), 0u);  // posted: it comes after the command
    // Delivers the posted warning; before this the catcher has seen nothing.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(warnings.Count<BE::OverrideReadOnlyPropertyWarningMessage>(), 1u);
    EXPECT_TRUE(Editing());  // the edit goes on with the path it has
}

TEST_F(MotionTitleTest, AMissingTemplateIsNamedAndEndsTheCommand) {
    MakeTemplate("app");
    // A folder with the name of a template: the path exists, so the command has to tell files from
    // folders to refuse it.
    std::filesystem::create_directories(mFolder.File("app/Rich Title Templates/All_Lang/Wave/Folder.prel"));
    Kasp::DirectoryRegistry::RegisterDirectory("application", mFolder.WideFile("app"));
    const std::string marker = "Rich Title Templates/All_Lang/";
    struct Case {
        const char* name;
        PlatformString path;
        PlatformString named;
    };
    // The message names the file without folder or extension, so /gone/Sunset.prel gives "Sunset"
    // and an empty path gives an empty name. In the row with the marker twice, the part from the
    // last marker on does exist under app, yet the title is refused, so the lookup does not go by
    // the last marker. The row with format characters expects ^1, %d and %s in a name to come out
    // as they are.
    const Case cases[] = {
        {"gone without the marker", u"/gone/Sunset.prel", u"Sunset"},
        {"gone with the marker", UTF8to16("/gone/" + marker + "Wave/Lost.prel"), u"Lost"},
        {"empty", u"", u""},
        {"a folder", UTF8to16(mFolder.File("app/" + marker + "Wave/Folder.prel")), u"Folder"},
        {"relative, not found under the application folder", UTF8to16(marker + "Wave/Lost.prel"), u"Lost"},
        {"the marker twice", UTF8to16("/old/" + marker + "x/" + marker + "Wave/Wave.prel"), u"Wave"},
        {"format characters", u"/gone/100%d ^1 %s.prel", u"100%d ^1 %s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        MakeTitle(c.path);
        EXPECT_TRUE(Edit());
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, u"This motion title cannot be edited. " + c.named + u" has been deleted");
        EXPECT_EQ(boxes[0].title, u"Motion Titles");
        EXPECT_EQ(boxes[0].buttons, Tuvex::MBFlag::kOK);
        EXPECT_EQ(boxes[0].icon, Tuvex::MBIcon::kInformation);
        EXPECT_EQ(boxes[0].defaultAnswer, Tuvex::MBResult::kOK);
        EXPECT_FALSE(Editing());
        // A failed lookup leaves the stored path as it was.
        EXPECT_EQ(StoredPath(), c.path);
    }

    // A relative path with the marker is found again under the application folder.
    Tuvex::Testing::MessageBoxScript::ClearRecords();
    // Has no folder before the marker, so it can only be found by way of the application folder
    // registered above.
    MakeTitle(UTF8to16(std::string(kTail)));
    EXPECT_TRUE(Edit());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(StoredPath(), mFolder.WideFile("app/" + std::string(kTail)));

}

// A translation without "^1" names the file at its first "%d".
class PercentLocalizer : public qelcore::config::Localizer {
public:
    PlatformString Localize(const char* text) override {
        const std::string key = text;
        // The text after "=" is the built-in wording, so the key is matched by its prefix alone.
        // Other strings keep their default text.
        if (key.rfind("$$$/WorkspaceUI/StageKeeper/RichTitlesCustomEditErrorMessage=", 0) == 0)
            return u"%d fehlt (%d, ^2)";
        return qelcore::config::DefaultLocalize(text);
    }
};

TEST_F(MotionTitleTest, ATranslationWithoutTheNameMarkerUsesTheFirstNumberMarker) {
    PercentLocalizer localizer;
    qelcore::config::Localizer::Set(&localizer);
    // The name itself holds "^1" and "%", which must not be taken for markers once it is in the
    // text.
    MakeTitle(u"/gone/50^1%.prel");
    EXPECT_TRUE(Edit());
    // The localizer is a local object, so it is taken out right after the command, before an
    // ASSERT can leave the test early.
    qelcore::config::Localizer::Set(nullptr);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Only the first "%d" of "%d fehlt (%d, ^2)" becomes the name 50^1%; the second and the "^2"
    // stay in the text.
    EXPECT_EQ(boxes[0].text, u"50^1% fehlt (%d, ^2)");
}

}  // namespace
}  // namespace WM::testing
