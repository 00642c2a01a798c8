// The guided edits' steps shown on the title bar: the selector while guided
// edits run, the highlighted button, the arrow under it and the information
// window beside it.
#include "WorkspaceTitleBarImpl.h"

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/WeakRef.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/threads/MainThread.h"

namespace Steps = GE::Steps;

namespace WM {

namespace {

// Unscaled offsets of the arrow and the information window from a button.
constexpr int kArrowFirstDrop = 12;
constexpr int kInfoRight = 28;
constexpr int kInfoDrop = 5;
const std::int32_t kArrowDrop = S(2);
constexpr std::int32_t kMoveNext = 0;
constexpr std::int32_t kMoveBack = 1;

std::shared_ptr<GE::ArrowWindowImpl> Arrow() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager ? manager->GetArrowWindow() : nullptr;
}

std::shared_ptr<GE::InfoWindow> Info() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager ? manager->GetInfoWindow() : nullptr;
}

// The title bar's part in each guided-edit step it takes part in: the button
// the step is about, what showing the step does, and what a move away does.
enum class Button : std::uint8_t { kExport, kProjectAssets, kAddMedia };
enum class OnShow : std::uint8_t {
    kNothing,
    kHighlight,      // highlight the button, the arrow further down for the first look
    kPointAt,        // highlight the button, the arrow under it, the information window beside it
    kOpenAndPassOn,  // open the button's panel and hand the step to its view
};
// kWhilePanelUsed: lit through the steps that use the button's panel, out
// once the panel hides (or on Back, which leaves the panel unopened).
enum class Unhighlight : std::uint8_t { kNever, kOnNext, kOnAnyMove, kWhilePanelUsed };

struct StepReaction {
    std::uint32_t step;
    Button button;
    OnShow show;
    Unhighlight unhighlight;           // on any move the arrow goes too
    bool nextOpens;                    // Next opens the button's panel
    bool backOpens;                    // Back sends the button's command
    bool closesProjectAssets = false;  // a shown project-assets panel closes first
    // Back from the panel's first step to the step that asks for the button:
    // the command, which closes the shown panel, is sent once the edit has
    // landed there and only while the panel still shows. Sent at once, it
    // would land while the step being left is current; sent to a panel
    // already closed (by its Close, or the desktop's close box), it would
    // open it again and the landing step, which waits for the panel to open,
    // would be done at once.
    bool backCloses = false;
};

constexpr StepReaction kStepReactions[] = {
    // The export button.
    {Steps::GettingStarted::kHighlightPublishPanel, Button::kExport, OnShow::kHighlight, Unhighlight::kOnAnyMove, true,
     false},
    {Steps::SocialPostable::kEnablePublishPanel, Button::kExport, OnShow::kHighlight, Unhighlight::kOnAnyMove, true,
     false},
    {Steps::BounceBack::kExportToAnimated, Button::kExport, OnShow::kHighlight, Unhighlight::kOnAnyMove, true, false},
    {Steps::GettingStarted::kOpenPublishPanel, Button::kExport, OnShow::kNothing, Unhighlight::kNever, false, false,
     false, true},
    {Steps::GettingStarted::kDone, Button::kExport, OnShow::kNothing, Unhighlight::kNever, false, true},
    {Steps::SocialPostable::kOpenPublishPanel, Button::kExport, OnShow::kNothing, Unhighlight::kNever, false, false,
     false, true},
    {Steps::SocialPostable::kDone, Button::kExport, OnShow::kNothing, Unhighlight::kNever, false, true},
    {Steps::BounceBack::kDone, Button::kExport, OnShow::kNothing, Unhighlight::kNever, false, true},
    // The project-assets button.
    {Steps::AddPip::kHighlightMonitor, Button::kProjectAssets, OnShow::kOpenAndPassOn, Unhighlight::kNever, false,
     false},
    {Steps::VideoTitle::kHighlightAssetsButton, Button::kProjectAssets, OnShow::kPointAt, Unhighlight::kOnNext, true,
     false},
    {Steps::AdjustmentLayer::kHighlightProjectAssetsButton, Button::kProjectAssets, OnShow::kPointAt,
     Unhighlight::kWhilePanelUsed, true, false},
    {Steps::AddSortedMedia::kHighlightProjectAssetsButton, Button::kProjectAssets, OnShow::kPointAt,
     Unhighlight::kOnNext, true, false},
    {Steps::AdjustmentLayer::kDragProjectAsset, Button::kProjectAssets, OnShow::kNothing, Unhighlight::kNever, false,
     true},
    {Steps::GlassPan::kDragProjectAsset, Button::kProjectAssets, OnShow::kNothing, Unhighlight::kNever, false, true},
    {Steps::BackgroundFade::kDragProjectAsset, Button::kProjectAssets, OnShow::kNothing, Unhighlight::kNever, false,
     true},
    {Steps::AddSortedMedia::kDragProjectAsset, Button::kProjectAssets, OnShow::kNothing, Unhighlight::kNever, false,
     true},
    // The add-media button.
    {Steps::AddSortedMedia::kHighlightAddMediaButton, Button::kAddMedia, OnShow::kPointAt, Unhighlight::kOnNext, true,
     false, true},
    {Steps::AddMedia::kHighlightAddMediaButton, Button::kAddMedia, OnShow::kPointAt, Unhighlight::kOnNext, true, false},
    {Steps::AddMedia::kDragProjectAsset, Button::kAddMedia, OnShow::kNothing, Unhighlight::kNever, false, true},
};

const StepReaction* FindReaction(std::uint32_t step) {
    for (const auto& reaction : kStepReactions)
        if (reaction.step == step) return &reaction;
    return nullptr;
}

const qelcore::utility::PlatformString& PanelViewOf(Button button) {
    switch (button) {
        case Button::kExport: return WSP::kShareViewID;
        case Button::kProjectAssets: return WSP::kProjectViewID;
        case Button::kAddMedia: break;
    }
    return WSP::kAddMediaViewID;
}

std::uint32_t CommandOf(Button button) {
    switch (button) {
        case Button::kExport: return WSP::kCmdExportAndShare;
        case Button::kProjectAssets: return WSP::kCmdProjectAssets;
        case Button::kAddMedia: return WSP::kCmdAddMedia;
    }
    return 0;
}

// The bar's private parts, deduced: the button a row is about.
template <class Parts>
Tuvex::ThemePanelButton& ButtonOf(Parts& p, Button button) {
    switch (button) {
        case Button::kExport: return p.exportButton;
        case Button::kProjectAssets: return p.projectAssetsButton;
        case Button::kAddMedia: break;
    }
    return p.addMediaButton;
}

}  // namespace

void WorkspaceTitleBar::SetCoachMarksMode(bool on) {
    auto& p = *mImpl;
    p.guidedButton.SetToggled(false);
    if (on) {
        auto* app = Tuvex::Application::Instance();
        if (app && app->IsQuickMode())
            p.quickButton.SetToggled(true);
        else
            p.expertButton.SetToggled(true);
        for (auto* button : {&p.quickButton, &p.guidedButton, &p.expertButton, &p.glimsaButton})
            Tuvex::ActiveView::AddActiveView(button);
        KeepSelectorUsableInGuidedEdits();
    } else {
        // A click on a lit button moves the edit on without the Next that
        // would have unlit it: once guided edits end, no button stays lit,
        // however the user left its step.
        for (const auto& reaction : kStepReactions) {
            auto& button = ButtonOf(p, reaction.button);
            if (!button.IsPaintHighlight()) continue;
            button.SetPaintHighlight(false);
            button.Invalidate();
        }
    }
    Invalidate();
}

void WorkspaceTitleBar::KeepSelectorUsableInGuidedEdits() {
    // Not only until the first step clears the active views: at every step
    // a click on the selector asks whether to leave the edit.
    auto& p = *mImpl;
    if (auto manager = GE::CoachMarksManager::Instance())
        for (auto* button : {&p.quickButton, &p.guidedButton, &p.expertButton, &p.glimsaButton})
            manager->KeepActiveThroughSteps(*button);
}

void WorkspaceTitleBar::SetCoachMarksState(std::uint32_t stepID) {
    auto& p = *mImpl;
    // The centre and bottom of a button on the screen.
    const auto Anchor = [this](const Tuvex::ThemeButton& button) {
        Rect rect = button.GetBounds();
        ClientToScreen(rect);
        return Tuvex::Point{(2 * rect.x + rect.width) / 2, rect.y + rect.height};
    };
    const auto pointAt = [&](Tuvex::ThemePanelButton& button) {
        const Tuvex::Point anchor = Anchor(button);
        if (auto info = Info()) info->MoveTo({anchor.x + kInfoRight, anchor.y + kInfoDrop});
        Tuvex::ActiveView::AddActiveView(&button);
        button.SetPaintHighlight(true);
        button.Invalidate();
        if (auto arrow = Arrow()) arrow->ShowArrowWindow({anchor.x, anchor.y + kArrowDrop}, GE::kArrowUp);
    };
    const StepReaction* reaction = FindReaction(stepID);
    if (!reaction) return;
    auto& button = ButtonOf(p, reaction->button);
    if (reaction->show == OnShow::kHighlight || reaction->show == OnShow::kPointAt) p.litStep = stepID;
    switch (reaction->show) {
        case OnShow::kNothing: break;
        case OnShow::kHighlight: {
            button.SetPaintHighlight(true);
            button.Invalidate();
            const Tuvex::Point anchor = Anchor(button);
            if (auto arrow = Arrow()) arrow->ShowArrowWindow({anchor.x, anchor.y + kArrowFirstDrop}, GE::kArrowUp);
            Tuvex::ActiveView::AddActiveView(&button);
            break;
        }
        case OnShow::kPointAt:
            if (reaction->closesProjectAssets)
                if (auto keeper = InitializedKeeper(); keeper && keeper->IsViewVisible(WSP::kProjectViewID))
                    PostToCommander(WSP::kCmdProjectAssets);
            pointAt(button);
            break;
        case OnShow::kOpenAndPassOn:
            Tuvex::ActiveView::AddActiveView(&button);
            PostToCommander(CommandOf(reaction->button));
            if (auto factory = WSP::ViewFactory::Instance())
                if (auto view = factory->GetView(WSP::kProjectViewID)) view->SetCoachMarksState(stepID);
            break;
    }
}

void WorkspaceTitleBar::ProcessCoachMarksState(std::uint32_t stepID, std::int32_t move) {
    auto& p = *mImpl;
    const bool next = move == kMoveNext, back = move == kMoveBack;
    const StepReaction* reaction = FindReaction(stepID);
    if (!reaction) return;
    auto& button = ButtonOf(p, reaction->button);
    if (reaction->unhighlight == Unhighlight::kOnAnyMove || (next && reaction->unhighlight == Unhighlight::kOnNext) ||
        (back && reaction->unhighlight == Unhighlight::kWhilePanelUsed)) {
        button.SetPaintHighlight(false);
        button.Invalidate();
    }
    if (reaction->unhighlight == Unhighlight::kOnAnyMove)
        if (auto arrow = Arrow(); arrow && arrow->IsArrowVisible()) arrow->HideArrowWindow();
    if (next && reaction->nextOpens) PostToCommander(CommandOf(reaction->button));
    if (back && reaction->backCloses) {
        const Tuvex::WeakRef<WorkspaceTitleBar> self(this);
        const Button button = reaction->button;
        qelcore::threads::AsyncCallFromMainThread([self, button] {
            const auto keeper = InitializedKeeper();
            if (WorkspaceTitleBar* bar = self.Get(); bar && keeper && keeper->IsViewVisible(PanelViewOf(button)))
                bar->PostToCommander(CommandOf(button));
        });
    } else if (back && reaction->backOpens) {
        PostToCommander(CommandOf(reaction->button));
    }
}

void WorkspaceTitleBar::KeepProjectAssetsUsable() { Tuvex::ActiveView::AddActiveView(&mImpl->projectAssetsButton); }

void WorkspaceTitleBar::UnlightUsedButton(std::uint32_t commandID) {
    auto& p = *mImpl;
    const StepReaction* reaction = FindReaction(p.litStep);
    if (!reaction || CommandOf(reaction->button) != commandID || reaction->unhighlight == Unhighlight::kNever ||
        reaction->unhighlight == Unhighlight::kWhilePanelUsed)
        return;
    auto& button = ButtonOf(p, reaction->button);
    if (!button.IsPaintHighlight()) return;
    button.SetPaintHighlight(false);
    button.Invalidate();
}

void WorkspaceTitleBar::PanelHidden(const qelcore::utility::PlatformString& viewID) {
    auto& p = *mImpl;
    const StepReaction* reaction = FindReaction(p.litStep);
    if (!reaction || reaction->unhighlight != Unhighlight::kWhilePanelUsed || PanelViewOf(reaction->button) != viewID) return;
    auto& button = ButtonOf(p, reaction->button);
    if (!button.IsPaintHighlight()) return;
    button.SetPaintHighlight(false);
    button.Invalidate();
}

void WorkspaceTitleBar::UpdateCoachMarksHighlight(std::uint32_t stepID) {
    auto& p = *mImpl;
    auto arrow = Arrow();
    if (!arrow) return;
    const auto Anchor = [this](const Tuvex::ThemeButton& button) {
        Rect rect = button.GetBounds();
        ClientToScreen(rect);
        return Tuvex::Point{(2 * rect.x + rect.width) / 2, rect.y + rect.height};
    };
    const auto again = [&](const Tuvex::ThemeButton& button) {
        const Tuvex::Point anchor = Anchor(button);
        arrow->HideArrowWindow();
        arrow->ShowArrowWindow({anchor.x, anchor.y + kArrowDrop}, GE::kArrowUp);
    };
    const StepReaction* reaction = FindReaction(stepID);
    if (!reaction) return;
    const auto& button = ButtonOf(p, reaction->button);
    if (reaction->show == OnShow::kHighlight) {
        if (!arrow->IsArrowVisible()) return;
        const Tuvex::Point anchor = Anchor(button);
        arrow->PositionArrowWindow({anchor.x, anchor.y + kArrowDrop}, GE::kArrowUp, true);
    } else if (reaction->show == OnShow::kPointAt) {
        again(button);
    }
}

}  // namespace WM
