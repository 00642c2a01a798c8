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
std::int32_t ChooseFirstStep(std::int32_t usageAction, std::int32_t usualFirst, std::int32_t switchViewStep,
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
// Passes over the current step the way the user is going.
void SkipInTravelDirection();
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

// The switch-view step every video edit may start at: the timeline is told
// the step, and the texts show with Next on and Back off.
void ShowSwitchViewStep(std::uint32_t step, const char* heading, const char* description);
// Next there: the timeline switches its view, and the edit moves on only
// when there is a timeline to switch.
void NextAtSwitchViewStep(std::uint32_t step);

// The video items of the active sequence over its whole length, collected in
// a fresh selection (the user's own is not touched); nothing when there is no
// active sequence (reported: the media steps need one).
std::optional<std::vector<BE::Ref<BE::ITrackItem>>> VideoItemsOfFreshSelection();
// The media steps' question: does the Expert workspace's active sequence
// hold video? Any other workspace, or none, has what the edits need;
// unknown when there is no active sequence (reported).
enum class Media { kPresent, kMissing, kUnknown };
Media ExpertSequenceVideo();
// The items of the first video track (empty without a sequence or track).
std::vector<BE::Ref<BE::ITrackItem>> FirstVideoTrackItems();

}  // namespace GEW::EditSteps
