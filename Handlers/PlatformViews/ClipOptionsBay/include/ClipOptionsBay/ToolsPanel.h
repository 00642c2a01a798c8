#pragma once
// The Tools panel: the tools the guided edits start, each a button. The
// clip-options view answers a button's command by sending the workspace
// manager the tool's own command, the same the action bar's Tools menu
// sends (Narration opens the narration panel; Time Remapping and Trimwise
// start their tool's workflow on the selected clip). Shake Reduction has no
// workflow: the view steadies the selected clip itself.
#include <memory>
#include <span>
#include <vector>

#include "ClipOptionsBay/PanelBody.h"
#include "Tuvex/Command.h"
#include "Tuvex/TextButton.h"

namespace ClipOptionsBay {

struct ToolEntry {
    // The button's text and control name.
    const char* name;
    // What the button sends the clip-options view.
    Tuvex::CommandID button;
    // What the view sends on to the workspace manager (0: nothing, the view
    // does the tool's work).
    Tuvex::CommandID tool;
};

// The panel's tools, in the order of their buttons.
std::span<const ToolEntry> ToolEntries();

class ToolsPanel : public PanelBody {
public:
    ToolsPanel();
    ~ToolsPanel() override;
    ToolsPanel(const ToolsPanel&) = delete;
    ToolsPanel& operator=(const ToolsPanel&) = delete;

    Panel GetPanel() const override { return Panel::kTools; }

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

private:
    std::vector<std::unique_ptr<Tuvex::TextButton>> mButtons;
};

}  // namespace ClipOptionsBay
