// The platform's own monitor and Share page in the bench, in place of the
// scripted ones: the views come from their handler libraries through the
// editor's handler loader; the bench finds their controls by name and the
// steps they react to in their own tables.
#include "GuidedEditBench/GuidedEditBench.h"

#include <algorithm>

#include "CoachMarks/GuidedMarks.h"
#include "MonitorBay/MonitorControls.h"
#include "MonitorBay/MonitorModule.h"
#include "ShareBay/ShareControls.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {
// The platform views the bench shows, each with its table of guided steps.
struct PlatformView {
    const PlatformString* viewID;
    std::span<const GE::GuidedMark> (*marks)();
};
const PlatformView kPlatformViews[] = {
    {&WSP::kMonitorViewID, MonitorBay::MonitorGuidedMarks},
    {&WSP::kShareViewID, ShareBay::ShareGuidedMarks},
};

const PlatformView* FindPlatformView(const PlatformString& viewID) {
    for (const auto& view : kPlatformViews)
        if (*view.viewID == viewID) return &view;
    return nullptr;
}

// The lit control under the view, by its name.
const Tuvex::ViewBase* FindLitControl(const Tuvex::ViewBase& root) {
    if (root.IsPaintHighlight()) return &root;
    for (const Tuvex::ViewBase* child : root.GetChildren())
        if (const Tuvex::ViewBase* lit = child ? FindLitControl(*child) : nullptr) return lit;
    return nullptr;
}

Tuvex::ViewBase* PlatformWindow(const PlatformString& viewID) {
    const auto& map = WSP::ViewFactory::GetViewMap();
    const auto found = map.find(viewID);
    return found != map.end() && found->second ? found->second->GetView() : nullptr;
}
}  // namespace

bool GuidedEditBench::IsPlatformView(const PlatformString& viewID) { return FindPlatformView(viewID) != nullptr; }

std::span<const GE::GuidedMark> GuidedEditBench::PlatformMarks(const PlatformString& viewID) {
    const PlatformView* view = FindPlatformView(viewID);
    return view ? view->marks() : std::span<const GE::GuidedMark>();
}

std::string GuidedEditBench::PlatformMark(const PlatformString& viewID, std::uint32_t stepID) {
    const GE::GuidedMark* mark = GE::GuidedMarks(PlatformMarks(viewID)).Find(stepID);
    return mark ? mark->control : "";
}

void GuidedEditBench::ChooseMonitorClass(bool platform) {
    // The monitor's library registers its view class once, when it loads;
    // the handler system makes the view from whatever class is there, so a
    // scripted bench takes it away and a platform bench puts it back.
    if (platform) {
        MonitorBay::RegisterMonitorClasses();
    } else {
        qelcore::classref::ClassFactory::UnregisterClass(WSP::kMonitorClassID);
        qelcore::classref::ClassFactory::UnregisterClass(WSP::kSourceMonitorClassID);
    }
}

Tuvex::ViewBase* GuidedEditBench::PlatformControl(const PlatformString& viewID, const std::string& control) const {
    if (std::find(mPlatformViewIDs.begin(), mPlatformViewIDs.end(), viewID) == mPlatformViewIDs.end()) return nullptr;
    Tuvex::ViewBase* window = PlatformWindow(viewID);
    return window ? GE::FindNamedControl(*window, control) : nullptr;
}

bool GuidedEditBench::ControlScreenRect(const PlatformString& viewID, const std::string& control,
                                        Tuvex::Rect& screen) const {
    if (const ScriptedView* view = View(viewID)) return view->ControlScreenRect(control, screen);
    const Tuvex::ViewBase* real = PlatformControl(viewID, control);
    if (!real || !real->IsVisible()) return false;
    screen = real->ClientRect();
    real->ClientToScreen(screen);
    return true;
}

std::string GuidedEditBench::PlatformHighlight() const {
    for (const auto& id : mPlatformViewIDs)
        if (const Tuvex::ViewBase* window = PlatformWindow(id))
            if (const Tuvex::ViewBase* lit = FindLitControl(*window); lit && lit != window)
                return qelcore::utility::UTF16to8(id) + ": " + lit->GetName();
    return {};
}

}  // namespace GEW::Testing
