/*
 * Opens the pop-up a launch asks for and ties it to the undo stack and to the guided steps in the
 * table of marks. A launch empties the one pop-up, fills it for the launch's kind and shows it; a
 * score's pop-up is then linked to the step in progress. A guided step can also start a launch
 * itself, for a score it finds in the active sequence. The guided-step calls first look their step
 * up in the table and ignore one that is not there.
 */
#include "ContextualBay/ContextualControls.h"

#include <vector>

#include "BE/ISelection.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "ContextualBay/PopupContents.h"
#include "ContextualBay/ScoreSettings.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Tuvex/Application.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Commander.h"
#include "Tuvex/OSWindow.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace ContextualBay {

namespace {
namespace Steps = GE::Steps;

// The score's settings steps point at its controls in the pop-up, which the
// step opens for the score when it is not open.
constexpr GE::GuidedMark kContextualMarks[] = {
    {Steps::AddScore::kAdjustIntensity, GE::GuidedReaction::kPoint, kControl_Intensity, GE::kArrowLeft},
    {Steps::AddScore::kAdjustFitToVideo, GE::GuidedReaction::kPoint, kControl_FitEntireVideo, GE::kArrowLeft},
    {Steps::Timelapse::kChangeMusicDuration, GE::GuidedReaction::kPoint, kControl_FitEntireVideo, GE::kArrowLeft},
};

bool IsScorePopup(Tesk::ContextualKind kind) {
    return kind == Tesk::ContextualKind::kScoreSettings || kind == Tesk::ContextualKind::kStoryrailMusic;
}
}  // namespace

std::span<const GE::GuidedMark> ContextualGuidedMarks() { return kContextualMarks; }

// Undo and redo can change what an open pop-up shows, so a change of the stack makes its rows read
// their values again.
ContextualControls::ContextualControls()
    : mMarks(kContextualMarks), mUndoListener(Dravo::GetUndoStation(), [this](const qelcore::messaging::Message& m) {
          if (m.Is<Dravo::UndoStackChangedMessage>() && mPopup.IsOpen()) mPopup.Refresh();
      }) {}

// Listening ends before the pop-up closes, so no undo message reaches a pop-up on its way out.
// Closing here runs the on-close callback while the marks it reads still exist.
ContextualControls::~ContextualControls() {
    mUndoListener.StopListening(Dravo::GetUndoStation());
    mPopup.Close();
}

// Begin comes first because it closes the pop-up of an earlier launch and drops its rows and
// callback. When nothing can be filled in, the new pop-up is not shown.
void ContextualControls::Launch(const Tesk::ContextualLaunch& launch) {
    mPopup.Begin({});
    mKind = launch.kind;
    if (!FillPopup(mPopup, launch)) return;
    mPopup.ShowBeside(launch.screen);
    // While a guided edit runs, the pop-up takes input at every step it
    // shows at (a score dropped where no step points into it too).
    if (const auto manager = GE::CoachMarksManager::Instance(); manager && manager->IsActive())
        manager->KeepActiveThroughSteps(mPopup);
    // A guided step that points into the pop-up points there again; closed,
    // its arrow goes back to the score on the timeline, where a double click
    // opens it again.
    if (!IsScorePopup(mKind)) return;
    if (const auto step = mMarks.GetStep(); step != 0) mMarks.Repoint(mPopup, step);
    // Set at each launch, since Begin clears it. The timeline is looked up when the pop-up closes,
    // as it may have gone by then.
    mPopup.SetOnClose([this] {
        const auto step = mMarks.GetStep();
        if (step == 0) return;
        const auto& views = WSP::ViewFactory::GetViewMap();
        if (const auto timeline = views.find(WSP::kTimelineViewID); timeline != views.end() && timeline->second)
            timeline->second->UpdateCoachMarksHighlight(step);
    });
}

void ContextualControls::Close() { mPopup.Close(); }

// The kind outlives its pop-up, so the name is given only while the pop-up is open.
std::string ContextualControls::GetOpenPopup() const {
    return mPopup.IsOpen() ? Tesk::ContextualKindName(mKind) : std::string();
}

// A selected score wins. Otherwise it is the one that starts last over the audio tracks, and >=
// lets the later visited win a tie: starts of 0, 10 and 10 seconds give the third. Empty without a
// sequence or a score.
BE::Ref<BE::ITrackItem> ContextualControls::ScoreForSteps() const {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return {};
    const BE::Ref<BE::ITrackItemGroup> selected{sequence->GetCurrentSelection()};
    for (const auto& item : selected ? selected->GetAllItems() : std::vector<BE::Ref<BE::ITrackItem>>{})
        if (IsScore(item)) return item;
    BE::Ref<BE::ITrackItem> last;
    const auto tracks = sequence->GetTrackGroup(BE::kMediaType_Audio);
    for (const auto& track : tracks ? tracks->GetTracks() : std::vector<BE::Ref<BE::IClipTrack>>{})
        for (const auto& item : track ? track->GetTrackItems(BE::kListClipsAndGaps, false)
                                      : std::vector<BE::Ref<BE::ITrackItem>>{})
            if (IsScore(item) && (!last || item->GetStart() >= last->GetStart())) last = item;
    return last;
}

// An open score pop-up is reused; a closed one, or one of another kind, is replaced by a launch.
// Begin follows the launch so that the marks find the controls already made.
void ContextualControls::SetCoachMarksState(std::int32_t stepID) {
    const auto step = static_cast<Steps::StepID>(stepID);
    if (!mMarks.Find(step)) return;
    if (!(mPopup.IsOpen() && IsScorePopup(mKind))) {
        const auto score = ScoreForSteps();
        if (!score) return;
        // Over the main window's lower middle, where the tracks are.
        Tuvex::Point at{0, 0};
        if (Tuvex::Application* app = Tuvex::Application::Instance(); app && app->GetMainWindow()) {
            const Tuvex::Rect main = app->GetMainWindow()->GetBounds();
            // A main window at 0, 0 of 1200 by 900 gives the point 400, 450.
            at = {main.x + main.width / 3, main.y + main.height / 2};
        }
        Launch({Tesk::ContextualKind::kScoreSettings, Tuvex::Commander::GetCurrentTarget(), at, score, {}});
    }
    mMarks.Begin(mPopup, step);
}

void ContextualControls::ProcessCoachMarksState(std::int32_t stepID, std::int32_t move) {
    if (!mMarks.Find(static_cast<Steps::StepID>(stepID))) return;
    mMarks.Leave(mPopup, static_cast<GE::GEWorkflowMove>(move));
}

// Moves the arrow in a pop-up that is open; unlike the start of a step, it does not open one.
void ContextualControls::UpdateCoachMarksHighlight(std::int32_t stepID) {
    const auto step = static_cast<Steps::StepID>(stepID);
    if (mMarks.Find(step) && mPopup.IsOpen()) mMarks.Repoint(mPopup, step);
}

void RegisterContextualControls() {
    qelcore::classref::ClassFactory::RegisterClassW(
        Tesk::kContextualControlsClassID, "Tesk::kContextualControlsClassID", "ContextualBay::ContextualControls",
        [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<ContextualControls>()); });
}

}  // namespace ContextualBay
