// The preference store behind BE::GetBackend(): persistence across a restart,
// read-only keys and their warning, files changed by another process, and a
// back end without the interface.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "BE/Preferences/PreferenceFiles.h"
#include "BE/Serialization/XMLFile.h"
#include "SerializerTestSupport.h"
#include "TestRecord.h"
#include "Win/ShellFolders.h"
#include "qelcore/filesupport/SetAside.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace BE::testing {
namespace {

using qelcore::classref::InterfaceRef;
using qelcore::utility::ImmutableString;

const ImmutableString kKey("FE.Prefs.Shortcuts.Filename");
const ImmutableString kCount("Test.Count");

class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        TestRecord::Register();
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, qelcore::utility::UTF8to16(mFolder.File("config")));
        Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, qelcore::utility::UTF8to16(mFolder.File("install")));
        std::filesystem::create_directories(mFolder.File("install"));
        ResetBackend();
        qelcore::threads::ClearMainThreadQueue();
    }
    void TearDown() override {
        ResetBackend();
        Win::ResetSpecialFolderOverrides();
        qelcore::threads::ClearMainThreadQueue();
    }
    static IPropertiesRef Properties() {
        IPropertiesRef properties(GetBackend());
        if (!properties) throw qelcore::classref::NullInterfaceException();
        return properties;
    }
    std::string UserFile() const { return mFolder.File("config/Cutwright/Preferences.xml"); }

    TempFolder mFolder;
};

TEST_F(Preferences, ValuesAndObjectsSurviveARestartOfTheStore) {
    auto record = qelcore::classref::MakeRef<TestRecord>();
    record->utf8 = "remembered";
    {
        auto p = Properties();
        EXPECT_TRUE(p->SetValue(kKey, SerializeableValue("Custom.kys"), true));
        EXPECT_TRUE(std::filesystem::exists(UserFile()));  // saved at once
        EXPECT_TRUE(p->SetValue(kCount, SerializeableValue(std::uint32_t(3)), false));
        EXPECT_TRUE(p->SetObject(ImmutableString("Test.Object"), ISerializeableRef(record), false));
    }
    ResetBackend();  // the pending changes are saved when the store closes

    auto p = Properties();
    SerializeableValue name(std::string("default"));
    EXPECT_TRUE(p->GetValue(kKey, name));
    EXPECT_EQ("Custom.kys", name.GetUTF8String());
    SerializeableValue count(std::uint32_t(0));
    EXPECT_TRUE(p->GetValue(kCount, count));
    EXPECT_EQ(3u, count.GetUInt32());
    ISerializeableRef object;
    ASSERT_TRUE(p->GetObject(ImmutableString("Test.Object"), object));
    EXPECT_TRUE(InterfaceRef<TestRecord>(object)->Equals(*record));

    // Absent keys and other kinds keep the record's default.
    SerializeableValue flag(true);
    EXPECT_FALSE(p->GetValue(ImmutableString("Test.Absent"), flag));
    EXPECT_FALSE(p->GetValue(kKey, flag));
    EXPECT_TRUE(flag.GetBool());
}

// A value set to what it already is saves nothing; a changed one is saved.
TEST_F(Preferences, ASaveWritesTheFileOnlyWhenAValueChanged) {
    const auto inode = [&] {
        struct stat st {};
        return ::stat(UserFile().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    auto p = Properties();
    ASSERT_TRUE(p->SetValue(kKey, SerializeableValue("Custom.kys"), true));
    const auto written = inode();
    ASSERT_NE(written, 0u);
    // Held by a second name, so that a new file cannot take its inode.
    std::filesystem::create_hard_link(UserFile(), UserFile() + ".pin");
    EXPECT_TRUE(p->SetValue(kKey, SerializeableValue("Custom.kys"), true));
    EXPECT_TRUE(p->SetValue(kKey, SerializeableValue("Custom.kys"), false));
    EXPECT_TRUE(p->Flush());
    EXPECT_EQ(inode(), written);
    EXPECT_TRUE(p->SetValue(kKey, SerializeableValue("Other.kys"), true));
    EXPECT_NE(inode(), written);
    SerializeableValue name{std::string()};
    ResetBackend();
    EXPECT_TRUE(Properties()->GetValue(kKey, name));
    EXPECT_EQ("Other.kys", name.GetUTF8String());
}

TEST_F(Preferences, AReadOnlyKeyRefusesTheWriteAndTheWarningIsPostedOnce) {
    auto p = Properties();
    ASSERT_TRUE(p->SetValue(kCount, SerializeableValue(std::uint32_t(1)), true));
    p->SetReadOnly(kCount, true);
    qelcore::testing::MessageCatcher catcher(p->GetWarningStation());

    EXPECT_TRUE(p->IsReadOnly(kCount));
    EXPECT_FALSE(p->SetValue(kCount, SerializeableValue(std::uint32_t(2)), true));
    EXPECT_EQ(0u, catcher.Count());  // posted, not broadcast
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(1u, catcher.Count<OverrideReadOnlyPropertyWarningMessage>());
    EXPECT_EQ(1u, catcher.Count());

    SerializeableValue count(std::uint32_t(0));
    p->GetValue(kCount, count);
    EXPECT_EQ(1u, count.GetUInt32());

    p->SetReadOnly(kCount, false);
    EXPECT_TRUE(p->SetValue(kCount, SerializeableValue(std::uint32_t(2)), true));
}

TEST_F(Preferences, TheAdministratorsLockedValuesWinAndCannotBeUnlocked) {
    {
        auto writer = MakeWriter();
        writer->GetRootDataWriter()->WriteBool("FE.Prefs.ShowAllDoNotShowAgainMessages", true);
        ASSERT_EQ(kStatus_OK, writer->WriteToFile(GetLockedPreferencesFilePath()));
    }
    const ImmutableString locked("FE.Prefs.ShowAllDoNotShowAgainMessages");
    auto p = Properties();
    EXPECT_TRUE(p->IsReadOnly(locked));
    p->SetReadOnly(locked, false);
    EXPECT_TRUE(p->IsReadOnly(locked));
    EXPECT_FALSE(p->SetValue(locked, SerializeableValue(false), true));
    SerializeableValue value(false);
    EXPECT_TRUE(p->GetValue(locked, value));
    EXPECT_TRUE(value.GetBool());
}

TEST_F(Preferences, SynchronizePicksUpAnotherProcessesSaveAndKeepsPendingChanges) {
    auto p = Properties();
    ASSERT_TRUE(p->SetValue(kCount, SerializeableValue(std::uint32_t(1)), true));
    ASSERT_TRUE(p->SetValue(kKey, SerializeableValue("mine"), false));  // pending
    {
        auto other = MakeWriter();
        other->GetRootDataWriter()->WriteUInt32("Test.Count", 7);
        other->GetRootDataWriter()->WriteUTF8("FE.Prefs.Shortcuts.Filename", "theirs");
        other->GetRootDataWriter()->WriteUTF8("Test.Other", "new");
        ASSERT_EQ(kStatus_OK, other->WriteToFile(qelcore::utility::UTF8to16(UserFile())));
    }
    p->Synchronize();
    SerializeableValue count(std::uint32_t(0));
    p->GetValue(kCount, count);
    EXPECT_EQ(7u, count.GetUInt32());
    SerializeableValue name{std::string()};
    p->GetValue(kKey, name);
    EXPECT_EQ("mine", name.GetUTF8String());
    ASSERT_TRUE(p->Flush());
    ResetBackend();
    SerializeableValue other{std::string()};
    EXPECT_TRUE(Properties()->GetValue(ImmutableString("Test.Other"), other));
    EXPECT_EQ("new", other.GetUTF8String());
}

TEST_F(Preferences, ACorruptFileGivesDefaultsAndIsKeptAside) {
    std::filesystem::create_directories(mFolder.File("config/Cutwright"));
    WriteText(UserFile(), "<SerializedData format=\"1\"><Value key=\"Test.Count\"");
    auto p = Properties();
    SerializeableValue count(std::uint32_t(5));
    EXPECT_FALSE(p->GetValue(kCount, count));
    EXPECT_EQ(5u, count.GetUInt32());
    EXPECT_TRUE(std::filesystem::exists(UserFile() + ".bad"));
    EXPECT_TRUE(p->SetValue(kCount, SerializeableValue(std::uint32_t(6)), true));
    EXPECT_EQ("<SerializedData format=\"1\"><Value key=\"Test.Count\"", ReadText(UserFile() + ".bad"));
}

// Damaged files as a crash, a bad disk or a hand edit leave them. None is
// lost: each is set aside whole (never over one set aside before), the user
// hears why on standard error and, the first time, on the desktop; a file of
// which only some entries were damaged keeps the rest, and is copied first.
TEST_F(Preferences, DamagedFilesAreSetAsideAndSaid) {
    const ImmutableString kName("Test.Name");
    {
        auto p = Properties();
        ASSERT_TRUE(p->SetValue(kCount, SerializeableValue(std::uint32_t(3)), false));
        ASSERT_TRUE(p->SetValue(kName, SerializeableValue(std::string("kept")), true));
    }
    ResetBackend();
    const std::string sound = ReadText(UserFile());
    const auto flipped = [&sound](const std::string& from, const std::string& to) {
        std::string t = sound;
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    std::string oversized = sound;
    oversized.insert(oversized.find("kept") + 1, kMaxDocumentBytes + 1 - sound.size(), 'e');
    ASSERT_EQ(oversized.size(), kMaxDocumentBytes + 1);
    struct Row {
        const char* name;
        std::string text;
        const char* reason;
        bool readInPart;  // the name's entry survives
    };
    const Row rows[] = {
        {"cut", sound.substr(0, sound.size() / 2), "cut short or not XML", false},
        {"format flipped", flipped("format=\"1\"", "format=\"3\""), "not a document of this editor", false},
        {"one byte past the limit", oversized, "larger than 16777216 bytes", false},
        {"an entry's key flipped", flipped("key=\"Test.Count\"", "kez=\"Test.Count\""),
         "damaged entries were left out", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove(UserFile() + ".bad");
        WriteText(UserFile(), r.text);
        qelcore::testing::MessageCatcher desktop(qelcore::filesupport::SetAsideStation());
        ::testing::internal::CaptureStderr();
        {
            auto p = Properties();
            SerializeableValue count(std::uint32_t(0)), name{std::string()};
            EXPECT_FALSE(p->GetValue(kCount, count));
            EXPECT_EQ(p->GetValue(kName, name), r.readInPart);
            if (r.readInPart) {
                EXPECT_EQ(name.GetUTF8String(), "kept");
            }
        }
        ResetBackend();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadText(UserFile() + ".bad"), r.text);
        EXPECT_NE(said.find("The preferences file \"" + UserFile() + "\""), std::string::npos) << said;
        EXPECT_NE(said.find(r.reason), std::string::npos) << said;
        EXPECT_NE(said.find("\"" + UserFile() + ".bad\""), std::string::npos) << said;
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        ASSERT_EQ(desktop.Count<qelcore::filesupport::SetAsideMessage>(), 1u);
        const auto& notice = desktop.Last<qelcore::filesupport::SetAsideMessage>()->notice;
        EXPECT_EQ(notice.file, UserFile());
        EXPECT_EQ(notice.keptAs, UserFile() + ".bad");
        EXPECT_EQ(notice.reason, r.reason);
        // What is there now reads whole, and the next start keeps nothing more.
        if (r.readInPart) {
            SerializeableValue name{std::string()};
            EXPECT_TRUE(Properties()->GetValue(kName, name));
            ResetBackend();
        }
        EXPECT_FALSE(std::filesystem::exists(UserFile() + ".bad-2"));
    }

    // A second damaged file goes beside the first.
    WriteText(UserFile(), "damaged again");
    Properties();
    ResetBackend();
    EXPECT_EQ(ReadText(UserFile() + ".bad"), rows[std::size(rows) - 1].text);
    EXPECT_EQ(ReadText(UserFile() + ".bad-2"), "damaged again");
}

// A named pipe in the place of the preferences or of their lock: the store
// opens at once with its defaults, says what it skipped, and its saves fail
// without waiting; the pipe stays as it was and nothing is kept aside.
TEST_F(Preferences, ANamedPipeInPlaceOfTheFileOrItsLockIsSkippedWithoutWaiting) {
    for (const std::string& pipe : {UserFile(), UserFile() + ".lock"}) {
        std::filesystem::remove_all(mFolder.File("config/Cutwright"));
        std::filesystem::create_directories(mFolder.File("config/Cutwright"));
        ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
        ::testing::internal::CaptureStderr();
        {
            auto p = Properties();
            SerializeableValue count(std::uint32_t(5));
            EXPECT_FALSE(p->GetValue(kCount, count)) << pipe;
            EXPECT_TRUE(p->SetValue(kCount, SerializeableValue(std::uint32_t(6)), true)) << pipe;
            EXPECT_FALSE(p->Flush()) << pipe;
        }
        ResetBackend();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Skipped \"" + pipe + "\": not a regular file"), std::string::npos) << said;
        struct stat info {};
        ASSERT_EQ(0, ::stat(pipe.c_str(), &info));
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << pipe;
        EXPECT_FALSE(std::filesystem::exists(UserFile() + ".bad")) << pipe;
    }
}

// A file at the reader's bound loads; a save that would take it past the
// bound is refused, said once, and the file stays as it was: before, the save
// wrote a file one byte too large, which the next read kept aside as ".bad",
// and the user's preferences were gone.
TEST_F(Preferences, AFileAtTheReadLimitLoadsAndIsNotReplacedByOneThatWouldNotReadBack) {
    const ImmutableString kPad("Test.Pad");
    ASSERT_TRUE(Properties()->SetValue(kPad, SerializeableValue(std::string("x")), true));
    ResetBackend();
    std::string text = ReadText(UserFile());
    const std::size_t at = text.find("\"x\"");
    ASSERT_NE(std::string::npos, at) << text;
    text.insert(at + 1, kMaxDocumentBytes - text.size(), 'x');
    WriteText(UserFile(), text);
    ASSERT_EQ(kMaxDocumentBytes, std::filesystem::file_size(UserFile()));

    ::testing::internal::CaptureStderr();
    {
        auto p = Properties();
        SerializeableValue pad{std::string()};
        ASSERT_TRUE(p->GetValue(kPad, pad));
        EXPECT_GT(pad.GetUTF8String().size(), kMaxDocumentBytes - 200);
        // The editor's first save, then its save at exit.
        EXPECT_TRUE(p->SetValue(kCount, SerializeableValue(std::uint32_t(7)), true));
    }
    ResetBackend();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("The preferences were not saved"), std::string::npos) << said;
    EXPECT_EQ(said.find("The preferences were not saved"), said.rfind("The preferences were not saved")) << said;
    EXPECT_FALSE(std::filesystem::exists(UserFile() + ".bad"));
    EXPECT_TRUE(ReadText(UserFile()) == text);
}

TEST_F(Preferences, ABackendWithoutTheInterfaceGivesAnEmptyReference) {
    SetBackend(CreateBackendWithoutServices());
    EXPECT_FALSE(IPropertiesRef(GetBackend()));
    EXPECT_THROW(Properties(), qelcore::classref::NullInterfaceException);
    ResetBackend();
    EXPECT_TRUE(IPropertiesRef(GetBackend()));
}

}  // namespace
}  // namespace BE::testing
