// The step machine of the guided-edit base, driven through the overlay's
// manager with its real information window: a test guided edit (steps of the
// getting-started edit, registered under its class id before the library's
// classes) that starts the add-media child at its media step.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/GuidedEdit.h"
#include "PlaceholderGuidedEdit.h"
#include "CoachlineTestSupport.h"
#include "Dravo/HelpCenter.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/ContractRecorder.h"

namespace {

using namespace coachline_test;
namespace Steps = GE::Steps;
namespace GS = GE::Steps::GettingStarted;
namespace AM = GE::Steps::AddMedia;

// A child that records the info-panel states it is given.
const qelcore::utility::Guid kRecordingChildClassID("{5E0C1D9A-7B3F-4C21-9E55-0A6B2C4D8E10}");
// A child that shows its steps without touching the information window, so
// the step number its parent sets stays visible.
const qelcore::utility::Guid kSilentChildClassID("{5E0C1D9A-7B3F-4C21-9E55-0A6B2C4D8E13}");
// Made under this id: an object that is no guided edit.
const qelcore::utility::Guid kRefusingChildClassID("{5E0C1D9A-7B3F-4C21-9E55-0A6B2C4D8E11}");
// Registered by nobody.
const qelcore::utility::Guid kUnknownClassID("{5E0C1D9A-7B3F-4C21-9E55-0A6B2C4D8E12}");

// What the test edit does, set by each test.
struct Script {
    // The step at which the edit asks for its child. One step done from kIntroduction reaches the
    // default; a test may move it, as to kDone.
    Steps::StepID mediaStep = GS::kPlayPauseVideo;
    // While this is false the media step starts the child instead of showing itself. It must turn
    // true before the child ends, or the edit, back on its media step, would ask for the child
    // again.
    bool hasMedia = false;
    // Handed to StartChildWorkflow: when true, Back on the child's first step returns to the
    // edit's step before the media step.
    bool childBackAllowed = false;
    // Points at a namespace-level id and owns nothing, so whatever a test puts here must outlive
    // the edit.
    const qelcore::utility::Guid* childClassID = &GE::kGEAddMediaClassID;
    // An edit not yet started stands on step 0, so the default makes no started step throw.
    Steps::StepID throwAt = 0;
    // The edit's own steps in the order they were shown. A step that threw, or that gave way to
    // the child, is not recorded.
    std::vector<Steps::StepID> shown;
    std::vector<std::uint32_t> ownUpdates;
    std::vector<std::uint32_t> childUpdates;
};
// Global because the class factory builds the edits without arguments; SetUp puts it back to the
// defaults before each test.
Script script;

// The edit under test. It takes its behaviour from script, writes back what it was asked to do,
// and opens the base's protected parts to the tests.
class TestEdit final : public GEW::GuidedEdit {
public:
    // The TestEdit built last, not owned. The manager creates the edit through the factory, so
    // this is how the tests reach the object itself.
    static TestEdit* running;
    TestEdit() { running = this; }
    ~TestEdit() override {
        // A newer edit may have taken the pointer before this one goes; clearing it then would
        // lose the live one.
        if (running == this) running = nullptr;
    }

    void Start() override {
        Coachline::Start();
        // Gives the first step, the last step and the number of steps the child adds to the
        // progress range.
        BeginSteps(GS::kIntroduction, GS::kDone, AM::kSpan);
    }
    void ShowCurrentStep() override {
        // Checked before anything is recorded or drawn, so a throwing step leaves no trace in
        // script.shown or in the window.
        if (CurrentStep() == script.throwAt) throw std::runtime_error("the step's view is gone");
        // The current step is still the media step when the child starts, which is why Own() reads
        // kPlayPauseVideo for as long as the child runs.
        if (CurrentStep() == script.mediaStep && !HasRequiredMedia()) {
            StartChildWorkflow(*script.childClassID, script.childBackAllowed);
            return;
        }
        script.shown.push_back(CurrentStep());
        if (auto info = GE::CoachMarksManager::Instance()->GetInfoWindow()) {
            info->SetCurrrentStepNumber(static_cast<std::int32_t>(CurrentStep()));
            info->SetBackButtonState(CurrentStep() != GS::kIntroduction);
        }
    }
    void OnUpdateInfoPanel(std::uint32_t state) override { script.ownUpdates.push_back(state); }
    bool HasRequiredMedia() override { return script.hasMedia; }

    // The edit's own step even inside a child, where the manager's GetWorkflowStepID gives the
    // child's step instead.
    std::uint32_t Own() const { return CurrentStep(); }
    // The edit's step from which the child was entered, or 0 when a child could not be made.
    std::int32_t Entry() const { return static_cast<std::int32_t>(ChildEntryStep()); }
    using Coachline::JumpTo;
};
TestEdit* TestEdit::running = nullptr;

class RecordingChild final : public GEW::PlaceholderGuidedEdit {
public:
    RecordingChild() : PlaceholderGuidedEdit(AM::kSpan, true) {}
    void OnUpdateInfoPanel(std::uint32_t state) override { script.childUpdates.push_back(state); }
};

class SilentChild final : public GEW::PlaceholderGuidedEdit {
public:
    SilentChild() : PlaceholderGuidedEdit(AM::kSpan, true) {}
    // Left empty so that a step number seen in the window can have come from the edit alone.
    void ShowCurrentStep() override {}
};

void RegisterOnce() {
    // A function-local static runs the lambda on the first call, so the SetUp of later tests does
    // not register the ids again.
    static const bool registered = [] {
        using qelcore::classref::ClassFactory;
        ClassFactory::RegisterClassW(GE::kGEGettingStartedClassID, "GE::kGEGettingStartedClassID", "TestEdit",
                                     [] { return qelcore::classref::InterfaceRef<>(new TestEdit()); });
        ClassFactory::RegisterClassW(kRecordingChildClassID, "kRecordingChildClassID", "RecordingChild", [] {
            return qelcore::classref::InterfaceRef<>((new RecordingChild())->GetUnknown());
        });
        ClassFactory::RegisterClassW(kSilentChildClassID, "kSilentChildClassID", "SilentChild", [] {
            return qelcore::classref::InterfaceRef<>((new SilentChild())->GetUnknown());
        });
        ClassFactory::RegisterClassW(kRefusingChildClassID, "kRefusingChildClassID", "GuidedEditRefuser", [] {
            // The factory succeeds here; the failure comes later, when the object is asked for the
            // guided-edit interface.
            return qelcore::classref::InterfaceRef<>(new GE::Testing::GuidedEditRefuser());
        });
        // Kept last: StartEdit finds a running TestEdit only if the getting-started id still makes
        // the test's class.
        GEW::RegisterGEWClasses();
        return true;
    }();
    (void)registered;
}

// Drives the edit by the messages the manager handles rather than by calling it, so the tests
// cover the manager's routing as well.
class StepMachine : public OverlayScene {
protected:
    void SetUp() override {
        RegisterOnce();
        script = Script{};
        OverlayScene::SetUp();
    }

    void StartEdit() {
        Start(GE::kCmdGEGettingStarted);
        ASSERT_NE(TestEdit::running, nullptr);
    }
    // Valid only after StartEdit, since it dereferences running.
    TestEdit& Edit() const { return *TestEdit::running; }
    void StepDone() { Send(GE::GEStepDoneMessage()); }
    void Back() { Send(GE::GEMoveToPrevStepMessage()); }
    std::uint32_t Step() const { return manager->GetWorkflowStepID(); }
    // Walks from the first step into the child at the media step.
    void EnterChild() {
        StartEdit();
        StepDone();
        ASSERT_TRUE(Edit().IsInChildWorkflow());
    }
    // Walks the child to its end: the edit is back on its media step.
    void FinishChild() {
        // Set before the walk, so that the media step shows itself on return. From the child's
        // first step the loop takes three moves: to kOpenAddMediaSrc, to kDragProjectAsset, and to
        // kDone, where the edit leaves the child.
        script.hasMedia = true;
        while (Edit().IsInChildWorkflow()) StepDone();
    }
};

TEST_F(StepMachine, ChildAddsItsStepsToTheProgressAndHandsTheMediaStepBack) {
    StartEdit();
    EXPECT_EQ(Shown(), (InfoState{GS::kIntroduction, GS::kDone, GS::kIntroduction, false}));

    StepDone();
    EXPECT_EQ(Step(), AM::kHighlightAddMediaButton);
    EXPECT_EQ(Edit().Own(), GS::kPlayPauseVideo);
    EXPECT_EQ(Edit().Entry(), static_cast<std::int32_t>(GS::kPlayPauseVideo));
    // Inside the child the range is given in the child's numbers and is 3014 - 2999 = 15 wide,
    // covering the edit's steps and the child's together.
    EXPECT_EQ(Shown().first, 2999);
    EXPECT_EQ(Shown().last, 3014);

    StepDone();
    StepDone();
    EXPECT_EQ(Step(), AM::kDragProjectAsset);
    // Without the Expert workspace the add-media child's bin step shows
    // nothing new: the source step's number stays.
    EXPECT_EQ(Shown().step, static_cast<int>(AM::kOpenAddMediaSrc));
    script.hasMedia = true;
    StepDone();  // the child's last step: the edit leaves it at once
    EXPECT_FALSE(Edit().IsInChildWorkflow());
    EXPECT_EQ(Step(), GS::kPlayPauseVideo);
    // With the child behind it, the edit counts the child's steps below its own first step, so the
    // range starts at 1148 and still ends at kDone.
    EXPECT_EQ(Shown(), (InfoState{1148, GS::kDone, GS::kPlayPauseVideo, true}));
    // The media step appears once although it was reached twice: the first arrival started the
    // child and recorded nothing.
    EXPECT_EQ(script.shown, (std::vector<Steps::StepID>{GS::kIntroduction, GS::kPlayPauseVideo}));

    StepDone();
    EXPECT_EQ(Step(), GS::kHighlightCTI);
}

TEST_F(StepMachine, BackAfterAFinishedChildReentersItFromBehind) {
    EnterChild();
    FinishChild();
    // Back from the media step leads into the finished child, not to kIntroduction, the edit's own
    // step before it.
    Back();
    EXPECT_TRUE(Edit().IsInChildWorkflow());
    EXPECT_EQ(Edit().Own(), GS::kPlayPauseVideo);
    EXPECT_EQ(Step(), AM::kDragProjectAsset);  // the child stepped back from its last step
    EXPECT_EQ(Shown().first, 2999);
    EXPECT_EQ(Shown().last, 3014);
    // The bin step shows nothing outside the Expert workspace: the last step's number stays.
    EXPECT_EQ(Shown().step, static_cast<int>(AM::kDone));
}

TEST_F(StepMachine, ReenteringAFinishedChildShowsItsLastStepNumber) {
    script.childClassID = &kSilentChildClassID;
    EnterChild();
    EXPECT_EQ(Shown().step, static_cast<int>(GS::kIntroduction));  // the child itself shows nothing
    FinishChild();
    // The window holds the media step's number at this point, so kDone below can have been set
    // only by this re-entry.
    Back();
    ASSERT_TRUE(Edit().IsInChildWorkflow());
    EXPECT_EQ(Shown().step, static_cast<int>(AM::kDone));
}

TEST_F(StepMachine, BackOutOfTheChildsFirstStepAndNextBackIn) {
    script.childBackAllowed = true;
    EnterChild();
    EXPECT_TRUE(Shown().backEnabled);

    Back();
    EXPECT_FALSE(Edit().IsInChildWorkflow());
    EXPECT_EQ(Step(), GS::kIntroduction);
    // The child now lies ahead, so its steps are counted above the edit's last step: the range
    // ends at 1166 and still starts at kIntroduction.
    EXPECT_EQ(Shown(), (InfoState{GS::kIntroduction, 1166, GS::kIntroduction, false}));

    StepDone();  // re-enters the child where it stood
    EXPECT_TRUE(Edit().IsInChildWorkflow());
    EXPECT_EQ(Edit().Own(), GS::kPlayPauseVideo);
    EXPECT_EQ(Step(), AM::kHighlightAddMediaButton);
    EXPECT_EQ(Shown(), (InfoState{2999, 3014, static_cast<int>(AM::kHighlightAddMediaButton), true}));
}

TEST_F(StepMachine, WithoutBackAllowedBackOnlyMovesTheChild) {
    EnterChild();
    StepDone();
    EXPECT_EQ(Step(), AM::kOpenAddMediaSrc);
    Back();
    EXPECT_TRUE(Edit().IsInChildWorkflow());
    EXPECT_EQ(Step(), AM::kHighlightAddMediaButton);
    EXPECT_EQ(Edit().Own(), GS::kPlayPauseVideo);
    // The child is on its first step again, and since leaving it by Back was not allowed, the
    // button is off there.
    EXPECT_FALSE(Shown().backEnabled);
}

TEST_F(StepMachine, IsLastStepAnswersForTheEditsOwnSteps) {
    // Puts the child at the edit's last step, where the edit's answer and the child's differ: the
    // child stands on its first step while the edit stands on its last.
    script.mediaStep = GS::kDone;
    StartEdit();
    Edit().JumpTo(GS::kSaveToLocalComputer);
    EXPECT_FALSE(Edit().IsLastStep());
    StepDone();
    ASSERT_TRUE(Edit().IsInChildWorkflow());
    EXPECT_EQ(Step(), AM::kHighlightAddMediaButton);
    EXPECT_TRUE(Edit().IsLastStep());
}

TEST_F(StepMachine, ReInitStateRerunsTheEditsOwnStepInsideTheChild) {
    EnterChild();
    StepDone();
    // Without this, showing the media step again would take the branch that starts a child, and
    // nothing would be recorded.
    script.hasMedia = true;
    Send(GE::GEReInitStateMessage());
    EXPECT_EQ(script.shown, (std::vector<Steps::StepID>{GS::kIntroduction, GS::kPlayPauseVideo}));
    EXPECT_TRUE(Edit().IsInChildWorkflow());
    EXPECT_EQ(Step(), AM::kOpenAddMediaSrc);
}

TEST_F(StepMachine, UpdateInfoPanelReachesTheChildOnlyInsideIt) {
    script.childClassID = &kRecordingChildClassID;
    EnterChild();
    Send(GE::GEUpdateInfoPanelMessage(7));
    FinishChild();
    Send(GE::GEUpdateInfoPanelMessage(8));
    // Comparing the whole lists also shows that neither message reached both: 7 went to the child
    // alone, 8 to the edit alone.
    EXPECT_EQ(script.childUpdates, std::vector<std::uint32_t>{7});
    EXPECT_EQ(script.ownUpdates, std::vector<std::uint32_t>{8});
}

TEST_F(StepMachine, NothingMovesBeforeTheStart) {
    auto edit = qelcore::classref::CreateClassInstanceRef<GE::IGEWorkflow>(GE::kGEGettingStartedClassID);
    ASSERT_TRUE(edit);
    edit->MoveToNextStep();
    edit->MoveToPrevStep();
    EXPECT_EQ(edit->GetCurrentStep(), 0u);
    EXPECT_TRUE(script.shown.empty());
}

TEST_F(StepMachine, AStepDoneAtTheLastStepChangesNothing) {
    script.hasMedia = true;
    StartEdit();
    // JumpTo sets the step without showing it, which is why kSaveToLocalComputer is missing from
    // the shown steps below.
    Edit().JumpTo(GS::kSaveToLocalComputer);
    StepDone();
    ASSERT_EQ(Step(), GS::kDone);
    StepDone();
    EXPECT_EQ(Step(), GS::kDone);
    EXPECT_TRUE(Edit().IsLastStep());
    // kDone is listed once: the second step done neither moved the edit nor showed the step again.
    EXPECT_EQ(script.shown, (std::vector<Steps::StepID>{GS::kIntroduction, GS::kDone}));

    // A child on its own stops at its own last step too.
    auto child = qelcore::classref::CreateClassInstanceRef<GE::IGEWorkflow>(GE::kGEAddMediaClassID);
    ASSERT_TRUE(child);
    child->Start();
    // Three moves reach the child's kDone, so the last two test that it stays there.
    for (int i = 0; i < 5; ++i) child->MoveToNextStep();
    EXPECT_EQ(child->GetCurrentStep(), AM::kDone);
    EXPECT_TRUE(child->IsLastStep());
}

// One way to make a step handler throw: the edit stands on at, act sets it going, and the handler
// of throwAt throws. The two steps differ when act is a move.
struct ThrowCase {
    const char* name;
    Steps::StepID at;
    Steps::StepID throwAt;
    std::function<void()> act;
};

TEST_F(StepMachine, AThrowingStepHandlerLeavesTheStepAndMakesOneReport) {
    const ThrowCase cases[] = {
        {"next", GS::kPlayPauseVideo, GS::kHighlightCTI, [this] { StepDone(); }},
        {"back", GS::kHighlightCTI, GS::kPlayPauseVideo, [this] { Back(); }},
        {"re-init", GS::kHighlightCTI, GS::kHighlightCTI, [this] { Send(GE::GEReInitStateMessage()); }},
        {"show", GS::kIntroduction, GS::kIntroduction, [this] { Edit().Show(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script = Script{};
        script.hasMedia = true;
        StartEdit();
        Edit().JumpTo(c.at);
        // Set only after the start, because the "show" case throws at kIntroduction, which
        // StartEdit itself shows.
        script.throwAt = c.throwAt;
        {
            qelcore::testing::ContractRecorder recorder;
            c.act();
            ASSERT_EQ(recorder.Count(), 1u);
            // The report names the step whose handler threw, not the one the edit is left on: for
            // "next" that is kHighlightCTI, while the edit stays on kPlayPauseVideo.
            EXPECT_NE(recorder.Reports().front().condition.find(std::to_string(c.throwAt)), std::string::npos);
        }
        EXPECT_EQ(Step(), c.at);
        manager->EndWorkflow();
    }
}

TEST_F(StepMachine, EveryMoveHidesTheArrow) {
    // Keeps both moves among the edit's own steps; otherwise the first would enter the child.
    script.hasMedia = true;
    StartEdit();
    const auto showArrow = [&] {
        auto arrow = manager->GetArrowWindow();
        arrow->ShowArrowWindow({300, 300}, GE::kArrowDown);
        return arrow;
    };
    auto arrow = showArrow();
    StepDone();
    EXPECT_FALSE(arrow->IsArrowVisible());
    // Shown again because the move before hid it; without this the check after Back would pass
    // whatever Back did.
    arrow = showArrow();
    Back();
    EXPECT_FALSE(arrow->IsArrowVisible());
}

TEST_F(StepMachine, AChildThatCannotBeMadeIsReportedAndChangesNothing) {
    // Two ways to fail: an id with no class behind it, and a class whose object is no guided edit.
    for (const auto* id : {&kUnknownClassID, &kRefusingChildClassID}) {
        script = Script{};
        script.childClassID = id;
        StartEdit();
        {
            qelcore::testing::ContractRecorder recorder;
            StepDone();
            EXPECT_EQ(recorder.Count(), 1u);
        }
        EXPECT_FALSE(Edit().IsInChildWorkflow());
        EXPECT_EQ(Edit().Entry(), 0);
        // The move itself stands: the edit has reached its media step and is not put back to
        // kIntroduction, unlike after a handler that throws.
        EXPECT_EQ(Step(), GS::kPlayPauseVideo);
        EXPECT_EQ(Shown().first, static_cast<int>(GS::kIntroduction));
        manager->EndWorkflow();
    }
}

TEST_F(StepMachine, MoreInfoOpensTheHelpPageOfTheCurrentStep) {
    // Several steps belong to other edits, yet the getting-started edit can jump to them: the page
    // follows from the step id, not from the edit that is running.
    const struct {
        Steps::StepID step;
        Dravo::HelpPageID page;
    } cases[] = {
        {Steps::AddTransition::kWelcome, Dravo::kHelpVantrelleMirovel40_HomePageID},
        {Steps::AddTransition::kHighlightTransitionButton, Dravo::kHelpVantrelleMirovel120_TransitionBasicsPageID},
        {GS::kHighlightClipEdges, Dravo::kHelpVantrelleMirovel120_TrimClipPageID},
        {GS::kHighlightSplitIcon, Dravo::kHelpVantrelleMirovel120_SplitClipPageID},
        {GS::kDone, Dravo::kHelpVantrelleMirovel100_GettingStarted},
        {Steps::MTFreezeFrame::kWelcome, Dravo::kHelpVantrelleMirovel40_HomePageID},
        {Steps::Timelapse::kChangeMusicDuration, Dravo::kHelpVantrelleMirovel20_TimelapseGELearnMorePageID},
    };
    script.hasMedia = true;
    StartEdit();
    std::vector<qelcore::utility::PlatformString> expected;
    for (const auto& c : cases) {
        Edit().JumpTo(c.step);
        Send(GE::GEMoreInfoMessage());
        expected.emplace_back(c.page);
    }
    manager->EndWorkflow();

    // Inside a child, the child's step chooses the page.
    script.hasMedia = false;
    // With hasMedia false again, the new edit's media step starts the child.
    EnterChild();
    StepDone();
    ASSERT_EQ(Step(), AM::kOpenAddMediaSrc);
    Send(GE::GEMoreInfoMessage());
    expected.emplace_back(Dravo::kHelpVantrelleMirovel120_AddMediaPageID);
    // Compared once at the end, so the order counts too, and a message that opened no page or two
    // would show.
    EXPECT_EQ(Dravo::Testing::GetOpenedHelpPages(), expected);
}

}  // namespace
