#include "Tesk/Launchers.h"

#include <algorithm>
#include <mutex>

#include "Dravo/Testing/CallLog.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Application.h"
#include "Tuvex/ToolTipWindow.h"

namespace Tesk {

using Dravo::Testing::RecordCall;

namespace {

struct LaunchersState {
    std::recursive_mutex mutex;
    std::string openPopup;
    BE::Ref<ToolTipWindowLauncher> toolTips;
    bool toolTipsAbsent = false;
    std::vector<Testing::ToolTipLaunch> launches;
};
LaunchersState& TheLaunchersState() {
    static LaunchersState state;
    return state;
}

void SetOpen(std::string popup) {
    std::lock_guard lock(TheLaunchersState().mutex);
    TheLaunchersState().openPopup = std::move(popup);
}

bool& ToolTipVisible() {
    static bool visible = false;
    return visible;
}

// The platform's tip: above its point, shown at once, 60 to 220 design
// pixels wide with a margin of 9, gone after 4 seconds.
std::shared_ptr<Tuvex::ToolTipWindow> MakeToolTipWindow(Tuvex::Commander* commander) {
    Tuvex::Application* app = Tuvex::Application::Instance();
    return std::make_shared<Tuvex::ToolTipWindow>(app ? app->GetMainWindow() : nullptr, commander,
                                                  Tuvex::ToolTipWindow::kAbovePoint, 0, 60, 220, 9, 4000);
}

class ToolTips final : public qelcore::classref::UnknownImpl<ToolTipWindowLauncher> {
public:
    void CloseToolTipWindow() override {
        RecordCall("ToolTipWindowLauncher::CloseToolTipWindow");
        ToolTipVisible() = false;
        if (mWindow) mWindow->HideToolTipWindow();
    }
    bool IsVisible() const override {
        return ToolTipVisible() || (mWindow && mWindow->IsToolTipWindowVisible());
    }
    void CreateToolTipWindow(Tuvex::Commander* commander) override {
        RecordCall("ToolTipWindowLauncher::CreateToolTipWindow");
        mWindow = MakeToolTipWindow(commander);
    }
    std::shared_ptr<Tuvex::ToolTipWindow> GetToolTipWindow() const override { return mWindow; }
    void LaunchToolTipWindow(Tuvex::Commander* target, const std::u16string& message, const std::u16string& header,
                             const Tuvex::Point& point, std::int32_t milliseconds, std::int32_t pointerPosition,
                             const Tuvex::Color& textColor, const Tuvex::Color& backColor, const std::u16string& text,
                             const Tuvex::Rect& rect) override {
        RecordCall("ToolTipWindowLauncher::LaunchToolTipWindow(" + std::to_string(point.x) + ", " +
                   std::to_string(point.y) + ", " + std::to_string(pointerPosition) + ")");
        {
            auto& s = TheLaunchersState();
            std::lock_guard lock(s.mutex);
            s.launches.push_back(
                {target, message, header, point, milliseconds, pointerPosition, textColor, backColor, text, rect});
        }
        // The tip stands on the side its pointer names; it stays until
        // closed when no duration is given.
        const int placement = pointerPosition == Tuvex::ToolTipWindow::kPointerTop ? Tuvex::ToolTipWindow::kBelowPoint
                                                                                  : Tuvex::ToolTipWindow::kAbovePoint;
        Tuvex::Application* app = Tuvex::Application::Instance();
        mWindow = std::make_shared<Tuvex::ToolTipWindow>(app ? app->GetMainWindow() : nullptr, target, placement, 0,
                                                         60, 220, 9, std::max(milliseconds, 0));
        mWindow->SetToolTipHeader(header);
        mWindow->SetToolTipText(message);
        mWindow->ShowToolTipWindow(point);
    }

private:
    std::shared_ptr<Tuvex::ToolTipWindow> mWindow;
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

namespace {

void Launch(const char* popup, const char* call, const qelcore::geom::Point& point) {
    SetOpen(popup);
    RecordCall(std::string("ContextualControlLauncher::") + call + "(" + std::to_string(point.x) + ", " +
               std::to_string(point.y) + ")");
}

// The pop-ups' host: a plain active view, never on the screen.
class ContextualControlsView final : public Tuvex::ActiveView {};

}  // namespace

void ContextualControlLauncher::LaunchRemixContextualControl(void*, const qelcore::geom::Point& point,
                                                             const BE::Ref<BE::ITrackItem>& item, bool) {
    if (item) Launch("Remix", "LaunchRemixContextualControl", point);
}
void ContextualControlLauncher::LaunchStoryrailVideoContextualControl(void*, const qelcore::geom::Point& point,
                                                                      const BE::Ref<BE::ITrackItem>& item) {
    if (item) Launch("StoryrailVideo", "LaunchStoryrailVideoContextualControl", point);
}
void ContextualControlLauncher::LaunchStoryrailMusicContextualControl(void*, const qelcore::geom::Point& point,
                                                                      const BE::Ref<BE::ITrackItem>& item) {
    if (item) Launch("StoryrailMusic", "LaunchStoryrailMusicContextualControl", point);
}
void ContextualControlLauncher::LaunchImageThumbContextualControl(void*, const qelcore::geom::Point& point,
                                                                  const BE::Ref<BE::ITrackItem>& item) {
    if (item) Launch("ImageThumb", "LaunchImageThumbContextualControl", point);
}
void ContextualControlLauncher::LaunchCaptionContextualMenuControl(void*, const qelcore::geom::Point& point,
                                                                   const BE::Ref<BE::ITrackItem>& caption) {
    if (caption) Launch("CaptionMenu", "LaunchCaptionContextualMenuControl", point);
}
void ContextualControlLauncher::LaunchCaptionDurationDialogControl(void*, const qelcore::geom::Point& point,
                                                                   const BE::Ref<BE::ITrackItem>& caption,
                                                                   const BE::Ref<BE::ITrackItem>& clip) {
    if (caption && clip) Launch("CaptionDuration", "LaunchCaptionDurationDialogControl", point);
}

Tuvex::ActiveView* ContextualControlLauncher::GetContextualControlsView(std::int32_t kind) {
    static ContextualControlsView view;
    return kind == 1 ? &view : nullptr;
}

std::string ContextualControlLauncher::GetOpenPopup() {
    std::lock_guard lock(TheLaunchersState().mutex);
    return TheLaunchersState().openPopup;
}

const qelcore::utility::Guid& ToolTipWindowLauncher::GetIID() {
    static const qelcore::utility::Guid id("{E41C7B03-8D62-4F95-A2B7-6C0D93E5F148}");
    return id;
}

BE::Ref<ToolTipWindowLauncher> ToolTipWindowLauncher::Instance() {
    auto& s = TheLaunchersState();
    std::lock_guard lock(s.mutex);
    if (s.toolTipsAbsent) return {};
    if (!s.toolTips) s.toolTips = BE::Ref<ToolTipWindowLauncher>(qelcore::classref::MakeRef<ToolTips>().get());
    return s.toolTips;
}

namespace Testing {
void SetToolTipWindowLauncherAbsent(bool absent) {
    std::lock_guard lock(TheLaunchersState().mutex);
    TheLaunchersState().toolTipsAbsent = absent;
}
void ResetLaunchers() {
    auto& s = TheLaunchersState();
    std::lock_guard lock(s.mutex);
    s.openPopup.clear();
    s.toolTips = {};
    s.toolTipsAbsent = false;
    s.launches.clear();
}
std::vector<ToolTipLaunch> GetToolTipLaunches() {
    std::lock_guard lock(TheLaunchersState().mutex);
    return TheLaunchersState().launches;
}
}  // namespace Testing

void Testing::SetToolTipWindowVisible(bool visible) { ToolTipVisible() = visible; }

}  // namespace Tesk
