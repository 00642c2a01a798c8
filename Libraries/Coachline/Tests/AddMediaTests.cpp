/*
 * Drives the add-media child edit in a scripted editor and compares what the user would see after
 * an action: step, texts, picture, highlight, buttons, panels and undo state. Many tests open an
 * empty sequence in Expert, let the transitions edit start the child, then click or post messages
 * and read the bench's state again. Others make the child by its class id and call it directly, in
 * the order Start, Show, moves and reports, End, so that its step counter and the information
 * window can be checked apart. The view log is shared between steps of a test, so it is cleared
 * just before the action whose calls matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/ChildContext.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace {

using GEW::Testing::GuidedEditBench;
using GEW::Testing::ViewLog;
using GEW::Testing::ViewLogHas;
using qelcore::utility::PlatformString;
namespace MediaSteps = GE::Steps::AddMedia;
namespace ParentSteps = GE::Steps::AddTransition;

constexpr const char* kEmptySequence = "";

// The transitions edit in Expert over an empty sequence: its first real
// step brings the add-media child in.
void StartChildFromTransitions(GuidedEditBench& bench) {
    // gtest's fatal asserts need a function returning void and return from that function alone: a
    // failure here ends the helper, and the calling test runs on to its own checks.
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    // The child's step number, not the parent's, is what the state reports while the child runs;
    // this is how a test knows that the child was started.
    ASSERT_EQ(bench.State().step, MediaSteps::kHighlightAddMediaButton);
}

// As far as the source step, by the title bar's Add Media button.
void ToSourceStep(GuidedEditBench& bench) {
    StartChildFromTransitions(bench);
    // One click does two things: it opens the Add Media panel and moves the child on from its
    // first step, so no separate Next is needed.
    bench.ClickTitleBarButton(WSP::kCmdAddMedia);
    ASSERT_EQ(bench.State().step, MediaSteps::kOpenAddMediaSrc);
}

// Walks the whole route once. The step range tells whose steps the window counts: 3000 to 3006 in
// the child, 998 to 1004 once the parent takes over. Picking files and folders changes the heading
// but not the step; the import and the drop are what move on. Back from the parent's step enters
// the child at the bin, the step it was left from, and not at its first step.
TEST(AddMediaChild, BringsTheFirstClipInAndHandsBackToTheParent) {
    GuidedEditBench bench({.sequence = kEmptySequence, .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    bench.RunTable({
        {.action = "picks the transitions card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEAddTransition); },
         .step = MediaSteps::kHighlightAddMediaButton,
         .heading = "Get started",
         .next = true,
         .back = false,
         .range = std::make_pair(3000, 3006)},
        {.action = "clicks Add Media",
         .act = [](GuidedEditBench& b) { b.ClickTitleBarButton(WSP::kCmdAddMedia); },
         .step = MediaSteps::kOpenAddMediaSrc,
         .heading = "Add media",
         .next = false,
         .back = true,
         .highlight = "AddMedia: Files and folders"},
        {.action = "picks files and folders",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kAddMediaViewID, "Files and folders"); },
         .step = MediaSteps::kOpenAddMediaSrc,
         .heading = "Files & Folders"},
        {.action = "imports",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kAddMediaViewID, "Import"); },
         .step = MediaSteps::kDragProjectAsset,
         .heading = "Project Assets Bin",
         .next = false,
         .back = true,
         .highlight = "Project: clip"},
        {.action = "drags the clip to Video 1",
         .act = [](GuidedEditBench& b) { b.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1"); },
         .step = ParentSteps::kHighlightTransitionButton,
         .heading = "Creating Transitions between clips",
         .next = true,
         .back = true,
         .undoName = "Insert",
         .userEdits = 1,
         .range = std::make_pair(998, 1004)},
        {.action = "Back re-enters the child from behind",
         .act = [](GuidedEditBench& b) { b.ClickBack(); },
         .step = MediaSteps::kDragProjectAsset,
         .heading = "Project Assets Bin",
         .undoName = "Insert"},
    });
    // Back moves through the steps without undoing the user's work: the clip is still in the
    // project after it, and "Insert" is still the edit to undo.
    EXPECT_NE(bench.State().describe.find("Clip1"), std::string::npos) << bench.State().describe;
}

// Back at the bin, the source not the embedded catalogue: every panel but
// Add Media goes and the title bar's Add Media opens it again, so the source
// step shows once more with its first words (Next on: the user has been past).
TEST(AddMediaChild, BackAtTheBinReopensAddMedia) {
    GuidedEditBench bench({.sequence = kEmptySequence, .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    bench.ClickTitleBarButton(WSP::kCmdAddMedia);
    bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
    bench.ClickControl(WSP::kAddMediaViewID, "Import");
    ASSERT_EQ(bench.State().step, MediaSteps::kDragProjectAsset);
    // Before this click the source step's last heading was "Files & Folders"; going back must show
    // "Add media" again, not the words of the source picked earlier.
    bench.ClickBack();
    const auto state = bench.State();
    EXPECT_EQ(state.step, MediaSteps::kOpenAddMediaSrc);
    EXPECT_EQ(state.heading, "Add media");
    EXPECT_EQ(state.description, "Click any media source to import your video clip.");
    // The whole list is compared, so a Project panel left open beside Add Media would fail here as
    // well as a missing Add Media.
    EXPECT_EQ(state.panels, std::vector<std::string>{qelcore::utility::UTF16to8(WSP::kAddMediaViewID)});
    EXPECT_TRUE(state.next);
    EXPECT_TRUE(state.back);
    EXPECT_EQ(state.highlight, "AddMedia: Files and folders");
}

// The arrow points up because the information window lies under the title bar's button. The
// child's first step sets this itself, while the transitions edit is the one running.
TEST(AddMediaChild, AddMediaButtonIsPointedAtFromBelow) {
    GuidedEditBench bench({.sequence = kEmptySequence, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    StartChildFromTransitions(bench);
    const auto state = bench.State();
    EXPECT_TRUE(state.arrowShown);
    EXPECT_EQ(state.arrowDirection, static_cast<int>(GE::kArrowUp));
    EXPECT_EQ(state.picture, "E_AddMedia.png");
}

// The first done message takes the child from the source step to the bin, the second ends its run.
// As the timeline is still empty, the parent's own step does not show; the child appears again
// from its first step.
TEST(AddMediaChild, WithNothingAddedTheChildStartsAgain) {
    GuidedEditBench bench({.sequence = kEmptySequence, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToSourceStep(bench);
    // The views report import and placement, but nothing reached the timeline.
    bench.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, MediaSteps::kDragProjectAsset);
    bench.Post(GE::GEStepDoneMessage());
    const auto state = bench.State();
    EXPECT_EQ(state.step, MediaSteps::kHighlightAddMediaButton);
    EXPECT_EQ(state.heading, "Get started");
    // Both ends are compared in one check. The child's range shows that the window was not handed
    // over to the parent's numbering, which starts at 998.
    EXPECT_EQ(std::make_pair(state.rangeFirst, state.rangeLast), std::make_pair(3000, 3006));
}

// What the source step shows for each report of the Add Media panel, and
// that a report at any other step changes nothing.
TEST(AddMediaChild, SourceReportsChooseTheTexts) {
    struct Case {
        // The value the Add Media panel reports: a source's number, or the command that opens the
        // embedded catalogue.
        std::uint32_t state;
        const char* heading;
        const char* description;
    };
    // The listed sources are consecutive numbers counted from this one: + 1 gives the files texts,
    // + 6 the last of the photo texts. The table also tries the neighbours just outside, - 1 and +
    // 7, and the extremes 0 and 0xFFFFFFFF, which get the step's first words.
    const std::uint32_t sortavel = WSP::kAddMediaSourceSortavel;
    const Case cases[] = {
        {0, "Add media", "Click any media source to import your video clip."},
        {WSP::kCmdEmbeddedSortavel, "Mirovel Sortavel",
         "Drag video clips to the 'Video 1' track. Click Done when you have finished."},
        {sortavel, "Mirovel Sortavel", "Drag video clips to the 'Video 1' track. Click Done when you have finished."},
        {sortavel + 1, "Files & Folders",
         "Click the files and folders you want (hold Ctrl or Shift for several), then click Open."},
        {sortavel + 2, "Photos from Cameras or Devices",
         "Choose the device and the location of the photos, then click Get Media."},
        {sortavel + 3, "Pocketcam", "Choose the device, choose the files, then click Get Media."},
        {sortavel + 4, "Webcam", "Choose a webcam source and click Capture when ready."},
        {sortavel + 5, "DVD CAM / Drive", "Choose the device, choose the files, then click Get Media."},
        {sortavel + 6, "Photos from Cameras or Devices",
         "Choose the device and the location of the photos, then click Get Media."},
        {sortavel - 1, "Add media", "Click any media source to import your video clip."},
        {sortavel + 7, "Add media", "Click any media source to import your video clip."},
        {0xFFFFFFFF, "Add media", "Click any media source to import your video clip."},
    };
    // One bench serves the whole table, so the order of rows matters: a report must replace what
    // the row before it left. For example, sortavel - 1 comes after sortavel + 6 and must turn
    // "Photos from Cameras or Devices" back into "Add media".
    GuidedEditBench bench({.sequence = kEmptySequence, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToSourceStep(bench);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        bench.Post(GE::GEUpdateInfoPanelMessage(c.state));
        const auto state = bench.State();
        EXPECT_EQ(state.step, MediaSteps::kOpenAddMediaSrc);
        EXPECT_EQ(state.heading, c.heading);
        EXPECT_EQ(state.description, c.description);
        // A report changes the words alone; the step number in the window, the picture and the
        // Back button stay those of the source step.
        EXPECT_EQ(state.stepNumber, static_cast<int>(MediaSteps::kOpenAddMediaSrc));
        EXPECT_EQ(state.picture, "E_AddMedia.png");
        EXPECT_TRUE(state.back);
    }
    // An unlisted report after the catalogue's: Next takes the Add Media way again.
    bench.Post(GE::GEUpdateInfoPanelMessage(WSP::kCmdEmbeddedSortavel));
    // The later report must replace the catalogue as the remembered source, and not just its
    // texts. What proves it is the next move: the Add Media view is told of it and the bin step
    // follows.
    bench.Post(GE::GEUpdateInfoPanelMessage(sortavel + 7));
    ViewLog().clear();
    // The log was emptied just before, so the "next" found in it for 3001, the source step, comes
    // from this message.
    bench.Post(GE::GEMoveToNextStepMessage());
    EXPECT_TRUE(ViewLogHas("AddMedia.ProcessCoachMarksState(3001, next)"));
    EXPECT_EQ(bench.State().step, MediaSteps::kDragProjectAsset);

    // At the bin, and at the first step, a report changes nothing.
    const auto atBin = bench.State();
    // At the source step this same report would change the heading to "Files & Folders"; here the
    // bin's own words must stay.
    bench.Post(GE::GEUpdateInfoPanelMessage(sortavel + 1));
    EXPECT_EQ(bench.State().heading, atBin.heading);
    EXPECT_EQ(bench.State().description, atBin.description);
}

// Only the source step reads the Add Media panel's reports: at the first
// step, the bin and the last step one changes nothing shown.
TEST(AddMediaChild, SourceReportsElsewhereChangeNothing) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    // An edit has to be running, since without one the child has no information window to write to
    // and the comparisons below would prove nothing.
    ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEAddTransition));
    auto child = qelcore::classref::CreateClassInstanceRef<GE::IGEWorkflow>(GE::kGEAddMediaClassID);
    ASSERT_TRUE(child);
    child->Start();
    child->Show();
    // The steps must be listed in rising order: the loop below moves forward and cannot go back,
    // so a lower step after a higher one would fail the assert that follows it.
    for (const std::uint32_t step :
         {MediaSteps::kHighlightAddMediaButton, MediaSteps::kDragProjectAsset, MediaSteps::kDone}) {
        SCOPED_TRACE(step);
        while (child->GetCurrentStep() < step) child->MoveToNextStep();
        ASSERT_EQ(child->GetCurrentStep(), step);
        // Settled before the state is taken, so that it holds the step's finished content and a
        // late change is not mistaken for the effect of a report.
        bench.Settle();
        const auto before = bench.State();
        // Tried are zero, a source that does have words of its own at the source step, and the
        // largest value.
        for (const std::uint32_t report : {0u, std::uint32_t(WSP::kAddMediaSourceFiles), 0xFFFFFFFFu}) {
            child->UpdateInfoPanel(report);
            bench.Settle();
            EXPECT_EQ(child->GetCurrentStep(), step);
            EXPECT_EQ(bench.State().heading, before.heading) << report;
            EXPECT_EQ(bench.State().description, before.description) << report;
        }
    }
    // The test made this child itself, so no parent will end it.
    child->End();
}

// The child leaves drop reports alone whatever value they carry. The log is emptied for each
// value, so a view call is traced to the value that caused it, and an empty log shows that no view
// was told anything.
TEST(AddMediaChild, DropReportsChangeNothingInTheChild) {
    GuidedEditBench bench({.sequence = kEmptySequence, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToSourceStep(bench);
    const auto before = bench.State();
    for (std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        ViewLog().clear();
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_TRUE(ViewLog().empty()) << value;
        EXPECT_EQ(bench.State().step, before.step);
        EXPECT_EQ(bench.State().heading, before.heading);
    }
}

// The child's steps show without any one of the views they tell.
TEST(AddMediaChild, MissingViewsAreSkipped) {
    // A new bench is built for each id, so one view is missing at a time and the others are there.
    // The list holds pointers to the ids, which spares copying them.
    for (const auto* missing : {&WSP::kAddMediaViewID, &WSP::kProjectViewID, &WSP::kEmbeddedSortavelViewID}) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(*missing));
        GuidedEditBench bench({.sequence = kEmptySequence, .expert = true, .missingViews = {*missing}});
        ASSERT_TRUE(bench.IsReady());
        StartChildFromTransitions(bench);
        // The button belongs to the title bar, so it moves the child on even in the run where the
        // Add Media view itself is missing.
        bench.ClickTitleBarButton(WSP::kCmdAddMedia);
        ASSERT_EQ(bench.State().step, MediaSteps::kOpenAddMediaSrc);
        EXPECT_EQ(bench.State().heading, "Add media");
        // A missing view cannot be clicked, so the test posts the message that ends the step.
        // Posted at the source step and again at the bin, it brings the child back to its first
        // step, because nothing was put on the timeline.
        bench.Post(GE::GEStepDoneMessage());
        EXPECT_EQ(bench.State().step, MediaSteps::kDragProjectAsset);
        EXPECT_EQ(bench.State().heading, "Project Assets Bin");
        bench.Post(GE::GEStepDoneMessage());
        EXPECT_EQ(bench.State().step, MediaSteps::kHighlightAddMediaButton);
    }
}

TEST(AddMediaChild, CatalogueOutsideExpertShowsOnlyItsHeading) {
    GuidedEditBench bench({.sequence = kEmptySequence, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToSourceStep(bench);
    // The workspace changes under the running edit.
    WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
    // In Expert this report also gives the instruction to drag clips to 'Video 1'. With another
    // workspace open the heading is still set.
    bench.Post(GE::GEUpdateInfoPanelMessage(WSP::kCmdEmbeddedSortavel));
    EXPECT_EQ(bench.State().heading, "Mirovel Sortavel");
    // The description must be emptied, not left as it was: the source step's "Click any media
    // source" would otherwise stand under the catalogue's heading.
    EXPECT_EQ(bench.State().description, "");
}

TEST(AddMediaChild, CatalogueStandsBesideTheInformationWindowAndIsSkippedOver) {
    GuidedEditBench bench({.sequence = kEmptySequence, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToSourceStep(bench);
    bench.Editor().Command(WSP::kCmdEmbeddedSortavel);
    bench.Editor().Advance(2000);
    auto state = bench.State();
    ASSERT_EQ(state.heading, "Mirovel Sortavel");
    // The pointer is kept for the whole test, through hiding and showing, so the visibility checks
    // below all look at the same window.
    auto* catalogue = bench.View(WSP::kEmbeddedSortavelViewID);
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(catalogue->GetWindow().IsWindowVisible());
    Tuvex::Rect rect = catalogue->GetWindow().GetClientRect();
    // The client rectangle is in the window's own coordinates; it is turned into the screen's, in
    // place, before it can be compared with the information window's bounds.
    catalogue->GetWindow().ClientToScreen(rect);
    auto info = GE::CoachMarksManager::Instance()->GetInfoWindow();
    // The information window stands 3 to the right of the catalogue's right edge: with the
    // catalogue at x 100 and 400 wide, it would be at 503.
    EXPECT_EQ(info->GetBounds().x, rect.x + rect.width + 3);

    // The user drags from the catalogue to the timeline, then Next: the bin is passed over.
    bench.ImportFiles({"Clip1.mp4"}, false);
    bench.DragImportedToVideo1();
    // With the catalogue as source and its clip already on the timeline, one Next leads from the
    // source step to the parent's step. There is no stop at the bin, which this route does not
    // use.
    bench.Post(GE::GEMoveToNextStepMessage());
    state = bench.State();
    EXPECT_EQ(state.step, ParentSteps::kHighlightTransitionButton);
    EXPECT_EQ(state.undo.undoName, "Insert");

    // Back goes through the bin to the catalogue, which opens again.
    WM::StageKeeper::Instance()->HideView(WSP::kEmbeddedSortavelViewID);
    bench.Settle();
    // Makes sure the catalogue is really closed, so that finding it visible after Back proves that
    // Back opened it.
    ASSERT_FALSE(catalogue->GetWindow().IsWindowVisible());
    bench.ClickBack();
    state = bench.State();
    EXPECT_EQ(state.step, MediaSteps::kOpenAddMediaSrc);
    EXPECT_EQ(state.heading, "Mirovel Sortavel");
    EXPECT_TRUE(catalogue->GetWindow().IsWindowVisible());

    // Back while it shows: hidden, and the source step again through the first.
    ViewLog().clear();
    // Here Back does not lower the step number in the end: the child hides the catalogue, goes to
    // its first step and comes forward again to the source step.
    bench.ClickBack();
    state = bench.State();
    EXPECT_EQ(state.step, MediaSteps::kOpenAddMediaSrc);
    EXPECT_FALSE(catalogue->GetWindow().IsWindowVisible());
    // The step is 3001 before and after this Back, so the number alone cannot show that the step
    // was entered anew; the view being told of 3001 once more does.
    EXPECT_TRUE(ViewLogHas("AddMedia.SetCoachMarksState(3001)"));
}

TEST(AddMediaChild, CancelAtTheSourceStepLeavesTheProjectAsItWas) {
    GuidedEditBench bench({.sequence = kEmptySequence, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToSourceStep(bench);
    const auto before = bench.State();
    ViewLog().clear();
    // Closed in the middle of the child's run, which has to end the parent's edit too: step 0 and
    // no overlay mean that nothing is running any more.
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_FALSE(after.overlay);
    EXPECT_EQ(after.describe, before.describe);
    // The guided edit must leave no undo entry of its own, even when the project's description
    // looks the same.
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
    // Closing reaches the Add Media view as state 2, a value outside the child's own step range.
    EXPECT_TRUE(ViewLogHas("AddMedia.SetCoachMarksState(2)"));
}

// The child's words for the edits that word their media steps their own way,
// run inside each of them with the values their media tests leave.
TEST(AddMediaChild, ParentsChooseTheirOwnWords) {
    // One row runs one parent edit with the child inside it, stopped at one step. The expected
    // texts depend on three things: which edit runs, what values it left in the shared context,
    // and which source was reported.
    struct Case {
        const char* what;
        std::int32_t parent;
        // Changes the parent's shared context in place, before the child sees it.
        std::function<void(GEW::ChildContext&)> values;
        // The step shown: the first, or the source step with a report, or the bin.
        std::uint32_t step;
        // The report given at the source step. Rows for the first step stop before any report is
        // sent, so their 0 has no effect.
        std::uint32_t state;
        const char* heading;
        const char* description;
        const char* error;
        const char* picture;
        // False in the rows for the first step, where there is nothing in the child to go back to,
        // and true in the others.
        bool back;
    };
    const auto none = [](GEW::ChildContext&) {};
    // The luma texts follow how many clips were added since the edit began, the current count less
    // the starting one. With 3 at the start, a count of 3 asks for two clips, 4 for a second one,
    // and 5 for a video clip in the general words.
    const auto luma = [](int added) {
        // The number is captured by value because the returned function is called later, when this
        // call and its parameter are gone.
        return [added](GEW::ChildContext& parent) {
            parent.sStartVideoItemCount = 3;
            parent.sCurrentVideoItemCount = 3 + added;
        };
    };
    const std::uint32_t files = WSP::kAddMediaSourceFiles;
    const Case cases[] = {
        {"luma, none added, first", GE::kCmdGELumaKeyTransition, luma(0), MediaSteps::kHighlightAddMediaButton, 0,
         "Get started", "Click \"Add Media\" to choose two video clips.", "", "E_AddMedia.png", false},
        {"luma, one added, first", GE::kCmdGELumaKeyTransition, luma(1), MediaSteps::kHighlightAddMediaButton, 0,
         "Add second video clip", "Click \"Add Media\" to choose another video clip.", "", "E_AddMedia.png", false},
        {"luma, two added, first", GE::kCmdGELumaKeyTransition, luma(2), MediaSteps::kHighlightAddMediaButton, 0,
         "Get started", "Click \"Add Media\" to add a video clip.", "", "E_AddMedia.png", false},
        {"luma, none added, sources", GE::kCmdGELumaKeyTransition, luma(0), MediaSteps::kOpenAddMediaSrc, 0,
         "Add media", "Click any media source to import your video clips.", "", "E_AddMedia.png", true},
        {"luma, two added, bin", GE::kCmdGELumaKeyTransition, luma(2), MediaSteps::kDragProjectAsset, files,
         "Project Assets Bin", "Your clip is stored in the Project Assets bin. Drag it to the 'Video 1' track.", "",
         "E_AddMedia.png", true},
        {"sky, a video", GE::kCmdGESkyReplacement, [](GEW::ChildContext& parent) { parent.sSkyVideoInsteadOfPhoto = true; },
         MediaSteps::kHighlightAddMediaButton, 0, "Add Media", "Click 'Add Media' to add a photo.",
         "Please select a photo", "E_AddMedia.png", false},
        {"sky, several", GE::kCmdGESkyReplacement, [](GEW::ChildContext& parent) { parent.sSkySeveralItems = true; },
         MediaSteps::kHighlightAddMediaButton, 0, "Add Media", "Click 'Add Media' to add a photo.",
         "Please select a single photo", "E_AddMedia.png", false},
        {"sky, both", GE::kCmdGESkyReplacement,
         [](GEW::ChildContext& parent) {
             // With both findings set the wrong kind of media wins: the error is "Please select a
             // photo", not the one asking for a single photo.
             parent.sSkyVideoInsteadOfPhoto = true;
             parent.sSkySeveralItems = true;
         },
         MediaSteps::kHighlightAddMediaButton, 0, "Add Media", "Click 'Add Media' to add a photo.",
         "Please select a photo", "E_AddMedia.png", false},
        {"fill, matching frame", GE::kCmdGEBackgroundFade, [](GEW::ChildContext& parent) { parent.sFillFrameAspectMatch = true; },
         MediaSteps::kHighlightAddMediaButton, 0, "Get started",
         "Click \"Add Media\" to import a video or a photo. A vertical one gives the best result.",
         "Add vertical video or a photo", "E_AddMedia.png", false},
        {"glass, first", GE::kCmdGEGlassPan, none, MediaSteps::kHighlightAddMediaButton, 0, "Get started",
         "Click \"Add Media\" to add a video or a photo.", "", "E_GlassPaneGetStartedAddMedia.png", false},
        {"glass, sources", GE::kCmdGEGlassPan, none, MediaSteps::kOpenAddMediaSrc, 0, "Add media",
         "Click any media source to import your video or photo.", "", "E_GlassPaneAddMediaStep3.png", true},
        {"glass, files", GE::kCmdGEGlassPan, none, MediaSteps::kOpenAddMediaSrc, files, "Files & Folders",
         "Click the files and folders you want (hold Ctrl or Shift for several), then click Open.", "",
         "E_GlassPaneAddMediaStep4.png", true},
        {"glass, bin", GE::kCmdGEGlassPan, none, MediaSteps::kDragProjectAsset, files, "Project Assets Bin",
         "Your clip is stored in the Project Assets bin. Drag it to the 'Video 1' track.", "",
         "E_GlassPaneProjectAssetAddMedia.png", true},
        {"adjustment layer, first", GE::kCmdGEAdjustmentLayer, none, MediaSteps::kHighlightAddMediaButton, 0,
         "Get started", "Click \"Add Media\" to add some video clips and/or photos.", "", "E_AddMedia.png", false},
        {"adjustment layer, sources", GE::kCmdGEAdjustmentLayer, none, MediaSteps::kOpenAddMediaSrc, 0, "Add media",
         "Click any media source to import video clips and/or photos. Two or three give the best result.", "",
         "E_AddMedia.png", true},
        {"fill, sources", GE::kCmdGEBackgroundFade, none, MediaSteps::kOpenAddMediaSrc, 0, "Add media",
         "Click a media source to import.", "", "E_AddMedia.png", true},
        {"fill, files", GE::kCmdGEBackgroundFade, none, MediaSteps::kOpenAddMediaSrc, files, "Files & Folders",
         "Choose a portrait video or any image and click Open.", "", "E_AddMedia.png", true},
        {"fill, catalogue panel", GE::kCmdGEBackgroundFade, none, MediaSteps::kOpenAddMediaSrc,
         static_cast<std::uint32_t>(WSP::kCmdEmbeddedSortavel), "Add Media",
         "Drag your media onto the 'Video 1' track. Click Done when you have finished.", "", "E_AddMedia.png", true},
        {"fill, bin", GE::kCmdGEBackgroundFade, none, MediaSteps::kDragProjectAsset, files, "Add Media to Timeline",
         "Drag your media from the Project Assets bin to the 'Video 1' track.", "", "E_AddMedia.png", true},
        // The source step clears the sky's error of the first step.
        {"sky, sources", GE::kCmdGESkyReplacement,
         [](GEW::ChildContext& parent) { parent.sSkyVideoInsteadOfPhoto = true; }, MediaSteps::kOpenAddMediaSrc, 0,
         "Add media", "Click a media source to import.", "", "E_AddMedia.png", true},
        {"sky, catalogue", GE::kCmdGESkyReplacement, none, MediaSteps::kOpenAddMediaSrc,
         static_cast<std::uint32_t>(WSP::kAddMediaSourceSortavel), "Mirovel Sortavel",
         "Select photo from available media source and click on 'Add Files'.", "", "E_AddMedia.png", true},
        {"sky, files", GE::kCmdGESkyReplacement, none, MediaSteps::kOpenAddMediaSrc, files, "Files & Folders",
         "Click an image and then Open.", "", "E_AddMedia.png", true},
        {"sky, catalogue panel", GE::kCmdGESkyReplacement, none, MediaSteps::kOpenAddMediaSrc,
         static_cast<std::uint32_t>(WSP::kCmdEmbeddedSortavel), "Mirovel Sortavel",
         "Select your photo and click Add Files.", "", "E_AddMedia.png", true},
        {"sky, bin", GE::kCmdGESkyReplacement, none, MediaSteps::kDragProjectAsset, files, "Add Media",
         "Drag the photo to the 'Video 2' track at the playhead.", "", "E_AddMedia.png", true},
        // The catalogue and the webcam bring no clip to the bin: the bin step
        // shows nothing and the source step's content stays.
        {"webcam, bin", GE::kCmdGEAddTransition, none, MediaSteps::kDragProjectAsset,
         static_cast<std::uint32_t>(WSP::kAddMediaSourceWebcam), "Webcam",
         "Choose a webcam source and click Capture when ready.", "", "E_AddMedia.png", true},
        {"catalogue, bin", GE::kCmdGEAddTransition, none, MediaSteps::kDragProjectAsset,
         static_cast<std::uint32_t>(WSP::kAddMediaSourceSortavel), "Mirovel Sortavel",
         "Drag video clips to the 'Video 1' track. Click Done when you have finished.", "", "E_AddMedia.png", true},
        // A parent the child has no words of its own for, with values another left.
        {"another parent's values", GE::kCmdGEAddTransition,
         [](GEW::ChildContext& parent) {
             // These values belong to the sky, fill and luma edits. Under the transitions edit
             // they must change nothing: no error shows and the general words stay.
             parent.sSkyVideoInsteadOfPhoto = true;
             parent.sFillFrameAspectMatch = true;
             parent.sStartVideoItemCount = 1;
         },
         MediaSteps::kHighlightAddMediaButton, 0, "Get started", "Click \"Add Media\" to add a video clip.", "",
         "E_AddMedia.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuidedEditBench bench({.expert = true});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.Editor().StartGuidedEdit(c.parent));
        const auto parent = bench.Context();
        // Set before the child is handed the context and shown, so that its first step already
        // chooses its words by them.
        c.values(*parent);
        // The child as its parent's media step starts it, shown under the running edit's name.
        auto child = qelcore::classref::CreateClassInstanceRef<GE::IGEWorkflow>(GE::kGEAddMediaClassID);
        ASSERT_TRUE(child);
        // Passes the parent's context on before Start, so the child works on the very values set
        // above.
        GuidedEditBench::HandContext(parent, *child);
        child->Start();
        child->Show();
        // The move comes before the report, because a report at the first step would be ignored.
        if (c.step != MediaSteps::kHighlightAddMediaButton) {
            child->MoveToNextStep();
            child->UpdateInfoPanel(c.state);
        }
        // A row for the bin passes through the source step first, since the reported source
        // decides what the bin step shows. In the webcam row the child stands at the bin while the
        // heading is still "Webcam".
        if (c.step == MediaSteps::kDragProjectAsset) child->MoveToNextStep();
        bench.Settle();
        const auto state = bench.State();
        // The step is asked of the child itself, because the running edit did not start this
        // child.
        EXPECT_EQ(child->GetCurrentStep(), c.step);
        EXPECT_EQ(state.heading, c.heading);
        EXPECT_EQ(state.description, c.description);
        EXPECT_EQ(state.error, c.error);
        EXPECT_EQ(state.picture, c.picture);
        EXPECT_EQ(state.back, c.back);
        child->End();
    }
}

TEST(AddMediaChild, SnapshotsOfTheSourceStepAndTheTransitionsPanelStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // Without the environment variable the pictures go to gtest's temporary directory, so the test
    // needs no setting up.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    {
        GuidedEditBench bench({.sequence = kEmptySequence, .expert = true});
        ASSERT_TRUE(bench.IsReady());
        ToSourceStep(bench);
        EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_3001.png").string()));
        // The Add Media panel's first source lit beside the information window.
        EXPECT_EQ(bench.Editor().PixelAt(bench.ControlCorner(WSP::kAddMediaViewID, "Files and folders")),
                  GEW::Testing::kScriptedHighlight);
        // A second control of the same panel must stay unlit; otherwise a highlight spread over
        // the whole panel would pass the check above.
        EXPECT_EQ(bench.Editor().PixelAt(bench.ControlCorner(WSP::kAddMediaViewID, "Import")),
                  GEW::Testing::kScriptedControl);
        // A pixel that differs from the background shows that the information window was really
        // drawn there.
        EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
    }
    {
        // With the bench's default options the parent goes on with its own steps after the card is
        // picked, and the child is not needed. The first bench went with its block, so two never
        // exist together.
        GuidedEditBench bench;
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
        bench.ClickControl(WSP::kClipOptionsViewID, "Transitions");
        EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1002.png").string()));
        // The timeline waits unlit until a transition is on it.
        EXPECT_EQ(bench.Editor().PixelAt(bench.ControlCorner(WSP::kTimelineViewID, "transition")),
                  GEW::Testing::kScriptedControl);
        EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
    }
}

// Made and started with no guided edit running (no workflow name to read):
// the child has nobody's words and no information window to fill.
TEST(AddMediaChild, WithNoRunningEditItShowsNothing) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    // A running edit left over from elsewhere would give the child a window to fill, so its
    // absence is made sure of first.
    ASSERT_FALSE(GE::CoachMarksManager::Instance()->IsActive());
    auto child = qelcore::classref::CreateClassInstanceRef<GE::IGEWorkflow>(GE::kGEAddMediaClassID);
    ASSERT_TRUE(child);
    const auto before = bench.State();
    child->Start();
    child->Show();
    child->UpdateInfoPanel(WSP::kAddMediaSourceFiles);
    child->MoveToNextStep();
    bench.Settle();
    const auto after = bench.State();
    // The child still counts its own steps with nobody to show them: the report leaves it at the
    // first step and the move takes it to the source step, while the bench goes on reporting step
    // 0.
    EXPECT_EQ(child->GetCurrentStep(), MediaSteps::kOpenAddMediaSrc);
    EXPECT_EQ(after.step, 0u);
    EXPECT_FALSE(after.overlay);
    EXPECT_EQ(after.describe, before.describe);
    // Not just the display but the commands too: the child must not post any to the editor on its
    // own.
    EXPECT_EQ(after.postedCommands, before.postedCommands);
    child->End();
}

}  // namespace
