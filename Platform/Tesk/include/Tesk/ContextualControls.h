#pragma once
// What shows the contextual-control pop-ups: the platform's pop-up module
// (libContextualBay.so), loaded by the handler system on the first pop-up a
// view launches, made by class id and reached only through this interface.
// ContextualControlLauncher (Tesk/Launchers.h) is its one caller.
#include <cstdint>
#include <string>

#include "BE/ITrackItem.h"
#include "Tuvex/Types.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/Guid.h"

namespace Tuvex {
class ActiveView;
class Commander;
}  // namespace Tuvex

namespace Tesk {

// Which pop-up: one per launch of the launcher, and the score's settings.
enum class ContextualKind : std::uint8_t {
    kTransitions,
    kStoryrailWelcome,
    kRemix,
    kStoryrailVideo,
    kStoryrailMusic,
    kImageThumb,
    kCaptionMenu,
    kCaptionDuration,
    kScoreSettings,
};
// The launcher's name of a kind ("Transitions", "StoryrailVideo", ...).
const char* ContextualKindName(ContextualKind kind);

struct ContextualLaunch {
    ContextualKind kind = ContextualKind::kStoryrailVideo;
    // The view that asked: the pop-up's commands go to it (may be null).
    Tuvex::Commander* commander = nullptr;
    // The screen point the pop-up stands beside.
    Tuvex::Point screen;
    // The item it works on (none for the welcome pop-up) and, for a
    // caption's duration, the clip under the caption.
    BE::Ref<BE::ITrackItem> item;
    BE::Ref<BE::ITrackItem> clip;
};

class IContextualControls : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Shows the pop-up of the launch in place of any open one.
    virtual void Launch(const ContextualLaunch& launch) = 0;
    virtual void Close() = 0;
    // The open pop-up's kind name; empty when none shows.
    virtual std::string GetOpenPopup() const = 0;
    // The guided-edit state of a step, as a view takes it.
    virtual void SetCoachMarksState(std::int32_t stepID) = 0;
    virtual void ProcessCoachMarksState(std::int32_t stepID, std::int32_t move) = 0;
    virtual void UpdateCoachMarksHighlight(std::int32_t stepID) = 0;
    // The window the pop-ups show in (a guided edit may declare it active).
    virtual Tuvex::ActiveView* GetPopupView() = 0;
};

// The pop-up module's class.
extern const qelcore::utility::Guid kContextualControlsClassID;

}  // namespace Tesk
