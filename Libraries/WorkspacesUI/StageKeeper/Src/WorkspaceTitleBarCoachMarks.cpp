// The guided edits' steps shown on the title bar: the selector while guided
// edits run, the highlighted button, the arrow under it and the information
// window beside it.
#include "WorkspaceTitleBarImpl.h"

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/InfoWindow.h"
#include "Tuvex/ActiveView.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "CoachMarks/GEStepIDs.h"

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

bool OneOf(std::uint32_t step, std::initializer_list<std::uint32_t> steps) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

}  // namespace

void WorkspaceTitleBar::SetCoachMarksMode(bool on) {
    auto& p = *mImpl;
    p.guidedButton.SetToggled(false);
    if (on) {
        auto* app = Tuvex::Application::Instance();
        if (app && app->IsQuickMode()) p.quickButton.SetToggled(true);
        else p.expertButton.SetToggled(true);
        for (auto* button : {&p.quickButton, &p.guidedButton, &p.expertButton, &p.glimsaButton})
            Tuvex::ActiveView::AddActiveView(button);
    }
    Invalidate();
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
    if (OneOf(stepID, {Steps::GettingStarted::kHighlightPublishPanel, Steps::SocialPostable::kEnablePublishPanel, Steps::BounceBack::kExportToAnimated})) {
        p.exportButton.SetPaintHighlight(true);
        p.exportButton.Invalidate();
        const Tuvex::Point anchor = Anchor(p.exportButton);
        if (auto arrow = Arrow()) arrow->ShowArrowWindow({anchor.x, anchor.y + kArrowFirstDrop}, GE::kArrowUp);
        Tuvex::ActiveView::AddActiveView(&p.exportButton);
    } else if (stepID == Steps::AddPip::kHighlightMonitor) {
        Tuvex::ActiveView::AddActiveView(&p.projectAssetsButton);
        PostToCommander(kProjectAssetsCommand);
        if (auto factory = WSP::ViewFactory::Instance())
            if (auto view = factory->GetView(WSP::kProjectViewID)) view->SetCoachMarksState(Steps::AddPip::kHighlightMonitor);
    } else if (OneOf(stepID, {Steps::VideoTitle::kHighlightAssetsButton, Steps::AdjustmentLayer::kHighlightProjectAssetsButton, Steps::AddSortedMedia::kHighlightProjectAssetsButton})) {
        pointAt(p.projectAssetsButton);
    } else if (stepID == Steps::AddSortedMedia::kHighlightAddMediaButton || stepID == Steps::AddMedia::kHighlightAddMediaButton) {
        if (stepID == Steps::AddSortedMedia::kHighlightAddMediaButton)
            if (auto keeper = InitializedKeeper(); keeper && keeper->IsViewVisible(WSP::kProjectViewID))
                PostToCommander(kProjectAssetsCommand);
        pointAt(p.addMediaButton);
    }
}

void WorkspaceTitleBar::ProcessCoachMarksState(std::uint32_t stepID, std::int32_t move) {
    auto& p = *mImpl;
    const bool next = move == kMoveNext, back = move == kMoveBack;
    if (OneOf(stepID, {Steps::GettingStarted::kHighlightPublishPanel, Steps::SocialPostable::kEnablePublishPanel, Steps::BounceBack::kExportToAnimated})) {
        p.exportButton.SetPaintHighlight(false);
        p.exportButton.Invalidate();
        if (auto arrow = Arrow(); arrow && arrow->IsArrowVisible()) arrow->HideArrowWindow();
        if (next) PostToCommander(kExportCommand);
    } else if (back && OneOf(stepID, {Steps::GettingStarted::kOpenPublishPanel, Steps::GettingStarted::kDone, Steps::SocialPostable::kOpenPublishPanel, Steps::SocialPostable::kDone, Steps::BounceBack::kDone})) {
        PostToCommander(kExportCommand);
    } else if (next && (stepID == Steps::VideoTitle::kHighlightAssetsButton || stepID == Steps::AddSortedMedia::kHighlightProjectAssetsButton)) {
        p.projectAssetsButton.SetPaintHighlight(false);
        p.projectAssetsButton.Invalidate();
        PostToCommander(kProjectAssetsCommand);
    } else if (next && stepID == Steps::AdjustmentLayer::kHighlightProjectAssetsButton) {
        PostToCommander(kProjectAssetsCommand);
    } else if (back && OneOf(stepID, {Steps::AdjustmentLayer::kDragProjectAsset, Steps::GlassPan::kDragProjectAsset, Steps::BackgroundFade::kDragProjectAsset, Steps::AddSortedMedia::kDragProjectAsset})) {
        PostToCommander(kProjectAssetsCommand);
    } else if (next && (stepID == Steps::AddSortedMedia::kHighlightAddMediaButton || stepID == Steps::AddMedia::kHighlightAddMediaButton)) {
        p.addMediaButton.SetPaintHighlight(false);
        p.addMediaButton.Invalidate();
        PostToCommander(kAddMediaCommand);
    } else if (back && stepID == Steps::AddMedia::kDragProjectAsset) {
        PostToCommander(kAddMediaCommand);
    }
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
    if (OneOf(stepID, {Steps::GettingStarted::kHighlightPublishPanel, Steps::SocialPostable::kEnablePublishPanel, Steps::BounceBack::kExportToAnimated})) {
        if (!arrow->IsArrowVisible()) return;
        const Tuvex::Point anchor = Anchor(p.exportButton);
        arrow->PositionArrowWindow({anchor.x, anchor.y + kArrowDrop}, GE::kArrowUp, true);
    } else if (OneOf(stepID, {Steps::VideoTitle::kHighlightAssetsButton, Steps::AdjustmentLayer::kHighlightProjectAssetsButton, Steps::AddSortedMedia::kHighlightProjectAssetsButton})) {
        again(p.projectAssetsButton);
    } else if (stepID == Steps::AddSortedMedia::kHighlightAddMediaButton || stepID == Steps::AddMedia::kHighlightAddMediaButton) {
        again(p.addMediaButton);
    }
}

}  // namespace WM
