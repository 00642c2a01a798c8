// Shortcut-set files: round trips, the legacy upgrade, wrong versions and
// files that are damaged or hostile.
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "BE/Serialization/XMLFile.h"
#include "BE/Testing/UsualSerializerClass.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "qelcore/classref/ClassFactory.h"
#include "WidgetryFixture.h"

namespace WidgetryTest {
namespace {

using Tuvex::KeySpec;

// Starts each test with four shortcuts spread over two contexts. The static helpers build small
// documents by hand, so a test can set a version, a count or an item that a normal save would not
// produce.
class ShortcutFiles : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        auto& m = Manager();
        Tuvex::CommandContext* story = m.AddContext("storyboard", u"Storyboard");
        story->AddCommand("Trim", 501);
        story->AddCommand("Split", 502);
        // Left without a key on purpose, so a test can give it one later and check that reading a
        // set takes it away.
        story->AddCommand("Rotate", 503);
        m.GetContext("global")->SetShortcut("Undo", KeySpec('Z', true, false, false));
        m.GetContext("global")->SetShortcut("Play", KeySpec(0x20, false, false, false));
        // Uses the two modifier flags that the other shortcuts leave off, so the round trip covers
        // all three.
        story->SetShortcut("Trim", KeySpec('T', false, true, true));
        story->SetShortcut("Split", KeySpec('K', true, false, false));
    }
    // Looks the name up with at(), which throws for an unknown command instead of quietly
    // returning an empty key.
    Tuvex::KeySpec KeyOf(const std::string& context, const std::string& command) {
        return Manager().GetContext(context)->GetCommandNameMap().at(command).GetShortcut();
    }
    // A file that cannot be opened gives an empty string, so a search in the result fails and the
    // test with it.
    static std::string Read(const std::string& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    // The count is a separate argument and is not derived from the items, so that a test can make
    // the two disagree.
    static std::string Document(const std::string& version, const std::string& items, const std::string& count = "1") {
        return "<SerializedData format=\"1\"><Dict key=\"shortcuts\" version=\"" + version +
               "\"><Dict key=\"context.global\"><Value key=\"itemcount\" type=\"uint32\" value=\"" + count + "\"/>" +
               items + "</Dict></Dict></SerializedData>";
    }
    // The key is given as decimal text: "89" is 'Y'. Ctrl is the only modifier written; the others
    // are absent and read as off, so an item with "89" yields Ctrl+Y.
    static std::string Item(int index, const std::string& name, const std::string& key, bool ctrl = true) {
        return "<Dict key=\"item." + std::to_string(index) + "\"><Value key=\"commandname\" type=\"utf8\" value=\"" +
               name + "\"/><Value key=\"virtualkey\" type=\"uint32\" value=\"" + key +
               "\"/><Value key=\"modifier.ctrl\" type=\"bool\" value=\"" + (ctrl ? "true" : "false") + "\"/></Dict>";
    }
};

TEST_F(ShortcutFiles, ASetRoundTripsEveryContextAndClearsWhatItLacks) {
    auto& m = Manager();
    const std::string path = Docs() + "Mine.kys";
    ASSERT_TRUE(m.WriteShortcutFile(U16(path)));
    EXPECT_NE(Read(path).find("<Dict key=\"shortcuts\" version=\"4\">"), std::string::npos);

    // The state is changed in both directions before the read: keys that the file holds are
    // removed, and one that it lacks is added. The read must undo both.
    m.GetContext("global")->ClearShortcuts();
    m.GetContext("storyboard")->SetShortcut("Rotate", KeySpec('R', false, false, false));
    ASSERT_TRUE(m.ReadShortcutFile(U16(path)));
    EXPECT_EQ(KeyOf("global", "Undo"), KeySpec('Z', true, false, false));
    EXPECT_EQ(KeyOf("global", "Play"), KeySpec(0x20, false, false, false));
    EXPECT_EQ(KeyOf("storyboard", "Trim"), KeySpec('T', false, true, true));
    EXPECT_TRUE(KeyOf("storyboard", "Rotate").IsEmpty());  // not in the file: gone

    // A context the file does not mention is cleared; an empty one is
    // written with a count of 0.
    m.AddContext("console", u"Console")->AddCommand("Run", 601);
    m.GetContext("console")->SetShortcut("Run", KeySpec('R', true, false, false));
    ASSERT_TRUE(m.ReadShortcutFile(U16(path)));
    EXPECT_TRUE(KeyOf("console", "Run").IsEmpty());
    ASSERT_TRUE(m.WriteShortcutFile(U16(path)));
    const std::string text = Read(path);
    const auto console = text.find("context.console");
    ASSERT_NE(console, std::string::npos);
    // Searching from the context's own position skips the counts of the contexts written before
    // it.
    EXPECT_NE(text.find("key=\"itemcount\" type=\"uint32\" value=\"0\"", console), std::string::npos);
}

TEST_F(ShortcutFiles, FixedShortcutsAreNeverTakenFromAFile) {
    auto& m = Manager();
    const std::string path = Docs() + "Mine.kys";
    // Written before anything is fixed, so the file does hold keys for Split and Undo, and the
    // read has something to refuse.
    ASSERT_TRUE(m.WriteShortcutFile(U16(path)));
    m.SetFixedShortcut(502, KeySpec('F', false, false, false));          // Split's command is fixed
    m.SetFixedShortcut(999, KeySpec('Z', true, false, false));           // Undo's key is fixed
    ASSERT_TRUE(m.ReadShortcutFile(U16(path)));
    // Split's Ctrl+K is refused because command 502 is fixed, and Undo's Ctrl+Z because that key
    // now belongs to 999. Both end up empty rather than keeping their old keys, since the read
    // clears the contexts. Play matches neither rule and is loaded.
    EXPECT_TRUE(KeyOf("storyboard", "Split").IsEmpty());
    EXPECT_TRUE(KeyOf("global", "Undo").IsEmpty());
    EXPECT_FALSE(KeyOf("global", "Play").IsEmpty());
}

TEST_F(ShortcutFiles, ThePreferredSetIsReadAndTheGlobalContextForcedActive) {
    auto& m = Manager();
    ASSERT_TRUE(m.WriteShortcutFile(U16(Docs() + "Mine.kys")));
    // The preference holds a bare file name, which is looked up in the documents folder where the
    // set was just written.
    Preferences()->SetValue(Tuvex::kPrefsShortcutsFilename, BE::SerializeableValue(std::string("Mine.kys")), false);
    // Moved away from Ctrl+Z so that its return proves that the file was read.
    m.GetContext("global")->SetShortcut("Undo", KeySpec('Q', true, false, false));
    m.SetActiveContext("storyboard", true);
    // Any mode other than -1 will do; it makes the reset by the forced activation visible.
    m.SetMode(0);
    EXPECT_TRUE(m.LoadPreferredShortcuts());
    EXPECT_EQ(KeyOf("global", "Undo"), KeySpec('Z', true, false, false));
    EXPECT_EQ(m.GetActiveContextName(), "global");
    EXPECT_EQ(m.GetMode(), -1);  // forced, although the name had not changed before

    // A preferred set that does not read: false, and "global" still forced.
    Preferences()->SetValue(Tuvex::kPrefsShortcutsFilename, BE::SerializeableValue(std::string("Gone.kys")), false);
    // "global" is already active after the first load, so a return to -1 can only come from
    // forcing it.
    m.SetMode(0);
    EXPECT_FALSE(m.LoadPreferredShortcuts());
    EXPECT_EQ(m.GetActiveContextName(), "global");
    EXPECT_EQ(m.GetMode(), -1);
}

TEST_F(ShortcutFiles, NameListsWindowMenuIdsAndFixedShortcutQueries) {
    auto& m = Manager();
    m.AddToNameListB(u"Clip");
    m.AddToNameListB(u"Edit");
    m.AddToNameListB(u"Clip");
    // The second "Clip" is not stored again, and the names stay in the order of their first
    // addition. A single removal is therefore enough below.
    EXPECT_EQ(m.GetNameListB(), (std::vector<Tuvex::PlatformString>{u"Clip", u"Edit"}));
    m.RemoveFromNameListB(u"Clip");
    // Removing a name that is not in the list leaves the list as it is.
    m.RemoveFromNameListB(u"Absent");
    EXPECT_EQ(m.GetNameListB(), std::vector<Tuvex::PlatformString>{u"Edit"});
    EXPECT_FALSE(m.IsInNameListA(u"Clip"));  // the lists are separate

    // Window-menu ids go to the named context, or to the first one.
    m.AddWindowMenuID("storyboard", 7);
    m.AddWindowMenuID("nope", 8);
    EXPECT_EQ(m.GetContext("storyboard")->GetWindowMenuIDs(), std::vector<int>{7});
    EXPECT_EQ(m.GetContext("global")->GetWindowMenuIDs(), std::vector<int>{8});
    m.RemoveWindowMenuID("storyboard", 7);
    // Removal resolves an unknown name in the same way as adding does, so the id is found in the
    // first context again.
    m.RemoveWindowMenuID("nope", 8);
    EXPECT_TRUE(m.GetContext("storyboard")->GetWindowMenuIDs().empty());
    EXPECT_TRUE(m.GetContext("global")->GetWindowMenuIDs().empty());

    // Fixed shortcuts: a second setting replaces the first; the queries
    // clear what they are given.
    m.SetFixedShortcut(502, KeySpec('F', false, false, false));
    m.SetFixedShortcut(999, KeySpec('Z', true, false, false));
    m.SetFixedShortcut(502, KeySpec('G', false, false, false));
    // Seeded with a key that is not fixed, so a query that added to the set instead of replacing
    // its contents would fail.
    std::set<KeySpec> keys{KeySpec('X', false, false, false)};
    m.GetFixedShortcutKeys(keys);
    // The F set first for 502 is gone, which leaves one key per command.
    EXPECT_EQ(keys, (std::set<KeySpec>{KeySpec('G', false, false, false), KeySpec('Z', true, false, false)}));
    std::set<int> commands{1};
    m.GetFixedShortcutCommands(commands);
    EXPECT_EQ(commands, (std::set<int>{502, 999}));
    EXPECT_EQ(m.GetFixedShortcuts(), (std::map<int, KeySpec>{{502, KeySpec('G', false, false, false)},
                                                             {999, KeySpec('Z', true, false, false)}}));
}

TEST_F(ShortcutFiles, LegacyFilesAreUpgradedOutsideThePresetsFolder) {
    auto& m = Manager();
    // Version 3 is the legacy format that can still be read. Its item gives Undo Ctrl+Y, which
    // differs from the Ctrl+Z of SetUp, so a successful read can be seen.
    const std::string legacy = Document("3", Item(0, "Undo", "89"));
    WriteFile(Docs() + "Old.kys", legacy);
    // The same text goes into both folders, so any difference afterwards comes from the location
    // alone.
    WriteFile(Presets() + "Old.kys", legacy);
    EXPECT_TRUE(m.ReadShortcutFile(U16(Docs() + "Old.kys")));
    EXPECT_EQ(KeyOf("global", "Undo"), KeySpec('Y', true, false, false));
    EXPECT_NE(Read(Docs() + "Old.kys").find("version=\"4\""), std::string::npos);
    EXPECT_TRUE(m.ReadShortcutFile(U16(Presets() + "Old.kys")));
    EXPECT_EQ(Read(Presets() + "Old.kys"), legacy);  // presets are never rewritten
    // A save into the presets folder returns true although no file is created, so the return value
    // does not prove that the set is on disk.
    EXPECT_TRUE(m.WriteShortcutFile(U16(Presets() + "X.kys")));
    EXPECT_FALSE(std::filesystem::exists(Presets() + "X.kys"));
}

// A writer whose saves fail, as in a folder the user cannot write to.
class UnsavingWriter : public qelcore::classref::UnknownImpl<BE::IXMLFileWriter> {
public:
    explicit UnsavingWriter(BE::IXMLFileWriterRef real) : mReal(std::move(real)) {}
    std::shared_ptr<BE::DataWriter> GetRootDataWriter() override { return mReal->GetRootDataWriter(); }
    BE::Status WriteToFile(const Tuvex::PlatformString&) override { return BE::kStatus_WriteFailed; }
    BE::Status WriteToString(std::string& text) override { return mReal->WriteToString(text); }

private:
    BE::IXMLFileWriterRef mReal;
};

TEST_F(ShortcutFiles, ALegacySetIsTakenOverWhenItsUpgradeCannotBeSaved) {
    using qelcore::classref::ClassFactory;
    const std::string legacy = Document("3", Item(0, "Undo", "89"));
    WriteFile(Docs() + "Old.kys", legacy);
    // Created while the usual class is still registered; afterwards the same id produces the
    // failing writer.
    auto real = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    ASSERT_TRUE(real);
    ASSERT_TRUE(ClassFactory::UnregisterClass(BE::kXMLFileWriterClassID));
    // Declared before the next assertion, which can leave the test early, so its destructor runs
    // on that path too. It also comes after the real writer and is destroyed before it, which
    // matters because the factory function captures that writer by reference.
    const BE::Testing::UsualSerializerClassAtTheEnd restore(BE::kXMLFileWriterClassID);
    ASSERT_TRUE(ClassFactory::RegisterClass(BE::kXMLFileWriterClassID, "kXMLFileWriterClassID", "UnsavingWriter",
                                            [&real] {
                                                return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(
                                                    new UnsavingWriter(real));
                                            }));
    // The result tells whether the shortcuts were taken over, not whether the upgraded file was
    // saved.
    EXPECT_TRUE(Manager().ReadShortcutFile(U16(Docs() + "Old.kys")));
    EXPECT_EQ(KeyOf("global", "Undo"), KeySpec('Y', true, false, false));
    // The failed save must leave the old file as it was, byte for byte, so it can be upgraded on a
    // later read.
    EXPECT_EQ(Read(Docs() + "Old.kys"), legacy);
}

TEST_F(ShortcutFiles, OtherVersionsShowOneBoxAndChangeNothing) {
    auto& m = Manager();
    // One above the current version 4, as a newer program might write it.
    WriteFile(Docs() + "Future.kys", Document("5", Item(0, "Undo", "89")));
    EXPECT_FALSE(m.ReadShortcutFile(U16(Docs() + "Future.kys")));
    const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
    ASSERT_EQ(boxes.size(), 1u);
    // The message names the set without its folder or its extension: "Future.kys" appears as
    // "Future".
    EXPECT_EQ(boxes[0].text, u"The shortcut key file Future is incompatible with this version of Vantrelle Mirovel");
    EXPECT_EQ(boxes[0].title, u"");
    EXPECT_EQ(boxes[0].buttons, 1);
    EXPECT_EQ(boxes[0].icon, 16);
    // The version is refused before any shortcut is cleared, so Undo keeps the key from SetUp.
    EXPECT_EQ(KeyOf("global", "Undo"), KeySpec('Z', true, false, false));
}

// Two outcomes are told apart. A file that is refused returns false and leaves Undo at Ctrl+Z. A
// file that is accepted returns true and replaces the set, so when its only item is bad Undo ends
// up with no key.
TEST_F(ShortcutFiles, DamagedFilesChangeNothingAndBadItemsAreSkipped) {
    auto& m = Manager();
    struct Case {
        const char* name;
        std::string text;
        bool result;
        KeySpec undo;  // Undo's key afterwards
    };
    const KeySpec before('Z', true, false, false);
    // 256 is the first value above 0xFF. An index must be below the count: index 3 is taken under
    // the largest 32-bit count, while index 1 with a count of 1 is skipped, since only index 0
    // would fit.
    const Case cases[] = {
        {"truncated", Document("4", Item(0, "Undo", "89")).substr(0, 80), false, before},
        {"not a document", "just text", false, before},
        {"no shortcuts", "<SerializedData format=\"1\"><Dict key=\"other\"/></SerializedData>", false, before},
        {"version 0", Document("0", Item(0, "Undo", "89")), false, before},
        {"version 2", Document("2", Item(0, "Undo", "89")), false, before},
        {"unknown name", Document("4", Item(0, "Undoo", "89")), true, KeySpec()},
        {"key 0", Document("4", Item(0, "Undo", "0")), true, KeySpec()},
        {"key above 0xFF", Document("4", Item(0, "Undo", "256")), true, KeySpec()},
        {"count past the items", Document("4", Item(3, "Undo", "89"), "4294967295"), true, KeySpec('Y', true, false, false)},
        {"item past the count", Document("4", Item(1, "Undo", "89"), "1"), true, KeySpec()},
    };
    for (const Case& c : cases) {
        // An earlier case may have cleared or changed the key, so each one starts from Ctrl+Z
        // again.
        m.GetContext("global")->SetShortcut("Undo", before);
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        WriteFile(Docs() + "Bad.kys", c.text);
        EXPECT_EQ(m.ReadShortcutFile(U16(Docs() + "Bad.kys")), c.result) << c.name;
        EXPECT_EQ(KeyOf("global", "Undo"), c.undo) << c.name;
    }
}

TEST_F(ShortcutFiles, AFailedSaveIsReported) {
    // An ordinary file takes the place of the folder in the path, so the save fails whatever
    // rights the user running the tests has.
    WriteFile(Docs() + "file", "x");
    EXPECT_FALSE(Manager().WriteShortcutFile(U16(Docs() + "file/Mine.kys")));
}

TEST_F(ShortcutFiles, EveryShippedSetLoadsWhole) {
    auto& m = Manager();
    const auto shipped = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Presets" / "en_US";
    int sets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        ++sets;
        // Cleared first so that keys left over from the previous set cannot make up for ones
        // missing in this set.
        m.GetContext("global")->ClearShortcuts();
        EXPECT_TRUE(m.ReadShortcutFile(U16(entry.path().string()))) << entry.path();
        int withKeys = 0;
        for (const auto& [name, info] : m.GetContext("global")->GetCommandNameMap()) withKeys += info.HasShortcut();
        // Each command of the global context needs a key in each shipped set. A new command that
        // is added without one in all the sets fails here.
        EXPECT_EQ(withKeys, static_cast<int>(m.GetContext("global")->GetCommandNameMap().size())) << entry.path();
    }
    // Guards against an empty folder, where the loop would check nothing. The number has to be
    // raised when a set is added.
    EXPECT_EQ(sets, 4);
    // Checked after the loop, so that a version box shown for any of the sets is caught.
    EXPECT_TRUE(Tuvex::Testing::MessageBoxScript::GetRecords().empty());
}

}  // namespace
}  // namespace WidgetryTest
