#pragma once
// What every guided edit does the same way: choosing its first step when it
// starts, telling the workspace's views and the title bar a step, filling
// the information window, moving on by message, hiding the panels, and the
// media questions the media steps ask of the active sequence. Views, the
// title bar and the information window that are missing are skipped; a
// missing sequence is a broken contract and answers "don't know".
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BE/ITrackItem.h"
#include "BE/ModelTypes.h"
#include "CoachMarks/GEUsageActions.h"
#include "CoachMarks/GEWorkflowMove.h"
#include "Tuvex/Bitmap.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/PlatformString.h"

namespace GE {
class InfoWindow;
}
namespace WM {
class WorkspaceTitleBar;
}
namespace Tuvex {
class WindowImpl;
}
namespace Tesk {
class Player;
}

namespace GEW::EditSteps {

using qelcore::utility::PlatformString;

// A "$$$/Key=Default" text in the user's language.
PlatformString Text(const char* keyAndDefault);
// A step picture of the library; an empty bitmap for an empty name.
Tuvex::Bitmap Picture(const char* name);
// The overlay's information window while a guided edit runs, else null.
std::shared_ptr<GE::InfoWindow> Info();
// The running guided edit's name ("" when none runs).
const char* WorkflowName();
bool IsWorkflowNamed(const char* name);
// True while the overlay is stepping back.
bool IsMovingBack();

// The current workspace is the Expert one.
bool IsExpertCurrent();
bool HasCurrentWorkspace();
std::shared_ptr<WM::WorkspaceTitleBar> TitleBar();

// Start's common part: records the usage action and answers the first step.
// In the Expert workspace the switch-view step is chosen when the action
// bar's audio mode is what the edit wants switched away from (on for the
// video edits, off for the audio ones); from another workspace the Expert one
// is opened, shown in the title bar, put in guided-edit mode and cleared of
// panels.
std::int32_t ChooseFirstStep(GE::UsageActions::UsageAction usageAction, std::int32_t usualFirst, std::int32_t switchViewStep,
                             bool switchWhenAudioMode = true);

// A view's guided-edit calls; each answers whether the view was there.
bool TellView(const PlatformString& viewID, std::uint32_t step);
bool LeaveView(const PlatformString& viewID, std::uint32_t step, GE::GEWorkflowMove move);
bool RepointView(const PlatformString& viewID, std::uint32_t step);
// The view's window when it is created and on the screen, else null.
Tuvex::WindowImpl* VisibleWindowOf(const PlatformString& viewID);
Tuvex::WindowImpl* WindowOf(const PlatformString& viewID);

// Posted to "ge.manager": handled once the current operation has returned.
void Post(const qelcore::messaging::Message& message);
void PostStepDone();
// Broadcast to "ge.manager": handled before the call returns.
void Broadcast(const qelcore::messaging::Message& message);
// Next at a drop step, only when the overlay takes the move: the view is
// left forward and the step reported done.
void NextWhenValidLeaving(const PlatformString& viewID, std::uint32_t step);
// Passes over the current step the way the user is going.
void SkipInTravelDirection();
// The same by moving: Back on to the step before, else Next on to the step
// after (a step with nothing to show, reached from either side).
void PassOnInTravelDirection();
// Broadcast on "wsp.workspace": the manager opens or hides the panel now.
void OpenPanel(const PlatformString& viewID);
void HidePanel(const PlatformString& viewID);
// Hides every floating panel but the one kept, and the guided-edit list.
void HideAllPanels(const PlatformString& keptViewID = {});
// The workspace manager obeys the command now (when it runs).
void ObeyManagerCommand(std::int32_t command);
// Slides the information window back to where guided edits start it.
void SlideInfoWindowToStart();
// The information window's start position on the screen.
Tuvex::Point InfoWindowStartOnScreen();

// What a step shows in the information window, in the order the window is
// told: title (when not empty), heading and description, step number,
// picture, Next, Back. Next off is not forced unless asked: the overlay keeps
// it usable once the user has been past the step.
struct StepContent {
    PlatformString title;
    PlatformString heading;
    PlatformString description;
    std::uint32_t step = 0;
    const char* picture = nullptr;
    bool next = true;
    bool back = true;
    bool forceNext = false;
};
void ShowStep(const StepContent& content);
void ClearError();

// The one-clip edits' view calls: the timeline is told only while the
// Expert workspace is current; the clip options' pop-ups close at once
// (broadcast on "wsp.workspace"); the overlay's arrow goes away.
void TellTimelineInExpert(std::uint32_t step);
void LeaveTimelineInExpert(std::uint32_t step, GE::GEWorkflowMove move);
void CloseClipOptionsPopups();
void HideArrow();
// The clip's views at an effect step: clip options, timeline and monitor.
void TellClipViews(std::uint32_t step);
// Next at a step the clip options end: only when the overlay takes the move,
// the views leave the step (the timeline, in Expert, told it again first)
// and the edit moves on.
void NextWhenValidAtClipOptions(std::uint32_t step);
// The Quick workspace is current (a user switched to it during the edit).
bool IsQuickCurrent();
// What Start does from another workspace: the Expert workspace opened,
// shown in the title bar, in guided-edit mode and cleared of panels.
void OpenExpertForGuidedEdit();

// The step that asks for a second copy of the media on 'Video 2': Add Media
// is left (forward, at the step) and hidden; in Expert, Project Assets opens
// and the answer is true. The copy goes on 'Video 2' only in Expert, so in
// another workspace Back passes over the step; without one nothing shows.
bool OpenProjectAssetsForVideo2(std::uint32_t step);

// The switch-view step every video edit may start at: the texts (and the
// edit's picture, if any) show with Next on and Back off, then the timeline
// is told the step.
void ShowSwitchViewStep(std::uint32_t step, const char* heading, const char* description,
                        const char* picture = nullptr);
// Next there: the timeline switches its view, and the edit moves on only
// when there is a timeline to switch.
void NextAtSwitchViewStep(std::uint32_t step);

// The video items of the active sequence over its whole length, collected in
// a fresh selection (the user's own is not touched); nothing when there is no
// active sequence (reported: the media steps need one). The brightness edit
// asks in the query's form that leads with BE::kItemListForm; both forms list
// the same items.
enum class VideoItemQuery { kPlain, kLeadingForm };
std::optional<std::vector<BE::Ref<BE::ITrackItem>>> VideoItemsOfFreshSelection(
    VideoItemQuery query = VideoItemQuery::kPlain);
// The media steps' question: does the Expert workspace's active sequence
// hold video? Any other workspace, or none, has what the edits need;
// unknown when there is no active sequence (reported).
enum class Media { kPresent, kMissing, kUnknown };
Media ExpertSequenceVideo();
// The items of the first video track (empty without a sequence or track).
std::vector<BE::Ref<BE::ITrackItem>> FirstVideoTrackItems();

// The current workspace has the id.
bool IsWorkspaceCurrent(const PlatformString& workspaceID);
// The embedded catalogue's panel is on the screen.
bool IsCatalogueShown();
// Next and Back at an add-media child's source step: with the embedded
// catalogue in use, Next opens it or, when it shows, moves on, and Back from
// it goes round to the sources again; otherwise the Add Media panel is left
// and hidden (and Next moves on).
void SourceStepNext(std::uint32_t step, bool catalogueUsed);
void SourceStepBack(std::uint32_t step, bool catalogueUsed);
// Whether the item is an adjustment layer; an item without a clip, or whose
// clip has no picture interface, is none.
bool IsAdjustmentLayer(const BE::Ref<BE::ITrackItem>& item);
// Where the information window sits near the bottom of the editor, above
// two scroll bars and a title bar's height: its start's x, and its own
// height over that line.
Tuvex::Point InfoWindowBottomOnScreen();
// The information window slid there.
void SlideInfoWindowToBottom();
// The media question of the edits that lay one picture over another: in
// Expert one video item anywhere; in another workspace a background and an
// overlay on the first video track (no such track asks for nothing); with
// no workspace nothing is asked. Unknown without an active sequence
// (reported).
Media OverlayMedia();
// The current command target's answer for the command; a command nobody
// answers counts as enabled.
bool IsCommandEnabled(std::int32_t commandID);

// The video items of the active sequence's current selection, in the order
// the selection gives them (time order on one track); nothing when there is
// no active sequence (reported) and an empty list for a selection that
// cannot list its items.
std::optional<std::vector<BE::Ref<BE::ITrackItem>>> SelectedVideoItems();
// The player the active sequence's views share; null without a sequence or
// when the media layer gives none (the playhead then stays).
std::shared_ptr<Tesk::Player> ActivePlayer();

// The running guided edit ends: the view, when it is there, is told.
bool EndViewGuidedEdit(const PlatformString& viewID);
// Every item of the active sequence over its whole length (of any media
// type), in the order a selection lists them (time order; video before audio
// at one time, then by track); empty without a sequence.
std::vector<BE::Ref<BE::ITrackItem>> AllItemsOfFreshSelection();

}  // namespace GEW::EditSteps
