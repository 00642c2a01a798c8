/*
 * Gives the manager's other files guarded access to the view factory, the localizer, the
 * guided-edit manager and the application, along with some panel geometry. A missing application
 * or main window gives an empty rectangle or false, while a missing view factory throws. Nothing
 * is cached here, so each call asks the current instances.
 */
#include "ManagerHelpers.h"

#include "CoachMarks/CoachMarksManager.h"
#include "Tuvex/Application.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/OSWindow.h"
#include "Workspace/FloatingViewContainer.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/ReplaceInString.h"

namespace WM {

WSP::WSPFloatingViewPtr FindPanel(const std::vector<WSP::WSPFloatingViewPtr>& panels, const PlatformString& viewID) {
    for (const auto& panel : panels)
        if (panel && panel->mViewID == viewID) return panel;
    return nullptr;
}

// A null record answers false, as there is no panel to make afresh; a record without a container
// answers true.
bool ClosedByTheDesktop(const WSP::WSPFloatingViewPtr& panel) {
    return panel && (!panel->mContainer || !panel->mContainer->IsCreated());
}

WSP::ViewFactory& Views() {
    auto factory = WSP::ViewFactory::Instance();
    if (!factory) throw qelcore::classref::NullInterfaceException();
    return *factory;  // the factory's cached instance keeps it alive
}

Tuvex::ViewBase* WindowOf(const WSP::IWSPViewRef& view) { return view ? view->GetView() : nullptr; }

WSP::IWSPViewRef GetViewOrEmpty(const PlatformString& viewID) { return Views().GetView(viewID); }

// Without a localizer the same key string goes to DefaultLocalize, so callers get their text from
// one call either way.
PlatformString LocalizeKey(const char* key) {
    auto* localizer = qelcore::config::Localizer::Get();
    return localizer ? localizer->Localize(key) : qelcore::config::DefaultLocalize(key);
}

bool GuidedEditRunning() { return GE::CoachMarksManager::Instance()->IsActive(); }

std::uint32_t GuidedEditStep() {
    auto coachMarks = GE::CoachMarksManager::Instance();
    return coachMarks->IsActive() ? coachMarks->GetWorkflowStepID() : 0;
}

// A button at (500, 10) sized 60 by 30 with a panel 200 wide gives (360, 40), or (360, 39) at
// scale 2.0. Only exactly 2.0 shifts it, and x can be negative when the panel is wider than the
// space to its left.
Tuvex::Point PanelOriginUnderButton(const Tuvex::Rect& button, int panelWidth, float viewScale) {
    return {button.x + button.width - panelWidth, button.y + button.height - (viewScale == 2.0f ? 1 : 0)};
}

Tuvex::Rect MainClientScreenRect() {
    auto* app = Tuvex::Application::Instance();
    auto* main = app ? app->GetMainWindow() : nullptr;
    if (!main) return {};
    Tuvex::Rect rect = main->GetClientRect();
    main->ClientToScreen(rect);
    return rect;
}

Tuvex::Rect PanelArea() {
    auto* app = Tuvex::Application::Instance();
    return app ? app->GetPanelArea() : Tuvex::Rect{};
}

bool PanelHidingSuppressed() {
    auto* app = Tuvex::Application::Instance();
    return app && app->IsPanelHidingSuppressed();
}

// The name takes the place of "@0" after the text is localized, so a translation can put it
// anywhere in the sentence.
void TellPanelMissing(const PlatformString& name) {
    Tuvex::MessageBoxW(
        qelcore::utility::ReplaceInString(
            LocalizeKey("$$$/WorkspaceUI/StageKeeper/PanelNotBuilt=\"@0\" is not available in this editor."), {name}),
        LocalizeKey("$$$/WorkspaceUI/StageKeeper/PanelNotBuiltTitle=Not available here"), Tuvex::MBFlag::kOK,
        Tuvex::MBIcon::kNote, Tuvex::MBResult::kOK);
}

}  // namespace WM
