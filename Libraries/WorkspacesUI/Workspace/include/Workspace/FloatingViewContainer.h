#pragma once
// The window inside a floating panel: an optional title strip with the
// panel's options button above the hosted view's window. Commands it is
// offered go to the view.
#include <memory>

#include "Tuvex/WindowImpl.h"
#include "qelcore/utility/PlatformString.h"
#include "qelui/utility/OS_Menu.h"

namespace Tuvex {
class ThemePopupMenu;
}

namespace WSP {

class FloatingViewContainer : public Tuvex::WindowImpl {
public:
    // viewWindow: the hosted view's window (not owned). The title strip is
    // shown only when asked for and the title is not empty.
    FloatingViewContainer(Tuvex::Commander* commander, Tuvex::ViewBase* viewWindow,
                          qelcore::utility::PlatformString title, bool showTitleBar);
    ~FloatingViewContainer() override;

    // The options button opens this menu.
    void SetPanelMenu(const qelui::utility::OS_MenuPtr& menu);
    // The button shows only on a panel with a title strip.
    void ShowPanelOptionsButton(bool show);
    const Tuvex::ThemePopupMenu& GetPanelOptionsButton() const;
    // 0 without a title strip.
    int GetTitleBarHeight() const;

    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;
    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    void OnClose() override;

private:
    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WSP
