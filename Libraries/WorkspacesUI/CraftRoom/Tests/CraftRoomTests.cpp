// The story bar: workflow states, undo reset, Next, Exit and Publish, layout.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BE/IAction.h"
#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "CraftRoom/CraftRoom.h"
#include "CraftRoom/CraftRoomActionBar.h"
#include "CraftRoom/CraftRoomMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/TalecutMessages.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/Testing/EditCommandHandler.h"
#include "Kasp/Language.h"
#include "SharedPanes/ScaledLengths.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/ContractRecorder.h"

namespace CraftRoom {
namespace {

using Button = CraftRoomActionBar::Button;
using Tuvex::MakeCommandID;

// Records what the bar says on the workspace station and on "dravo.talecut".
class Log : public qelcore::messaging::Listener {
public:
    // Turns each message into a short text, so a test can compare both content and order in one
    // vector. Types without a branch leave no entry.
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        if (const auto* s = m.As<UpdateCreationsWorkflowState>()) entries.push_back("state " + std::to_string(s->GetState()));
        else if (m.Is<TalecutDoMediaPendingDialog>()) entries.push_back("media pending");
        else if (m.Is<TalecutPreProcessClipsForEditing>()) entries.push_back("pre-process clips");
        else if (m.Is<TalecutPreProcessStory>()) entries.push_back("pre-process story");
        else if (m.Is<PreviewStoryMessage>()) entries.push_back("preview");
        else if (m.Is<SaveCreationToTimelineMessage>()) entries.push_back("save to timeline");
        else if (m.Is<WSP::ExitCreationsProject>()) entries.push_back("exit");
        else if (m.Is<WSP::ExitSaveTalecutToTimelineMessage>()) entries.push_back("exit to timeline");
        else if (const auto* p = m.As<Dravo::ProcessTalecutForExport>()) {
            // The bar reads the answer as soon as its broadcast returns, so it has to be written
            // here, inside the handler.
            entries.push_back("may publish?");
            *p->GetMayPublish() = allowPublish;
        }
    }
    std::vector<std::string> entries;
    // Refuses by default; a test that wants to get past the first check of Publish sets it to
    // true.
    bool allowPublish = false;
};

// The top of the chain: saves and undoes through the edit handler, records the rest.
class Top : public Dravo::Testing::EditCommandHandler {
public:
    // Accepts whatever reaches it, so nothing travels beyond the top. Commands the edit handler
    // takes, such as save, don't appear in others.
    bool ObeyCommand(const Tuvex::Command& command) override {
        if (EditCommandHandler::ObeyCommand(command)) return true;
        others.push_back(command.GetID());
        return true;
    }
    std::vector<Tuvex::CommandID> others;
};

// Runs a real workspace with its bar against a small project, with Log listening on two stations
// and Top as the root commander. Tests drive the bar by messages and commands and read the results
// from the log, from Top and from the buttons.
class CraftRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stations come first, because the bar joins the workspace station in its constructor.
        qelcore::messaging::RegisterStation(WSP::kStation_Workspace);
        qelcore::messaging::RegisterStation(Dravo::kStation_Talecut);
        qelcore::messaging::AddListener(WSP::kStation_Workspace, &log);
        qelcore::messaging::AddListener(Dravo::kStation_Talecut, &log);
        Tuvex::Testing::MessageBoxScript::Clear();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        Dravo::Testing::ResetTalecut();
        // English is the default because Export in state 104 depends on the language; tests that
        // need another one set it themselves.
        Kasp::SetLanguageString(u"en_US");
        project = builder.Project();
        // Set before the workspace is created, since the bar reads the project's undo history
        // while creating its buttons.
        Dravo::SetProject(project);
        Tuvex::Commander::SetRootCommander(&top);
        workspace = GetCraftRoomPtr(&top);
        // A plain pointer to an object the workspace owns; it must not be used after
        // workspace.reset() in TearDown.
        bar = dynamic_cast<CraftRoomActionBar*>(workspace->GetActionBar().get());
        // The layout test computes its right edge from this width of 1100.
        workspace->Create("Workspace", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1100, 400});
        workspace->Show(true);
    }
    void TearDown() override {
        // The workspace goes first, while its stations still exist. The loop then runs what is
        // still queued while Top is the root commander, and only afterwards are the root, the
        // project and the stations taken away.
        workspace->Destroy();
        workspace.reset();
        Tuvex::Testing::Loop::RunUntilIdle();
        Tuvex::Commander::SetRootCommander(nullptr);
        Dravo::SetProject({});
        qelcore::messaging::DisposeStation(Dravo::kStation_Talecut);
        qelcore::messaging::DisposeStation(WSP::kStation_Workspace);
    }

    void Broadcast(const qelcore::messaging::Message& message) {
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, message);
    }
    void StoryMode() { Broadcast(WSP::SetWorkspaceTalecutMode(true)); }
    void Go(std::uint32_t state) { Broadcast(UpdateCreationsWorkflowState(state)); }
    // One undoable change of the project.
    void Edit() {
        auto rotate = BE::Ref<BE::ISequenceEditor>{builder.Sequence()}->CreateRotateAction(builder.Item("A"), false);
        // A failed ASSERT inside a helper returns from the helper alone, not from the test. That
        // is why callers check CanUndo or IsChanged again after Edit.
        ASSERT_TRUE(Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{builder.Sequence()}, rotate, 1, u"Rotate"));
    }
    // Asks the project directly, so a test can compare the history itself with the state of the
    // Undo button.
    bool CanUndo() { return BE::Ref<BE::IExecutor>{project}->CanUndo(); }
    bool Shown(Button b) { return bar->GetButton(b).IsShown(); }
    // Reads the buttons in enum order, the same order as the columns of the expected rows.
    std::vector<bool> ShownRow() {
        std::vector<bool> row;
        for (int i = 0; i < 10; ++i) row.push_back(Shown(static_cast<Button>(i)));
        return row;
    }

    // Log and Top are declared before the workspace and therefore destroyed after it, so the
    // workspace doesn't outlive the commander it was given.
    Log log;
    Top top;
    // Edit looks up the item by the name A, so the two have to agree.
    BE::Testing::ProjectBuilder builder{"V1: A[0,2)"};
    BE::Ref<BE::IProject> project;
    std::shared_ptr<WSP::Workspace> workspace;
    CraftRoomActionBar* bar = nullptr;
};

TEST_F(CraftRoomTest, BeforeStoryModeTheWorkflowHasNoEffect) {
    EXPECT_TRUE(bar->IsSuspended());
    EXPECT_FALSE(Shown(Button::kAddChapter));
    EXPECT_FALSE(Shown(Button::kCreateStory));
    // With no state applied yet, creation alone decides what is visible, and it hides just the two
    // buttons checked above.
    EXPECT_TRUE(Shown(Button::kNext));
    EXPECT_FALSE(bar->GetButton(Button::kNext).IsEnabled());
    Go(101);
    // The message did reach the station, as the log below shows, but a suspended bar doesn't store
    // the state.
    EXPECT_EQ(bar->GetState(), 0u);
    // The command counts as handled although Next does nothing; the single log entry, from the
    // test's own broadcast, proves that no step was taken.
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdStoryNext)));
    EXPECT_TRUE(log.entries == std::vector<std::string>{"state 101"});
}

TEST_F(CraftRoomTest, EachStateShowsItsButtons) {
    StoryMode();
    // Undo Redo Chapter Exit Next Preview Export Caption Narration Create
    struct Row {
        std::uint32_t state;
        const char16_t* language;
        std::vector<bool> shown;
    };
    // 103 runs in German to show that Export doesn't depend on the language there, while 104 runs
    // in English and French, where it does. 99 has no row of its own and must keep the buttons of
    // 105, so it has to come right after it.
    const Row rows[] = {
        {100, u"en_US", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}}, {101, u"en_US", {1, 1, 0, 1, 1, 0, 0, 0, 0, 0}},
        {102, u"en_US", {1, 1, 1, 1, 1, 0, 0, 0, 0, 0}}, {103, u"de_DE", {1, 1, 1, 1, 0, 1, 1, 1, 1, 0}},
        {104, u"en_US", {1, 1, 1, 1, 0, 1, 1, 0, 0, 0}}, {104, u"fr_FR", {1, 1, 1, 1, 0, 1, 0, 0, 0, 0}},
        {105, u"en_US", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}}, {99, u"en_US", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        // Set before the state is sent, because the bar reads the language while applying it. For
        // the second 104 the state number doesn't change, yet Export must disappear.
        Kasp::SetLanguageString(row.language);
        Go(row.state);
        EXPECT_EQ(ShownRow(), row.shown) << row.state;
    }
    // An unknown state is kept, and the one before it becomes the previous.
    EXPECT_EQ(bar->GetState(), 99u);
    EXPECT_EQ(bar->GetPreviousState(), 105u);
}

TEST_F(CraftRoomTest, EnteringTheStoryFromClipsResetsTheHistoryButNotFromReview) {
    StoryMode();
    struct Case {
        std::uint32_t from;
        bool resets;
    };
    // All cases use the same bar, so the later ones start in 103: the second goes 103, 101, 103
    // and the third 103, 104, 103. In the first the bar goes 100, 102, 103, which makes 102 the
    // previous state and clears the history.
    for (const Case& c : {Case{102, true}, Case{101, false}, Case{104, false}}) {
        Go(c.from);
        // Made after entering the starting state, so that there is something to lose when 103
        // arrives.
        Edit();
        ASSERT_TRUE(CanUndo());
        Go(103);
        EXPECT_EQ(CanUndo(), !c.resets) << c.from;
        // Shows that the button follows the history through the undo station, without a direct
        // call from the test.
        EXPECT_EQ(bar->GetButton(Button::kUndo).IsEnabled(), !c.resets) << c.from;
    }
}

TEST_F(CraftRoomTest, NextMovesTheWorkflowOn) {
    StoryMode();
    Go(101);
    log.entries.clear();
    bar->PostCommand(Tuvex::Command(WSP::kCmdStoryNext));
    // The new state is logged before the pending dialog, because Next sends the two in that order.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"state 102", "media pending"}));
    EXPECT_EQ(bar->GetState(), 102u);

    log.entries.clear();
    bar->PostCommand(Tuvex::Command(WSP::kCmdStoryNext));
    // The story is pre-processed only after 103 has been announced, and the clips before it.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"pre-process clips", "state 103", "pre-process story"}));
    EXPECT_TRUE(Dravo::TalecutManager::IsTalecutProject(project));

    // Back to the clips after the story: Next goes back to the story view.
    Go(101);
    log.entries.clear();
    bar->PostCommand(Tuvex::Command(WSP::kCmdStoryNext));
    // Going from 103 back to 101 makes 103 the previous state, so Next sends the detail view
    // command up to Top instead of announcing 102.
    EXPECT_EQ(top.others, std::vector<Tuvex::CommandID>{WSP::kCmdStoryDetailView});
    EXPECT_EQ(log.entries, std::vector<std::string>{"media pending"});
    // Top merely records the command, so nothing announces a new state and the bar stays in 101.
    EXPECT_EQ(bar->GetState(), 101u);
    // An invalid report would normally disable Next; here it must stay enabled because the
    // previous state is 103.
    Broadcast(TalecutUpdateIsNextStateValid(false));
    EXPECT_TRUE(bar->GetButton(Button::kNext).IsEnabled());
}

TEST_F(CraftRoomTest, ExitAsksAboutUnsavedChanges) {
    StoryMode();
    struct Case {
        Tuvex::MBResult::Type answer;
        bool saveSucceeds;
        bool closes;  // the close-story command queued
        std::vector<std::string> calls;
    };
    // In the second row the save fails: the duration and the workflow state are still recorded,
    // but no close command follows. Cancel leaves no calls at all.
    const Case cases[] = {
        {Tuvex::MBResult::kYes, true, true, {"TalecutManager::LogStoryDuration", "TalecutManager::SetWorkFlowState(true)"}},
        {Tuvex::MBResult::kYes, false, false, {"TalecutManager::LogStoryDuration", "TalecutManager::SetWorkFlowState(true)"}},
        {Tuvex::MBResult::kNo, true, false, {"TalecutManager::LogStoryDuration", "TalecutManager::SetWorkFlowState(false)"}},
        {Tuvex::MBResult::kCancel, true, false, {}},
    };
    for (const Case& c : cases) {
        Go(103);
        // Each round needs fresh changes, since the first one saves the project and an unchanged
        // project would be left without a question.
        Edit();
        ASSERT_TRUE(project->IsChanged());
        top.SetSaveSucceeds(c.saveSucceeds);
        top.others.clear();
        // Cleared after Go(103), which writes an entry of its own; otherwise the comparison with a
        // lone exit would fail.
        log.entries.clear();
        Dravo::Testing::ClearCalls();
        // Scripted before the command, because the bar asks while it handles it.
        Tuvex::Testing::MessageBoxScript::Push(c.answer);
        bar->PostCommand(Tuvex::Command(WSP::kCmdExitCreation));
        // Both the close command and the exit message are queued, so neither is visible until the
        // loop has run.
        Tuvex::Testing::Loop::RunUntilIdle();
        EXPECT_EQ(Dravo::Testing::GetCalls("TalecutManager::"), c.calls) << c.answer;
        const bool closed =
            std::find(top.others.begin(), top.others.end(), WSP::kCmdCloseStoryProject) != top.others.end();
        EXPECT_EQ(closed, c.closes) << c.answer;
        // No: the story was never marked a story project, so the workspace is left.
        EXPECT_EQ(log.entries == std::vector<std::string>{"exit"}, c.answer == Tuvex::MBResult::kNo) << c.answer;
    }
    const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
    // One box per case, so no round left without asking or asked twice.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].title, u"Save Changes");
    EXPECT_EQ(boxes[0].buttons, Tuvex::MBFlag::kYesNoCancel);

    // The first and last steps never ask.
    Go(100);
    // The project has changes, so it is the state 100 and not a clean project that suppresses the
    // question. The box count therefore stays at 4.
    Edit();
    log.entries.clear();
    bar->PostCommand(Tuvex::Command(WSP::kCmdExitCreation));
    Tuvex::Testing::Loop::RunUntilIdle();
    EXPECT_EQ(log.entries, std::vector<std::string>{"exit"});
    EXPECT_EQ(Tuvex::Testing::MessageBoxScript::GetRecords().size(), 4u);
}

TEST_F(CraftRoomTest, PublishIsAskedOfTheStoryToolThenOfTheUser) {
    StoryMode();
    Go(103);
    // The log refuses here, so the bar must stop before showing a box; no answer is scripted for
    // it.
    bar->PostCommand(Tuvex::Command(WSP::kCmdStoryToTimeline));
    EXPECT_EQ(log.entries.back(), "may publish?");
    EXPECT_TRUE(Tuvex::Testing::MessageBoxScript::GetRecords().empty());

    log.allowPublish = true;
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kCancel);
    log.entries.clear();
    bar->PostCommand(Tuvex::Command(WSP::kCmdStoryToTimeline));
    // After Cancel the question to the story tool is the last thing sent: nothing is saved and
    // nothing is left.
    EXPECT_EQ(log.entries, std::vector<std::string>{"may publish?"});

    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kOK);
    log.entries.clear();
    top.others.clear();
    bar->PostCommand(Tuvex::Command(WSP::kCmdStoryToTimeline));
    Tuvex::Testing::Loop::RunUntilIdle();
    // The exit message is queued while the save message is broadcast directly, hence this order
    // once the loop has run.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"may publish?", "save to timeline", "exit to timeline"}));
    // The save sent by Publish doesn't show up here because the edit handler takes it.
    EXPECT_EQ(top.others, std::vector<Tuvex::CommandID>{WSP::kCmdStoryPublishedToTimeline});

    // Preview is announced; 'ExMv' is swallowed; 'undo' goes up the chain.
    log.entries.clear();
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdPreviewCreation)));
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdExportMovie)));
    // ObeyCommand is called on the bar itself, so false means that the bar leaves the command to
    // others.
    EXPECT_FALSE(bar->ObeyCommand(Tuvex::Command(Tuvex::kCmdUndo)));
    EXPECT_EQ(log.entries, std::vector<std::string>{"preview"});
}

TEST_F(CraftRoomTest, WithNextHiddenExitTakesTheRightEnd) {
    StoryMode();
    Go(103);
    // The same end as in SetBoundsSelf: two scaled gaps short of the right edge of the 1100 wide
    // window.
    const int end = 1100 - 2 * WCV::ScaledLength(5);
    const Tuvex::Rect exit = bar->GetButton(Button::kExit).GetBounds();
    const Tuvex::Rect publish = bar->GetButton(Button::kExportToTimeline).GetBounds();
    const Tuvex::Rect preview = bar->GetButton(Button::kPreview).GetBounds();
    EXPECT_EQ(exit.x + exit.width, end);
    // Exit took the reserved slot at the end, so Export ends two gaps to its left and Preview
    // touches Export.
    EXPECT_EQ(publish.x + publish.width, exit.x - 2 * WCV::ScaledLength(5));
    EXPECT_EQ(preview.x + preview.width, publish.x);
    // Left group: Undo, Redo, Add Chapter, Add Caption, Add Narration without gaps.
    int x = 0;
    for (Button b : {Button::kUndo, Button::kRedo, Button::kAddChapter, Button::kAddCaption, Button::kAddNarration}) {
        EXPECT_EQ(bar->GetButton(b).GetBounds().x, x);
        x += bar->GetButton(b).GetBounds().width;
    }
    // In 101 Next is shown again and takes the right end, which moves Exit to its left.
    Go(101);
    const Tuvex::Rect next = bar->GetButton(Button::kNext).GetBounds();
    EXPECT_EQ(next.x + next.width, end);
    EXPECT_EQ(bar->GetButton(Button::kExit).GetBounds().x + bar->GetButton(Button::kExit).GetBounds().width,
              next.x - 2 * WCV::ScaledLength(5));

    Go(103);
    Broadcast(TalecutTitleSectionSelectedMessage(true));
    // A selected title section blocks adding captions, while the button itself stays visible in
    // 103.
    EXPECT_FALSE(bar->GetButton(Button::kAddCaption).IsEnabled());
    Broadcast(TalecutUserEditingMoodOptions(true));
    EXPECT_FALSE(bar->IsEnabled());
    // Both switches are undone so that the picture below shows the bar enabled.
    Broadcast(TalecutUserEditingMoodOptions(false));
    Broadcast(TalecutTitleSectionSelectedMessage(false));
    // Nothing is asserted about the picture; it is written to disk only if the environment
    // variable names a folder.
    const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(*workspace);
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) shot.WritePNG(std::string(dir) + "/story_bar.png");
}

}  // namespace
}  // namespace CraftRoom
