#pragma once
// The interface of every panel a workspace can show. Outside handler modules
// implement it, so the order of the operations is fixed.
#include <cstdint>

#include "CoachMarks/GEWorkflowMove.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/utility/PlatformString.h"
#include "qelui/utility/OS_Menu.h"

namespace Tuvex {
class Commander;
class ViewBase;
}  // namespace Tuvex

namespace WSP {

class IWSPView : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    // Makes the commander (a view container or a floating container) the
    // super-commander of the view's window; null detaches it.
    virtual void Init(Tuvex::Commander* commander) = 0;
    // The view's window (a WindowImpl or a SubView); whoever places it
    // creates its platform window.
    virtual Tuvex::ViewBase* GetView() = 0;
    // True: the panel's workspace and rectangle are recorded when its
    // floating panel is hidden on leaving a workspace.
    virtual bool KeepsFloatingPlacement() { return false; }
    virtual void ReservedHook() {}
    virtual qelcore::geom::ExtentT<int> GetFloatingSize() { return {0, 0}; }
    virtual void SetWorkspaceID(qelcore::utility::PlatformString workspaceID) {}
    // The menu of the floating panel's options button.
    virtual qelui::utility::OS_MenuPtr GetPanelMenu() { return {}; }
    virtual void ReservedTextHook(qelcore::utility::PlatformString text) {}
    // Guided-edit steps: one begins, is left, is re-highlighted; the edit ends.
    virtual void SetCoachMarksState(std::uint32_t stepID) {}
    virtual void ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove move) {}
    virtual void UpdateCoachMarksHighlight(std::uint32_t stepID) {}
    virtual void EndCoachMarksState() {}
};

using IWSPViewRef = qelcore::classref::InterfaceRef<IWSPView>;

}  // namespace WSP
