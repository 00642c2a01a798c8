#pragma once
// The timeline header: the strip above the storyboard or time line. Left to
// right: freeze frame, rotate and delete, the disc-markers menu, the transport
// bar in the middle, Fit to Visible Timeline with the zoom slider and the
// help button at the right edge.
// In quick mode only the three action buttons and the transport bar exist.
// It owns the station "WCVFilterView", over which its slider drives the
// storyboard's zoom and the storyboard moves the slider back.
#include <cstdint>
#include <memory>

#include "SharedPanes/SharedNames.h"
#include "Tuvex/PaintWindowBackground.h"
#include "Tuvex/SubView.h"
#include "Tuvex/ThemeButton.h"
#include "Workspace/IWSPView.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tesk {
class Player;
}  // namespace Tesk

namespace Tuvex {
class TextButton;
class ThemeCapsulePopupMenu;
class ZoomControl;
}  // namespace Tuvex

namespace WCV {

class TransportView;

// The name Fit to Visible Timeline goes by (Tuvex::ViewBase::GetName).
inline constexpr char kFitToVisibleTimeline[] = "Fit to Visible Timeline";

class FilterView : public Tuvex::SubView,
                   public Tuvex::PaintWindowBackground,
                   public Tuvex::ToolTipTextSource,
                   public qelcore::classref::UnknownImpl<WSP::IWSPView>,
                   public qelcore::messaging::Listener {
public:
    // The window is made later, by the container that hosts the view.
    explicit FilterView(Tuvex::ViewBase* parent);
    ~FilterView() override;

    // The header's height at the display scale.
    std::uint32_t GetViewHeight() const;

    // IWSPView.
    void Init(Tuvex::Commander* commander) override;
    Tuvex::ViewBase* GetView() override { return this; }
    // Guided edits point at the zoom slider, the freeze-frame button and the
    // transport bar; do nothing until the header is on screen.
    void SetCoachMarksState(std::uint32_t stepID) override;
    void ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove move) override;
    void UpdateCoachMarksHighlight(std::uint32_t stepID) override;
    // The blinking frame around the freeze-frame button.
    void SetPaintHighlight(bool on) override;

    void ListenToMessage(const qelcore::messaging::Message& message) override;
    bool ObeyCommand(const Tuvex::Command& command) override;
    void GetToolTipText(const std::uint64_t& commandID, Tuvex::PlatformString& text) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;

    // A counted reference to the header's root interface.
    virtual qelcore::classref::InterfaceRef<WSP::IWSPView> GetUnknownRef();
    // Follows the player's station and its sequence's; an empty player stops.
    void SetSequencePlayer(std::shared_ptr<Tesk::Player> player);

    // Places the slider for the active sequence's zoom; no message.
    void RefreshZoomSliderPosition();
    // Makes the transport bar once; an all-zero rectangle means the client area.
    void CreateTransportView(const Tuvex::Rect& rect);

    std::uint32_t GetCoachMarksStep() const { return mStepID; }
    bool IsContainerResizing() const { return mResizing; }
    TransportView* GetTransportView() const;
    Tuvex::ZoomControl& GetZoomControl();
    // Fit to Visible Timeline, at the zoom slider's left end.
    Tuvex::TextButton& GetFitButton();
    Tuvex::ThemeButton& GetFreezeButton();
    Tuvex::ThemeButton& GetRotateButton();
    Tuvex::ThemeButton& GetDeleteButton();
    Tuvex::ThemeButton& GetHelpButton();
    Tuvex::ThemeCapsulePopupMenu& GetMarkersButton();

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool TimerNotifySelf(int timerID) override;
    void PaintHighlight(Tuvex::DC& dc) override;

private:
    struct PrivateImpl;

    void OnZoomChanged(std::int32_t value, std::uint32_t position, std::uint32_t range);
    void OnSequenceClosed();
    // The rotate button is dimmed while the selection holds nothing it turns.
    void RefreshRotateButton();
    void Zoom(bool in);
    // The timeline shows the whole movie; at a step that asks for it, the
    // step is done.
    void FitToVisibleTimeline();
    void AddDiscMarker();
    void OpenHelp();
    void HideZoomGuidance();
    // The zoom band's rectangle (Fit to Visible Timeline and the zoom
    // control) grown 3 up, on the screen.
    Tuvex::Rect ZoomGuidanceRect(bool withFit) const;
    void ShowZoomArrow(std::uint32_t stepID, int leftOffset);

    std::unique_ptr<PrivateImpl> mImpl;
    std::uint32_t mStepID = 0;
    bool mResizing = false;
    bool mFreezeAllowed = true;  // off while object tracking runs
};

}  // namespace WCV
