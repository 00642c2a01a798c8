#include "Tesk/Launchers.h"

#include <mutex>

#include "Dravo/Testing/CallLog.h"

namespace Tesk {

using Dravo::Testing::RecordCall;

namespace {

struct State {
    std::recursive_mutex mutex;
    std::string openPopup;
    BE::Ref<ToolTipWindowLauncher> toolTips;
    bool toolTipsAbsent = false;
    std::vector<Testing::ToolTipLaunch> launches;
};
State& TheState() {
    static State state;
    return state;
}

void SetOpen(std::string popup) {
    std::lock_guard lock(TheState().mutex);
    TheState().openPopup = std::move(popup);
}

bool& ToolTipVisible() {
    static bool visible = false;
    return visible;
}

class ToolTips final : public qelcore::classref::UnknownImpl<ToolTipWindowLauncher> {
public:
    void CloseToolTipWindow() override {
        RecordCall("ToolTipWindowLauncher::CloseToolTipWindow");
        ToolTipVisible() = false;
    }
    bool IsVisible() const override { return ToolTipVisible(); }
    void LaunchToolTipWindow(Tuvex::Commander* target, const std::u16string& message, const std::u16string& header,
                             const Tuvex::Point& point, std::int32_t milliseconds, std::int32_t pointerPosition,
                             const Tuvex::Color& textColor, const Tuvex::Color& backColor, const std::u16string& text,
                             const Tuvex::Rect& rect) override {
        RecordCall("ToolTipWindowLauncher::LaunchToolTipWindow(" + std::to_string(point.x) + ", " +
                   std::to_string(point.y) + ")");
        ToolTipVisible() = true;
        std::lock_guard lock(TheState().mutex);
        TheState().launches.push_back(
            {target, message, header, point, milliseconds, pointerPosition, textColor, backColor, text, rect});
    }
};

}  // namespace

void ContextualControlLauncher::SetCoachMarksState(std::int32_t stepID) {
    RecordCall("ContextualControlLauncher::SetCoachMarksState(" + std::to_string(stepID) + ")");
}

void ContextualControlLauncher::ProcessCoachMarksState(std::int32_t stepID, std::int32_t move) {
    RecordCall("ContextualControlLauncher::ProcessCoachMarksState(" + std::to_string(stepID) + ", " +
               std::to_string(move) + ")");
}

void ContextualControlLauncher::UpdateCoachMarksHighlight(std::int32_t stepID) {
    RecordCall("ContextualControlLauncher::UpdateCoachMarksHighlight(" + std::to_string(stepID) + ")");
}

void ContextualControlLauncher::CloseContextualControlPopups(bool flag1, bool flag2) {
    SetOpen({});
    RecordCall(std::string("ContextualControlLauncher::CloseContextualControlPopups(") + (flag1 ? "true, " : "false, ") +
               (flag2 ? "true)" : "false)"));
}

void ContextualControlLauncher::LaunchTransitionsContextualControl(void*, const qelcore::geom::Point& point,
                                                                   const BE::Ref<BE::ITrackItem>& transition) {
    if (!transition || transition->GetType() != BE::kTrackItemType_Transition) return;
    SetOpen("Transitions");
    RecordCall("ContextualControlLauncher::LaunchTransitionsContextualControl(" + std::to_string(point.x) + ", " +
               std::to_string(point.y) + ")");
}

void ContextualControlLauncher::LaunchStoryrailWelcomeContextualControl(void*, const qelcore::geom::Point& point) {
    SetOpen("StoryrailWelcome");
    RecordCall("ContextualControlLauncher::LaunchStoryrailWelcomeContextualControl(" + std::to_string(point.x) + ", " +
               std::to_string(point.y) + ")");
}

std::string ContextualControlLauncher::GetOpenPopup() {
    std::lock_guard lock(TheState().mutex);
    return TheState().openPopup;
}

const qelcore::utility::Guid& ToolTipWindowLauncher::GetIID() {
    static const qelcore::utility::Guid id("{E41C7B03-8D62-4F95-A2B7-6C0D93E5F148}");
    return id;
}

BE::Ref<ToolTipWindowLauncher> ToolTipWindowLauncher::Instance() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.toolTipsAbsent) return {};
    if (!s.toolTips) s.toolTips = BE::Ref<ToolTipWindowLauncher>(qelcore::classref::MakeRef<ToolTips>().get());
    return s.toolTips;
}

namespace Testing {
void SetToolTipWindowLauncherAbsent(bool absent) {
    std::lock_guard lock(TheState().mutex);
    TheState().toolTipsAbsent = absent;
}
void ResetLaunchers() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.openPopup.clear();
    s.toolTips = {};
    s.toolTipsAbsent = false;
    s.launches.clear();
}
std::vector<ToolTipLaunch> GetToolTipLaunches() {
    std::lock_guard lock(TheState().mutex);
    return TheState().launches;
}
}  // namespace Testing

void Testing::SetToolTipWindowVisible(bool visible) { ToolTipVisible() = visible; }

}  // namespace Tesk
