#pragma once
// One step of a guided edit as a row of its table: what the information
// window shows, which views are told, and the reactions that are the edit's
// own. The kind names the recipe the step follows; TableEdit dispatches the
// overlay's calls from the rows, and a reaction an edit gives replaces the
// kind's for that call only.
#include <array>
#include <cstdint>

#include "CoachMarks/GEStepIDs.h"
#include "qelcore/utility/PlatformString.h"

namespace GEW {

enum class StepKind : std::uint8_t {
    // Tells its views, then shows its texts; Next moves on, Back leaves it
    // to the base.
    kPlain,
    // The timeline's switch-view step: Next on, Back off; Next switches the
    // timeline's view and moves on only when there is a timeline.
    kSwitchView,
    // The step that brings the user into the Expert workspace: already
    // there, it passes on in the direction of travel without showing
    // anything.
    kExpertSwitch,
    // The media step: without video in the Expert sequence the add-media
    // child is started (Back not allowed) and the step shows nothing; an
    // unknown answer shows nothing either.
    kMediaChild,
    // An effect step of the clip's views: clip options, timeline and
    // monitor are told; Next moves on only when the overlay takes the move,
    // the views left first.
    kClipStep,
    // Passed over in the direction of travel, never shown.
    kPassOn,
    // The last step: Next completes the edit.
    kDone,
};

// Back on the information window.
enum class BackButton : std::uint8_t { kOn, kOff, kWhenChild };

// The views a step tells (SetCoachMarksState) when it shows, in this order.
using StepViews = std::array<const qelcore::utility::PlatformString*, 3>;

// What a row holds that does not depend on the edit's class.
struct StepFace {
    GE::Steps::StepID id = 0;
    StepKind kind = StepKind::kPlain;
    const char* title = nullptr;
    const char* heading = nullptr;
    const char* description = nullptr;
    const char* picture = nullptr;
    bool next = true;
    // Next stays off even once the user has been past the step.
    bool forceNext = false;
    BackButton back = BackButton::kOn;
    StepViews views{};
};

// A row of Edit's table. Reactions are Edit's own member functions:
//   beforeShow runs before the kind's show; false ends the show there (the
//     step went elsewhere or showed itself); afterShow runs after it (for
//     views told once the texts are up);
//   onNext, onBack, onDrop and onHighlight replace the kind's reaction.
template <class Edit>
struct StepRow {
    GE::Steps::StepID id = 0;
    StepKind kind = StepKind::kPlain;
    const char* title = nullptr;
    const char* heading = nullptr;
    const char* description = nullptr;
    const char* picture = nullptr;
    bool next = true;
    bool forceNext = false;
    BackButton back = BackButton::kOn;
    StepViews views{};
    bool (Edit::*beforeShow)() = nullptr;
    void (Edit::*afterShow)() = nullptr;
    void (Edit::*onNext)() = nullptr;
    void (Edit::*onBack)() = nullptr;
    void (Edit::*onDrop)(std::uint32_t value) = nullptr;
    void (Edit::*onHighlight)() = nullptr;

    constexpr StepFace Face() const {
        return {id, kind, title, heading, description, picture, next, forceNext, back, views};
    }
};

class Coachline;

// The kinds' reactions, shared by every table.
namespace StepKinds {
// The row's show; hasChild answers BackButton::kWhenChild. The media
// step may start the add-media child of the edit. False when the step
// showed nothing of its own (it passed on or started the child).
bool Show(const StepFace& row, Coachline& edit, bool hasChild);
// The plain show alone: the row's views told, then its texts.
void ShowTexts(const StepFace& row, bool hasChild);
// True with a current workspace; without one only the row's heading,
// picture and buttons show (its description speaks of the workspaces) and
// the answer is false.
bool ShowHeadingOnlyWithoutWorkspace(const StepFace& row);
void Next(const StepFace& row);
void Back(const StepFace& row);
}  // namespace StepKinds

}  // namespace GEW
