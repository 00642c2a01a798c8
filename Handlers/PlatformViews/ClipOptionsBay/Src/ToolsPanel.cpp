/*
 * Shows a column of text buttons, one for each row of a constant table of tools, and each button
 * is created with its row's command. No command is handled here; ToolEntries hands out the same
 * table, so callers and buttons share one set of names and commands.
 */
#include "ClipOptionsBay/ToolsPanel.h"

#include <algorithm>

#include "ClipOptionsBay/ClipOptionsCommandIDs.h"
#include "Tuvex/Scale.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/utility/UTF.h"

namespace ClipOptionsBay {

namespace {
int ToolsScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kToolRowHeight = ToolsScaled(26);
const int kToolGap = ToolsScaled(4);

// The order of the rows is the order of the buttons from the top. The last field can be 0, as in
// the final row, so code that reads it must allow for that.
constexpr ToolEntry kTools[] = {
    {"Narration", kCommand_ToolNarration, WSP::kCmdNarration},
    {"Time Remapping", kCommand_ToolTimeRemapping, WSP::kCmdTimeRemapping},
    {"Trimwise", kCommand_ToolTrimwise, WSP::kCmdMomentTrimming},
    {"Shake Reduction", kCommand_ToolShakeReduction, 0},
};
}  // namespace

std::span<const ToolEntry> ToolEntries() { return kTools; }

ToolsPanel::ToolsPanel() { SetName("ToolsPanel"); }

ToolsPanel::~ToolsPanel() {
    if (IsCreated()) Destroy();
}

void ToolsPanel::FinishCreateSelf(const Tuvex::Rect&) {
    for (const ToolEntry& tool : kTools) {
        auto button = std::make_unique<Tuvex::TextButton>();
        button->Create(this, Tuvex::Rect(), qelcore::utility::UTF8to16(tool.name), tool.button);
        button->SetName(tool.name);
        button->Show();
        mButtons.push_back(std::move(button));
    }
}

void ToolsPanel::SetBoundsSelf(const Tuvex::Rect& bounds) {
    const int width = std::max(1, bounds.width / 2);
    int y = 0;
    // The buttons were created without a size and get it here. At a scale of 1 the rows start at
    // 0, 30, 60 and 90.
    for (auto& button : mButtons) {
        button->SetBounds(Tuvex::Rect(0, y, width, kToolRowHeight));
        y += kToolRowHeight + kToolGap;
    }
}

void ToolsPanel::DestroySelf() {
    for (auto& button : mButtons)
        if (button->IsCreated()) button->Destroy();
    mButtons.clear();
}

}  // namespace ClipOptionsBay
