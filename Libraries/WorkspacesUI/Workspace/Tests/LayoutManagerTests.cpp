// The layout manager over real files: which file a load reads, the corrupt
// layout message, the validity flag, what a save writes where, the floating
// records, and the default layouts the build generates.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "BE/Backend.h"
#include "BE/IProject.h"
#include "LayoutTestSupport.h"
#include "BE/Serialization/XMLFile.h"
#include "BE/Testing/UsualSerializerClass.h"
#include "Workspace/LayoutManager.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"

namespace WSP::testing {
namespace {

const char* const kValidKey = "WSP.LayoutManager.IsLayoutValid";
const char16_t* const kCorruptText =
    u"It seems that your layout file was corrupted. Restoring the layout to the default one.";
const char16_t* const kCorruptTitle = u"Corrupt Layout File";

class LayoutManagerTest : public LayoutFolders {
protected:
    void SetUp() override {
        LayoutFolders::SetUp();
        LayoutManager::DeleteInstance();
        mManager = LayoutManager::Instance();
    }
    void TearDown() override {
        mManager.Reset();
        LayoutManager::DeleteInstance();
        LayoutFolders::TearDown();
    }

    // A project whose file exists in the test folder.
    BE::Ref<BE::IProject> Project(const std::string& name = "Holiday.prel") {
        WriteText(mFolder.File("projects/" + name), "project");
        auto project = BE::ProjectFactory::CreateProject(u"Holiday");
        project->SetProjectPath(mFolder.WideFile("projects/" + name));
        return project;
    }
    std::string ProjectLayoutFile() const { return mFolder.File("projects/Layouts/Holiday_Editing.layout18"); }

    static std::size_t CorruptBoxes() {
        std::size_t n = 0;
        for (const auto& r : Tuvex::Testing::MessageBoxScript::GetRecords()) {
            EXPECT_EQ(r.text, kCorruptText);
            EXPECT_EQ(r.title, kCorruptTitle);
            EXPECT_EQ(r.buttons, 1);
            EXPECT_EQ(r.icon, 16);
            EXPECT_EQ(r.defaultAnswer, 0);
            ++n;
        }
        return n;
    }

    InterfaceRef<LayoutManager> mManager;
};

// A document whose quick workspace has a leaf without its view, or a split
// container without its splitter record.
LayoutDocument WithoutView(const PlatformString& id) {
    LayoutDocument d = SmallLayout(id);
    d.areas.push_back(AreaInfo::Create(kMasterRoomID, ViewContainerInfo::CreateLeaf({}, {}, false, 0)));
    return d;
}
LayoutDocument WithoutSplitter(const PlatformString& id) {
    LayoutDocument d = SmallLayout(id);
    d.areas.push_back(
        AreaInfo::Create(kMasterRoomID, ViewContainerInfo::CreateSplit({}, {Leaf(kTimelineViewID)}, {}, false, 0)));
    return d;
}
std::string WithAreaOfAnotherClass(const PlatformString& id) {
    std::string text = DocumentText(SmallLayout(id));
    const std::string areaClass = kAreaInfoClassID.ToString();
    text.replace(text.find(areaClass), areaClass.size(), kViewInfoClassID.ToString());
    return text;
}

TEST_F(LayoutManagerTest, TheLoadChoosesTheFileAndFallsBackToTheDefault) {
    struct Row {
        const char* name;
        bool flag;
        std::string projectFile, userFile, defaultFile;
        bool force;
        const char16_t* loadedDefaultID;  // which file was read; empty: none
        std::size_t boxes;
        bool flagAfter;
        bool userSetAside = false;  // the user's file was not read and is kept as ".bad"
    };
    const std::string def = DocumentText(SmallLayout(u"Default"));
    const std::string user = DocumentText(SmallLayout(u"User"));
    const Row rows[] = {
        {"first start", false, "", "", def, false, u"Default", 0, true},
        {"user file", true, "", user, def, false, u"User", 0, true},
        {"project file first", true, DocumentText(SmallLayout(u"Project")), user, def, false, u"Project", 0, true},
        {"flag false", false, "", user, def, false, u"Default", 0, true, true},
        {"forced default", true, "", user, def, true, u"Default", 0, true},
        {"flag true without files", true, "", "", def, false, u"Default", 0, true},
        {"user version 9", true, "", DocumentText(SmallLayout(u"User"), 9), def, false, u"Default", 0, true, true},
        {"default version 9", false, "", "", DocumentText(SmallLayout(u"Default"), 9), false, u"Default", 0, true},
        {"leaf without view", true, "", DocumentText(WithoutView(u"User")), def, false, u"Default", 1, true, true},
        {"area of another class", true, "", WithAreaOfAnotherClass(u"User"), def, false, u"Default", 1, true, true},
        {"split without splitter", true, "", DocumentText(WithoutSplitter(u"User")), def, false, u"Default", 1, true, true},
        {"corrupt default", false, "", "", DocumentText(WithoutView(u"Default")), false, u"", 1, false},
        {"corrupt user and default", true, "", DocumentText(WithoutView(u"User")),
         DocumentText(WithoutView(u"Default")), false, u"", 2, false, true},
        {"no default file", false, "", "", "", false, u"", 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove_all(mFolder.File("defaults"));
        std::filesystem::remove_all(mFolder.File("config"));
        std::filesystem::remove_all(mFolder.File("projects"));
        BE::ResetBackend();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        mManager->UnloadAreaLayout();
        SetFlag(kValidKey, r.flag);
        auto project = Project();
        if (!r.projectFile.empty()) WriteText(ProjectLayoutFile(), r.projectFile);
        if (!r.userFile.empty()) WriteText(UserFile(), r.userFile);
        if (!r.defaultFile.empty()) WriteText(DefaultFile(), r.defaultFile);

        mManager->LoadAreaLayout(kLayoutType_SingleMonitor, project, r.force);

        EXPECT_EQ(mManager->GetDefaultWorkspaceID(), r.loadedDefaultID);
        EXPECT_EQ(bool(mManager->GetLayoutData(kBriskRoomID)), *r.loadedDefaultID != 0);
        EXPECT_EQ(CorruptBoxes(), r.boxes);
        EXPECT_EQ(IsLayoutValid(), r.flagAfter);
        // A file that is read stays as it was; one that is not is kept whole
        // beside it.
        if (!r.userFile.empty()) {
            EXPECT_EQ(ReadText(r.userSetAside ? UserFile() + ".bad" : UserFile()), r.userFile);
        }
        EXPECT_EQ(std::filesystem::exists(UserFile()), !r.userFile.empty() && !r.userSetAside);
    }
}

TEST_F(LayoutManagerTest, BadUserFilesFallBackToTheDefault) {
    const std::string sound = DocumentText(SmallLayout(u"User"));
    const auto replaced = [&sound](const std::string& from, const std::string& to) {
        std::string t = sound;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const auto withVersion = [&replaced](const std::string& value) {
        return replaced("type=\"uint32\" value=\"10\"", "type=\"uint32\" value=\"" + value + "\"");
    };
    std::string deep = "<SerializedData format=\"1\">";
    for (int i = 0; i < 10000; ++i) deep += "<Dict key=\"d\">";
    for (int i = 0; i < 10000; ++i) deep += "</Dict>";
    deep += "</SerializedData>";
    // Each file is set aside whole, said in one line with its reason; damage
    // also in the box, another version only in the line.
    struct Row {
        const char* name;
        std::string text;
        std::size_t boxes;
        const char* reason;
    };
    const Row rows[] = {
        {"empty", "", 1, "cut short or not XML"},
        {"truncated", sound.substr(0, sound.size() / 2), 1, "cut short or not XML"},
        {"not XML", "\x89PNG\r\n\x1a\n binary", 1, "cut short or not XML"},
        {"version absent", replaced("\"LayoutVersion\"", "\"Unversioned\""), 1, "no layout version"},
        {"version 11", withVersion("11"), 0, "layout version 11, where this editor reads version 10"},
        {"version 4294967295", withVersion("4294967295"), 0, "layout version 4294967295"},
        {"version as text", withVersion("ten"), 1, "no layout version"},
        {"deep nesting", deep, 1, "nested more than 128 deep"},
        {"another class", WithAreaOfAnotherClass(u"User"), 1, "the layout is incomplete"},
    };
    const std::string def = DocumentText(SmallLayout(u"Default"));
    WriteText(DefaultFile(), def);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        mManager->UnloadAreaLayout();
        SetFlag(kValidKey, true);
        std::filesystem::remove(UserFile() + ".bad");
        WriteText(UserFile(), r.text);
        ::testing::internal::CaptureStderr();
        mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(mManager->GetDefaultWorkspaceID(), u"Default");
        EXPECT_EQ(CorruptBoxes(), r.boxes);
        EXPECT_TRUE(IsLayoutValid());
        EXPECT_FALSE(std::filesystem::exists(UserFile()));
        EXPECT_EQ(ReadText(UserFile() + ".bad"), r.text);
        EXPECT_NE(said.find("The layout file \"" + UserFile() + "\" could not be used (" + r.reason), std::string::npos)
            << said;
        EXPECT_NE(said.find("it was set aside as \"" + UserFile() + ".bad\""), std::string::npos) << said;
    }
    // A file set aside before is never written over: the next goes beside it.
    WriteText(UserFile(), "");
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);
    EXPECT_EQ(ReadText(UserFile() + ".bad"), rows[std::size(rows) - 1].text);
    EXPECT_EQ(ReadText(UserFile() + ".bad-2"), "");

    // Text that is no UTF-8 makes the file unreadable, like any damaged file.
    WriteText(UserFile(), replaced("value=\"Editing\"", "value=\"\xC3\x28\xFF\xED\xA0\x80\""));
    mManager->UnloadAreaLayout();
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);
    EXPECT_EQ(mManager->GetDefaultWorkspaceID(), u"Default");

    // Of two areas for one workspace the first counts.
    LayoutDocument twice = SmallLayout(u"User");
    twice.areas.push_back(AreaInfo::Create(kBriskRoomID, Leaf(kTimelineViewID)));
    WriteText(UserFile(), DocumentText(twice));
    mManager->UnloadAreaLayout();
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);
    ASSERT_TRUE(mManager->GetLayoutData(kBriskRoomID));
    EXPECT_TRUE(mManager->GetLayoutData(kBriskRoomID)->GetViewContainerInfo()->HasSplitter());

    // Ten thousand panels side by side are a layout like any other.
    LayoutDocument wide = SmallLayout(u"Wide");
    std::vector<ViewContainerInfo::Ref> leaves;
    for (int i = 0; i < 10000; ++i) leaves.push_back(Leaf(kMonitorViewID, {i, 0, 1, 1}));
    wide.areas.push_back(AreaInfo::Create(
        kMasterRoomID, ViewContainerInfo::CreateSplit(SplitterInfo::Create(u"Vertical", false), leaves, {}, false, 0)));
    WriteText(UserFile(), DocumentText(wide));
    mManager->UnloadAreaLayout();
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);
    EXPECT_EQ(mManager->GetDefaultWorkspaceID(), u"Wide");
    EXPECT_EQ(mManager->GetLayoutData(kMasterRoomID)->GetViewContainerInfo()->GetContainerInfoVec().size(), 10000u);
}

// What this process has read from files so far (the kernel's count).
std::uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:") return value;
    return 0;
}

// A layout grown to 2 GiB (a sparse file) after a start that loaded it is
// refused by its size before anything of it is read, and set aside like any
// damaged layout: the check whether it holds what loaded last time used to
// read and hash all of it first, half a minute at every start.
TEST_F(LayoutManagerTest, AnOversizedLayoutIsRefusedBeforeItIsRead) {
    WriteText(DefaultFile(), DocumentText(SmallLayout(u"Default")));
    WriteText(UserFile(), DocumentText(SmallLayout(u"User")));
    SetFlag(kValidKey, true);
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);  // known to load from now on
    ASSERT_EQ(mManager->GetDefaultWorkspaceID(), u"User");
    mManager->UnloadAreaLayout();
    constexpr std::uintmax_t kSize = std::uintmax_t{2} << 30;
    std::filesystem::resize_file(UserFile(), kSize);
    const std::uint64_t before = BytesReadSoFar();
    ASSERT_NE(before, 0u) << "no read count in /proc/self/io";
    ::testing::internal::CaptureStderr();
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_LT(BytesReadSoFar() - before, std::uint64_t{1} << 20);
    EXPECT_EQ(mManager->GetDefaultWorkspaceID(), u"Default");
    EXPECT_EQ(CorruptBoxes(), 1u);
    EXPECT_FALSE(std::filesystem::exists(UserFile()));
    EXPECT_EQ(std::filesystem::file_size(UserFile() + ".bad"), kSize);
    EXPECT_NE(said.find("The layout file \"" + UserFile() + "\" could not be used (larger than 16777216 bytes)"),
              std::string::npos)
        << said;
}

// A named pipe in the user layout's place is skipped without waiting and left
// as it is. The manager meets it three times (its check, its load, its save):
// it is said once, and its refused save is no developer's contract report.
TEST_F(LayoutManagerTest, ANamedPipeInPlaceOfTheLayoutIsSaidOnceAndLeftAlone) {
    WriteText(DefaultFile(), DocumentText(SmallLayout(u"Default")));
    std::filesystem::create_directories(std::filesystem::path(UserFile()).parent_path());
    ASSERT_EQ(0, ::mkfifo(UserFile().c_str(), 0600));
    SetFlag(kValidKey, true);
    qelcore::testing::ContractRecorder contracts;
    ::testing::internal::CaptureStderr();
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);
    EXPECT_FALSE(mManager->SaveAreaLayout({}));
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string skipped = "Skipped \"" + UserFile() + "\": not a regular file";
    ASSERT_NE(said.find(skipped), std::string::npos) << said;
    EXPECT_EQ(said.find(skipped), said.rfind(skipped)) << said;
    EXPECT_EQ(said.find("Contract failed"), std::string::npos) << said;
    EXPECT_EQ(contracts.Count(), 0u);
    EXPECT_EQ(mManager->GetDefaultWorkspaceID(), u"Default");
    EXPECT_EQ(CorruptBoxes(), 0u);
    EXPECT_TRUE(std::filesystem::is_fifo(UserFile()));
    EXPECT_FALSE(std::filesystem::exists(UserFile() + ".bad"));
}

TEST_F(LayoutManagerTest, SavingWritesTheProjectAndTheUserFile) {
    struct Row {
        const char* name;
        bool withProject;
        const char16_t* defaultID;
        int skipQuickLaunch;  // -1: preference absent
        const char16_t* projectHolds;  // empty: no project file
        const char16_t* userHolds;
    };
    const Row rows[] = {
        {"quick, preference absent", true, u"Quick", -1, u"Quick", u"Novice"},
        {"quick, preference false", true, u"Quick", 0, u"Quick", u"Novice"},
        {"quick, preference true", true, u"Quick", 1, u"Quick", u"Quick"},
        {"novice, preference true", true, u"Novice", 1, u"Novice", u"Quick"},
        {"novice, preference false", true, u"Novice", 0, u"Novice", u"Novice"},
        {"expert", true, u"Expert", -1, u"Expert", u"Expert"},
        {"no project", false, u"Quick", -1, u"", u"Novice"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove_all(mFolder.File("config"));
        std::filesystem::remove_all(mFolder.File("projects"));
        BE::ResetBackend();
        if (r.skipQuickLaunch >= 0) SetFlag("FE.Prefs.DoNotShowQuickLaunchScreen", r.skipQuickLaunch == 1);
        mManager->UpdateDefaultWorkspaceID(r.defaultID);
        auto project = r.withProject ? Project() : BE::Ref<BE::IProject>();

        EXPECT_TRUE(mManager->SaveAreaLayout(project));

        EXPECT_EQ(mManager->GetDefaultWorkspaceID(), r.userHolds);
        EXPECT_EQ(ReadDocumentText(ReadText(UserFile())).defaultWorkspaceID, r.userHolds);
        if (*r.projectHolds) {
            EXPECT_EQ(ReadDocumentText(ReadText(ProjectLayoutFile())).defaultWorkspaceID, r.projectHolds);
        } else {
            EXPECT_FALSE(std::filesystem::exists(mFolder.File("projects")));
        }
        EXPECT_TRUE(IsLayoutValid());
    }
}

TEST_F(LayoutManagerTest, AReadOnlyFlagWarnsOnceAndStoresNothing) {
    WriteText(DefaultFile(), DocumentText(SmallLayout(u"Quick")));
    Properties()->SetReadOnly(qelcore::utility::ImmutableString(kValidKey), true);
    qelcore::testing::MessageCatcher warnings(Properties()->GetWarningStation());

    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);
    EXPECT_TRUE(mManager->SaveAreaLayout(Project()));
    qelcore::threads::PumpMainThreadQueueUntilIdle();

    EXPECT_EQ(warnings.Count<BE::OverrideReadOnlyPropertyWarningMessage>(), 2u);  // one per load or save
    BE::SerializeableValue stored(false);
    EXPECT_FALSE(Properties()->GetValue(qelcore::utility::ImmutableString(kValidKey), stored));
    EXPECT_TRUE(std::filesystem::exists(UserFile()));
}

TEST_F(LayoutManagerTest, AFailedWriteIsReportedAndLeavesThePreviousFile) {
    mManager->UpdateDefaultWorkspaceID(u"Expert");
    ASSERT_TRUE(mManager->SaveAreaLayout({}));
    const std::string before = ReadText(UserFile());

    // A big layout and a file size limit: the write fails part-way, the way a
    // full disk makes it fail.
    WriteText(DefaultFile(), DocumentText(SmallLayout(u"Quick")));
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, true);
    for (int i = 0; i < 200; ++i) {
        auto f = qelcore::classref::MakeRef<FloatingContainerInfo>();
        f->Init(kMasterRoomID, u"View" + qelcore::utility::UTF8to16(std::to_string(i)), {0, 0, 10, 10});
        mManager->UpdateFloatingContainerInfo(f);
    }
    qelcore::testing::ContractRecorder contracts;
    rlimit old{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &old));
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = before.size() + 16;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limited));
    const bool saved = mManager->SaveAreaLayout({});
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(contracts.Count(), 1u);
    EXPECT_EQ(ReadText(UserFile()), before);
}

TEST_F(LayoutManagerTest, ProjectFolderProblemsGiveNoProjectFile) {
    // "Layouts" next to the project is a file: no project path, only the user file.
    auto project = Project();
    WriteText(mFolder.File("projects/Layouts"), "not a folder");
    EXPECT_TRUE(LayoutManager::GetProjectLayoutPath(project).empty());
    EXPECT_TRUE(mManager->SaveAreaLayout(project));
    EXPECT_EQ(ReadText(mFolder.File("projects/Layouts")), "not a folder");
    EXPECT_TRUE(std::filesystem::exists(UserFile()));

    // A project without a file on disk has no layout file either.
    auto unsaved = BE::ProjectFactory::CreateProject(u"Unsaved");
    EXPECT_TRUE(LayoutManager::GetProjectLayoutPath(unsaved).empty());
    unsaved->SetProjectPath(mFolder.WideFile("projects/missing.prel"));
    EXPECT_TRUE(LayoutManager::GetProjectLayoutPath(unsaved).empty());

    // "Layouts" of the user that is a file: no user path.
    WriteText(mFolder.File("config2/Cutwright/Layouts"), "file");
    Win::SetSpecialFolderOverride(CSIDL_APPDATA, mFolder.WideFile("config2"));
    EXPECT_TRUE(LayoutManager::GetUserLayoutPath().empty());
}

TEST_F(LayoutManagerTest, DeletingRemovesOnlyTheProjectFile) {
    auto project = Project();
    const PlatformString path = project->GetProjectPath();
    mManager->DeleteLayout(path);
    EXPECT_FALSE(std::filesystem::exists(mFolder.File("projects/Layouts")));  // no folder made

    ASSERT_TRUE(mManager->SaveAreaLayout(project));
    ASSERT_TRUE(std::filesystem::exists(ProjectLayoutFile()));
    mManager->DeleteLayout(u"");
    mManager->DeleteLayout(path);
    EXPECT_FALSE(std::filesystem::exists(ProjectLayoutFile()));
    EXPECT_TRUE(std::filesystem::exists(mFolder.File("projects/Holiday.prel")));
    EXPECT_TRUE(std::filesystem::exists(UserFile()));
}

TEST_F(LayoutManagerTest, FloatingRecordsMergeIntoTheManagersOwn) {
    auto timeline = qelcore::classref::MakeRef<FloatingContainerInfo>();
    timeline->InitTimeline(kMasterRoomID, kTimelineViewID, {40, 50, 600, 200});
    mManager->UpdatTimelineContainerInfo(timeline);
    auto own = mManager->GetFloatingContainerInfo(kMasterRoomID, kTimelineViewID);
    ASSERT_TRUE(own);
    EXPECT_FALSE(own.IsSameObject(timeline));  // the caller's record is never stored
    EXPECT_EQ(own->GetContainerRect(), (Rect{40, 50, 600, 200}));

    auto moved = qelcore::classref::MakeRef<FloatingContainerInfo>();
    moved->InitTimeline(kMasterRoomID, kTimelineViewID, {300, 400, 700, 250});
    mManager->UpdatTimelineContainerInfo(moved);
    EXPECT_EQ(own->GetContainerRect(), (Rect{40, 50, 700, 250}));  // size only

    auto effects = qelcore::classref::MakeRef<FloatingContainerInfo>();
    effects->InitTimeline(kMasterRoomID, kEffectsViewID, {300, 400, 320, 480});
    mManager->UpdateFloatingContainerInfo(effects);
    EXPECT_EQ(mManager->GetFloatingContainerInfo(kMasterRoomID, kEffectsViewID)->GetContainerRect(),
              (Rect{0, 0, 320, 480}));
    EXPECT_FALSE(mManager->GetFloatingContainerInfo(kBriskRoomID, kEffectsViewID));
    EXPECT_THROW(mManager->UpdateFloatingContainerInfo({}), qelcore::classref::NullInterfaceException);

    WriteText(DefaultFile(), DocumentText(SmallLayout(u"Quick")));
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, true);
    EXPECT_TRUE(mManager->GetLayoutData(u"Quick"));
    EXPECT_FALSE(mManager->GetLayoutData(u"quick"));
    EXPECT_FALSE(mManager->GetLayoutData(u"Quick "));
}

TEST_F(LayoutManagerTest, ANewManagerAfterDeleteInstanceIsEmpty) {
    WriteText(DualDefaultFile(), DocumentText(SmallLayout(u"Dual")));
    mManager->LoadAreaLayout(kLayoutType_DualMonitor, {}, true);
    EXPECT_EQ(mManager->GetDefaultWorkspaceID(), u"Dual");
    EXPECT_EQ(mManager->GetLayoutType(), kLayoutType_DualMonitor);
    mManager.Reset();
    LayoutManager::DeleteInstance();
    mManager = LayoutManager::Instance();
    EXPECT_EQ(mManager->GetLayoutType(), kLayoutType_SingleMonitor);
    EXPECT_TRUE(mManager->GetDefaultWorkspaceID().empty());
    EXPECT_FALSE(mManager->GetLayoutData(kBriskRoomID));
}

// A reader that fails its open by throwing.
class ThrowingReader : public qelcore::classref::UnknownImpl<BE::IXMLFileReader> {
public:
    BE::Status ReadFromFile(const PlatformString&) override { throw std::runtime_error("open failed"); }
    BE::Status ReadFromString(std::string_view) override { return -1; }
    std::shared_ptr<BE::DataReader> GetRootDataReader() override { return nullptr; }
};

TEST_F(LayoutManagerTest, AReaderThatThrowsOrIsMissingEndsTheLoad) {
    using qelcore::classref::ClassFactory;
    WriteText(UserFile(), DocumentText(SmallLayout(u"User")));
    WriteText(DefaultFile(), DocumentText(SmallLayout(u"Default")));
    BE::GetBackend();  // made now: a new back end registers the reader again
    ASSERT_TRUE(ClassFactory::UnregisterClass(BE::kXMLFileReaderClassID));
    const BE::Testing::UsualSerializerClassAtTheEnd restore(BE::kXMLFileReaderClassID);
    // Without a reader no file can be read: the caller hears of it.
    SetFlag(kValidKey, true);
    EXPECT_THROW(mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false),
                 qelcore::classref::NullInterfaceException);
    EXPECT_FALSE(IsLayoutValid());

    // An open that throws fails the user file, then the default once.
    ASSERT_TRUE(ClassFactory::RegisterClass(BE::kXMLFileReaderClassID, "kXMLFileReaderClassID", "ThrowingReader", [] {
        return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(new ThrowingReader());
    }));
    for (const bool force : {false, true}) {
        SetFlag(kValidKey, true);
        mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, force);
        EXPECT_TRUE(mManager->GetDefaultWorkspaceID().empty());
        EXPECT_FALSE(IsLayoutValid());
    }
}

// A reader that notes what the preferences on disk say of the flag each time
// a layout file is opened, then reads it as the usual reader does.
class FlagOnDiskReader : public qelcore::classref::UnknownImpl<BE::IXMLFileReader> {
public:
    FlagOnDiskReader(BE::IXMLFileReaderRef real, BE::IXMLFileReaderRef prefs, std::string prefsFile,
                     std::vector<bool>& seen)
        : mReal(std::move(real)), mPrefs(std::move(prefs)), mPrefsFile(std::move(prefsFile)), mSeen(seen) {}
    BE::Status ReadFromFile(const PlatformString& path) override {
        const bool read = mPrefs->ReadFromString(ReadText(mPrefsFile)) >= 0 && mPrefs->GetRootDataReader();
        mSeen.push_back(read && mPrefs->GetRootDataReader()->ReadBool(BE::SerializeKey(kValidKey), false));
        return mReal->ReadFromFile(path);
    }
    BE::Status ReadFromString(std::string_view text) override { return mReal->ReadFromString(text); }
    std::shared_ptr<BE::DataReader> GetRootDataReader() override { return mReal->GetRootDataReader(); }

private:
    BE::IXMLFileReaderRef mReal, mPrefs;
    std::string mPrefsFile;
    std::vector<bool>& mSeen;
};

// A start that loads the layout it last saved, and ends with it unchanged,
// writes neither the preferences nor the layout; a changed layout is saved
// with one write of each. A layout it has not loaded or saved before (edited
// by hand, say) is read with the cleared flag already on disk, so a crash in
// its load still sends the next start to the default layout.
TEST_F(LayoutManagerTest, OnlyWhatChangedIsWrittenAndAnUnknownLayoutLoadsUnderASavedFlag) {
    using qelcore::classref::ClassFactory;
    const std::string prefs = mFolder.File("config/Cutwright/Preferences.xml");
    WriteText(DefaultFile(), DocumentText(SmallLayout(u"Default")));
    WriteText(UserFile(), DocumentText(SmallLayout(u"User")));
    SetFlag(kValidKey, true);
    BE::GetBackend();  // made now: a new back end registers the reader again
    std::vector<BE::IXMLFileReaderRef> readers;
    for (int i = 0; i < 16; ++i)
        readers.push_back(qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID));
    std::vector<bool> flagOnDisk;
    ASSERT_TRUE(ClassFactory::UnregisterClass(BE::kXMLFileReaderClassID));
    const BE::Testing::UsualSerializerClassAtTheEnd restore(BE::kXMLFileReaderClassID);
    std::size_t next = 0;
    ASSERT_TRUE(ClassFactory::RegisterClass(BE::kXMLFileReaderClassID, "kXMLFileReaderClassID", "FlagOnDiskReader", [&] {
        const auto real = readers.at(next++ % (readers.size() - 1));
        return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(
            new FlagOnDiskReader(real, readers.back(), prefs, flagOnDisk));
    }));
    // The file as it is, held by a second name so that a new file cannot take its inode.
    const auto pinned = [](const std::string& path) {
        std::filesystem::remove(path + ".pin");
        std::filesystem::create_hard_link(path, path + ".pin");
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    };
    const auto inode = [](const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    };
    // A run: the load at the start, the save and the preferences' save at its end.
    const auto run = [&] {
        mManager->UnloadAreaLayout();
        mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);
        EXPECT_EQ(mManager->GetDefaultWorkspaceID(), u"User");
        EXPECT_TRUE(mManager->SaveAreaLayout({}));
        Properties()->Flush();
    };

    // The hand-written file: loaded under the flag cleared on disk.
    run();
    EXPECT_EQ(flagOnDisk, std::vector<bool>{false});
    // The next run loads what it saved: the flag stays set on disk, and
    // nothing is written.
    flagOnDisk.clear();
    const auto prefsBefore = pinned(prefs), layoutBefore = pinned(UserFile());
    run();
    EXPECT_EQ(flagOnDisk, std::vector<bool>{true});
    EXPECT_EQ(inode(prefs), prefsBefore) << "the preferences were written though nothing changed";
    EXPECT_EQ(inode(UserFile()), layoutBefore) << "the layout was written though it did not change";
    // A panel moved: the layout and the preferences are written once each.
    mManager->UnloadAreaLayout();
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, false);
    mManager->GetLayoutData(kBriskRoomID)->GetViewContainerInfo()->SetContainerRect({0, 0, 1280, 480});
    EXPECT_TRUE(mManager->SaveAreaLayout({}));
    Properties()->Flush();
    EXPECT_NE(inode(UserFile()), layoutBefore);
    EXPECT_NE(inode(prefs), prefsBefore);
    EXPECT_TRUE(IsLayoutValid());
    // And it is known to load at the next start.
    flagOnDisk.clear();
    run();
    EXPECT_EQ(flagOnDisk, std::vector<bool>{true});
}

// A writer without a document to write into.
class RootlessWriter : public qelcore::classref::UnknownImpl<BE::IXMLFileWriter> {
public:
    std::shared_ptr<BE::DataWriter> GetRootDataWriter() override { return nullptr; }
    BE::Status WriteToFile(const PlatformString&) override { return 0; }
    BE::Status WriteToString(std::string&) override { return 0; }
};

// Without a writer class the caller hears of it as a missing interface; a
// writer with no root writes nothing and leaves the flag cleared, so the next
// start reads the default rather than trust a file this save never wrote.
TEST_F(LayoutManagerTest, AMissingOrRootlessWriterSavesNothing) {
    using qelcore::classref::ClassFactory;
    BE::GetBackend();  // made now: a new back end registers the writer again
    ASSERT_TRUE(ClassFactory::UnregisterClass(BE::kXMLFileWriterClassID));
    const BE::Testing::UsualSerializerClassAtTheEnd restore(BE::kXMLFileWriterClassID);
    mManager->UpdateDefaultWorkspaceID(u"Expert");
    EXPECT_THROW(mManager->SaveAreaLayout(Project()), qelcore::classref::NullInterfaceException);

    ASSERT_TRUE(ClassFactory::RegisterClass(BE::kXMLFileWriterClassID, "kXMLFileWriterClassID", "RootlessWriter", [] {
        return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(new RootlessWriter());
    }));
    SetFlag(kValidKey, true);
    EXPECT_FALSE(mManager->SaveAreaLayout(Project()));
    EXPECT_FALSE(IsLayoutValid());
    EXPECT_FALSE(std::filesystem::exists(UserFile()));
    EXPECT_FALSE(std::filesystem::exists(ProjectLayoutFile()));
}

TEST_F(LayoutManagerTest, InstanceHandsOutTheManagerACallerStillHolds) {
    WriteText(DefaultFile(), DocumentText(SmallLayout(u"Default")));
    mManager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, true);
    LayoutManager::DeleteInstance();
    EXPECT_EQ(LayoutManager::Instance().get(), mManager.get());
    EXPECT_EQ(LayoutManager::Instance()->GetDefaultWorkspaceID(), u"Default");
    // Once nobody holds it, the next one starts empty.
    LayoutManager::DeleteInstance();
    mManager.Reset();
    mManager = LayoutManager::Instance();
    EXPECT_TRUE(mManager->GetDefaultWorkspaceID().empty());
}

TEST_F(LayoutManagerTest, TheGeneratedDefaultLayoutsAreComplete) {
    // The build's own "Layouts" folder beside the executable.
    Kasp::DirectoryRegistry::UnregisterDirectory("layouts");
    Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, u"");
    const PlatformString panelled[] = {kBriskRoomID, kMasterRoomID, kCraftRoomID,
                                       kTilecastRoomID, kSnapfindRoomID, kStarterRoomID};
    for (const LayoutType type : {kLayoutType_SingleMonitor, kLayoutType_DualMonitor}) {
        SCOPED_TRACE(type);
        mManager->UnloadAreaLayout();
        mManager->LoadAreaLayout(type, {}, true);
        EXPECT_EQ(CorruptBoxes(), 0u);
        EXPECT_TRUE(IsLayoutValid());
        EXPECT_EQ(mManager->GetDefaultWorkspaceID(), kBriskRoomID);
        for (const auto& id : panelled) EXPECT_TRUE(mManager->GetLayoutData(id)) << qelcore::utility::UTF16to8(id);
        EXPECT_EQ(bool(mManager->GetFloatingContainerInfo(kMasterRoomID, kTimelineViewID)),
                  type == kLayoutType_DualMonitor);
    }
}

}  // namespace
}  // namespace WSP::testing
