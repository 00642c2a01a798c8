// The social-post guided edit on the guided-edit bench: the plan end to end
// in Expert, the export steps in both language variants and their Back
// chain through the title bar, the returns to the share steps, the
// background steps with the real panels, the drop reports, cancel and a
// snapshot of the Export & Share step; and the title test both edits and
// the storyboard's back end share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/RichTitleMetaData.h"
#include "BE/Testing/ModelTesting.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Kasp/Language.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace PostSteps = GE::Steps::SocialPostable;

// A single clip A on the first video track, from 0 up to 8, is the starting point for the
// social-post tests.
constexpr const char* kPostLine = "V1: A[0,8)";
// The share heading stands on three steps in a row outside zh_CN, so a heading alone does not tell
// which of them is showing; the tests check the step as well.
constexpr const char* kPostShare = "Share on social platform";
constexpr const char* kPostExportLocal = "Export to computer";

// Built anew on each call, so no test can change the options of another.
GuidedEditBench::Options PostExpert() { return {.sequence = kPostLine, .expert = true}; }

void PostNext(GuidedEditBench& b) { b.ClickNext(); }

// How often Export & Share was posted since the record was cleared.
std::size_t PostExportCommands() {
    std::size_t count = 0;
    for (const auto& record : Tuvex::Testing::GetPostedCommands())
        count += record.id == WSP::kCmdExportAndShare ? 1 : 0;
    return count;
}
// Plain functions like this one can be named directly as a table row's act.
void PostBack(GuidedEditBench& b) { b.ClickBack(); }

// The interface language for one test, the one before it back afterwards.
class PostLanguage {
public:
    // The member is initialised before the body runs, so it holds the old code and not the one set
    // here. Tests declare this object ahead of the bench, and since locals are destroyed in
    // reverse order, the bench is gone before the language changes back.
    explicit PostLanguage(const qelcore::utility::PlatformString& code) : mBefore(Kasp::GetLanguageString()) {
        Kasp::SetLanguageString(code);
    }
    // Puts the first code back even if the test called SetLanguageString itself in between, or
    // left early through a failed ASSERT.
    ~PostLanguage() { Kasp::SetLanguageString(mBefore); }
    // A copy would restore the language a second time, at a moment the test did not choose.
    PostLanguage(const PostLanguage&) = delete;
    PostLanguage& operator=(const PostLanguage&) = delete;

private:
    qelcore::utility::PlatformString mBefore;
};

// The edit brought to a step by the user's own work from wherever it is.
void PostTo(GuidedEditBench& b, std::uint32_t step) {
    // Step 0 means no edit is running, so the card is picked first. An edit already under way goes
    // on from its current step, and only forwards: asked for an earlier step, the loop walks on to
    // the end and out.
    if (b.State().step == 0) { ASSERT_TRUE(b.PickCard(GE::kCmdGESocialPostable)); }
    // The two export steps have differently named controls under zh_CN, and clicking the wrong
    // name would not move the edit.
    const bool local = Kasp::GetLanguageString() == u"zh_CN";
    // The walk from introduction to done takes 13 moves, so 16 turns are enough, and a step that
    // refuses to move cannot hang the test.
    for (int turn = 0; turn < 16; ++turn) {
        const auto at = b.State().step;
        // Returns without a word both on arrival and when the edit has left its range of steps,
        // for instance back to 0. A caller that depends on the step has to look at State() itself.
        if (at == step || at < PostSteps::kIntroduction || at > PostSteps::kDone) return;
        switch (at) {
            case PostSteps::kHighlightCTI:
                b.MovePlayhead(2.0);
                b.ClickNext();
                break;
            case PostSteps::kHighlightTitleButton: b.ClickControl(WSP::kClipOptionsViewID, "Titles & Text"); break;
            // Dropping the title is the only edit this helper makes to the sequence. Tests that
            // count undo entries rely on that.
            case PostSteps::kOpenTitlePanel: b.DropMotionTitle(true); break;
            case PostSteps::kDragDropTitle: b.ClickControl(WSP::kRichTitleMainViewID, "background area"); break;
            // Next is not offered here until "Transparent" has been picked, so the order of the
            // two calls matters.
            case PostSteps::kSelectTransparentBackground:
                b.PickBackground("Transparent");
                b.ClickNext();
                break;
            // The title is selected first because the resize step tests the selection as it opens
            // and words its text accordingly.
            case PostSteps::kCustomizeText:
                b.SelectMotionTitle();
                b.ClickNext();
                break;
            case PostSteps::kOpenPublishPanel: b.ClickControl(WSP::kShareViewID, local ? "Quick Export" : "Online"); break;
            case PostSteps::kWebSharing: b.ClickControl(WSP::kShareViewID, local ? "Save" : "Begin Share"); break;
            // The introduction, resize, both trim steps and the Export & Share step go by on Next
            // alone. The trims are therefore skipped, not carried out.
            default: b.ClickNext(); break;
        }
    }
}

TEST(SocialPostGuidedEdit, MakesAnAnimatedPostAndSharesIt) {
    PostLanguage language(u"en_US");
    GuidedEditBench bench(PostExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Taken before the card is picked, as the base for the undo count at the end.
    const auto start = bench.State();
    // The first table runs from the card to the Export & Share step. Three of its rows change the
    // sequence: the title drop and the two trims.
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGESocialPostable); },
         .step = PostSteps::kIntroduction,
         .heading = "Create an animated social post",
         .next = true,
         .back = false,
         .range = std::make_pair(PostSteps::kIntroduction, PostSteps::kDone)},
        {.action = "Next",
         .act = PostNext,
         .step = PostSteps::kHighlightCTI,
         .heading = "Choose the starting point",
         .highlight = "Timeline: playhead"},
        {.action = "playhead to 2 s, Next",
         .act =
             [](GuidedEditBench& b) {
                 // The playhead is moved before Next because this step is about choosing where the
                 // title starts; the later trim brings the clip's left edge to the same 2.0.
                 b.MovePlayhead(2.0);
                 b.ClickNext();
             },
         .step = PostSteps::kHighlightTitleButton,
         .heading = "Add a motion title",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: Titles & Text"},
        {.action = "opens Titles & Text",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Titles & Text"); },
         .step = PostSteps::kOpenTitlePanel,
         .next = false,
         .back = true,
         .description = "Choose a template and drag and drop it on the monitor window."},
        {.action = "drops a template on the monitor (reported 1)",
         .act = [](GuidedEditBench& b) { b.DropMotionTitle(true); },
         .step = PostSteps::kDragDropTitle,
         .heading = "Change the background",
         .next = false,
         .back = false,
         .userEdits = 1},
        {.action = "clicks the highlighted area",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kRichTitleMainViewID, "background area"); },
         .step = PostSteps::kSelectTransparentBackground,
         .next = false,
         .back = true,
         .description = "Select \"Transparent\" from the list.",
         .arrowShown = true},
        {.action = "picks \"Transparent\"",
         .act = [](GuidedEditBench& b) { EXPECT_TRUE(b.PickBackground("Transparent")); },
         .step = PostSteps::kSelectTransparentBackground,
         .next = true,
         .arrowShown = false},
        {.action = "Next", .act = PostNext, .step = PostSteps::kCustomizeText, .heading = "Customize the text"},
        {.action = "selects the title, Next",
         .act =
             [](GuidedEditBench& b) {
                 b.SelectMotionTitle();
                 b.ClickNext();
             },
         .step = PostSteps::kResizeTitle,
         .heading = "Resize or move the title",
         .next = true,
         .back = true,
         .description = "Right click on the monitor and click 'Select > Title name'.\nResize/move the title to "
                        "different location."},
        {.action = "Next", .act = PostNext, .step = PostSteps::kTrimClipLeft},
        {.action = "trims the clip's left edge to the title, Next",
         .act =
             [](GuidedEditBench& b) {
                 EXPECT_TRUE(b.TrimClipStart(2.0));
                 b.ClickNext();
             },
         .step = PostSteps::kTrimClipRight,
         .undoName = "Trim",
         .userEdits = 1},
        {.action = "trims the right edge, Next",
         .act =
             [](GuidedEditBench& b) {
                 EXPECT_TRUE(b.TrimClipEnd(3.0));
                 b.ClickNext();
             },
         .step = PostSteps::kEnablePublishPanel,
         .heading = kPostShare,
         .next = true,
         .back = true,
         .userEdits = 1,
         .description = "Click \"Export & Share\" in the top right.",
         .arrowShown = true},
    });
    // The arrow points up at Export & Share from just under it.
    const auto exportStep = bench.State();
    EXPECT_EQ(exportStep.arrowDirection, static_cast<int>(GE::kArrowUp));
    EXPECT_EQ(exportStep.picture, "E_Publish.png");
    const auto button = WM::StageKeeper::Instance()->GetWorkspaceTitleBar()->GetButtonScreenRect(WSP::kCmdExportAndShare);
    const auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow()->GetBounds();
    // The arrow's top sits 12 below the button's lower edge: a button at y 10 with a height of 24
    // puts it at 46.
    EXPECT_EQ(arrow.y, button.y + button.height + 12);
    // Together with the next check this asks only that the button's centre falls within the
    // arrow's width. The two need not be centred on each other.
    EXPECT_LE(arrow.x, button.x + button.width / 2);
    EXPECT_GE(arrow.x + arrow.width, button.x + button.width / 2);
    // From here Next is switched off and the controls of the share panel move the edit: Online
    // leads to the web sharing step and Begin Share to the end.
    bench.RunTable({
        {.action = "Next: Export & Share opens the share panel and the manager moves the step",
         .act = PostNext,
         .step = PostSteps::kOpenPublishPanel,
         .heading = kPostShare,
         .next = false,
         .back = true,
         .description = "Click Online > Begin Share."},
        {.action = "Online", .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Online"); },
         .step = PostSteps::kWebSharing,
         .heading = kPostShare,
         .next = false},
        {.action = "Begin Share",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Begin Share"); },
         .step = PostSteps::kDone,
         .heading = "You're Done",
         .next = true,
         .back = true},
    });
    const auto shared = bench.State();
    // The share panel is still open at the last step; sharing does not close it.
    EXPECT_NE(std::find(shared.panels.begin(), shared.panels.end(), "Share"), shared.panels.end());
    bench.RunTable({{.action = "Next ends the edit", .act = PostNext, .step = 0u, .overlay = false}});
    // Leaving through the last Next changes nothing in the sequence.
    EXPECT_EQ(bench.State().describe, shared.describe);
    // One entry for the title drop and one for each trim. The background choice, the selection and
    // the sharing add none.
    EXPECT_EQ(bench.State().undo.undoCount, start.undo.undoCount + 3);
}

TEST(SocialPostGuidedEdit, ExportsToTheComputerUnderZhCN) {
    PostLanguage language(u"zh_CN");
    GuidedEditBench bench(PostExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // The helper reads the language set above. Every step up to this one is reached the same way
    // in both variants.
    PostTo(bench, PostSteps::kEnablePublishPanel);
    // The first row has no act and just checks the step the helper stopped at, where the heading
    // already differs from the other languages.
    bench.RunTable({
        {.action = "at Export & Share", .step = PostSteps::kEnablePublishPanel, .heading = "Export your clip"},
        {.action = "Next",
         .act = PostNext,
         .step = PostSteps::kOpenPublishPanel,
         .heading = kPostExportLocal,
         .description = "Click on \"Quick Export\"."},
    });
    // The picture is compared outside the table, and it changes again with the next step.
    EXPECT_EQ(bench.State().picture, "E_PublishLocal.png");
    bench.RunTable({{.action = "Quick Export",
                     .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Quick Export"); },
                     .step = PostSteps::kWebSharing,
                     .heading = kPostExportLocal,
                     .description = "Click on Save to export as video clip to your computer."}});
    EXPECT_EQ(bench.State().picture, "E_PublishPresets.png");
    bench.RunTable({{.action = "Save",
                     .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Save"); },
                     .step = PostSteps::kDone}});
    // Back at the end tells the share panel and then the title bar, which
    // opens Export & Share again: the panel closed meanwhile comes back.
    GEW::Testing::ViewLog().clear();
    // Hides the panel behind the edit's back, as a user closing it would. Settle lets the message
    // take effect before the state is read.
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kShareViewID));
    bench.Settle();
    const auto hidden = bench.State();
    // Makes sure the panel is really gone; otherwise finding it open after Back would prove
    // nothing.
    EXPECT_EQ(std::find(hidden.panels.begin(), hidden.panels.end(), "Share"), hidden.panels.end());
    // Cleared right before Back, so the single post counted below can only come from that click.
    Tuvex::Testing::ClearPostedCommands();
    bench.ClickBack();
    const auto back = bench.State();
    EXPECT_EQ(back.step, PostSteps::kWebSharing);
    EXPECT_EQ(back.heading, kPostExportLocal);
    EXPECT_EQ(back.picture, "E_PublishPresets.png");
    EXPECT_FALSE(back.next);
    // 1814 is the done step, the one being left: the panel is told where Back came from, not where
    // it leads.
    EXPECT_TRUE(GEW::Testing::ViewLogHas("Share.ProcessCoachMarksState(1814, back)"));
    // Exactly one post. A second would run Export & Share again, and as the language test shows,
    // running it with the page open closes the page. ReturnsToTheShareSteps expects no post at all
    // for the same Back under en_US.
    EXPECT_EQ(PostExportCommands(), 1u);
    EXPECT_NE(std::find(back.panels.begin(), back.panels.end(), "Share"), back.panels.end());
}

// The codes differ from zh_CN in case, in length, by a trailing blank or by an embedded null, so a
// comparison that ignores case, matches a prefix or stops at a null would give a wrong answer for
// at least one of them.
TEST(SocialPostGuidedEdit, OnlyTheExactCodeIsTheLocalVariant) {
    const struct {
        // A string object and not a pointer, so the last code keeps its full ten characters: five
        // of zh_CN, the null and four more. Read as a null-terminated string it would look the
        // same as the first.
        std::u16string code;
        bool local;
    } cases[] = {
        {u"zh_CN", true},   {u"zh_cn", false},  {u"ZH_CN", false},
        {u"zh_CN ", false}, {u"zh_CN_x", false}, {u"zh", false},
        {u"", false},       {std::u16string(u"zh_CN\0more", 10), false},
    };
    // The loop sets further codes directly; this object still restores the one in force before the
    // test.
    PostLanguage language(u"en_US");
    GuidedEditBench bench(PostExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    PostTo(bench, PostSteps::kOpenPublishPanel);
    ASSERT_EQ(bench.State().step, PostSteps::kOpenPublishPanel);
    // One bench serves all the codes. Each turn begins and ends at the share step with its page
    // open, which is what makes the Back at the start of the next turn possible.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code.begin(), c.code.end()));
        // Set while the share step is showing, so the new variant can appear only if the texts are
        // asked for again on the moves that follow.
        Kasp::SetLanguageString(c.code);
        // Back from the share page: the title bar's Export & Share runs once
        // the edit has landed on 1811 and closes the page; Export & Share
        // opens it again, and the share step shows, its texts asked afresh.
        Tuvex::Testing::ClearPostedCommands();
        bench.ClickBack();
        const auto back = bench.State();
        EXPECT_EQ(back.step, PostSteps::kEnablePublishPanel);
        EXPECT_EQ(back.heading, c.local ? "Export your clip" : kPostShare);
        // Back posts the command a single time, and that run is what closes the page.
        EXPECT_EQ(PostExportCommands(), 1u);
        EXPECT_EQ(std::find(back.panels.begin(), back.panels.end(), "Share"), back.panels.end());
        // The title bar button does the same work as Next would: it opens the page and the edit
        // follows to the share step.
        bench.ClickTitleBarButton(WSP::kCmdExportAndShare);
        const auto state = bench.State();
        EXPECT_EQ(state.step, PostSteps::kOpenPublishPanel);
        EXPECT_EQ(state.heading, c.local ? kPostExportLocal : kPostShare);
        EXPECT_EQ(state.picture, c.local ? "E_PublishLocal.png" : "E_Postable.png");
        EXPECT_NE(std::find(state.panels.begin(), state.panels.end(), "Share"), state.panels.end());
    }
}

TEST(SocialPostGuidedEdit, ReturnsToTheShareSteps) {
    PostLanguage language(u"en_US");
    GuidedEditBench bench(PostExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    PostTo(bench, PostSteps::kDone);
    ASSERT_EQ(bench.State().step, PostSteps::kDone);
    // Drops the posts made on the way here, so the count in the second row covers the Back alone.
    Tuvex::Testing::ClearPostedCommands();
    // The web sharing step keeps Next off even though the user has been past it, and neither the
    // message nor the click moves it. The step before it does offer Next on the way back.
    bench.RunTable({
        {.action = "Back at the end", .act = PostBack, .step = PostSteps::kWebSharing, .next = false, .back = true},
        {.action = "the title bar was not told",
         .act = [](GuidedEditBench&) { EXPECT_EQ(PostExportCommands(), 0u); },
         .step = PostSteps::kWebSharing},
        {.action = "a next move does nothing here",
         .act = [](GuidedEditBench& b) { b.Send(GE::GEMoveToNextStepMessage()); },
         .step = PostSteps::kWebSharing,
         .next = false},
        {.action = "Next does nothing here", .act = PostNext, .step = PostSteps::kWebSharing},
        {.action = "Back again", .act = PostBack, .step = PostSteps::kOpenPublishPanel, .next = true},
    });
}

TEST(SocialPostGuidedEdit, BackgroundAndDropSteps) {
    {
        PostLanguage language(u"en_US");
        GuidedEditBench bench(PostExpert());
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        PostTo(bench, PostSteps::kOpenTitlePanel);
        // The score edit uses this message to pass over a step. Here no value may move the edit,
        // which the first row below confirms by still finding the title panel step.
        for (const std::uint32_t state : {0u, 1u, 13219u, 0xFFFFFFFFu}) bench.Post(GE::GEUpdateInfoPanelMessage(state));
        bench.RunTable({
            {.action = "a failed drop", .act = [](GuidedEditBench& b) { b.Post(GE::GEDragNDropDoneMessage(0)); },
             .step = PostSteps::kOpenTitlePanel},
            {.action = "the template dropped",
             .act = [](GuidedEditBench& b) { b.DropMotionTitle(true); },
             .step = PostSteps::kDragDropTitle,
             .next = false,
             .back = false,
             .userEdits = 1},
            {.action = "drop reports elsewhere do nothing",
             .act =
                 [](GuidedEditBench& b) {
                     // Non-zero reports count only at the title panel step. A late or repeated one
                     // must not push the user past the background step.
                     for (const std::uint32_t value : {1u, 2u, 0xFFFFFFFFu}) b.Post(GE::GEDragNDropDoneMessage(value));
                 },
             .step = PostSteps::kDragDropTitle},
            {.action = "clicks the highlighted area",
             .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kRichTitleMainViewID, "background area"); },
             .step = PostSteps::kSelectTransparentBackground},
            {.action = "Back: offered Next, still no Back",
             .act = PostBack,
             .step = PostSteps::kDragDropTitle,
             .next = true,
             .back = false},
        });
    }
    // The template drop above covers a report of 1; these values show that other non-zero reports
    // count as success too. A new bench is needed for each, because the first report already moves
    // the edit on.
    for (const std::uint32_t value : {2u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(value);
        GuidedEditBench bench(PostExpert());
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        PostTo(bench, PostSteps::kOpenTitlePanel);
        // Only the report is sent and no title is dropped, so the step moves on the message alone.
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, PostSteps::kDragDropTitle);
    }
}

TEST(SocialPostGuidedEdit, CancelAtTheShareStepKeepsOnlyTheUsersEdits) {
    PostLanguage language(u"en_US");
    GuidedEditBench bench(PostExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    PostTo(bench, PostSteps::kOpenPublishPanel);
    // Compared after the cancel to show that the sequence keeps what the user did.
    const auto before = bench.State();
    ASSERT_EQ(before.step, PostSteps::kOpenPublishPanel);
    bench.Close(true);
    // Checked before the titler is closed, so it is the cancel itself that has to take the panels
    // out of the active views.
    for (auto* view : bench.TitlerPanelViews()) EXPECT_FALSE(Tuvex::ActiveView::IsActiveViewRegistered(view));
    bench.CloseTitler();
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    // The title drop is the one entry, since the helper passes the trim steps without trimming.
    EXPECT_EQ(after.undo.undoCount, 1u);
    EXPECT_EQ(after.undo.undoName, "Insert");
}

TEST(SocialPostGuidedEdit, NoActiveSequenceAtTheResizeStep) {
    GuidedEditBench bench(PostExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    PostTo(bench, PostSteps::kCustomizeText);
    ASSERT_EQ(bench.State().step, PostSteps::kCustomizeText);
    // Created only after the walk, so nothing reported on the earlier steps can enter the count.
    qelcore::testing::ContractRecorder contracts;
    // The resize step looks at the selection in the active sequence as it opens. Taking the
    // sequence away just before Next leaves it nothing to look in.
    Dravo::SetActiveSequence({});
    bench.ClickNext();
    // The missing sequence is reported once, and the step is shown all the same.
    EXPECT_EQ(contracts.Count(), 1u);
    EXPECT_EQ(bench.State().step, PostSteps::kResizeTitle);
    bench.Close(true);
    EXPECT_EQ(bench.State().step, 0u);
    // Closing the edit without a sequence adds no further report.
    EXPECT_EQ(contracts.Count(), 1u);
}

TEST(SocialPostGuidedEdit, SnapshotOfTheExportAndShareStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    PostLanguage language(u"en_US");
    GuidedEditBench bench(PostExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    PostTo(bench, PostSteps::kEnablePublishPanel);
    const auto state = bench.State();
    // These two have to hold before the pixels are read, because the bounds used below mean
    // something only while the arrow is showing.
    ASSERT_EQ(state.step, PostSteps::kEnablePublishPanel);
    ASSERT_TRUE(state.arrowShown);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1811.png").string()));
    // The arrow is drawn under the button.
    const auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow()->GetBounds();
    // Compares the middle of the arrow with a point on the same row 40 to the left of it. With
    // bounds at x 600 and width 40, the points are x 620 and x 560. Equal colours would mean that
    // no arrow was drawn.
    EXPECT_NE(bench.Editor().PixelAt({arrow.x + arrow.width / 2, arrow.y + arrow.height / 2}),
              bench.Editor().PixelAt({arrow.x - 40, arrow.y + arrow.height / 2}));
}

// The title test of the freeze-frame edit's last step and the social-post
// edit's resize step, and the storyboard back end's copy of it, fed the
// same selections.
TEST(TitleSelectionTest, EditsAndStoryboardAgree) {
    // One entry for each edit that carries the title test, with the step that makes it and the two
    // texts it can lead to.
    struct Edit {
        std::int32_t command;
        std::uint32_t step;
        // The text when exactly one motion title is selected; Back is then offered.
        const char* selected;
        // The text for every other selection: the same words, four line breaks and the hint to
        // select the title. Back is off in that case.
        const char* otherwise;
    };
    const Edit edits[] = {
        {GE::kCmdGEMTFreezeFrame, GE::Steps::MTFreezeFrame::kDone, "Click the Play button to see the results.",
         "Click the Play button to see the results.\n\n\n\nSelect the title to go back and edit."},
        {GE::kCmdGESocialPostable, PostSteps::kResizeTitle,
         "Right click on the monitor and click 'Select > Title name'.\nResize/move the title to different location.",
         "Right click on the monitor and click 'Select > Title name'.\nResize/move the title to different "
         "location.\n\n\n\nSelect the title to go back and edit."},
    };
    // Only a lone title counts. Two titles, or a title together with a clip, get the same answer
    // as no selection at all.
    const struct {
        const char* what;
        std::vector<std::string> selection;
        bool title;
    } rows[] = {
        {"one motion title", {"T"}, true},
        {"one plain clip", {"A"}, false},
        {"a title and a clip", {"T", "A"}, false},
        {"two titles", {"T", "U"}, false},
        {"nothing", {}, false},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.step);
        // A lies on the first track, T and U on the second, so the rows can select them in any
        // mix.
        GuidedEditBench bench({.sequence = "V1: A[0,8)\nV2: T[0,2) U[5,7)", .expert = true});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        // The sequence line creates ordinary clips. T and U become titles through the kind set on
        // their master clips, and this must come before the edit first tests a selection.
        for (const char* name : {"T", "U"})
            Dravo::Testing::SetClipKind(Dravo::Tilecast::GetMasterClipFromTrackItem(bench.Project().Item(name)),
                                        Dravo::Testing::ClipKind::kRichTitle);
        ASSERT_TRUE(bench.PickCard(edit.command));
        // Step-done messages move the edit on without the user's work. The limit of ten ends the
        // loop if a step does not move, and the assertion below then reports it.
        for (int i = 0; i < 10 && bench.State().step != edit.step; ++i) bench.Post(GE::GEStepDoneMessage());
        ASSERT_EQ(bench.State().step, edit.step);
        auto info = GE::CoachMarksManager::Instance()->GetInfoWindow();
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            // Selecting alone is not relied on to refresh the texts; the two messages below bring
            // the step up again.
            ASSERT_TRUE(bench.SelectClips(row.selection));
            // The edit's own test, made when the step shows again.
            bench.Post(GE::GEMoveToPrevStepMessage());
            // Going back and forward by message works even when the previous row left the Back
            // button off.
            bench.Post(GE::GEStepDoneMessage());
            const auto byEdit = bench.State();
            ASSERT_EQ(byEdit.step, edit.step);
            EXPECT_EQ(byEdit.description, row.title ? edit.selected : edit.otherwise);
            // With T alone Back is on; with T and A, with both titles or with nothing it is off.
            EXPECT_EQ(byEdit.back, row.title);
            // The storyboard's copy, over texts of the opposite answer.
            info->SetDescriptionText(u"", u"");
            // The emptied text and the reversed button mean that a back end which did nothing
            // would fail the comparison, instead of passing on what the edit had left there.
            info->SetBackButtonState(!row.title);
            // Called directly with the active sequence, so only the storyboard's own test can set
            // the texts this time.
            StoryrailBay::StoryrailBackend::NotifySelectionChanged(Dravo::GetActiveSequence());
            bench.Settle();
            const auto byStoryboard = bench.State();
            // The heading was not cleared above, so this checks that the storyboard leaves it as
            // the edit had it.
            EXPECT_EQ(byStoryboard.heading, byEdit.heading);
            EXPECT_EQ(byStoryboard.description, byEdit.description);
            EXPECT_EQ(byStoryboard.back, byEdit.back);
        }
    }
}

}  // namespace
