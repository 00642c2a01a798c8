#pragma once
// The manager's private state.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/Timer.h"

namespace WM {

// Time spent in the current workspace; created stopped.
class StayTimer {
public:
    void Start() { mTimer.emplace(); }
    bool IsRunning() const { return mTimer.has_value(); }
    // Stops the timer and answers the seconds it ran.
    double Stop() {
        const double seconds = mTimer ? mTimer->ElapsedSeconds() : 0.0;
        mTimer.reset();
        return seconds;
    }

private:
    std::optional<qelcore::utility::Timer> mTimer;
};

struct StageKeeper::PrivateImpl {
    Tuvex::WindowImpl* parentWindow = nullptr;
    std::shared_ptr<WorkspaceTitleBar> titleBar;
    IntRect contentRect;  // screen coordinates
    bool initialized = false;
    std::shared_ptr<WSP::Workspace> currentWorkspace;
    std::vector<WSP::WSPFloatingViewPtr> floatingPanels;
    std::vector<WSP::IWSPViewRef> swappedOutViews;
    std::int32_t featureMode = 0;
    bool dualMonitorLayout = false;
    PlatformString lastVisitedWorkspaceID = WSP::kBriskRoomID;
    std::uint32_t switchCount = 0;
    StayTimer stayTimer;
    bool tilecastStartedFromYq = false;
    std::map<PlatformString, bool> moduleLoaded;
    std::map<PlatformString, qelcore::utility::Guid> viewMap;
    // Set while the online-content workspace (no workspace object) is shown.
    bool onlineContentShown = false;
};

// The bucket text of a stay in a workspace ("Less than 1", "1 - 5", ...).
std::string StayBucketText(double elapsedSeconds);

// Screen position of the main window's client area.
Tuvex::Point MainClientOrigin();
// A rectangle from the main window's client coordinates to the screen's, and back.
Tuvex::Rect MainClientToScreen(Tuvex::Rect rect);
Tuvex::Rect MainScreenToClient(Tuvex::Rect rect);

}  // namespace WM
