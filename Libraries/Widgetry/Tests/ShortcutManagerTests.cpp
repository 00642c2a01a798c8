// The shortcut service's contexts, modes, menus and the sets as files.
#include "Tuvex/StandardCommandIDs.h"
#include "WidgetryFixture.h"
#include "qelcore/testing/MessageCatcher.h"

namespace WidgetryTest {
namespace {

using Tuvex::KeySpec;

// The manager is taken straight from GetOrCreate here because this test makes the Initialize call
// itself; the other tests get theirs through Manager().
TEST_F(Fixture, InitializeRegistersTheGlobalContextAndThePresetsFolder) {
    auto& manager = Tuvex::ShortcutManagerImpl::GetOrCreate();
    manager.Initialize(u"/p");
    // Initialize takes a root folder, not the presets folder itself: "/p" becomes "/p/en_US/"
    // followed by the file name of kind 0.
    EXPECT_EQ(manager.GetShortcutFilePath(0), u"/p/en_US/Quendor Vantrelle Mirovel Factory Defaults.kys");
    ASSERT_EQ(manager.GetContextCount(), 1u);
    EXPECT_EQ(manager.GetContextAt(0)->GetName(), "global");
    EXPECT_EQ(manager.GetContextAt(0)->GetDisplayName(), u"Application");
    // The name list is matched with case, so "Edit" is in it and "edit" is not.
    EXPECT_TRUE(manager.IsInNameListA(u"Edit"));
    EXPECT_FALSE(manager.IsInNameListA(u"edit"));
}

// The steps build on one another: each check of the mode relies on the mode and the active context
// that the lines before it left behind.
TEST_F(Fixture, ContextsFallBackToTheFirstAndModesFollowActivation) {
    auto& m = Manager();
    Tuvex::CommandContext* story = m.AddContext("storyboard", u"Storyboard");
    EXPECT_EQ(m.AddContext("global", u"Again"), m.GetFirstContext());  // known name: that context comes back
    EXPECT_EQ(m.AddContext("storyboard", u"Again"), story);
    EXPECT_EQ(m.GetContextCount(), 2u);
    // Lookups that miss give the first context instead of null. An index of 0 therefore means
    // either "global" or an unknown name, and callers can't tell the two apart.
    EXPECT_EQ(m.GetContext("nope"), m.GetFirstContext());
    EXPECT_EQ(m.GetContextAt(7), m.GetFirstContext());
    EXPECT_EQ(m.GetContextIndex("nope"), 0u);
    EXPECT_EQ(m.GetContextIndex("storyboard"), 1u);

    // After a request for an unknown name the active name reads as the first context's, not as the
    // one asked for.
    m.SetActiveContext("nope", false);
    EXPECT_EQ(m.GetActiveContextName(), "global");
    // Mode 0 puts the minimal map in use. It also serves as a probe: an activation that really
    // runs resets the mode to -1, so a mode still at 0 shows that nothing ran.
    m.SetMode(0);
    EXPECT_TRUE(m.IsMinimalMapInUse());
    m.SetActiveContext("global", false);  // same name, not forced: nothing happens
    EXPECT_EQ(m.GetMode(), 0);
    // Forcing runs the activation even for the name already active, which resets the mode and
    // takes the minimal map out of use.
    m.SetActiveContext("global", true);
    EXPECT_EQ(m.GetMode(), -1);
    EXPECT_FALSE(m.IsMinimalMapInUse());

    // Another probe value: 2 has to survive the change of context while shortcuts are suspended.
    m.SetMode(2);
    m.SuspendShortcuts();
    m.SetActiveContext("storyboard", false);  // suspended: only the name changes
    EXPECT_EQ(m.GetActiveContextName(), "storyboard");
    EXPECT_EQ(m.GetMode(), 2);
    // Resuming makes up for the activation held back above, so the mode drops from 2 to -1 only
    // now.
    m.ResumeShortcuts();
    EXPECT_EQ(m.GetMode(), -1);
}

TEST_F(Fixture, MenusShowTheActiveContextsKeysAndStaleMenusAreDropped) {
    auto& m = Manager();
    m.GetContext("global")->SetShortcut("Undo", KeySpec('Z', true, false, false));
    auto main = Tuvex::MenuRef(qelui::utility::OS_Menu::Create());
    auto edit = qelui::utility::OS_Menu::Create();
    edit->AppendItem(Tuvex::kCmdUndo, u"&Undo");
    // Only the main menu is handed to the manager. The key that turns up on the Edit item shows
    // that submenus are written too.
    main->AppendSubMenu(u"&Edit", edit);
    auto popup = qelui::utility::OS_Menu::Create();
    m.SetMainMenu(main, false);
    m.AddMenu(popup, true);
    // Adding the same menu twice keeps one entry, hence two menus below: the main one and the
    // popup.
    m.AddMenu(popup, true);
    m.SetActiveContext("global", true);  // writes the keys into the menus
    std::vector<Tuvex::MenuRef> menus;
    m.GetMenus(menus);
    EXPECT_EQ(menus.size(), 2u);
    {
        // The key is part of the item's text only while this object lives. The block ends its
        // life, and the same item then reads as "&Undo" again.
        qelui::utility::ScAllowShortcuts allow(edit.Get(), true);
        EXPECT_EQ(edit->GetItemText(Tuvex::kCmdUndo), u"&Undo\tCtrl+Z");
    }
    EXPECT_EQ(edit->GetItemText(Tuvex::kCmdUndo), u"&Undo");

    // The popup's reference is still held here, so what drops the menu from the list is the loss
    // of its platform menu. The vector is reused, and a size of 1 also shows that GetMenus
    // replaces its content.
    popup->DestroyPlatformMenu();
    m.GetMenus(menus);
    EXPECT_EQ(menus.size(), 1u);  // only the main menu
}

TEST_F(Fixture, ShortcutFilePathsByKindAndApplicationType) {
    auto& m = Manager();
    struct Case {
        int type;
        int kind;
        std::string expected;  // "P" presets folder, "D" documents folder
    };
    // The type picks the product name in kinds 0 and 3. Kind 5 gives an empty path, while type 3
    // has no factory name and leaves just the folder and ".kys".
    const Case cases[] = {
        {4, 0, "PQuendor Vantrelle Mirovel Factory Defaults.kys"},
        {5, 0, "PQuendor Vantrelle Pro Factory Defaults.kys"},
        {4, 1, "PNorvex DV 3.5.kys"},
        {4, 2, "PClipforge Pro 4.0.kys"},
        {4, 3, "DQuendor Vantrelle Mirovel Custom.kys"},
        {5, 3, "DQuendor Vantrelle Pro Custom.kys"},
        {4, 5, ""},
        {3, 0, "P.kys"},
    };
    for (const Case& c : cases) {
        // Set anew for each case, since the path follows the type at the time of the call. The
        // product name passed stays the same even for type 5, so "Pro" in the file name comes from
        // the type.
        Plov::Initialize(c.type, "Vantrelle Mirovel", "11.0");
        std::string expected = c.expected;
        // The first letter is swapped for its folder: "PNorvex DV 3.5.kys" becomes Presets() +
        // "Norvex DV 3.5.kys". The test for empty keeps expected[0] valid and leaves "" as the
        // expected path.
        if (!expected.empty()) expected = (expected[0] == 'P' ? Presets() : Docs()) + expected.substr(1);
        EXPECT_EQ(U8(m.GetShortcutFilePath(c.kind)), expected) << c.type << "/" << c.kind;
    }
}

// Kind 4 resolves the file name stored in the preferences. A set that isn't found gives way to the
// factory defaults.
TEST_F(Fixture, ThePreferredSetIsFoundOnlyWhereItLives) {
    auto& m = Manager();
    const std::string factory = Presets() + "Quendor Vantrelle Mirovel Factory Defaults.kys";
    EXPECT_EQ(U8(m.GetShortcutFilePath(4)), factory);  // nothing chosen yet

    WriteFile(Docs() + "Mine.kys", "x");
    // The same name is written to both folders, so the path returned tells which folder was
    // searched: documents for type 4, presets for type 5.
    WriteFile(Presets() + "Norvex DV 3.5.kys", "x");
    WriteFile(Docs() + "Norvex DV 3.5.kys", "x");
    struct Case {
        int type;
        std::string stored;
        std::string expected;
    };
    const Case cases[] = {
        {4, "Mine.kys", Docs() + "Mine.kys"},
        {4, "Gone.kys", factory},                            // a deleted custom set
        {4, "Norvex DV 3.5.kys", Docs() + "Norvex DV 3.5.kys"},  // not a preset of this editor
        {5, "Norvex DV 3.5.kys", Presets() + "Norvex DV 3.5.kys"},
        {4, "../docs/Mine.kys", Docs() + "Mine.kys"},           // only the file name counts
    };
    for (const Case& c : cases) {
        Plov::Initialize(c.type, "Vantrelle Mirovel", "11.0");
        Preferences()->SetValue(Tuvex::kPrefsShortcutsFilename, BE::SerializeableValue(c.stored), false);
        const std::string expected = c.type == 5 && c.expected == factory
                                         ? Presets() + "Quendor Vantrelle Pro Factory Defaults.kys"
                                         : c.expected;
        EXPECT_EQ(U8(m.GetShortcutFilePath(4)), expected) << c.stored;
    }
}

TEST_F(Fixture, ListingSelectingAndRecognisingSets) {
    auto& m = Manager();
    WriteFile(Docs() + "b.kys", "x");
    WriteFile(Docs() + "a.KYS", "x");
    WriteFile(Docs() + "notes.txt", "x");
    // The stale entry must be gone afterwards; were the list appended to, there would be four
    // files.
    std::vector<std::u16string> files{u"stale"};
    m.ListShortcutFiles(files);
    ASSERT_EQ(files.size(), 3u);
    // The factory defaults lead, then the custom sets by name, although b.kys was written first.
    // "a.KYS" counts because the extension is matched without case; notes.txt is left out.
    EXPECT_EQ(U8(files[0]), Presets() + "Quendor Vantrelle Mirovel Factory Defaults.kys");
    EXPECT_EQ(U8(files[1]), Docs() + "a.KYS");
    EXPECT_EQ(U8(files[2]), Docs() + "b.kys");

    std::string upper = Presets();
    // std::toupper is undefined for negative values, and a plain char may be negative, hence the
    // cast before the call.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(m.IsPresetFile(U16(upper + "X.kys")));
    EXPECT_FALSE(m.IsPresetFile(U16(Docs() + "X.kys")));

    // A full path goes in, but only the file name is stored, which is the form that kind 4 looks
    // up.
    m.SelectShortcutFile(U16(Docs() + "b.kys"));
    BE::SerializeableValue stored(std::string{});
    Preferences()->GetValue(Tuvex::kPrefsShortcutsFilename, stored);
    EXPECT_EQ(stored.GetUTF8String(), "b.kys");

    Preferences()->SetReadOnly(Tuvex::kPrefsShortcutsFilename, true);
    qelcore::testing::MessageCatcher warnings(Preferences()->GetWarningStation());
    m.SelectShortcutFile(U16(Docs() + "a.KYS"));
    // The queue is run dry before counting, so a warning posted to the main thread is not missed.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(warnings.Count<BE::OverrideReadOnlyPropertyWarningMessage>(), 1u);
    Preferences()->GetValue(Tuvex::kPrefsShortcutsFilename, stored);
    EXPECT_EQ(stored.GetUTF8String(), "b.kys");
}

TEST_F(Fixture, WithoutAPreferencesInterfaceTheSetCallsThrow) {
    auto& m = Manager();
    // Only calls that need the preferences throw: kind 4 and selecting. Kind 1 is a fixed name in
    // the presets folder and still works.
    BE::SetBackend(BE::CreateBackendWithoutServices());
    EXPECT_THROW(m.GetShortcutFilePath(4), qelcore::classref::NullInterfaceException);
    EXPECT_THROW(m.SelectShortcutFile(u"/x.kys"), qelcore::classref::NullInterfaceException);
    EXPECT_EQ(m.GetShortcutFilePath(1), U16(Presets() + "Norvex DV 3.5.kys"));
    // The backend outlives this test, so the one without services must not stay behind. EXPECT
    // macros don't leave the test, so a failed check above still reaches this line.
    BE::SetBackend({});
}

}  // namespace
}  // namespace WidgetryTest
