#pragma once
// A workspace window: the panel area above an optional action bar, and the
// commander through which commands reach the registered views.
#include <memory>

#include "Tuvex/WindowImpl.h"
#include "Workspace/ActionBar.h"
#include "Workspace/IWSPView.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

class Area;
class ViewContainer;

class Workspace : public Tuvex::WindowImpl {
public:
    Workspace(Tuvex::Commander* commander, const qelcore::utility::PlatformString& workspaceID);
    Workspace(Tuvex::Commander* commander, std::shared_ptr<ActionBar> actionBar,
              const qelcore::utility::PlatformString& workspaceID);
    ~Workspace() override;

    virtual qelcore::geom::RectT<int> GetWorkspaceAreaRect();
    virtual void HideAnyOpenPopups();
    virtual void RepositionOpenPopups();
    virtual std::shared_ptr<ActionBar> GetActionBar();

    const qelcore::utility::PlatformString& GetID() const;
    ViewContainer* FindViewContainer(const IWSPViewRef& view);
    // Writes the live layout into this workspace's layout record.
    void UpdateLayoutInfo();
    Area& GetArea();

    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;
    // Offers the command to each created view in view-id order; the first
    // that obeys ends the round.
    bool ObeyCommand(const Tuvex::Command& command) override;
    void EnableMouseEventsIfNonActive(bool enable) override;

    // Process-wide, off unless a test turns it on: when a view obeys a
    // command, the views after it are asked whether they answer it too, and
    // a second owner is a contract report. Asking every view costs a status
    // query per view on every command, and a status query may set a view's
    // buttons, so the product leaves it off.
    static void SetCommandOwnershipCheck(bool on);

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override {}

private:
    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WSP
