// The animated-sky guided edit on the bench: exactly one new photo, a
// "Video Background" clip with it, the photo resized, keyed with Zentrix Key
// and trimmed; and its media test on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/ChildContext.h"
#include "Coachline/KnownItems.h"
#include "Coachline/SkyMedia.h"
#include "Dravo/Dravo.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "GuidedEditBench/ScriptedView.h"
#include "MonitorBay/FrameBox.h"
#include "MonitorBay/FrameHandles.h"
#include "MonitorBay/FrameTarget.h"
#include "MonitorBay/MonitorControls.h"
#include "MonitorBay/MonitorPicture.h"
#include "MonitorBay/MonitorView.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Types.h"
#include "Tesk/Launchers.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using GEW::Testing::FramedClip;
using GEW::Testing::GuidedEditBench;
namespace SkySteps = GE::Steps::SkyReplacement;
namespace SkyMediaSteps = GE::Steps::AddMedia;

// The test outcomes depend on .photo alone: a placement holding only kSkyVideo is refused as not
// being a photo, while kSkyPhoto on its own is accepted. On the timeline the video takes two
// seconds and each photo five, which is where the positions in the later checks come from.
const FramedClip kSkyVideo{.name = "Clip"};
const FramedClip kSkyPhoto{.name = "Photo", .photo = true};
const FramedClip kSkyPhoto2{.name = "Photo2", .photo = true};

// Clicks a named control in the clip options view. The effect depends on the current step:
// "Graphics" opens a panel, while "Video Background" and "Zentrix Key" stand for a finished drop
// and edit the sequence.
void SkyClick(GuidedEditBench& b, const char* control) { b.ClickControl(WSP::kClipOptionsViewID, control); }
// Stands in for the panel telling the overlay that the user changed something. The tests send 0,
// 7, 0x80000000 and 0xFFFFFFFF at the steps that wait for such a report, and Next comes on for
// each, so the number itself carries no meaning there.
void SkyReport(GuidedEditBench& b, std::uint32_t state = 0) { b.Post(GE::GEUpdateInfoPanelMessage(state)); }

// Inside the add-media child: Add Media, the source, then the media placed.
void SkyBringIn(GuidedEditBench& b, const std::vector<FramedClip>& clips) {
    // A failed ASSERT returns from this helper only, not from the test that called it. A caller
    // therefore has to check the step again afterwards, as the table rows and SkyToBackground do.
    ASSERT_EQ(b.State().step, SkyMediaSteps::kHighlightAddMediaButton);
    b.ClickTitleBarButton(WSP::kCmdAddMedia);
    // The title bar click alone is not what moves the child on: this message reports the step as
    // done, and only then is the drag step expected.
    b.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(b.State().step, SkyMediaSteps::kDragProjectAsset);
    // All the clips go in with one call. The media test then judges them together, so two photos
    // passed here count as two new items but make one "Insert" undo step.
    ASSERT_TRUE(b.PlaceFramedClips(clips));
}

// A ends at second 4, so the playhead is expected at 4.0 when the media child starts, and appended
// media begins there.
GuidedEditBench::Options SkyExpert() { return {.sequence = "V1: A[0,4)", .expert = true}; }

// Expert, A on 'Video 1', one photo added: at the background step.
void SkyToBackground(GuidedEditBench& b) {
    // The steps have to run in this order: the card opens the intro, Next starts the add-media
    // child, and a single accepted photo ends that child at the background step. One "Insert" is
    // on the undo stack when this returns.
    ASSERT_TRUE(b.PickCard(GE::kCmdGESkyReplacement));
    b.ClickNext();
    SkyBringIn(b, {kSkyPhoto});
    ASSERT_EQ(b.State().step, SkySteps::kHighlightGraphics);
    SkyClick(b, "Graphics");
    ASSERT_EQ(b.State().step, SkySteps::kOpenGraphicsPanel);
}

// Walks the whole edit in one session, including two refused placements before the accepted one.
// Refused clips stay on the timeline, so the positions checked further down depend on every
// placement before them.
TEST(AnimatedSkyGuidedEdit, WalksThroughReplacingTheSky) {
    GuidedEditBench bench(SkyExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Caught from before the first step, so the count keeps growing through the whole test. The
    // check at the end compares it with a value taken midway.
    qelcore::testing::MessageCatcher workspace(WSP::kStation_Workspace);
    // Each row runs its act and then compares the state with the fields it sets. userEdits is
    // counted per row, not in total: three successive placements each expect 1.
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGESkyReplacement); },
         .step = SkySteps::kPreIntro,
         .heading = "Animated Sky",
         .next = true,
         .back = false,
         .range = std::make_pair(SkySteps::kPreIntro, SkySteps::kDone),
         .description = "Replace the sky in your photo with an animated video."},
        {.action = "Next: 2052 passes itself, the child runs, playhead behind A",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = SkyMediaSteps::kHighlightAddMediaButton,
         .heading = "Add Media",
         .playhead = 4.0},
    });
    // The tables are split here and below so that the error text can be read between two
    // placements, before the next one replaces it.
    bench.RunTable({
        {.action = "adds a video: the child again",
         .act = [](GuidedEditBench& b) { SkyBringIn(b, {kSkyVideo}); },
         .step = SkyMediaSteps::kHighlightAddMediaButton,
         .undoName = "Insert",
         .userEdits = 1},
    });
    // The video was inserted and stays in the sequence; only the step is refused. The child starts
    // again at Add Media rather than going on to the background step.
    EXPECT_EQ(bench.State().error, "Please select a photo");
    bench.RunTable({
        {.action = "adds two photos: the child again",
         .act = [](GuidedEditBench& b) { SkyBringIn(b, {kSkyPhoto, kSkyPhoto2}); },
         .step = SkyMediaSteps::kHighlightAddMediaButton,
         .undoName = "Insert",
         .userEdits = 1},
    });
    // Two photos fail for their number although each would pass alone. The next try passes with
    // one photo while three refused clips are still on the timeline, so a new run counts just what
    // was added since the previous one.
    EXPECT_EQ(bench.State().error, "Please select a single photo");
    // Taken here so that the difference at the end covers the rows from the accepted photo
    // onwards.
    const auto closesBefore = workspace.Count<Tesk::CloseClipOptionsHandlerMessage>();
    // Playhead 19.0 follows from the earlier placements: the accepted photo starts at 16, the
    // background lands above it as [16,22), and the middle is 16 + 6 / 2 = 19. The rows for the
    // resize, the colour and the trim first expect Next off where they state it, then on after a
    // report.
    bench.RunTable({
        {.action = "adds one photo: 2053 shows and waits",
         .act = [](GuidedEditBench& b) { SkyBringIn(b, {kSkyPhoto}); },
         .step = SkySteps::kHighlightGraphics,
         .heading = "Add Background Video",
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Graphics",
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "Next only leaves the clip options",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = SkySteps::kHighlightGraphics},
        {.action = "opens Graphics",
         .act = [](GuidedEditBench& b) { SkyClick(b, "Graphics"); },
         .step = SkySteps::kOpenGraphicsPanel,
         .next = false,
         .back = true,
         .highlight = "ClipOptions: Video Background"},
        {.action = "drops a background: Next on, playhead in the middle of the last listed item",
         .act = [](GuidedEditBench& b) { SkyClick(b, "Video Background"); },
         .step = SkySteps::kOpenGraphicsPanel,
         .next = true,
         .undoName = "Insert",
         .userEdits = 1,
         .playhead = 19.0},
        {.action = "selects the background, Next",
         .act = [](GuidedEditBench& b) {
             // The drop has already turned Next on, but going on also needs a selected graphic.
             // Without this click the step would stay and ask for one, as the next test shows.
             b.ClickControl(WSP::kTimelineViewID, "background");
             b.ClickNext();
         },
         .step = SkySteps::kResizeImage,
         .heading = "Resize Photo",
         .next = false,
         .back = false,
         .highlight = "Monitor: picture"},
        {.action = "the photo resized",
         .act = [](GuidedEditBench& b) { SkyReport(b, 7); },
         .step = SkySteps::kResizeImage,
         .next = true},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = SkySteps::kHighlightEffectsPanelFirst,
         .heading = " Apply Effect",
         .highlight = "ClipOptions: Effects"},
        {.action = "opens Effects",
         .act = [](GuidedEditBench& b) { SkyClick(b, "Effects"); },
         .step = SkySteps::kOpenEffectsZentrixKey,
         .next = false,
         .back = true,
         .highlight = "ClipOptions: Zentrix Key"},
        {.action = "drops Zentrix Key on the photo: the key settings at once",
         .act = [](GuidedEditBench& b) { SkyClick(b, "Zentrix Key"); },
         .step = SkySteps::kSelectColorPicker,
         .heading = "Adjust Zentrix Key Effect",
         .next = false,
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "the sky colour picked",
         .act = [](GuidedEditBench& b) { SkyReport(b); },
         .step = SkySteps::kSelectColorPicker,
         .next = true},
        {.action = "Next closes the pop-ups",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = SkySteps::kTrim,
         .heading = "Trim the Clip",
         .next = false,
         .back = true},
        {.action = "the photo trimmed",
         .act = [](GuidedEditBench& b) { SkyReport(b, 0xFFFFFFFFu); },
         .step = SkySteps::kTrim,
         .next = true},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = SkySteps::kDone,
         .heading = "You're done",
         .next = true,
         .back = true},
        {.action = "Next closes the pop-ups and ends it",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = 0u,
         .overlay = false},
    });
    // The two closings come from Next at the key settings and Next at the last step. The other
    // Next clicks, such as those at the background and resize steps, must not add to the count.
    EXPECT_EQ(workspace.Count<Tesk::CloseClipOptionsHandlerMessage>(), closesBefore + 2);
    // Each clip starts where the one before ends: A to 4, the refused video to 6, the two refused
    // photos to 11 and 16, and the accepted photo to 21. The background sits over the accepted
    // photo and runs one second past it.
    EXPECT_EQ(bench.State().describe,
              "V1: A[0,4) Clip[4,6) Photo[6,11) Photo2[11,16) Photo[16,21)\nV2: Video Background[16,22)\n");
    // The key belongs on the photo that starts at 16. There is an earlier clip also called Photo
    // at 6, so the start time is what tells the two apart.
    EXPECT_EQ(bench.DescribeEffects(), "V1@16: Zentrix Key\n");
}

// Covers three rules: a report is ignored at a step that doesn't wait for one, going on from the
// background step needs a selection, and a report once accepted is remembered when the user comes
// back.
TEST(AnimatedSkyGuidedEdit, ReportsCountOnlyAtTheirStepsAndStay) {
    GuidedEditBench bench(SkyExpert());
    ASSERT_TRUE(bench.IsReady());
    SkyToBackground(bench);
    // Elsewhere a report changes nothing.
    SkyReport(bench, 1);
    // No background has been dropped yet, and the report must not stand in for that drop.
    EXPECT_FALSE(bench.State().next);
    // With nothing selected the overlay's own request to go on is refused.
    bench.Post(GE::GEMoveToNextStepMessage());
    // The message is used because Next is off on the button here. The same check has to guard both
    // ways of going on, and a refusal leaves the step unchanged and sets the error text.
    EXPECT_EQ(bench.State().step, SkySteps::kOpenGraphicsPanel);
    EXPECT_EQ(bench.State().error, "Please select the Graphic Object or Drop a new one!");
    const std::filesystem::path dir = ::testing::TempDir();
    SkyClick(bench, "Video Background");
    // Selects through the bench instead of clicking in the timeline; the step cares that a graphic
    // is selected, not how it came to be.
    ASSERT_TRUE(bench.SelectLastClip(1));
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, SkySteps::kResizeImage);
    // The refusal text from before must be gone once the step has been left successfully.
    EXPECT_EQ(bench.State().error, "");
    // Only the writing of the picture is checked. Its contents are compared with nothing, so a
    // change in looks does not fail here.
    EXPECT_TRUE(bench.WriteSnapshot((dir / "animated-sky-2055.png").string()));
    // Only the top bit is set, which would be negative as a signed number. The report must count
    // all the same, and the step reached after Next proves that it did.
    SkyReport(bench, 0x80000000u);
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, SkySteps::kHighlightEffectsPanelFirst);
    bench.ClickBack();
    // Back at 2056 is the overlay's plain move: 2055 shows its Next on now.
    EXPECT_EQ(bench.State().step, SkySteps::kResizeImage);
    // Next is on without a second report, unlike the first arrival at this step in the
    // walk-through, where it was off.
    EXPECT_TRUE(bench.State().next);
}

// On the platform's monitor: the photo, put on 'Video 2' over the clip,
// is the box the resize step points at; dragging a corner of it resizes it
// (one "Change Motion" step) and turns Next on.
TEST(AnimatedSkyGuidedEdit, ThePhotoResizedOnTheMonitorTurnsNextOn) {
    // Works on a copy of the expert options, changing only the kind of views, so the sequence is
    // the same as in the other tests.
    GuidedEditBench::Options options = SkyExpert();
    options.platformViews = true;
    GuidedEditBench bench(options);
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGESkyReplacement));
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, SkyMediaSteps::kHighlightAddMediaButton);
    bench.ClickTitleBarButton(WSP::kCmdAddMedia);
    bench.Post(GE::GEStepDoneMessage());
    // SkyBringIn is not used because it takes no position: here the photo must lie over A from
    // second 0 instead of following it. Track 1 counts from zero and is 'Video 2'.
    ASSERT_TRUE(bench.PlaceFramedClips({kSkyPhoto}, {.track = 1, .seconds = 0.0}));
    ASSERT_EQ(bench.State().step, SkySteps::kHighlightGraphics) << GEW::Testing::Print(bench.State());
    SkyClick(bench, "Graphics");
    SkyClick(bench, "Video Background");
    ASSERT_TRUE(bench.SelectLastClip(1));
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, SkySteps::kResizeImage);
    EXPECT_FALSE(bench.State().next);
    // Second 1 lies inside both A[0,4) and the five-second photo, so the monitor has the photo to
    // show and its handles to draw. Settling comes before the highlight and the box are read.
    bench.MovePlayhead(1.0);
    bench.Settle();
    // Here the step points at the frame handles, not at the "picture" control that the
    // walk-through expects without the platform's views.
    EXPECT_EQ(bench.State().highlight, std::string("Monitor: ") + MonitorBay::kControl_FrameHandles);

    // The cast gives null if the view is of another class, which would mean the platform views
    // were not used. The assert stops the test before the pointer is followed.
    auto* monitor = dynamic_cast<MonitorBay::MonitorView*>(bench.Editor().FindView(WSP::kMonitorViewID));
    ASSERT_NE(monitor, nullptr);
    // Kept as a reference on purpose: the box is read through it again after the drag and must
    // then show the new size.
    const MonitorBay::FrameHandles& handles = monitor->GetFrameHandles();
    // Confirms that the handles belong to an overlay before any mouse event is sent; otherwise the
    // drag would prove nothing about the photo.
    ASSERT_EQ(handles.GetKind(), MonitorBay::FrameTarget::Kind::kOverlay);
    const std::size_t undoBefore = bench.State().undo.undoCount;
    // Its bottom right corner, a pixel in, dragged inward.
    Tuvex::Rect box = handles.GetBox().On(monitor->GetPicture().GetFrameRect());
    // The mouse events are sent in screen coordinates, so the box is converted in place before a
    // point is taken from it.
    monitor->GetPicture().ClientToScreen(box);
    // x + width is the first pixel beyond the right edge, so minus 1 is the last pixel inside and
    // minus 2 is one further in. The same holds for the height. That keeps the press within the
    // box and close to its corner.
    const Tuvex::Point from(box.x + box.width - 2, box.y + box.height - 2);
    Tuvex::Testing::EventDriver::MouseDown(from);
    // The left-button flag makes this a drag instead of a plain move. Both offsets are negative,
    // so the corner goes inward, and 80 by 45 keeps a 16:9 proportion.
    Tuvex::Testing::EventDriver::MouseMove({from.x - 80, from.y - 45}, Tuvex::kKeyModLeftButton);
    Tuvex::Testing::EventDriver::MouseUp({from.x - 80, from.y - 45});
    bench.Settle();
    const auto after = bench.State();
    EXPECT_EQ(after.step, SkySteps::kResizeImage);
    EXPECT_TRUE(after.next);
    // Press, move and release must together make a single undo step, so one undo takes back the
    // whole resize.
    EXPECT_EQ(after.undo.undoCount, undoBefore + 1);
    EXPECT_EQ(after.undo.undoName, "Change Motion");
    // The box is not in screen pixels: On() had to map it onto the picture's frame. Only the fact
    // that it shrank below 100 is checked, so the test does not rely on an exact scale.
    EXPECT_LT(handles.GetBox().right - handles.GetBox().left, 100.0);
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, SkySteps::kHighlightEffectsPanelFirst);
}

// A photo put on 'Video 2' over the first of two clips is the one new item
// though the listing puts it second; once accepted, the media step only shows
// itself, so Back from the background step after the drop lands there.
TEST(AnimatedSkyGuidedEdit, PhotoOverExistingClipsAndBackAfterTheDrop) {
    // Two clips already on 'Video 1' make sure the new photo is found among known items, and not
    // just taken from the end of the listing.
    GuidedEditBench bench({.sequence = "V1: A[0,4) B[4,8)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGESkyReplacement));
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, SkyMediaSteps::kHighlightAddMediaButton);
    bench.ClickTitleBarButton(WSP::kCmdAddMedia);
    bench.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, SkyMediaSteps::kDragProjectAsset);
    ASSERT_TRUE(bench.PlaceFramedClips({kSkyPhoto}, {.track = 1, .seconds = 0.0}));
    // 'Video 1' must be untouched. The photo's five seconds cover all of A and the first second of
    // B.
    ASSERT_EQ(bench.State().describe, "V1: A[0,4) B[4,8)\nV2: Photo[0,5)\n");
    // The first row does nothing, because the placement above has already moved the session on; it
    // only checks where it arrived. The drop comes before Back so that the sequence holds one more
    // new item when the media step is shown again.
    bench.RunTable({
        {.action = "the photo over A is accepted: 2053",
         .act = [](GuidedEditBench&) {},
         .step = SkySteps::kHighlightGraphics,
         .heading = "Add Background Video",
         .description = "Click the 'Graphics' icon in the panel on the right."},
        {.action = "opens Graphics",
         .act = [](GuidedEditBench& b) { SkyClick(b, "Graphics"); },
         .step = SkySteps::kOpenGraphicsPanel},
        {.action = "drops a background",
         .act = [](GuidedEditBench& b) { SkyClick(b, "Video Background"); },
         .step = SkySteps::kOpenGraphicsPanel,
         .next = true,
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "Back: 2053 shows itself, no Add Media",
         .act = [](GuidedEditBench& b) { b.ClickBack(); },
         .step = SkySteps::kHighlightGraphics,
         .heading = "Add Background Video",
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Graphics"},
    });
    // The background is by now a second new item. If the media were judged again on the way back,
    // the complaint about several items would be expected here.
    EXPECT_EQ(bench.State().error, "");
    bench.RunTable({
        {.action = "Graphics again: on to the background step",
         .act = [](GuidedEditBench& b) { SkyClick(b, "Graphics"); },
         .step = SkySteps::kOpenGraphicsPanel},
    });
}

// Counts log entries that match the whole text, step number and ", next" included, so other steps
// and other ways of leaving don't count. The log is shared, so it has to be cleared before the
// action being measured.
std::size_t SkyClipOptionsLeaves(std::uint32_t step) {
    const auto call = "ClipOptions.ProcessCoachMarksState(" + std::to_string(step) + ", next)";
    const auto& log = GEW::Testing::ViewLog();
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), call));
}

TEST(AnimatedSkyGuidedEdit, NextAtTheKeyStepsLeavesClipOptionsTwiceAndTheSettingsClosePopUps) {
    GuidedEditBench bench(SkyExpert());
    ASSERT_TRUE(bench.IsReady());
    SkyToBackground(bench);
    SkyClick(bench, "Video Background");
    ASSERT_TRUE(bench.SelectLastClip(1));
    bench.ClickNext();
    // The default report of 0 is enough to turn Next on at the resize step, which the click below
    // needs.
    SkyReport(bench);
    bench.ClickNext();
    SkyClick(bench, "Effects");
    ASSERT_EQ(bench.State().step, SkySteps::kOpenEffectsZentrixKey);
    // A failed drop re-tells the step; any other value moves on at once.
    bench.Post(GE::GEDragNDropDoneMessage(0));
    EXPECT_EQ(bench.State().step, SkySteps::kOpenEffectsZentrixKey);
    // Drops the entries made on the way here, so that the count of 2 belongs to the next message
    // alone.
    GEW::Testing::ViewLog().clear();
    // Next is off on the button: the panel's own request runs the same Next.
    bench.Post(GE::GEMoveToNextStepMessage());
    EXPECT_EQ(SkyClipOptionsLeaves(SkySteps::kOpenEffectsZentrixKey), 2u);
    ASSERT_EQ(bench.State().step, SkySteps::kSelectColorPicker);
    // Created only now so that it starts from zero and sees just the closing caused by leaving the
    // key settings.
    qelcore::testing::MessageCatcher workspace(WSP::kStation_Workspace);
    GEW::Testing::ViewLog().clear();
    bench.Post(GE::GEMoveToNextStepMessage());
    EXPECT_EQ(SkyClipOptionsLeaves(SkySteps::kSelectColorPicker), 2u);
    EXPECT_EQ(workspace.Count<Tesk::CloseClipOptionsHandlerMessage>(), 1u);
    EXPECT_EQ(bench.State().step, SkySteps::kTrim);
    // Back from the trim goes to the key settings; a value 2 drop at the
    // Zentrix step moves on like a 1.
    bench.ClickBack();
    bench.ClickBack();
    ASSERT_EQ(bench.State().step, SkySteps::kOpenEffectsZentrixKey);
    bench.Post(GE::GEDragNDropDoneMessage(2));
    EXPECT_EQ(bench.State().step, SkySteps::kSelectColorPicker);
    // No colour was reported in this test, yet Next is on at this second arrival; in the
    // walk-through it was off at the first.
    EXPECT_TRUE(bench.State().next);
}

// Closing must take away the guided edit's own state but none of the user's work, so the sequence,
// the undo stack and the two media flags are each checked.
TEST(AnimatedSkyGuidedEdit, CancelAtTheResizeStepLeavesOnlyTheUsersEdits) {
    GuidedEditBench bench(SkyExpert());
    ASSERT_TRUE(bench.IsReady());
    SkyToBackground(bench);
    SkyClick(bench, "Video Background");
    ASSERT_TRUE(bench.SelectLastClip(1));
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, SkySteps::kResizeImage);
    const auto before = bench.State();
    // Fetched before closing, because the checks at the end read the flags after the session has
    // ended.
    const auto values = bench.Context();
    bench.Close(true);
    EXPECT_EQ(bench.State().step, 0u);
    EXPECT_EQ(bench.State().describe, before.describe);
    // One step for the photo and one for the background. Closing must neither undo them nor add a
    // step of its own.
    EXPECT_EQ(bench.State().undo.undoCount, 2u);
    EXPECT_FALSE(values->sSkyVideoInsteadOfPhoto);
    EXPECT_FALSE(values->sSkySeveralItems);
}

// The media test on its own, over the items a sequence lists: the new items
// are those not known, wherever they sit in the time-ordered listing.
TEST(AnimatedSkyMediaTest, OneNewPhotoIsAcceptedAndOthersAreCounted) {
    BE::Testing::ProjectBuilder project("V1: A[0,2) B[2,4)");
    BE::MediaDescription still;
    // Content type is what separates the items below: P is a still, T a title, and A, B and C have
    // no media set here and serve as plain clips.
    still.content = BE::ContentType::kStill;
    still.hasAudio = false;
    BE::MediaDescription title = still;
    title.content = BE::ContentType::kTitle;
    project.SetMedia("P", still).SetMedia("T", title);
    project.Add("V1: P[4,5) C[5,6) T[6,7)");
    const auto A = project.Item("A"), B = project.Item("B"), P = project.Item("P"), C = project.Item("C"),
               T = project.Item("T");
    using Items = std::vector<BE::Ref<BE::ITrackItem>>;
    // The refused items are listed beside the expected verdict and compared separately, so a row
    // can leave the last list empty when nothing is turned away.
    struct Case {
        const char* what;
        Items list;
        Items known;
        GEW::SkyMediaVerdict expected;
        Items turnedAway;
    };
    // New items are the listed ones that are not known. For {C, A, P} with {A, P} known, only C is
    // new, although it comes first, and it is refused as a video. With P and C both new, only
    // severalItems is set, though C is a plain clip. A single title or empty item passes. With
    // nothing new, changesFlags stays false, so flags from an earlier verdict are left alone.
    const std::vector<Case> cases = {
        {"two added", {A, B, P, C}, {A, B}, {.changesFlags = true, .severalItems = true}, {P, C}},
        {"a plain clip added", {A, B}, {A}, {.changesFlags = true, .videoInsteadOfPhoto = true}, {B}},
        {"a photo added", {A, B, P}, {A, B}, {.accepted = true, .changesFlags = true}, {}},
        {"a photo listed before the known clips", {P, A, B}, {A, B}, {.accepted = true, .changesFlags = true}, {}},
        {"a photo listed between the known clips", {A, P, B}, {A, B}, {.accepted = true, .changesFlags = true}, {}},
        {"a clip listed first, the photo known", {C, A, P}, {A, P}, {.changesFlags = true, .videoInsteadOfPhoto = true},
         {C}},
        {"a title added", {A, T}, {A}, {.accepted = true, .changesFlags = true}, {}},
        {"an empty item added", {A, {}}, {A}, {.accepted = true, .changesFlags = true}, {}},
        {"nothing added", {A, B}, {A, B}, {}, {}},
        {"items removed", {A}, {A, B, P}, {}, {}},
        {"an empty sequence", {}, {}, {}, {}},
        {"nothing known", {A}, {}, {.changesFlags = true, .videoInsteadOfPhoto = true}, {A}},
    };
    for (const auto& c : cases) {
        // Puts the row's name into a failure message. The checks are EXPECTs, so one failing row
        // does not hide the rows after it.
        SCOPED_TRACE(c.what);
        const auto v = GEW::JudgeSkyMedia(c.list, GEW::KnownItems(c.known));
        EXPECT_EQ(v.accepted, c.expected.accepted);
        EXPECT_EQ(v.changesFlags, c.expected.changesFlags);
        EXPECT_EQ(v.videoInsteadOfPhoto, c.expected.videoInsteadOfPhoto);
        EXPECT_EQ(v.severalItems, c.expected.severalItems);
        // Compares order as well as content: two refused items are expected in the order of the
        // listing, P before C.
        EXPECT_EQ(v.turnedAway, c.turnedAway);
    }
}

}  // namespace
