/*
 * Runs the editor for a test and plays the user in its guided edits. The constructor registers the
 * scripted views, opens the editor, sets a project and gives the views their controls; without
 * IsReady() nothing else should be used. An action such as DropTransition changes the sequence
 * first and then, if the current step waits for it, reports to the guided edit as the real panel
 * would. Clicks and messages end in Settle, so the windows have come to rest before the next
 * action. State gathers what the user would see together with the logs, and RunTable plays rows of
 * actions and compares that state after each one.
 */
#include "GuidedEditBench/GuidedEditBench.h"
#include "Tuvex/Testing/EventDriver.h"

#include "BenchCalls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>

#include "BE/IBinItems.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/MediaFactory.h"
#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/Coachline.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/WorkflowCardView.h"
#include "Coachline/WorkflowListView.h"
#include "Coachline/WorkflowListWindow.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/SelectionNotify.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TrimActions.h"
#include "Dravo/Testing/CallLog.h"
#include "Quist/Quist.h"
#include "SharedPanes/CommonActionBar.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/Testing/BitmapName.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/FloatingView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

using qelcore::utility::UTF16to8;

// The views no library of the editor provides, each under a class id of its own.
struct ScriptedViewClass {
    // Points at the workspace library's own constant instead of holding a copy, and is read each
    // time a bench registers its views.
    const PlatformString* viewID;
    // Has to differ from every other registered class id, because a second registration under the
    // same id does not take effect.
    qelcore::utility::Guid classID;
};

// One table serves both the class registration, done once, and the view registration, done for
// each bench, so a view added here gets both. It is built on the first call and kept for the life
// of the process.
const std::vector<ScriptedViewClass>& ScriptedViewClasses() {
    static const std::vector<ScriptedViewClass> classes = {
        {&WSP::kTimelineViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2E01}")},
        {&WSP::kClipOptionsViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2E02}")},
        {&WSP::kMonitorViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2E03}")},
        {&WSP::kAddMediaViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2E04}")},
        {&WSP::kProjectViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2E05}")},
        {&WSP::kEmbeddedSortavelViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2E06}")},
        {&WSP::kAudioNarrationViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2E07}")},
        {&WSP::kShareViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2E08}")},
        {&WSP::kRichTitleMainViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2E09}")},
        {&WSP::kMTViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2E0A}")},
        // The time-remapping tool registers its view itself; it has no module.
        {&WSP::kTRViewID, qelcore::utility::Guid("{7A3C1E50-2D4B-4C6E-9F10-5B8A0C3D2EC1}")},
    };
    return classes;
}

// The library's real edits and panels go first, so the overlay's fakes never
// win a class id (the first registration does).
EditorBench::Bench::Options RegisterOnce() {
    // The initialiser of a local static runs once per process, so a second bench does not register
    // the classes again.
    static const bool registered = [] {
        GEW::RegisterGEWClasses();
        for (const auto& entry : ScriptedViewClasses()) {
            const std::string name = UTF16to8(*entry.viewID);
            // The lambda holds its own copy of the name, as it is called long after this loop has
            // ended, and it makes a new ScriptedView on each call.
            qelcore::classref::ClassFactory::RegisterClassW(
                entry.classID, ("Scripted" + name).c_str(), ("Scripted" + name).c_str(),
                [name] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<ScriptedView>(name)); });
        }
        return true;
    }();
    (void)registered;
    // The options are new on each call, so what one bench's constructor sets in them does not
    // reach the next bench.
    EditorBench::Bench::Options options;
    options.fakeGuidedEdits = false;
    // The monitor and the project views are scripted here.
    options.platformViews = false;
    return options;
}


// The slide takes 8 x 50 = 400 ms, which leaves 200 ms for the fade. Raise it if the window's
// animation gets longer, or clicks will land where the button no longer is.
constexpr int kSettleMilliseconds = 600;

// A rectangle at x 136, y 490, 120 wide and 40 high gives (196, 510).
Tuvex::Point Middle(const Tuvex::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// An expectation left unset is not compared. A mismatch is appended to the text, so one row can
// show several at once.
template <class T>
void Check(std::ostringstream& out, const char* what, const std::optional<T>& expected, const T& actual) {
    if (expected && !(*expected == actual))
        out << "  " << what << ": expected " << *expected << ", got " << actual << "\n";
}

}  // namespace

// Works from the collected state and not from the live editor, so a failure message shows the very
// values that were compared.
std::string Print(const GuidedEditState& s) {
    std::ostringstream out;
    out << "step " << s.step << (s.overlay ? " (overlay shown)" : " (no overlay)") << "\n  heading \"" << s.heading
        << "\"\n  description \"" << s.description << "\"\n  error \"" << s.error << "\"  picture \"" << s.picture
        << "\"\n  number " << s.stepNumber << " range (" << s.rangeFirst << ", " << s.rangeLast << ") next " << s.next
        << " back " << s.back << "\n  highlight \"" << s.highlight << "\" arrow " << s.arrowShown << "/"
        << s.arrowDirection << "\n  workspace " << UTF16to8(s.workspace) << " panels";
    for (const auto& p : s.panels) out << " " << p;
    out << "\n  undo " << s.undo.undoCount << " \"" << s.undo.undoName << "\"\n  sequence " << s.describe;
    return out.str();
}

// The lambda in the initialiser makes sure that the classes are registered and the monitor class
// is chosen before mEditor is constructed, as the editor creates its views from them.
GuidedEditBench::GuidedEditBench(const Options& options)
    : mEditor([&options] {
          auto editor = RegisterOnce();
          ChooseMonitorClass(options.platformViews);
          editor.titleBar = options.titleBar;
          editor.expertActionBar = options.expertActionBar;
          return editor;
      }()) {
    // When the editor could not open, mReady stays false and mProject stays null; the destructor
    // then does not try to end a guided edit.
    if (!mEditor.IsReady()) return;
    // These logs belong to the process, not to the bench. Clearing them here keeps an earlier
    // test's entries out of State().
    ViewLog().clear();
    Quist::Testing::ClearRecordedActions();
    Dravo::Testing::ClearCalls();
    Tuvex::Testing::ClearPostedCommands();
    // Held by the bench because the actions add to this project's sequence until the bench is
    // gone.
    mProject = std::make_unique<BE::Testing::ProjectBuilder>(options.sequence);
    Dravo::SetProject(mProject->Project());
    // With noSequence the project is still open but has no active sequence. The sequence actions
    // below then return false instead of acting.
    Dravo::SetActiveSequence(options.noSequence ? BE::Ref<BE::ISequence>() : mProject->Sequence());
    // Every selection change is announced, as the editor's timeline does.
    Dravo::SequenceUtils::SetSelectionAutoNotify(true);
    // The views must be registered before they are scripted, since View() finds them through the
    // factory's map.
    RegisterScriptedViews(options);
    ScriptViews();
    // The switch to the expert workspace comes after scripting, when the views it may show already
    // have their controls.
    if (options.expert) mEditor.SwitchWorkspace(WSP::kMasterRoomID);
    if (options.expertAudioMode) {
        auto workspace = WM::StageKeeper::Instance()->GetCurrentWorkspace();
        // A workspace whose action bar is of another type is left as it is, without an error.
        if (auto bar = workspace ? std::dynamic_pointer_cast<WCV::CommonActionBar>(workspace->GetActionBar()) : nullptr)
            bar->SwitchExpertModeActionBar(true);
    }
    Settle();
    // Set last, so IsReady() is true only when the whole setup has run and settled.
    mReady = true;
}

// The guided edit is ended in the body, while the project and the editor still exist; members are
// destroyed only afterwards. The titler is closed first.
GuidedEditBench::~GuidedEditBench() {
    CloseTitler();
    if (mReady && GE::CoachMarksManager::Instance()->IsActive()) mEditor.EndGuidedEdit();
    ViewLog().clear();
}

bool GuidedEditBench::IsReady() const { return mReady; }

// The one way in to a guided edit's context from outside its class.
struct ContextAccess {
    // Gives null for no Coachline as well as for a Coachline without a context, so the caller
    // needs one test.
    static std::shared_ptr<ChildContext> Of(GE::IGEWorkflow& edit) {
        auto* machine = dynamic_cast<Coachline*>(&edit);
        return machine ? machine->context : nullptr;
    }
    // The edit at the step before its last, out of any child.
    static bool StandBeforeLastStep(GE::IGEWorkflow& edit) {
        auto* machine = dynamic_cast<Coachline*>(&edit);
        if (!machine) return false;
        // Clearing the child flag makes the next step-done message count for the edit itself and
        // not for a child it was in.
        machine->machine.insideChild = false;
        // With a last step of 9 the edit now stands at 8, and one step-done message takes it to 9.
        // Only the position changes here; the steps in between are not played.
        machine->machine.currentStep = static_cast<std::uint32_t>(machine->machine.lastStep - 1);
        return true;
    }
    // Shares the given context with the child, replacing the one it had. For another kind of
    // workflow the test is marked as failed and nothing is changed.
    static void Hand(std::shared_ptr<ChildContext> context, GE::IGEWorkflow& child) {
        auto* machine = dynamic_cast<Coachline*>(&child);
        if (!machine) {
            ADD_FAILURE() << "the guided edit is no Coachline";
            return;
        }
        machine->context = std::move(context);
    }
};

// Never returns null. When no edit with a context runs, the test is marked as failed and gets an
// empty context, so its next line can still use the pointer without a crash.
std::shared_ptr<ChildContext> GuidedEditBench::Context() const {
    const auto& running = GE::CoachMarksManager::Instance()->GetWorkflow();
    auto context = running ? ContextAccess::Of(*running) : nullptr;
    if (context) return context;
    ADD_FAILURE() << "no guided edit runs whose context a test could reach";
    return std::make_shared<ChildContext>();
}

// Puts the edit just before its end and then sends the ordinary step-done message, so the last
// step is entered through the edit's own step change. Returns false, with nothing sent, when no
// Coachline is running.
bool GuidedEditBench::ShowLastStep() {
    const auto& running = GE::CoachMarksManager::Instance()->GetWorkflow();
    if (!running || !ContextAccess::StandBeforeLastStep(*running)) return false;
    Send(GE::GEStepDoneMessage());
    return true;
}

// Lets a test give a child the context its parent would have passed on.
void GuidedEditBench::HandContext(std::shared_ptr<ChildContext> context, GE::IGEWorkflow& child) {
    ContextAccess::Hand(std::move(context), child);
}

// Each view in the table goes one of three ways: left missing with an empty entry in the map, left
// to the platform, or registered as scripted. An id asked for as missing stays missing even when
// platform views are on, because that test comes first.
void GuidedEditBench::RegisterScriptedViews(const Options& options) {
    for (const auto& entry : ScriptedViewClasses()) {
        bool missing = false;
        for (const auto& id : options.missingViews) missing = missing || id == *entry.viewID;
        if (missing) {
            // Taken by no view, so that a handler module that has one (the
            // timeline, Share) does not fill it either.
            WSP::ViewFactory::GetViewMap().try_emplace(*entry.viewID, WSP::IWSPViewRef());
            continue;
        }
        // Platform views are listed apart, as View() gives null for them and their controls and
        // highlights are reached another way.
        if (options.platformViews && IsPlatformView(*entry.viewID)) {
            mPlatformViewIDs.push_back(*entry.viewID);
            continue;
        }
        WSP::ViewFactory::RegisterView(entry.classID, *entry.viewID);
        // Only scripted views are listed here; State() goes through this list to find the newest
        // highlight.
        mViewIDs.push_back(*entry.viewID);
    }
}

// Null has three causes: the id is not in the map, its entry is empty because the view was asked
// to be missing, or the view is not a scripted one. Callers treat them alike and skip the view.
ScriptedView* GuidedEditBench::View(const PlatformString& viewID) const {
    const auto& map = WSP::ViewFactory::GetViewMap();
    const auto found = map.find(viewID);
    if (found == map.end() || !found->second) return nullptr;
    return dynamic_cast<ScriptedView*>(found->second.get());
}

// Gives each view its named controls and tells it which control to light at which step. The
// handlers are kept by the views and run on later clicks, so they read the step when called, not
// now. The scripts called at the end add to the same views.
void GuidedEditBench::ScriptViews() {
    namespace Transition = GE::Steps::AddTransition;
    namespace Media = GE::Steps::AddMedia;
    namespace Trim = GE::Steps::TrimClips;
    namespace Title = GE::Steps::AddTitle;
    namespace Tour = GE::Steps::GettingStarted;
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        // A control without a handler does nothing when clicked; it is there to be pointed at or
        // to be dropped on.
        timeline->AddControl({"Classic view", {8, 8, 110, 24}, {}});
        // Right of the panels that open under the title bar's buttons.
        timeline->AddControl({"Video 1", {640, 40, 160, 28}, {}});
        timeline->AddControl({"transition", {176, 40, 90, 28}, {}});
        // The transition adjustment panel's Done.
        timeline->AddControl({"Done", {274, 40, 60, 24}, [] {
                                  // The step is read at the click. Two edits share this panel, so
                                  // either one's drop step is accepted, and at other steps Done
                                  // does nothing.
                                  const std::uint32_t step = BenchCalls::Step();
                                  if (step == Transition::kDragDropTransition || step == Tour::kDragDropTransition)
                                      BenchCalls::Report(GE::GEStepDoneMessage());
                              }});
        // The clip's edges, the playhead with its scissors, and Delete.
        timeline->AddControl({"clip start", {8, 100, 80, 28}, [this] { TrimClipStart(1.0); }});
        // Takes one second off the end of the last clip, as "clip start" does at the beginning of
        // the first.
        timeline->AddControl({"clip end", {96, 100, 80, 28}, [this] { TrimClipEnd(1.0); }});
        timeline->AddControl({"playhead", {184, 100, 70, 28}, {}});
        timeline->AddControl({"scissors", {262, 100, 70, 28}, [this] { SplitAtPlayhead(); }});
        timeline->AddControl({"section", {8, 148, 120, 28}, {}});
        timeline->AddControl({"Delete", {136, 148, 60, 28}, [this] { DeleteSelection(); }});
        // Several steps may light the same control; "scissors" and "clip end" serve both the
        // trimming edit and the tour. The texts must match the controls above.
        timeline->HighlightAt(Trim::kWelcome, "Classic view", GE::kArrowDown);
        timeline->HighlightAt(Trim::kTrimFromBeginning, "clip start", GE::kArrowDown);
        timeline->HighlightAt(Trim::kTrimFromEnd, "clip end", GE::kArrowDown);
        timeline->HighlightAt(Trim::kHighlightSplitIcon, "scissors", GE::kArrowDown);
        timeline->HighlightAt(Trim::kTrimFromMiddle, "section", GE::kArrowDown);
        timeline->HighlightAt(Transition::kWelcome, "Classic view", GE::kArrowDown);
        timeline->HighlightAt(Tour::kHighlightCTI, "playhead", GE::kArrowDown);
        timeline->HighlightAt(Tour::kHighlightClipEdges, "clip end", GE::kArrowDown);
        timeline->HighlightAt(Tour::kHighlightSplitIcon, "scissors", GE::kArrowDown);
        timeline->HighlightAt(Tour::kDragDropTransition, "transition", GE::kArrowDown);
        timeline->HighlightAt(Transition::kDragDropTransition, "transition", GE::kArrowDown);
        timeline->HighlightAt(Media::kDone, "Video 1", GE::kArrowDown);
    }
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        // Opening the transitions moves the edit on, as the clip options panel does.
        clipOptions->AddControl({"Transitions", {8, 8, 110, 24}, [] {
                                     const std::uint32_t step = BenchCalls::Step();
                                     if (step == Transition::kHighlightTransitionButton ||
                                         step == Tour::kHighlightTransitionButton ||
                                         step == GE::Steps::LumaKeyTransition::kTransition)
                                         BenchCalls::Report(GE::GEStepDoneMessage());
                                 }});
        // Drops a two-second transition; the step is checked and reported inside DropTransition.
        clipOptions->AddControl({"transition list", {8, 40, 160, 120}, [this] { DropTransition(2.0); }});
        // Titles & Text: its button, the templates, and the parts of the title's adjustments.
        clipOptions->AddControl({"Titles & Text", {126, 8, 110, 24}, [] {
                                     const std::uint32_t step = BenchCalls::Step();
                                     if (step == Title::kHighlightTitleButton ||
                                         step == GE::Steps::Timelapse::kHighlightTitleButton)
                                         BenchCalls::Report(GE::GEStepDoneMessage());
                                 }});
        clipOptions->AddControl({"title templates", {176, 40, 160, 120}, [this] { DropTitleTemplate(); }});
        clipOptions->AddControl({"styles", {8, 168, 120, 28}, {}});
        clipOptions->AddControl({"text properties", {136, 168, 130, 28}, {}});
        clipOptions->AddControl({"animations", {274, 168, 110, 28}, {}});
        clipOptions->HighlightAt(Title::kHighlightTitleButton, "Titles & Text", GE::kArrowUp);
        clipOptions->HighlightAt(Title::kOpenTitlePanel, "title templates", GE::kArrowLeft);
        clipOptions->HighlightAt(Title::kApplyTitleStyle, "styles", GE::kArrowLeft);
        clipOptions->HighlightAt(Title::kApplyTitleTextProperties, "text properties", GE::kArrowLeft);
        clipOptions->HighlightAt(Title::kApplyTitleAnimation, "animations", GE::kArrowLeft);
        clipOptions->HighlightAt(Transition::kHighlightTransitionButton, "Transitions", GE::kArrowUp);
        clipOptions->HighlightAt(Tour::kHighlightTransitionButton, "Transitions", GE::kArrowUp);
        clipOptions->HighlightAt(Tour::kOpenTransitionPanel, "transition list", GE::kArrowLeft);
        clipOptions->HighlightAt(Transition::kOpenTransitionPanel, "transition list", GE::kArrowLeft);
    }
    if (auto* monitor = View(WSP::kMonitorViewID)) {
        // The title's text, edited in place in the middle of the picture (the
        // information window stands over the monitor's top left).
        monitor->AddControl({"title text", {480, 140, 220, 44}, {}});
        monitor->HighlightAt(Title::kDragDropTitle, "title text", GE::kArrowDown);
    }
    if (auto* share = View(WSP::kShareViewID)) {
        // A destination opens its settings; Save exports.
        share->AddControl({"Local computer", {8, 200, 160, 28}, [] {
                               // A destination opens no real settings here: the click is only the
                               // report the tour waits for at this step.
                               if (BenchCalls::Step() == Tour::kOpenPublishPanel) BenchCalls::Report(GE::GEStepDoneMessage());
                           }});
        share->AddControl({"Save", {300, 500, 80, 28}, [] {
                               // No file is written: the tour just learns that the user saved.
                               if (BenchCalls::Step() == Tour::kSaveToLocalComputer) BenchCalls::Report(GE::GEStepDoneMessage());
                           }});
        share->HighlightAt(Tour::kOpenPublishPanel, "Local computer", GE::kArrowLeft);
        share->HighlightAt(Tour::kSaveToLocalComputer, "Save", GE::kArrowDown);
    }
    if (auto* addMedia = View(WSP::kAddMediaViewID)) {
        // Low in the panel: the information window stands over its top, by the title bar's button.
        addMedia->AddControl({"Files and folders", {8, 440, 160, 28}, [] {
                                  // Only the text of the information window is to change, so this
                                  // is not a step-done message. The step itself ends when
                                  // ImportFiles reports the import.
                                  BenchCalls::Report(GE::GEUpdateInfoPanelMessage(WSP::kAddMediaSourceFiles));
                              }});
        addMedia->AddControl({"Import", {8, 480, 80, 24}, [this] { ImportFiles({"Clip1.mp4"}); }});
        addMedia->HighlightAt(Media::kOpenAddMediaSrc, "Files and folders", GE::kArrowLeft);
    }
    if (auto* project = View(WSP::kProjectViewID)) {
        // The imported clip, dragged from the bin onto the timeline's 'Video 1'.
        project->AddControl({"clip", {8, 420, 120, 60}, {}, [this](const Tuvex::Point& screen) {
                                 // The drop point is in screen coordinates, so the track's
                                 // rectangle is fetched in screen coordinates too. A drop outside
                                 // 'Video 1' is ignored.
                                 Tuvex::Rect target;
                                 auto* timeline = View(WSP::kTimelineViewID);
                                 if (timeline && timeline->ControlScreenRect("Video 1", target) &&
                                     target.Contains(screen))
                                     DragImportedToVideo1();
                             }});
        project->HighlightAt(Media::kDragProjectAsset, "clip", GE::kArrowLeft);
    }
    // The later scripts build on controls placed above and by each other, such as the glass-pane
    // script on "same media" from the framed-media script, so the order of these calls matters.
    ScriptClipAdjustmentViews();
    ScriptAdjustmentLayerViews();
    ScriptNarrationViews();
    ScriptScoreViews();
    ScriptPipViews();
    ScriptFolderViews();
    ScriptTimelapseViews();
    ScriptEffectMaskViews();
    ScriptBounceBackViews();
    ScriptAnimateGraphicsViews();
    ScriptFramedMediaViews();
    ScriptTimeRemappingViews();
    ScriptTitlerViews();
    ScriptGlassSkyViews();
    ScriptVideoTitleViews();
}

namespace {
// A card below the list's lower edge: the user wheels the list down to it.
void ScrollCardIntoList(GEW::WorkflowListView& list, const Tuvex::ViewBase& card) {
    // At most 32 turns of the wheel, so a card that can never come into view does not hang the
    // test.
    for (int turn = 0; turn < 32; ++turn) {
        Tuvex::Rect shown = list.ClientRect();
        list.ClientToScreen(shown);
        // Measured anew on each turn, because every turn of the wheel moves the card.
        Tuvex::Rect rect = card.ClientRect();
        card.ClientToScreen(rect);
        // The middle is what PickCard clicks, so a card that is partly cut off is good enough once
        // its middle shows.
        if (shown.Contains(Middle(rect))) return;
        // Turns down when the card's top is below the list's top and up otherwise. A wheel message
        // that nobody takes ends the search.
        if (!Tuvex::Testing::EventDriver::MouseWheel(Middle(shown), rect.y > shown.y ? -1 : 1)) return;
    }
}
}  // namespace

// Finds the card by its command id and clicks it as a user would, first opening its category if
// the card is not visible. The result tells whether a guided edit is active after the click, not
// merely that a card was found.
bool GuidedEditBench::PickCard(std::int32_t commandID) {
    // The title bar's Guided button opens the list; the card's click starts the edit.
    if (!GE::CoachMarksManager::Instance()->IsGuidedPanelShown()) mEditor.Command(WSP::kCmdGuidedEdits);
    for (Tuvex::OSWindow* window : Tuvex::Testing::Desktop::Get().GetTopLevelWindows())
        for (Tuvex::ViewBase* child : window->GetChildren())
            if (auto* list = dynamic_cast<GEW::WorkflowListWindow*>(child)) {
                // A hidden card is passed over even if its id fits, since a click on it would hit
                // something else; the category search below then takes over.
                for (const auto& card : list->GetListView().GetCards())
                    if (card && card->GetCommandId() == commandID && card->IsVisible()) {
                        ScrollCardIntoList(list->GetListView(), *card);
                        // Measured only after scrolling, as the card's place before it would be
                        // out of date.
                        Tuvex::Rect rect = card->ClientRect();
                        card->ClientToScreen(rect);
                        mEditor.Click(Middle(rect));
                        Settle();
                        return GE::CoachMarksManager::Instance()->IsActive();
                    }
                // The card is in another category: its button shows it.
                for (const auto& category : list->GetCategories())
                    for (const auto& entry : category.entries)
                        if (entry.commandId == commandID && category.button && category.button->IsVisible() &&
                            !mPickingCategory) {
                            Tuvex::Rect rect = category.button->ClientRect();
                            category.button->ClientToScreen(rect);
                            mEditor.Click(Middle(rect));
                            Settle();
                            // Allows the category to be clicked once. The second pass looks for
                            // the card again, and if it is still not visible the flag keeps it
                            // from clicking the category and calling itself without end.
                            mPickingCategory = true;
                            const bool picked = PickCard(commandID);
                            mPickingCategory = false;
                            return picked;
                        }
            }
    // Reached when the list window is not open or neither a visible card nor a category button has
    // the id.
    return false;
}

// Clicks the middle of the button on the screen instead of calling its handler, so a button that
// is disabled or covered acts as it would for the user. Without a running edit or its window
// nothing happens.
void GuidedEditBench::ClickNext() {
    auto manager = GE::CoachMarksManager::Instance();
    auto info = manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    if (!info) return;
    auto& button = info->GetContentView().GetNextButton();
    Tuvex::Rect rect = button.ClientRect();
    // Mouse clicks need screen coordinates, while the button knows only its own client area.
    button.ClientToScreen(rect);
    mEditor.Click(Middle(rect));
    Settle();
}

// Goes the same way as ClickNext: a true mouse click, and nothing at all when no edit is active.
void GuidedEditBench::ClickBack() {
    auto manager = GE::CoachMarksManager::Instance();
    auto info = manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    if (!info) return;
    auto& button = info->GetContentView().GetBackButton();
    Tuvex::Rect rect = button.ClientRect();
    button.ClientToScreen(rect);
    mEditor.Click(Middle(rect));
    Settle();
}

// Clicks the information window's close button and answers the question that follows: OK when
// confirm is true, Cancel otherwise.
void GuidedEditBench::Close(bool confirm) {
    auto manager = GE::CoachMarksManager::Instance();
    auto info = manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    // Returning before the answer is queued matters: an answer that no box takes would be given to
    // the next message box of the test.
    if (!info) return;
    // Queued before the click, because the box asks for its answer while the click is still being
    // handled.
    Tuvex::Testing::MessageBoxScript::Push(confirm ? Tuvex::MBResult::kOK : Tuvex::MBResult::kCancel);
    auto& button = info->GetCloseButton();
    Tuvex::Rect rect = button.ClientRect();
    button.ClientToScreen(rect);
    mEditor.Click(Middle(rect));
    Settle();
}

// The title bar finds the button's rectangle from its command id, so the test does not depend on
// where the button stands.
void GuidedEditBench::ClickTitleBarButton(std::int32_t commandID) {
    auto titleBar = WM::StageKeeper::Instance()->GetWorkspaceTitleBar();
    if (!titleBar) return;
    mEditor.Click(Middle(titleBar->GetButtonScreenRect(static_cast<std::uint32_t>(commandID))));
    Settle();
}

// A scripted view is clicked on the screen where possible. For other views the bench's own
// ControlScreenRect has to know the control, and if it does not, nothing is clicked and no failure
// is raised.
void GuidedEditBench::ClickControl(const PlatformString& viewID, const std::string& control) {
    auto* view = View(viewID);
    if (!view) {
        if (Tuvex::Rect screen; ControlScreenRect(viewID, control, screen)) {
            mEditor.Click(Middle(screen));
            Settle();
        }
        return;
    }
    Tuvex::Rect screen;
    // When the view cannot give a place on the screen for the control, its handler is run
    // directly, so the action still takes place without a mouse click.
    if (view->ControlScreenRect(control, screen)) {
        mEditor.Click(Middle(screen));
    } else
        view->RunControl(control);
    Settle();
}

// The source must be a control of a scripted view, while the target may also be in a platform
// view. If either cannot be found the drag is silently left out, so a test should check its
// effect.
void GuidedEditBench::DragControl(const PlatformString& fromView, const std::string& control,
                                  const PlatformString& toView, const std::string& target) {
    auto* from = View(fromView);
    Tuvex::Rect start;
    Tuvex::Rect end;
    if (!from || !from->ControlScreenRect(control, start) || !ControlScreenRect(toView, target, end)) return;
    mEditor.Drag(Middle(start), Middle(end));
    Settle();
}

// Broadcasts straight to the guided edit manager's station. Post below goes through
// BenchCalls::Report instead, the way the scripted controls do.
void GuidedEditBench::Send(const qelcore::messaging::Message& message) {
    qelcore::messaging::BroadcastMessage(GE::GetGEManagerStation(), message);
    Settle();
}

// Settles after the report, which the controls' own handlers leave to the click that ran them.
void GuidedEditBench::Post(const qelcore::messaging::Message& message) {
    BenchCalls::Report(message);
    Settle();
}

// First lets the editor finish what is pending, then moves its time on by the fixed wait.
void GuidedEditBench::Settle() {
    mEditor.Settle();
    // Long enough for the information window to finish a slide (eight 50 ms
    // ticks) and fade in, as the user would wait before the next click.
    mEditor.Advance(kSettleMilliseconds);
}

// Applies a transition of the given length to 'Video 1'. Returns whether it was applied, whatever
// the guided edit made of it.
bool GuidedEditBench::DropTransition(double seconds) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || group->GetTrackCount() < 1) return false;
    // The empty argument after the track in the call below leaves the choice of transition to the
    // action, and 0.5 is passed as its alignment value.
    const BE::Ref<BE::ITrack> track{group->GetTrack(0)};
    const bool applied =
        Dravo::SequenceActions::ApplyTransition(sequence, track, {}, qelmediatypes::TickTime::FromSeconds(seconds),
                                                qelmediatypes::kTime_Zero, 0.5f, false, false, false);
    // As the storyboard does: the step moves on only once the transition is there.
    const std::uint32_t step = BenchCalls::Step();
    // Three guided edits wait for a dropped transition, each at a step of its own.
    if (applied && (step == GE::Steps::AddTransition::kOpenTransitionPanel ||
                    step == GE::Steps::GettingStarted::kOpenTransitionPanel ||
                    step == GE::Steps::LumaKeyTransition::kDragDropTransition))
        BenchCalls::Report(GE::GEStepDoneMessage());
    return applied;
}

namespace {

// The name must be longer than the extension, so "a.jpg" is a photo and ".jpg" alone is not. The
// comparison is case-sensitive: "a.JPG" counts as a video.
bool NamesAPhoto(const std::string& name) {
    for (const char* extension : {".jpg", ".jpeg", ".png"})
        if (name.size() > std::strlen(extension) && name.ends_with(extension)) return true;
    return false;
}

// A three-second master clip of a file by the name (a still for a photo's name).
BE::Ref<BE::IMasterClip> MakeMasterClip(const std::string& name) {
    // Only a photo is marked as a still without audio; for other names the description keeps its
    // defaults for both. The frame size is left at its default too, which is why tests of framing
    // use FramedMaster.
    BE::MediaDescription description;
    if (NamesAPhoto(name)) {
        description.content = BE::ContentType::kStill;
        description.hasAudio = false;
    }
    description.name = qelcore::utility::UTF8to16(name);
    description.path = qelcore::utility::UTF8to16("/media/" + name);
    description.duration = qelmediatypes::TickTime::FromSeconds(3);
    return BE::MasterClipFactory::CreateMasterClip({BE::MediaFactory::CreateMedia(description)}, 0);
}

}  // namespace

// Adds the files to the folder that is open in the project. With report set to false the import
// happens without the guided edit being told.
void GuidedEditBench::ImportFiles(const std::vector<std::string>& names, bool report) {
    std::vector<BE::Ref<BE::IProjectItem>> items;
    for (const auto& name : names) {
        const auto clip = MakeMasterClip(name);
        if (!clip) continue;
        // Remembered across calls, because DragImportedToVideo1 places everything imported so far.
        // Two imports of one file each lead to two clips on the track.
        mImported.emplace_back(clip->GetUnknown());
        if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false)) items.push_back(item);
    }
    // All items go in with one call, so several files make one import and not one for each file.
    Dravo::ProjectActions::AddImportedFilesToProject(Dravo::GetProject(), BE::Ref<BE::IProjectItem>(mOpenFolder),
                                                     qelcore::utility::Guid(), items, false, false);
    // The Add Media panel reports the import to a guided edit waiting for it.
    const std::uint32_t step = BenchCalls::Step();
    // Both the plain and the sorted Add Media child wait here, each at its own step. At other
    // steps the files are still added.
    if (report &&
        (step == GE::Steps::AddMedia::kOpenAddMediaSrc || step == GE::Steps::AddSortedMedia::kOpenAddMediaSrc))
        BenchCalls::Report(GE::GEStepDoneMessage());
    Settle();
}

// Places all media imported by this bench, in the order of import, from the start of 'Video 1'.
// Returns false when nothing was imported.
bool GuidedEditBench::DragImportedToVideo1() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence || mImported.empty()) return false;
    std::vector<BE::Ref<BE::IMasterClip>> clips;
    // The list keeps plain references, which are turned back into master clips here.
    for (const auto& imported : mImported) clips.emplace_back(imported);
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(clips, sequence->GetVideoFrameRate(), {},
                                                                          false, false, sequence, false);
    // AddItems answers 0 for success, so the comparison turns it into the flag that the report and
    // the result depend on.
    const bool placed =
        Dravo::SequenceActions::AddItems(sequence, selection, qelmediatypes::kTime_Zero, 0, 0, false, false, false,
                                         false, false, {}, false, false, {}, false, false) == 0;
    const std::uint32_t step = BenchCalls::Step();
    if (placed && (step == GE::Steps::AddMedia::kDragProjectAsset || step == GE::Steps::AddSortedMedia::kDragProjectAsset ||
                   step == GE::Steps::AddSortedMedia::kDragSortavelAsset))
        BenchCalls::Report(GE::GEStepDoneMessage());
    return placed;
}

namespace {

// The clips of the first video track in time order.
std::vector<BE::Ref<BE::ITrackItem>> Video1Clips(const BE::Ref<BE::ISequence>& sequence) {
    // An absent sequence or track gives an empty list, so the trim methods only have to test
    // empty() before they take the first or last clip.
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || group->GetTrackCount() < 1) return {};
    std::vector<BE::Ref<BE::ITrackItem>> clips;
    for (const auto& item : group->GetTrack(0)->GetTrackItems(BE::kListClipsAndGaps, true))
        if (item && item->GetType() == BE::kTrackItemType_Clip) clips.push_back(item);
    return clips;
}

// Trims a single clip through a selection made for the purpose, so the user's own selection is
// neither needed nor changed here. Head and tail are shifts along the time line: a positive head
// moves the start later, a negative tail moves the end earlier.
bool TrimOne(const BE::Ref<BE::ITrackItem>& clip, qelmediatypes::TickTime head, qelmediatypes::TickTime tail) {
    if (!clip) return false;
    auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    selection->Add(clip);
    return Dravo::SequenceActions::TrimItems(Dravo::GetActiveSequence(), selection, head, tail, true, true, false,
                                             false, true, true, {});
}

}  // namespace

bool GuidedEditBench::TrimClipStart(double seconds) {
    const auto clips = Video1Clips(Dravo::GetActiveSequence());
    // Acts on the first clip and leaves its end alone. One second passed here becomes a head shift
    // of +1 s.
    return !clips.empty() && TrimOne(clips.front(), qelmediatypes::TickTime::FromSeconds(seconds), {});
}

bool GuidedEditBench::TrimClipEnd(double seconds) {
    const auto clips = Video1Clips(Dravo::GetActiveSequence());
    // Acts on the last clip. The sign is turned, so a caller gives a positive length: 1 becomes a
    // tail shift of -1 s.
    return !clips.empty() && TrimOne(clips.back(), {}, -qelmediatypes::TickTime::FromSeconds(seconds));
}

// Cuts 'Video 1' at the bench's playhead. For the trimming edit, two cuts set a section apart,
// which is then selected and reported; the other edits need just one cut.
bool GuidedEditBench::SplitAtPlayhead() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return false;
    const auto at = qelmediatypes::TickTime::FromSeconds(mPlayhead);
    // The split is wrapped in a compound action because that is the form ExecuteSplitClipActions
    // takes.
    auto compound = BE::NewCompoundAction();
    compound->AddAction(Dravo::SequenceActions::SplitClipAction(sequence, at, BE::kMediaType_Video, 0, false, true));
    if (!Dravo::SequenceActions::ExecuteSplitClipActions(sequence, compound, at, {})) return false;
    // Recorded only after the split succeeded, so a failed one does not count as an edge of the
    // section.
    mSplits.push_back(mPlayhead);
    // As the timeline does: the split step moves on once a section is set apart.
    const std::uint32_t step = BenchCalls::Step();
    // For these two edits a single split completes the step.
    if (step == GE::Steps::GettingStarted::kHighlightSplitIcon || step == GE::Steps::MTFreezeFrame::kHighlightSplitIcon)
        BenchCalls::Report(GE::GEStepDoneMessage());
    if (step == GE::Steps::TrimClips::kHighlightSplitIcon && mSplits.size() >= 2) {
        // The section begins at the earlier of the last two cuts, whichever was made first: cuts
        // at 3 s and then 1 s give 1 s. Older cuts play no part.
        const auto from = qelmediatypes::TickTime::FromSeconds(std::min(mSplits.end()[-1], mSplits.end()[-2]));
        auto section = BE::TrackItemSelectionFactory::CreateSelection();
        // The cut time is aligned to a frame before it is compared, since clips start on frames; a
        // playhead between two frames would otherwise match no clip.
        for (const auto& clip : Video1Clips(sequence))
            if (clip->GetStart() == from.AlignToFrame(sequence->GetVideoFrameRate())) section->Add(clip);
        // The split itself took, so the answer is true, but without a section the guided edit is
        // not moved on and the selection stays.
        if (section->IsEmpty()) return true;
        // Selected before the report, so the next step already finds the section that Delete will
        // remove.
        sequence->GetCurrentSelection()->CopyFrom(section);
        BenchCalls::Report(GE::GEStepDoneMessage());
    }
    return true;
}

// Removes whatever is selected in the sequence. An empty selection gives false, so a click on
// Delete with nothing selected adds no edit.
bool GuidedEditBench::DeleteSelection() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence || sequence->GetCurrentSelection()->IsEmpty()) return false;
    // The action works on a clone, so it does not depend on the live selection staying the same
    // while the clips go away.
    if (!Dravo::SequenceActions::RemoveItems(sequence, sequence->GetCurrentSelection()->Clone(), true)) return false;
    // Only the trimming edit waits for a deletion; elsewhere the clips are removed without a
    // report.
    if (BenchCalls::Step() == GE::Steps::TrimClips::kTrimFromMiddle) BenchCalls::Report(GE::GEStepDoneMessage());
    return true;
}

// A three-second master clip named "Title" stands for the template and goes to the start of 'Video
// 1'. The step is reported only when the clip was placed.
bool GuidedEditBench::DropTitleTemplate() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto clip = MakeMasterClip("Title");
    if (!sequence || !clip) return false;
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(std::vector<BE::Ref<BE::IMasterClip>>{clip}, sequence->GetVideoFrameRate(), {},
                                                                          false, false, sequence, false);
    const bool placed =
        Dravo::SequenceActions::AddItems(sequence, selection, qelmediatypes::kTime_Zero, 0, 0, false, false, false,
                                         false, false, {}, false, false, {}, false, false) == 0;
    if (placed && BenchCalls::Step() == GE::Steps::AddTitle::kOpenTitlePanel) BenchCalls::Report(GE::GEStepDoneMessage());
    return placed;
}

// Gathers everything from zero to the latest possible time in a selection of its own, so the
// result does not depend on what the user had selected. No step is reported.
bool GuidedEditBench::RemoveAllClips() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return false;
    auto all = BE::TrackItemSelectionFactory::CreateSelection();
    Dravo::SequenceActions::SelectAllItems(sequence, all, qelmediatypes::kTime_Zero, qelmediatypes::kTime_Max, 1, true,
                                           false);
    return Dravo::SequenceActions::RemoveItems(sequence, all, false);
}

// Collects everything a test compares in one go, without clicking or settling. Call it after an
// action that settles, or the windows may still be moving.
GuidedEditState GuidedEditBench::State() const {
    GuidedEditState s;
    auto manager = GE::CoachMarksManager::Instance();
    s.step = BenchCalls::Step();
    // Without a running edit or its window the overlay fields keep their defaults, which reads as
    // no overlay and empty texts.
    if (auto info = manager->IsActive() ? manager->GetInfoWindow() : nullptr) {
        s.overlay = info->IsWindowVisible();
        s.heading = UTF16to8(info->GetHeading());
        auto& content = info->GetContentView();
        s.description = UTF16to8(content.GetTextView().GetText());
        s.error = UTF16to8(content.GetErrorText());
        s.picture = Tuvex::Testing::GetLoadedName(info->GetBitmap());
        s.stepNumber = content.GetProgressBar().GetValue();
        s.rangeFirst = content.GetProgressBar().GetMinimum();
        s.rangeLast = content.GetProgressBar().GetMaximum();
        s.next = content.GetNextButton().IsEnabled();
        s.back = content.GetBackButton().IsEnabled();
    }
    // Several views may still hold a highlight, so the one with the highest stamp wins: with
    // stamps 4 and 7 the second is reported. Starting at zero means a stamp of zero is never
    // picked.
    std::uint64_t newest = 0;
    for (const auto& id : mViewIDs)
        if (auto* view = View(id); view && !view->GetHighlighted().empty() && view->GetHighlightStamp() > newest) {
            newest = view->GetHighlightStamp();
            s.highlight = view->GetName() + ": " + view->GetHighlighted();
        }
    // A highlight in a platform view replaces the scripted one, without a comparison of stamps.
    if (std::string lit = PlatformHighlight(); !lit.empty()) s.highlight = std::move(lit);
    if (auto arrow = manager->IsActive() ? manager->GetArrowWindow() : nullptr) {
        s.arrowShown = arrow->IsArrowVisible();
        // The direction is filled in only for a visible arrow, so one left over from an earlier
        // step is not mistaken for the current one.
        if (s.arrowShown) s.arrowDirection = static_cast<int>(arrow->GetDirection());
    }
    s.describe = mEditor.Describe();
    s.undo = mEditor.GetUndoHistory();
    s.selection = mEditor.GetSelection();
    auto keeper = WM::StageKeeper::Instance();
    // Panels and workspace can be asked for only once the keeper is initialised; otherwise both
    // stay empty.
    if (keeper->IsInitialized()) {
        for (const auto& panel : keeper->GetFloatingPanels())
            if (panel && keeper->IsViewVisible(panel->mViewID)) s.panels.push_back(UTF16to8(panel->mViewID));
        s.workspace = mEditor.GetWorkspaceID();
    }
    // These logs run from the bench's start and are not cleared by reading, so each later state
    // contains the earlier entries as well.
    s.usage = Quist::Testing::GetRecordedActions();
    for (const auto& posted : Tuvex::Testing::GetPostedCommands()) s.postedCommands.push_back(posted.id);
    s.calls = Dravo::Testing::GetCalls();
    s.viewLog = ViewLog();
    return s;
}

// Plays the rows in order on the same bench, each starting from where the one before it left off.
// Fields a row leaves unset are not checked, apart from the undo count, which is checked for each
// row.
void GuidedEditBench::RunTable(const std::vector<Row>& rows) {
    std::size_t index = 0;
    for (const auto& row : rows) {
        ++index;
        // Taken before the action, so each row is measured by its own change: with 3 steps before
        // and one user edit declared, 4 are expected afterwards.
        const std::size_t undoBefore = State().undo.undoCount;
        // A row without an action checks the state as it stands.
        if (row.act) row.act(*this);
        const GuidedEditState s = State();
        std::ostringstream out;
        Check(out, "step", row.step, s.step);
        Check(out, "heading", row.heading, s.heading);
        Check(out, "next", row.next, s.next);
        Check(out, "back", row.back, s.back);
        Check(out, "highlight", row.highlight, s.highlight);
        Check(out, "undo name", row.undoName, s.undo.undoName);
        Check(out, "overlay", row.overlay, s.overlay);
        Check(out, "description", row.description, s.description);
        Check(out, "arrow shown", row.arrowShown, s.arrowShown);
        // Compared exactly, so a row should name a time the playhead can hold as it is.
        if (row.playhead && *row.playhead != PlayheadSeconds())
            out << "  playhead: expected " << *row.playhead << " s, got " << PlayheadSeconds() << " s\n";
        // The items must agree in number and order. Both lists are written out, since a single
        // differing entry would be hard to find otherwise.
        if (row.selection && *row.selection != s.selection) {
            out << "  selection: expected";
            for (const auto& item : *row.selection) out << " " << item;
            out << ", got";
            for (const auto& item : s.selection) out << " " << item;
            out << "\n";
        }
        if (row.range && (row.range->first != s.rangeFirst || row.range->second != s.rangeLast))
            out << "  range: expected (" << row.range->first << ", " << row.range->second << ")\n";
        // The guided edit guides; only the user's own action may add a step.
        if (s.undo.undoCount != undoBefore + row.userEdits)
            out << "  undo steps: expected " << undoBefore + row.userEdits << ", got " << s.undo.undoCount << "\n";
        // All mismatches of a row become one failure, with the full state below them. It does not
        // stop the table, so one wrong step may make the rows after it fail too; look at the first
        // one. Rows are numbered from 1.
        if (!out.str().empty())
            ADD_FAILURE_AT(__FILE__, __LINE__) << "row " << index << " (" << row.action << ")\n"
                                               << out.str() << Print(s);
    }
}

// A point two units inside the control's top left corner, for tests that need to know what lies
// there. A control that cannot be found gives (-1, -1).
Tuvex::Point GuidedEditBench::ControlCorner(const PlatformString& viewID, const std::string& control) const {
    Tuvex::Rect rect;
    if (!ControlScreenRect(viewID, control, rect)) return {-1, -1};
    return {rect.x + 2, rect.y + 2};
}

// Needs a guided edit with its information window in place, since the window is used without a
// test.
Tuvex::Point GuidedEditBench::InfoWindowMiddle() {
    const Tuvex::Rect r = GE::CoachMarksManager::Instance()->GetInfoWindow()->GetBounds();
    return Middle(r);
}

// Settles first, so the picture shows the windows at rest and not halfway through a slide or a
// fade.
bool GuidedEditBench::WriteSnapshot(const std::string& pngPath) {
    Settle();
    return Tuvex::Testing::Desktop::Get().WriteSnapshot(pngPath);
}

}  // namespace GEW::Testing
