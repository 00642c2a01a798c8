// Keys to commands through the real command chain, and tooltip texts.
#include <vector>

#include "BE/Preferences/PreferenceDefaults.h"
#include "Tuvex/Commander.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/EventDriver.h"
#include "WidgetryFixture.h"

namespace WidgetryTest {
namespace {

using qelui::ui::KeyboardEvent;
using Tuvex::CommandPhase;
using Tuvex::KeySpec;

// The phase is part of the comparison because the two edges of a key post the same id and differ
// only in their phase.
struct Seen {
    Tuvex::CommandID id;
    CommandPhase phase;
    bool operator==(const Seen&) const = default;
};

// The application's command chain: obeys everything and answers the status
// of the commands it was told are disabled.
class Target : public Tuvex::Commander {
public:
    bool ObeyCommand(const Tuvex::Command& command) override {
        seen.push_back({command.GetID(), command.GetPhase()});
        return true;
    }
    // Fills in only the enabled flag and leaves the other outputs as they came. With disabled at
    // its initial 0, the ids used in these tests are all reported as enabled.
    bool FindCommandStatus(int id, bool& enabled, bool&, Tuvex::MenuMark&, Tuvex::PlatformString&) override {
        ++statusQueries;
        enabled = id != disabled;
        return true;
    }
    std::vector<Seen> seen;
    // Shows whether a status was asked for at all, which the answer alone would not reveal.
    int statusQueries = 0;
    int disabled = 0;
};

// The third id is never added to the context as a named command; it is reached only through the
// drag map.
constexpr int kPlay = 700, kScrub = 701, kDragNudge = 702;
// The first flag after the key is Ctrl: 'O' with that flag set shows as "Ctrl+O" in the tooltip
// test. These three keys have no modifier.
const KeySpec kSpace(0x20, false, false, false), kJ('J', false, false, false), kArrow(0x25, false, false, false);

// Sets up one key of each kind in the "global" context: Space, which must not repeat, and J, which
// acts on both press and release. The minimal map holds Space only and the drag map holds the
// arrow only, so the modes can be told apart by which keys still work.
class Dispatch : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Tuvex::Commander::SetRootCommander(&target);
        auto& m = Manager();
        context = m.GetContext("global");
        context->AddCommand("PlayTest", kPlay);
        context->AddCommand("Scrub", kScrub);
        context->SetShortcut("PlayTest", kSpace);
        context->SetShortcut("Scrub", kJ);
        context->SetKeyRepeatAllowed(kSpace, false);
        context->SetKeyUsesUpAndDown(kJ, true);
        context->SetMinimalKeyCommandMap({{kSpace, kPlay}});
        context->SetDragKeyCommandMap({{kArrow, kDragNudge}});
        // Activated last, when the shortcuts, key rules and maps are in place. The true forces the
        // activation even if the name is already the active one.
        m.SetActiveContext("global", true);
    }
    void TearDown() override {
        // The target is a member of the fixture, so the chain must let go of it before it is
        // destroyed.
        Tuvex::Commander::SetRootCommander(nullptr);
        Fixture::TearDown();
    }
    // Sends the bare key code without modifiers and returns whether the manager consumed the key.
    // The closing false selects the ordinary pass, not the one that runs before the focused view.
    bool Key(KeyboardEvent::Action action, const KeySpec& key, bool repeat = false) {
        return Manager().HandleKeyEvent(KeyboardEvent(action, static_cast<std::int16_t>(key.GetKey()), 0, repeat), false);
    }

    Target target;
    Tuvex::CommandContext* context = nullptr;
};

TEST_F(Dispatch, KeysBecomeCommandsByModeAndKeyKind) {
    constexpr auto kDown = KeyboardEvent::kAction_KeyDown;
    constexpr auto kUp = KeyboardEvent::kAction_KeyUp;
    // A key can be consumed without posting a command, so each step states the return value while
    // the case lists the commands separately.
    struct Step {
        KeyboardEvent::Action action;
        KeySpec key;
        bool repeat;
        bool consumed;
    };
    struct Case {
        const char* name;
        int mode;
        std::vector<Step> steps;
        std::vector<Seen> posted;
    };
    // Space's repeats are consumed but post nothing, so three key-downs give one command. J's
    // repeat is not consumed, and its release posts a second command with kEnd. In drag mode Space
    // and J are consumed although the drag map lacks them, and only the arrow posts. With dispatch
    // off, the first press passes unconsumed while the repeat is still swallowed.
    const Case cases[] = {
        {"forbidden repeats give one command", -1,
         {{kDown, kSpace, false, true}, {kDown, kSpace, true, true}, {kDown, kSpace, true, true}, {kUp, kSpace, false, false}},
         {{kPlay, CommandPhase::kContinue}}},
        {"up and down edges", -1,
         {{kDown, kJ, false, true}, {kDown, kJ, true, false}, {kUp, kJ, false, true}},
         {{kScrub, CommandPhase::kContinue}, {kScrub, CommandPhase::kEnd}}},
        {"minimal map: no key-ups, no up-and-down keys", 0,
         {{kDown, kSpace, false, true}, {kUp, kSpace, false, false}, {kDown, kJ, false, false}, {kUp, kJ, false, false}},
         {{kPlay, CommandPhase::kContinue}}},
        {"drag mode consumes every key", 2,
         {{kDown, kArrow, false, true}, {kDown, kSpace, false, true}, {kUp, kJ, false, true}},
         {{kDragNudge, CommandPhase::kNone}}},
        {"no dispatch, repeats still swallowed", 3,
         {{kDown, kSpace, false, false}, {kDown, kSpace, true, true}},
         {}},
    };
    for (const Case& c : cases) {
        // Must come before SetMode: a forced activation puts the mode back to -1, so the other
        // order would run each case in that mode.
        Manager().SetActiveContext("global", true);
        Manager().SetMode(c.mode);
        target.seen.clear();
        for (const Step& step : c.steps) EXPECT_EQ(Key(step.action, step.key, step.repeat), step.consumed) << c.name;
        EXPECT_EQ(target.seen, c.posted) << c.name;
    }
}

TEST_F(Dispatch, AViewsContextAddsItsKeysAndLeavesTheApplicationsReachable) {
    constexpr int kDelete = 703;
    const KeySpec deleteKey(0x2E, false, false, false);
    Tuvex::CommandContext* story = Manager().AddContext("storyboard", u"Storyboard");
    story->AddCommand("Clear", kDelete);
    story->SetShortcut("Clear", deleteKey);
    story->AddCommand("Rescrub", kScrub + 100);
    // J is now bound in both contexts, to 801 here and to 701 in "global". The command list below
    // shows that the view's binding wins.
    story->SetShortcut("Rescrub", kJ);
    Manager().SetActiveContext("storyboard", false);
    // Its own keys first, the application's where it binds none.
    EXPECT_TRUE(Key(KeyboardEvent::kAction_KeyDown, deleteKey));
    EXPECT_TRUE(Key(KeyboardEvent::kAction_KeyDown, kSpace));
    EXPECT_TRUE(Key(KeyboardEvent::kAction_KeyDown, kSpace, true));  // the application's repeat rule holds
    EXPECT_TRUE(Key(KeyboardEvent::kAction_KeyDown, kJ));
    EXPECT_FALSE(Key(KeyboardEvent::kAction_KeyUp, kJ));  // the view's J does not use the up edge
    EXPECT_EQ(target.seen, (std::vector<Seen>{{kDelete, CommandPhase::kContinue},
                                              {kPlay, CommandPhase::kContinue},
                                              {kScrub + 100, CommandPhase::kContinue}}));
    EXPECT_EQ(Manager().GetActiveContextName(), "storyboard");
}

TEST_F(Dispatch, MenuStateAndSuspensionGateTheCommand) {
    auto main = Tuvex::MenuRef(qelui::utility::OS_Menu::Create());
    main->AppendItem(kPlay, u"&Play");
    // Space's command is now listed in a menu, so its status is asked before dispatch. The target
    // reports it as disabled, and the key is neither consumed nor posted.
    Manager().SetMainMenu(main, true);
    target.disabled = kPlay;
    EXPECT_FALSE(Key(KeyboardEvent::kAction_KeyDown, kSpace));
    EXPECT_TRUE(target.seen.empty());

    // The Space press above has already asked for a status, so the count must start again from 0.
    target.statusQueries = 0;
    EXPECT_TRUE(Key(KeyboardEvent::kAction_KeyDown, kJ));  // listed in no menu: no status query
    EXPECT_EQ(target.statusQueries, 0);
    EXPECT_EQ(target.seen.size(), 1u);

    Manager().SuspendShortcuts();
    EXPECT_FALSE(Key(KeyboardEvent::kAction_KeyDown, kJ));
    Manager().ResumeShortcuts();
    // Only pre-dispatch commands go before the focused view.
    EXPECT_FALSE(Manager().HandleKeyEvent(KeyboardEvent(KeyboardEvent::kAction_KeyDown, 'J', 0), true));
    context->SetPreDispatchCommand(kScrub, true);
    EXPECT_TRUE(Manager().HandleKeyEvent(KeyboardEvent(KeyboardEvent::kAction_KeyDown, 'J', 0), true));
}

TEST_F(Dispatch, CtrlZThroughTheFrameworkPostsUndoWithTheFactorySet) {
    // Found through the running executable rather than the working directory, so the presets must
    // lie beside the test binary. The /proc path ties this to Linux.
    const auto factory = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Presets" / "en_US" /
                         "Quendor Vantrelle Mirovel Factory Defaults.kys";
    ASSERT_TRUE(Manager().ReadShortcutFile(U16(factory.string())));
    target.seen.clear();
    // Sent as an injected event instead of through Key, so the press travels the framework's own
    // route to the manager, with Ctrl taken from the modifier argument.
    EXPECT_TRUE(Tuvex::Testing::EventDriver::KeyDown('Z', Tuvex::kKeyModControl));
    ASSERT_EQ(target.seen.size(), 1u);
    EXPECT_EQ(target.seen[0].id, Tuvex::kCmdUndo);
}

TEST_F(Dispatch, TooltipTextsPreferTheMenusAndHonourThePreference) {
    const int kOpen = Tuvex::kCmdOpen;
    auto main = Tuvex::MenuRef(qelui::utility::OS_Menu::Create());
    auto file = qelui::utility::OS_Menu::Create();
    file->AppendItem(kOpen, u"&Open");
    file->AppendItem(801, u"&Find (F)");
    main->AppendSubMenu(u"&File", file);
    Manager().SetMainMenu(main, false);
    context->SetShortcut("Open", KeySpec('O', true, false, false));
    // Forced again so that the shortcut just set is taken up by the active context.
    Manager().SetActiveContext("global", true);

    EXPECT_EQ(Manager().GetToolTipTextWithShortcut(kOpen), u"Open (Ctrl+O)");
    EXPECT_EQ(Manager().GetShortcutText(kOpen), u"Ctrl+O");
    // Both the "&" and the "(F)" are dropped, but the space before the bracket stays, so the
    // expected text ends in a blank. No key is bound, so nothing is appended.
    EXPECT_EQ(Manager().GetToolTipTextWithShortcut(801), u"Find ");  // the mnemonic "(F)" goes
    // With the preference off the tooltip keeps its name and loses the key, and the plain shortcut
    // text becomes empty. It is switched on again afterwards because the checks below need the key
    // to be shown.
    Preferences()->SetValue(BE::kPrefsGeneralShowShortcutsInToolTips, BE::SerializeableValue(false), false);
    EXPECT_EQ(Manager().GetToolTipTextWithShortcut(kOpen), u"Open");
    EXPECT_EQ(Manager().GetShortcutText(kOpen), u"");
    Preferences()->SetValue(BE::kPrefsGeneralShowShortcutsInToolTips, BE::SerializeableValue(true), false);

    // A command only the global context has, whose key the active context
    // uses for something else, shows no shortcut.
    Tuvex::CommandContext* story = Manager().AddContext("storyboard", u"Storyboard");
    story->AddCommand("Nudge", 900);
    // Space belongs to "Nudge" while the storyboard is active, so showing "(Space)" for the global
    // PlayTest would point the user to the wrong command.
    story->SetShortcut("Nudge", kSpace);
    Manager().SetActiveContext("storyboard", true);
    EXPECT_EQ(Manager().GetToolTipTextWithShortcut(kPlay), u"PlayTest");
    Manager().SetActiveContext("global", true);
    // With "global" active Space means PlayTest again. The name comes from the command itself,
    // since no menu lists it here.
    EXPECT_EQ(Manager().GetToolTipTextWithShortcut(kPlay), u"PlayTest (Space)");
}

}  // namespace
}  // namespace WidgetryTest
