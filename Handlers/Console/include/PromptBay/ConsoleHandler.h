#pragma once
// The console's handler window: a workspace view whose panel is the console
// (ConsoleView). Counting and QueryInterface are left to a derived class
// (ConsoleWindow).
#include <memory>
#include <string>

#include "Tuvex/WindowImpl.h"
#include "Workspace/IWSPView.h"

namespace PromptBay {

class ConsoleView;

class ConsoleHandler : public Tuvex::WindowImpl, public WSP::IWSPView {
public:
    // UnknownImpl answers the view interface's id with this object.
    using Interface = WSP::IWSPView;

    ConsoleHandler();
    ~ConsoleHandler() override;

    // The keyboard-shortcut context of the console, and a copy of it.
    virtual const std::string& GetKeyboardShortcutContextName() const;
    virtual std::string CopyKeyboardShortcutContextName() const;

    void Init(Tuvex::Commander* commander) override;
    // Makes the panel (once) with this window as its parent and returns it.
    Tuvex::ViewBase* GetView() override;

    void SetCoachMarksState(std::uint32_t) override {}
    void ProcessCoachMarksState(std::uint32_t, GE::GEWorkflowMove) override {}
    void UpdateCoachMarksHighlight(std::uint32_t) override {}
    void EndCoachMarksState() override {}

    ConsoleView* GetPanel() const { return mPanel.get(); }

protected:
    // The panel fills the handler window.
    void SetSizeSelf(int width, int height) override;

private:
    std::unique_ptr<ConsoleView> mPanel;
    int mReserved = -1;
};

}  // namespace PromptBay
