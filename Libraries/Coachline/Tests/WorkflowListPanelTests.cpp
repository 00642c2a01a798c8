// The guided-edit list panel as the overlay drives it: its catalogue and the
// switches that hide entries, its life from creation to the last release,
// the category commands, and the highlight and hint that point the user at
// one guided edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoachMarks/GECommandIDs.h"
#include "Coachline/LayoutSizes.h"
#include "Coachline/WorkflowCatalogue.h"
#include "CoachlineTestSupport.h"
#include "Tesk/HighlightButtonMessage.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Color.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/ToolTipWindow.h"
#include "qelcore/debug/DebugDatabase.h"
#include "qelcore/messaging/Messaging.h"

namespace {

using coachline_test::ListPanelScene;
using Tuvex::Point;
using Tuvex::Rect;

// Exercises the panel through its public calls and reads the outcome back from the category
// buttons, the cards, the recorded tooltip launches and the listener count of this station. A
// category command picks the button and rebuilds the cards, a highlight request lights a button
// and may launch a hint, and a broadcast on the station can put that light out. The order of calls
// matters: the panel does nothing visible before Create, and Show drops a highlight set earlier.
// The switch database and the tooltip launcher are shared beyond one panel, so the tests that
// change them put them back.
const auto kHighlightStation = qelcore::utility::ImmutableString::CreateStatic("tesk.highlightButton");
// Kept in the catalogue's own order, because tests use one index for this array, for
// GetCategories() and for their tables of expected values.
constexpr std::int32_t kCategories[] = {GE::kCmdGECategoryBasics, GE::kCmdGECategoryVideoAdjustments,
                                        GE::kCmdGECategoryAudioAdjustments, GE::kCmdGECategoryFunEdits};

// Keeps order and duplicates, so comparing two results with == checks the sequence of the entries
// and not just which ones are present.
std::vector<std::int32_t> CommandIds(const std::vector<GEW::WorkflowEntry>& entries) {
    std::vector<std::int32_t> ids;
    for (const auto& entry : entries) ids.push_back(entry.commandId);
    return ids;
}

// The three switches and the entry each one hides.
struct SwitchRow {
    const char* name;
    // Counted from 0 as in kCategories, so 1 is Video Adjustments and 3 is Fun Edits.
    std::size_t category;  // index in the catalogue
    std::int32_t commandId;
};
constexpr SwitchRow kSwitches[] = {{"GELumaKeyTransition", 1, GE::kCmdGELumaKeyTransition},
                                   {"GEBackgroundFadeEffect", 1, GE::kCmdGEBackgroundFade},
                                   {"GETimelapse", 3, GE::kCmdGETimelapse}};

class ListPanelCatalogue : public ListPanelScene {};

// Compares whole id lists, so an entry that is added, dropped or moved within its category fails
// here, and the expected lists must change together with the catalogue.
TEST_F(ListPanelCatalogue, WithoutSwitchesEveryGuidedEditIsListedInItsCategoryAndOrder) {
    const auto& window = OpenPanel(Rect(10, 10, 772, 613)).GetWindow();
    const auto& categories = window.GetCategories();
    ASSERT_EQ(categories.size(), 4u);
    const std::u16string names[] = {u"Basics", u"Video Adjustments", u"Audio Adjustments", u"Fun Edits"};
    const std::vector<std::int32_t> ids[] = {
        {GE::kCmdGEGettingStarted, GE::kCmdGETrimClips, GE::kCmdGEAddTransition, GE::kCmdGEAddTitle,
         GE::kCmdGEAdjustColorContrast, GE::kCmdGEAdjustmentLayer},
        {GE::kCmdGELumaKeyTransition, GE::kCmdGEColorPop, GE::kCmdGEAnimateGraphics, GE::kCmdGEActionCam,
         GE::kCmdGEBackgroundFade, GE::kCmdGEAddPip},
        {GE::kCmdGEAddNarration, GE::kCmdGEAddScore},
        {GE::kCmdGEVideoTitle, GE::kCmdGETimeRemapping, GE::kCmdGEBounceBack, GE::kCmdGETimelapse,
         GE::kCmdGEMTFreezeFrame, GE::kCmdGEGlassPan, GE::kCmdGESkyReplacement, GE::kCmdGESocialPostable,
         GE::kCmdGEEffectMask}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(categories[i].categoryId, kCategories[i]);
        EXPECT_EQ(categories[i].name, names[i]);
        EXPECT_EQ(CommandIds(categories[i].entries), ids[i]);
        EXPECT_EQ(categories[i].button->GetTitle(), names[i]);
        EXPECT_EQ(categories[i].button->GetCommandID(), kCategories[i]);
    }
    // Keys with their own suffixes still give their English texts.
    const auto& pip = categories[1].entries[5];
    // Index 5 of Video Adjustments is kCmdGEAddPip, the last of its six entries; a new entry
    // placed before it shifts this lookup.
    EXPECT_EQ(pip.title, u"Create a picture-in-picture effect");
    EXPECT_EQ(pip.thumbnail.str(), "E_LearningPip.png");
    const auto& sloMo = categories[3].entries[1];
    EXPECT_EQ(sloMo.title, u"Create slow or fast-motion effects");
    EXPECT_EQ(sloMo.description,
              u"Use the Time Remapping tool to create dramatic slow-motion and fast-motion effects.");
    EXPECT_EQ(sloMo.thumbnail.str(), "slomo_cycle.png");

    // The panel opens on Basics, its cards carrying the entries and pictures.
    EXPECT_TRUE(categories[0].button->IsSelected());
    // No category command has been sent yet, so these six cards can only come from the panel's own
    // starting choice.
    const auto& cards = Cards(window);
    ASSERT_EQ(cards.size(), 6u);
    EXPECT_EQ(cards[0]->GetTitle(), u"Get started");
    EXPECT_EQ(cards[0]->GetCommandId(), GE::kCmdGEGettingStarted);
    for (const auto& card : cards) EXPECT_TRUE(card->GetThumbnail().IsValid());
}

// The reference catalogue is built before any switch is set, and each variant is compared with it
// category by category. Only the exact text "true" keeps the entry: a different case, a trailing
// blank, "1" and an empty value all hide it. With GETimelapse set to "1", for instance, Fun Edits
// drops from nine ids to eight and the other three categories stay as they were.
TEST_F(ListPanelCatalogue, ASwitchNotReadingExactlyTrueRemovesExactlyItsEntry) {
    const auto full = GEW::BuildWorkflowCatalogue();
    auto& db = qelcore::debug::DebugDatabase::Instance();
    for (const SwitchRow& row : kSwitches) {
        for (const char* value : {"TRUE", "true ", "", "1", "false", "true"}) {
            SCOPED_TRACE(std::string(row.name) + " = '" + value + "'");
            db.SetEntry(row.name, value);
            const auto catalogue = GEW::BuildWorkflowCatalogue();
            for (std::size_t i = 0; i < full.size(); ++i) {
                auto expected = CommandIds(full[i].entries);
                // Removes the id only in the switch's own category and only for a value other than
                // "true"; in all other combinations the full list is expected, which catches a
                // switch that hides too much.
                if (i == row.category && std::string(value) != "true") std::erase(expected, row.commandId);
                EXPECT_EQ(CommandIds(catalogue[i].entries), expected);
            }
            // The database is a single shared instance, so the setting is taken out again after
            // each value. The checks above are EXPECTs, which don't leave the function, so this
            // line is reached even when one of them fails.
            db.RemoveEntry(row.name);
        }
    }
}

// A commander above the panel that records what reaches it.
class RecordingCommander : public Tuvex::Commander {
public:
    // Returning true claims the command, so a PostCommand that climbs as far as this object can
    // report that it was handled.
    bool ObeyCommand(const Tuvex::Command& command) override {
        received.push_back(command.GetID());
        return true;
    }
    // In order of arrival, so back() is the latest command; a test that wants to see that nothing
    // arrived clears it first.
    std::vector<Tuvex::CommandID> received;
};

TEST_F(ListPanelCatalogue, CategoryButtonsCarryTheirStateColoursAndTheThemesPairs) {
    const auto& window = OpenPanel(Rect(10, 10, 772, 613)).GetWindow();
    using Tuvex::GDIObjectID;
    using Pair = Tuvex::ThemeButton::ColorPair;
    for (const auto& category : window.GetCategories()) {
        SCOPED_TRACE(category.categoryId);
        const auto& button = *category.button;
        EXPECT_EQ(button.GetStateBackgroundColorID(0), GDIObjectID(u"colors.kasp.coachmarksbackground.normal"));
        EXPECT_EQ(button.GetStateBackgroundColorID(2), GDIObjectID(u"colors.kasp.white"));
        EXPECT_EQ(button.GetStateBackgroundColorID(1), GDIObjectID(u"colors.kasp.coachmarksbackground.selected"));
        EXPECT_EQ(button.GetStateBackgroundColorPair(2),
                  (Pair{GDIObjectID(u"colors.kasp.Formula.E"), GDIObjectID(u"colors.kasp.Formula.D")}));
        EXPECT_EQ(button.GetStateBackgroundColorPair(1),
                  (Pair{GDIObjectID(u"colors.kasp.Formula.H"), GDIObjectID(u"colors.kasp.Formula.D")}));
        // State 0 has a single colour and an empty pair, whereas states 1 and 2 carry a pair as
        // well as their colour.
        EXPECT_EQ(button.GetStateBackgroundColorPair(0), Pair{});
    }
}

class ListPanelLife : public ListPanelScene {};

// Each call here is legal on a panel that has no floating window yet: SetBounds answers false,
// Show doesn't make the panel count as shown, and a highlight request launches no hint.
TEST_F(ListPanelLife, BeforeCreateNothingIsShownAndNothingMoves) {
    auto& panel = MakePanel();
    EXPECT_FALSE(panel.SetBounds(Rect(0, 0, 500, 400)));
    panel.Show(true);
    EXPECT_FALSE(panel.IsShown());
    panel.Hide();
    panel.HighlightWorkflow(GE::kCmdGECategoryBasics, GE::kCmdGEGettingStarted, u"Start here");
    EXPECT_TRUE(Tesk::Testing::GetToolTipLaunches().empty());
    EXPECT_FALSE(panel.GetWindow().GetFloatingWindow());
}

TEST_F(ListPanelLife, CreateShowMoveHideAndCreateAgain) {
    auto& panel = MakePanel();
    auto& window = panel.GetWindow();
    panel.Create(Rect(40, 60, 772, 613));
    auto* floating = window.GetFloatingWindow();
    ASSERT_TRUE(floating);
    EXPECT_TRUE(window.IsCreated());
    // Create builds the window and its cards but leaves them hidden; showing is a separate step.
    EXPECT_FALSE(floating->IsVisible());
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(floating->GetBounds(), Rect(40, 60, 772, 613));
    EXPECT_EQ(floating->GetWindow().GetOwner(), &main);
    EXPECT_EQ(window.GetName(), "GEWorkflowListPanel");

    // A second Create changes nothing: the same floating window at the same place.
    const auto* firstCard = Cards(window).front().get();
    panel.Create(Rect(0, 0, 300, 300));
    EXPECT_EQ(window.GetFloatingWindow(), floating);
    EXPECT_EQ(floating->GetBounds(), Rect(40, 60, 772, 613));
    // Comparing addresses rather than contents shows that the cards were not rebuilt, since a
    // rebuilt list could hold equal cards in new objects.
    EXPECT_EQ(Cards(window).front().get(), firstCard);

    // A created but hidden panel accepts a highlight, yet the Show below clears it. A caller that
    // wants the highlight seen has to ask for it after showing the panel.
    panel.HighlightWorkflow(GE::kCmdGECategoryFunEdits, GE::kCmdGETimelapse, u"Here");
    ASSERT_TRUE(Button(window, GE::kCmdGECategoryFunEdits).IsPaintHighlight());
    panel.Show(true);
    EXPECT_FALSE(Button(window, GE::kCmdGECategoryFunEdits).IsPaintHighlight());
    EXPECT_TRUE(floating->IsVisible());
    EXPECT_TRUE(panel.IsShown());
    EXPECT_TRUE(window.HasFocus());
    EXPECT_EQ(manager->GetTarget(), &window);  // the command target under the overlay

    // Answers true now that a window exists, where the same call before Create answers false.
    EXPECT_TRUE(panel.SetBounds(Rect(100, 120, 800, 650)));
    EXPECT_EQ(floating->GetBounds(), Rect(100, 120, 800, 650));
    EXPECT_EQ(window.GetBounds().Extent(), Tuvex::Extent(800, 650));

    panel.Hide();
    EXPECT_FALSE(floating->IsVisible());
    EXPECT_FALSE(panel.IsShown());
    // The category chosen last stays for the next showing.
    window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryAudioAdjustments));
    // Hiding keeps the window and its state, so the category chosen while hidden is still selected
    // here, with its two cards.
    panel.Show(true);
    EXPECT_TRUE(Button(window, GE::kCmdGECategoryAudioAdjustments).IsSelected());
    EXPECT_EQ(Cards(window).size(), 2u);
}

TEST_F(ListPanelLife, DestroyThenTheLastReleaseLeaveNoListener) {
    // Taken before the panel exists and used as a baseline, so other listeners on the station
    // don't disturb the count.
    const std::size_t before = qelcore::messaging::GetListenerCount(kHighlightStation);
    auto& panel = OpenPanel(Rect(40, 60, 772, 613));
    EXPECT_EQ(qelcore::messaging::GetListenerCount(kHighlightStation), before + 1);
    panel.Destroy();
    // The panel object outlives its window: after Destroy it can still be asked about its state,
    // until the last reference goes.
    EXPECT_FALSE(panel.GetWindow().IsCreated());
    EXPECT_FALSE(panel.GetWindow().GetFloatingWindow());
    EXPECT_FALSE(panel.IsShown());
    // Drops the scene's reference, after which the local name panel must not be used; the last
    // check therefore asks the station and not the panel.
    panelRef.Reset();
    EXPECT_EQ(qelcore::messaging::GetListenerCount(kHighlightStation), before);
}

// Destroy forgets the chosen category, unlike Hide: Fun Edits was selected, but the same panel
// object created again comes up on Basics with its six cards.
TEST_F(ListPanelLife, APanelMadeAgainAfterDestroyStartsOnBasics) {
    auto& panel = OpenPanel(Rect(40, 60, 772, 613));
    panel.GetWindow().ObeyCommand(Tuvex::Command(GE::kCmdGECategoryFunEdits));
    panel.Destroy();
    panel.Create(Rect(40, 60, 772, 613));
    panel.Show(true);
    EXPECT_TRUE(Button(panel.GetWindow(), GE::kCmdGECategoryBasics).IsSelected());
    EXPECT_EQ(Cards(panel.GetWindow()).size(), 6u);
}

TEST_F(ListPanelLife, DegenerateRectanglesMakeAWorkingPanel) {
    // An empty area, one smaller than a single card, and one with negative sides.
    for (const Rect& rect : {Rect(10, 10, 0, 0), Rect(10, 10, 120, 90), Rect(10, 10, -50, -20)}) {
        SCOPED_TRACE(rect.width);
        auto& panel = OpenPanel(rect);
        EXPECT_TRUE(panel.IsShown());
        for (const auto& card : Cards(panel.GetWindow())) {
            EXPECT_EQ(card->GetBounds().x, 0);  // one column from the left edge
            // Cards are never squeezed to fit these rectangles; they keep their full scaled width
            // even when the panel has none.
            EXPECT_EQ(card->GetBounds().width, GEW::LayoutSizes::kScaled290);
        }
        panel.Destroy();
    }
}

class ListPanelCommands : public ListPanelScene {};

TEST_F(ListPanelCommands, CategoryCommandsSelectTheirCategoryAndRebuildTheList) {
    auto& window = OpenPanel(Rect(40, 60, 772, 613)).GetWindow();
    // Card counts by position in kCategories: Basics, Video Adjustments, Audio Adjustments, Fun
    // Edits.
    const std::size_t sizes[] = {6, 6, 2, 9};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(kCategories[i]);
        EXPECT_TRUE(window.ObeyCommand(Tuvex::Command(kCategories[i])));
        // Checks all four buttons each time, so the previous category's button must have been
        // deselected as well as the new one selected.
        for (std::int32_t other : kCategories) EXPECT_EQ(Button(window, other).IsSelected(), other == kCategories[i]);
        // An ASSERT, because the next line calls front(), which is undefined on an empty list.
        ASSERT_EQ(Cards(window).size(), sizes[i]);
        EXPECT_EQ(Cards(window).front()->GetCommandId(), window.GetCategories()[i].entries.front().commandId);
    }
    // The button sends its command up the chain to the panel.
    Tuvex::Testing::EventDriver::Click(ScreenPoint(Button(window, GE::kCmdGECategoryBasics), {5, 5}));
    // The loop ended on Fun Edits with nine cards, so Basics being selected with six can only be
    // the work of the click.
    EXPECT_TRUE(Button(window, GE::kCmdGECategoryBasics).IsSelected());
    EXPECT_EQ(Cards(window).size(), 6u);
}

TEST_F(ListPanelCommands, NoCategoryDeselectsEveryButtonAndKeepsTheList) {
    auto& window = OpenPanel(Rect(40, 60, 772, 613)).GetWindow();
    window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryFunEdits));
    const auto* firstCard = Cards(window).front().get();
    // The command is handled, hence true, but unlike the four real categories it leaves the cards
    // alone: the same first card object and all nine Fun Edits cards remain.
    EXPECT_TRUE(window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryNone)));
    for (std::int32_t category : kCategories) EXPECT_FALSE(Button(window, category).IsSelected());
    EXPECT_EQ(Cards(window).front().get(), firstCard);
    EXPECT_EQ(Cards(window).size(), 9u);
}

TEST_F(ListPanelCommands, OtherCommandsGoOnUpTheChain) {
    auto& panel = OpenPanel(Rect(40, 60, 772, 613));
    RecordingCommander above;
    panel.SetSuperCommander(&main, &above);
    auto& window = panel.GetWindow();
    // The ids directly below Basics and directly above None test the edges of what the panel takes
    // for itself; the third is a guided edit's own command, which the panel also passes on.
    for (Tuvex::CommandID id : {GE::kCmdGECategoryBasics - 1, GE::kCmdGECategoryNone + 1, GE::kCmdGETimelapse}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(window.ObeyCommand(Tuvex::Command(id)));
        // ObeyCommand false means the window itself declines; PostCommand then carries the same
        // command up to the recorder, which accepts it.
        EXPECT_TRUE(window.PostCommand(Tuvex::Command(id)));
        ASSERT_FALSE(above.received.empty());
        EXPECT_EQ(above.received.back(), id);
    }
    // The panel's own commands stop at the panel.
    above.received.clear();
    window.PostCommand(Tuvex::Command(GE::kCmdGECategoryFunEdits));
    EXPECT_TRUE(above.received.empty());
    // The recorder is a local that is destroyed when this test returns, while the panel belongs to
    // the fixture, so the chain has to point at the manager again before then.
    panel.SetSuperCommander(&main, manager.get());
}

class ListPanelHighlight : public ListPanelScene {};

TEST_F(ListPanelHighlight, HighlightsTheCategoryAndHintsAtAShownCard) {
    using GE::kCmdGECategoryBasics;
    using GE::kCmdGECategoryFunEdits;
    const struct {
        const char* what;
        // The category whose cards are on display when the highlight is requested. It can differ
        // from the requested one, because highlighting does not switch the list.
        std::int32_t shown;
        std::int32_t category;
        std::int32_t commandId;
        bool hint;
        // Read only when a hint is expected, so the 0 in rows without a hint has no meaning.
        std::size_t card;  // index in the shown list
        int pointer;
        const char16_t* identifier;
        std::int32_t highlighted;  // 0: no button
    } cases[] = {
        {"fourth card, from above", kCmdGECategoryFunEdits, kCmdGECategoryFunEdits, GE::kCmdGETimelapse, true, 3,
         Tuvex::ToolTipWindow::kPointerBottom, u"OpenGuidedGETimelapse", kCmdGECategoryFunEdits},
        {"card not in the list", kCmdGECategoryBasics, kCmdGECategoryFunEdits, GE::kCmdGETimelapse, false, 0, 0, u"",
         kCmdGECategoryFunEdits},
        {"second card, from below", kCmdGECategoryBasics, kCmdGECategoryBasics, GE::kCmdGETrimClips, true, 1,
         Tuvex::ToolTipWindow::kPointerTop, u"", kCmdGECategoryBasics},
        {"first card, named", kCmdGECategoryBasics, kCmdGECategoryBasics, GE::kCmdGEGettingStarted, true, 0,
         Tuvex::ToolTipWindow::kPointerTop, u"OpenGetStarted", kCmdGECategoryBasics},
        {"last card of nine", kCmdGECategoryFunEdits, kCmdGECategoryFunEdits, GE::kCmdGEEffectMask, true, 8,
         Tuvex::ToolTipWindow::kPointerBottom, u"", kCmdGECategoryFunEdits},
        {"unknown category and command", kCmdGECategoryBasics, 42, 999, false, 0, 0, u"", 0},
    };
    auto& panel = OpenPanel(Rect(40, 60, 772, 613));
    auto& window = panel.GetWindow();
    // All cases share one panel, so each also checks that the light of the case before has gone.
    // The last asks for category 42 after Fun Edits was lit and expects no lit button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the record of launches, so the count below belongs to this case alone.
        Tesk::Testing::ResetLaunchers();
        window.ObeyCommand(Tuvex::Command(c.shown));
        panel.HighlightWorkflow(c.category, c.commandId, u"Try this one");
        const auto launches = Tesk::Testing::GetToolTipLaunches();
        // With Basics shown and a Fun Edits card requested, the category button lights up but no
        // hint is launched, as there is no card on display to point at.
        ASSERT_EQ(launches.size(), c.hint ? 1u : 0u);
        if (c.hint) {
            const auto& launch = launches.front();
            const auto& card = *Cards(window)[c.card];
            const Rect client = card.ClientRect();
            // A hint whose pointer is at its bottom aims at the middle of the card's top edge; one
            // with its pointer at the top aims kScaled90 below the card. For a client area of 290
            // by 265 and kScaled90 equal to 90, that is (145, 0) or (145, 355). Halving by
            // subtraction matters for odd widths: 435 gives 217 in the first form and 218 in the
            // second.
            const Point anchor =
                c.pointer == Tuvex::ToolTipWindow::kPointerBottom
                    ? Point(client.width / 2, 0)
                    : Point(client.width - client.width / 2, client.height + GEW::LayoutSizes::kScaled90);
            EXPECT_EQ(launch.point, ScreenPoint(card, anchor));
            EXPECT_EQ(launch.pointerPosition, c.pointer);
            EXPECT_EQ(launch.text, c.identifier);
            EXPECT_EQ(launch.message, u"Try this one");
            EXPECT_TRUE(launch.header.empty());
            EXPECT_EQ(launch.milliseconds, 0);
            EXPECT_EQ(launch.textColor, Tuvex::ColorManager::GetColor(Tuvex::kColor_VornHighlight));
            EXPECT_EQ(launch.backColor, Tuvex::Color(0, 0, 0));
            EXPECT_EQ(launch.target, Tuvex::Commander::GetCurrentTarget());
            // ClientToScreen converts its argument in place, so a copy is used for the card's area
            // on the screen.
            Rect screen = client;
            card.ClientToScreen(screen);
            EXPECT_EQ(launch.rect, screen);
        }
        for (std::int32_t category : kCategories) {
            const auto& button = Button(window, category);
            const bool on = category == c.highlighted;
            EXPECT_EQ(button.IsPaintHighlight(), on) << category;
            // The colour is checked along with the flag: a button that is not highlighted must
            // have gone back to kColor_CoachMarks, not merely stopped painting the highlight.
            EXPECT_EQ(button.GetPaintHighlightColor(),
                      Tuvex::ColorManager::GetColor(on ? Tuvex::kColor_VornHighlight : Tuvex::kColor_CoachMarks));
        }
        // The selection itself stays.
        EXPECT_TRUE(Button(window, c.shown).IsSelected());
    }
}

TEST_F(ListPanelHighlight, HighlightButtonOffClearsTheHighlightAndOnLeavesIt) {
    auto& panel = OpenPanel(Rect(40, 60, 772, 613));
    auto& window = panel.GetWindow();
    panel.HighlightWorkflow(GE::kCmdGECategoryAudioAdjustments, GE::kCmdGEAddScore, u"Music");
    auto& button = Button(window, GE::kCmdGECategoryAudioAdjustments);
    // Both messages name Basics although the lit button is Audio Adjustments. The panel goes by
    // the on or off flag and not by the id: off clears the highlight whichever command it names.
    qelcore::messaging::BroadcastMessage(kHighlightStation, Tesk::HighlightButton(true, GE::kCmdGECategoryBasics));
    EXPECT_TRUE(button.IsPaintHighlight());
    qelcore::messaging::BroadcastMessage(kHighlightStation, Tesk::HighlightButton(false, GE::kCmdGECategoryBasics));
    EXPECT_FALSE(button.IsPaintHighlight());
    EXPECT_EQ(button.GetPaintHighlightColor(), Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks));
}

TEST_F(ListPanelHighlight, ChoosingACategoryClosesTheHint) {
    auto& panel = OpenPanel(Rect(40, 60, 772, 613));
    auto& window = panel.GetWindow();
    panel.HighlightWorkflow(GE::kCmdGECategoryBasics, GE::kCmdGEGettingStarted, u"Start here");
    auto launcher = Tesk::ToolTipWindowLauncher::Instance();
    // Makes sure the hint was up in the first place; otherwise finding it gone after the command
    // would prove nothing.
    ASSERT_TRUE(launcher->IsVisible());
    window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryFunEdits));
    EXPECT_FALSE(launcher->IsVisible());
}

TEST_F(ListPanelHighlight, WithoutALauncherNothingIsHintedAndNothingBreaks) {
    auto& panel = OpenPanel(Rect(40, 60, 772, 613));
    auto& window = panel.GetWindow();
    Tesk::Testing::SetToolTipWindowLauncherAbsent(true);
    panel.HighlightWorkflow(GE::kCmdGECategoryBasics, GE::kCmdGEGettingStarted, u"Start here");
    // Choosing a category normally closes an open hint through the launcher, so this path too has
    // to work when there is none.
    window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryFunEdits));
    EXPECT_TRUE(Button(window, GE::kCmdGECategoryFunEdits).IsSelected());
    // The absence is set outside the panel and would carry on after this test, so it is lifted
    // before the record of launches is read.
    Tesk::Testing::SetToolTipWindowLauncherAbsent(false);
    EXPECT_TRUE(Tesk::Testing::GetToolTipLaunches().empty());
}

}  // namespace
