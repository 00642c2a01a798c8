#pragma once
// The contextual-control pop-ups and the rich tool-tip window. The pop-ups
// are windows of the platform's pop-up module (Tesk/ContextualControls.h),
// loaded on the first need; every call is also recorded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BE/ITrackItem.h"
#include "Tuvex/Color.h"
#include "Tuvex/Types.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/PlatformString.h"

namespace Tuvex {
class ActiveView;
class Commander;
class ToolTipWindow;
}  // namespace Tuvex

namespace Tesk {

class ContextualControlLauncher {
public:
    // The guided-edit state of a step: shown, left (move: the workflow's
    // move, as its number) or re-pointed.
    static void SetCoachMarksState(std::int32_t stepID);
    static void ProcessCoachMarksState(std::int32_t stepID, std::int32_t move);
    static void UpdateCoachMarksHighlight(std::int32_t stepID);
    // Closes every open pop-up. The flags are the caller's.
    static void CloseContextualControlPopups(bool flag1, bool flag2);
    // Opens a pop-up at the screen point for the item; the commander is the view asking.
    static void LaunchTransitionsContextualControl(Tuvex::Commander* commander, const qelcore::geom::Point& point,
                                                   const BE::Ref<BE::ITrackItem>& transition);
    static void LaunchStoryrailWelcomeContextualControl(Tuvex::Commander* commander, const qelcore::geom::Point& point);
    static void LaunchRemixContextualControl(Tuvex::Commander* commander, const qelcore::geom::Point& point,
                                             const BE::Ref<BE::ITrackItem>& item, bool flag);
    static void LaunchStoryrailVideoContextualControl(Tuvex::Commander* commander, const qelcore::geom::Point& point,
                                                      const BE::Ref<BE::ITrackItem>& item);
    static void LaunchStoryrailMusicContextualControl(Tuvex::Commander* commander, const qelcore::geom::Point& point,
                                                      const BE::Ref<BE::ITrackItem>& item);
    static void LaunchImageThumbContextualControl(Tuvex::Commander* commander, const qelcore::geom::Point& point,
                                                  const BE::Ref<BE::ITrackItem>& item);
    static void LaunchCaptionContextualMenuControl(Tuvex::Commander* commander, const qelcore::geom::Point& point,
                                                   const BE::Ref<BE::ITrackItem>& caption);
    // The caption and the clip under it.
    static void LaunchCaptionDurationDialogControl(Tuvex::Commander* commander, const qelcore::geom::Point& point,
                                                   const BE::Ref<BE::ITrackItem>& caption,
                                                   const BE::Ref<BE::ITrackItem>& clip);
    // A score's settings (intensity, its fit to the video).
    static void LaunchScoreSettingsControl(Tuvex::Commander* commander, const qelcore::geom::Point& point,
                                           const BE::Ref<BE::ITrackItem>& score);
    // The window that shows the pop-ups of a kind (1: the storyboard's), which
    // a guided edit may declare active; null for other kinds.
    static Tuvex::ActiveView* GetContextualControlsView(std::int32_t kind);
    // The open pop-up ("Transitions", "StoryrailWelcome", "Remix",
    // "StoryrailVideo", "StoryrailMusic", "ImageThumb", "CaptionMenu",
    // "CaptionDuration", "ScoreSettings"); empty when none (without the
    // pop-up module, the one launched last and not closed).
    static std::string GetOpenPopup();
};

class ToolTipWindowLauncher : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Empty while made absent.
    static BE::Ref<ToolTipWindowLauncher> Instance();
    virtual void CloseToolTipWindow() = 0;
    // Shows a rich tip, the message under its header, whose pointer touches
    // the screen point where pointerPosition says
    // (Tuvex::ToolTipWindow::PointerPosition), for milliseconds (0: until
    // closed); text names the tip and rect is the screen area it explains.
    // Recorded (Testing::GetToolTipLaunches).
    virtual void LaunchToolTipWindow(Tuvex::Commander* target, const std::u16string& message,
                                     const std::u16string& header, const Tuvex::Point& point, std::int32_t milliseconds,
                                     std::int32_t pointerPosition, const Tuvex::Color& textColor,
                                     const Tuvex::Color& backColor, const std::u16string& text, const Tuvex::Rect& rect) = 0;
    // Whether a tool-tip window is up (settable: Testing::SetToolTipWindowVisible).
    virtual bool IsVisible() const = 0;
    // Makes the rich tool-tip window (over the main window, hidden until
    // shown) that speaks for the commander; it replaces any earlier one.
    virtual void CreateToolTipWindow(Tuvex::Commander* commander) = 0;
    // The window made last; empty before.
    virtual std::shared_ptr<Tuvex::ToolTipWindow> GetToolTipWindow() const = 0;
};

// Broadcast on "wsp.workspace": close the clip options pop-ups.
class CloseClipOptionsHandlerMessage : public qelcore::messaging::MessageImpl<CloseClipOptionsHandlerMessage> {};
// Broadcast on "wsp.workspace": redraw the clip options panel.
class RefreshClipOptionsMessage : public qelcore::messaging::MessageImpl<RefreshClipOptionsMessage> {};

namespace Testing {
// One launch of the rich tool-tip window, every argument as given.
struct ToolTipLaunch {
    Tuvex::Commander* target = nullptr;
    std::u16string message;
    std::u16string header;
    Tuvex::Point point;
    std::int32_t milliseconds = 0;
    std::int32_t pointerPosition = 0;
    Tuvex::Color textColor;
    Tuvex::Color backColor;
    std::u16string text;
    Tuvex::Rect rect;
};
void SetToolTipWindowLauncherAbsent(bool absent);
void SetToolTipWindowVisible(bool visible);
// The launches since the last reset, oldest first.
std::vector<ToolTipLaunch> GetToolTipLaunches();
void ResetLaunchers();
}  // namespace Testing

}  // namespace Tesk
