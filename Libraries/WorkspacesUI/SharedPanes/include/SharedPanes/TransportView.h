#pragma once
// The playback bar in the middle of the timeline header: previous and next
// edit, play and pause, frame steps and shuttle (expert layout), a render
// button, the time display, mute (quick layout), the playback-settings menu
// and full screen. It follows the active sequence's player and points guided
// edits at its buttons with a blinking frame.
#include <cstdint>
#include <memory>

#include "CoachMarks/GEWorkflowMove.h"
#include "Tuvex/PaintWindowBackground.h"
#include "Tuvex/SubView.h"
#include "Tuvex/ThemeButton.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/PlatformString.h"
#include "qelmediatypes/TickTime.h"

namespace Glimmet {
class GlimmetWorkflowDataGroup;
}
namespace Tesk {
class Player;
}
namespace Tuvex {
class FloatSliderControl;
class HotTimecodeControl;
class Static;
class ThemeButton;
class ThemeCapsulePopupMenu;
class ToolTipWindow;
}  // namespace Tuvex

namespace WCV {

class TransportView : public Tuvex::SubView,
                      public Tuvex::PaintWindowBackground,
                      public Tuvex::ToolTipTextSource,
                      public qelcore::messaging::Listener {
public:
    explicit TransportView(Tuvex::ViewBase* parent);
    ~TransportView() override;

    // The header's usage record, borrowed (the header outlives the bar).
    void SetUsageDataGroup(Glimmet::GlimmetWorkflowDataGroup* group);
    Glimmet::GlimmetWorkflowDataGroup* GetUsageDataGroup() const;

    bool ObeyCommand(const Tuvex::Command& command) override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;
    void GetToolTipText(const std::uint64_t& commandID, Tuvex::PlatformString& text) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC&) override { return false; }

    void SetCoachMarksState(std::uint32_t stepID);
    void ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove move);
    void UpdateCoachMarksHighlight(std::uint32_t) {}
    void SetPaintHighlight(bool on) override;

    // Binds the bar to a player, or unbinds it with an empty one.
    void SetPlayer(std::shared_ptr<Tesk::Player> player);
    const std::shared_ptr<Tesk::Player>& GetPlayer() const;
    // 0 without a player; else the sequence's end plus up to ten minutes,
    // no further than 24 hours unless the sequence itself is longer.
    qelmediatypes::TickTime GetTimeLimit() const;
    // Minutes and seconds (hours from one hour on), rounded to the second.
    static Tuvex::PlatformString FormatTimeText(qelmediatypes::TickTime time);
    void UpdateTimeDisplay(qelmediatypes::TickTime time);
    void ToggleMute();
    bool IsMuted() const;

    // The tip that explains the render button, at the button (centred) or
    // at the pointer when it lies over the button; only when the work area
    // needs rendering, unless forced (the noise-reduction text).
    void ShowRenderTip(const Tuvex::Point& point, bool centred, bool forced);
    const std::shared_ptr<Tuvex::ToolTipWindow>& GetRenderToolTip() const;

    bool IsQuickLayout() const;
    Tuvex::ThemeButton& GetPlayButton();
    Tuvex::ThemeButton& GetPreviousEditButton();
    Tuvex::ThemeButton& GetNextEditButton();
    Tuvex::ThemeButton& GetStepBackButton();
    Tuvex::ThemeButton& GetStepForwardButton();
    Tuvex::ThemeButton& GetRewindButton();
    Tuvex::ThemeButton& GetFastForwardButton();
    Tuvex::ThemeButton& GetMuteButton();
    Tuvex::ThemeButton& GetRenderButton();
    Tuvex::ThemeButton& GetFullScreenButton();
    Tuvex::ThemeCapsulePopupMenu& GetSettingsMenu();
    Tuvex::Static& GetTimeLabel();
    Tuvex::HotTimecodeControl& GetTimecodeControl();
    Tuvex::FloatSliderControl& GetVolumeSlider();

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC&) override {}
    void AddendumPaintSelf(Tuvex::DC&) override {}
    void PaintHighlight(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool RightButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void MouseLeaveSelf() override;
    bool TimerNotifySelf(int timerID) override;

private:
    struct PrivateImpl;

    void Play();
    void Shuttle(bool forward);
    void RecordUsage(const char* key);
    void EndHighlight();
    void OnPlayerIsPlaying();
    void CountRenderTip();
    void OnShowRenderTipOnAddDenoiseFilter();
    void RestartRenderTipTimer();
    void StopRenderTipTimer();
    void RenderTipTimerExpired();
    // A click or full screen takes the tip down unless playback runs.
    void HideRenderTipWhenStopped();
    bool IsPlayerStopped() const;
    void CloseOpenTitle();
    void OnSliderChanged(float value, std::int32_t id);
    void OnTimecodeValueChanged(qelmediatypes::TickTime time, std::int32_t id);
    void OnSequenceChanged(const qelcore::messaging::Message& message);
    void UpdateTimeLabel();
    void AttachVolumeParameter();
    float GetVolume() const;
    void SetVolume(float level);

    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WCV
