/*
 * Builds a home screen of a welcome line, a prompt and two buttons, and registers its view under a
 * class id so that it can be created by that id. FinishCreateSelf makes the four children and
 * places them through Arrange, which SetBoundsSelf runs again for new bounds. The buttons' two
 * commands are not carried out here: ObeyCommand hands them up the commander chain.
 */
#include "StarterRoom/HomeView.h"

#include <algorithm>

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"

namespace STARTERROOM {

namespace {

constexpr int kWelcomeHeight = 32;
constexpr int kPromptHeight = 22;
constexpr int kButtonWidth = 140;
constexpr int kButtonHeight = 32;
constexpr int kGap = 16;

const char* const kWelcomeText = "$$$/StarterRoom/Home/Welcome=Welcome";
const char* const kPromptText = "$$$/StarterRoom/Home/Prompt=Choose how you would like to edit.";
const char* const kQuickText = "$$$/StarterRoom/Home/Quick=Quick";
const char* const kExpertText = "$$$/StarterRoom/Home/Expert=Expert";

using qelcore::config::Localize;

}  // namespace

bool HomeWindow::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() != WSP::kCmdQuickFromNovice && command.GetID() != WSP::kCmdExpertWorkspace)
        return Tuvex::SubView::ObeyCommand(command);
    // Posted as deferred because the switch destroys this window, which must not happen while the
    // button's click is still running. With no commander above, the command is dropped yet still
    // answered true.
    if (auto* super = GetSuperCommander()) super->PostCommand(command, true);
    return true;
}

void HomeWindow::FinishCreateSelf(const Tuvex::Rect& bounds) {
    mWelcome.Create(this, {}, false);
    mWelcome.SetFontID(Tuvex::GDIObjectID("fonts.app.extralarge"));
    mWelcome.SetTextAlign(1);
    mWelcome.SetString(Localize(kWelcomeText));
    mPrompt.Create(this, {}, false);
    mPrompt.SetTextAlign(1);
    mPrompt.SetString(Localize(kPromptText));
    mQuick.Create(this, {}, Localize(kQuickText), WSP::kCmdQuickFromNovice);
    mExpert.Create(this, {}, Localize(kExpertText), WSP::kCmdExpertWorkspace);
    for (Tuvex::ViewBase* child : {static_cast<Tuvex::ViewBase*>(&mWelcome), static_cast<Tuvex::ViewBase*>(&mPrompt),
                                   static_cast<Tuvex::ViewBase*>(&mQuick), static_cast<Tuvex::ViewBase*>(&mExpert)})
        child->Show(true);
    Arrange(bounds);
}

void HomeWindow::SetBoundsSelf(const Tuvex::Rect& bounds) { Arrange(bounds); }

// The welcome, the prompt and the button row as one block in the middle.
void HomeWindow::Arrange(const Tuvex::Rect& bounds) {
    // Bounds that come before the children exist are ignored; FinishCreateSelf calls Arrange
    // itself once all four are made.
    if (!mWelcome.IsCreated()) return;
    const int width = bounds.width, height = bounds.height;
    const int blockHeight = kWelcomeHeight + kPromptHeight + kGap + kButtonHeight;
    // The block is 32 + 22 + 16 + 32 = 102 high, so a height of 600 gives top 249. Below 102 the
    // top stays 0 and the buttons are cut off first.
    const int top = std::max(0, (height - blockHeight) / 2);
    mWelcome.SetBounds({0, top, width, kWelcomeHeight});
    mPrompt.SetBounds({0, top + kWelcomeHeight, width, kPromptHeight});
    const int buttonsTop = top + kWelcomeHeight + kPromptHeight + kGap;
    // The row is 2 * 140 + 16 = 296 wide: a width of 800 puts Quick at 252 and Expert at 408.
    const int left = (width - (2 * kButtonWidth + kGap)) / 2;
    mQuick.SetBounds({left, buttonsTop, kButtonWidth, kButtonHeight});
    const int expertLeft = left + kButtonWidth + kGap;
    mExpert.SetBounds({expertLeft, buttonsTop, kButtonWidth, kButtonHeight});
}

void HomeWindow::PaintSelf(Tuvex::DC& dc) { Tuvex::FillWindowBackground(dc, ClientRect()); }

namespace {
// The layout's novice area names this view; the manager registers it by class
// id once the library is loaded.
const bool kHomeViewRegistered = qelcore::classref::ClassFactory::RegisterClassW(
    WSP::kNoviceViewClassID, "WSP::kNoviceViewClassID", "STARTERROOM::HomeView",
    [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<HomeView>()); });
}  // namespace

}  // namespace STARTERROOM
