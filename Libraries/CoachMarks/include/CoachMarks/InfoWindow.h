#pragma once
// The small floating window that describes the current step of a guided
// edit: a header with the step's heading and a close button, and below it
// the content view (text, picture, progress, error band, Back and Next). It
// fades in when created, can be dragged by its header, slides to new
// positions and steps aside when a floating panel opens over it. Wherever it
// is placed it stays wholly on the screen and keeps beside the editor's
// panels, never under one, and above any it cannot keep clear of.
#include <cstdint>
#include <optional>
#include <vector>

#include "CoachMarks/InfoContentView.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"

namespace GE {

class InfoWindow : public Tuvex::WindowImpl {
public:
    static constexpr int kCloseCommand = 3001;
    static constexpr int kFadeTimerID = 199;
    static constexpr int kSlideTimerID = 198;
    // A floating panel came on the screen: the window looks at the next loop
    // round (when the panel stands where it goes) whether it covers it.
    static constexpr int kKeepClearTimerID = 197;

    InfoWindow(Tuvex::ViewBase* parent, Tuvex::Commander* commander);
    ~InfoWindow() override;

    // Creates and shows the window at a screen rectangle, fading in; once.
    void CreateInfoWindow(const Tuvex::Rect& rect);
    // In the main window's client coordinates; library-wide.
    static Tuvex::Point GetStartPosition();
    static void SetStartPosition(const Tuvex::Point& point);
    void GetWindowMinMaxSize(Tuvex::Extent& minSize, Tuvex::Extent& maxSize) const;

    // Slides to a screen point, or beside the panel that stands there.
    void MoveTo(const Tuvex::Point& point);
    // Slides back where it stood before it stepped aside, or beside what
    // opened there since; it waits beside a panel it stepped aside for while
    // that panel still shows there.
    void MoveToPreviousPosition();
    // Slides out from under a screen rectangle (a panel's).
    void EnsureVisible(const Tuvex::Rect& rect);
    // Moves off the control the arrow points at (a screen rectangle), when
    // it covers it, at once and raised: the step has the user use it.
    void KeepOffArrowTarget(const Tuvex::Rect& target);

    void SetDescriptionText(const Tuvex::PlatformString& heading, const Tuvex::PlatformString& text);
    void SetTitle(const Tuvex::PlatformString& title) {}
    void SetBitmap(const Tuvex::Bitmap& bitmap);
    void SetProgressRange(std::int32_t first, std::int32_t last);
    void SetCurrrentStepNumber(std::int32_t step);
    void SetNextButtonState(bool enable, bool force);
    void SetBackButtonState(bool enable);
    void SetHyperLink(const Tuvex::PlatformString& text, const Tuvex::PlatformString& target);
    void SetErrorState(bool on, const Tuvex::PlatformString& text);
    bool IsValidNextMove() const;

    // For tests and the window's owner.
    const Tuvex::PlatformString& GetHeading() const { return mHeading; }
    // The step picture last set (empty when the step has none).
    const Tuvex::Bitmap& GetBitmap() const { return mBitmap; }
    float GetAlpha() const { return mAlpha; }
    bool IsSliding() const { return mSliding; }
    // Where the window stands once the slide under way ends (where it
    // stands now when it is not sliding).
    Tuvex::Rect GetRestingBounds() const;
    InfoContentView& GetContentView() { return mContent; }
    Tuvex::ThemeButton& GetCloseButton() { return mCloseButton; }

    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;
    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void OnClose() override;
    bool TimerNotifySelf(int timerID) override;

private:
    void ApplyAlpha(int alpha);
    void StartSlide(const Tuvex::Point& target, const Tuvex::Point& step);
    // Slides to the remembered position (beside the panels in its way
    // there), raised first when asked or when a panel stands in its way;
    // answers the panel in its way (none when the way was clear).
    std::optional<Tuvex::Rect> SlideBack(bool raise);
    // The editor's other floating windows shown now, which the window keeps
    // clear of.
    std::vector<Tuvex::Rect> ShownPanels() const;
    // Steps aside (as EnsureVisible) from a shown panel that overlaps it.
    void KeepClearOfPanels();
    // Where the window goes for a wanted place, clear of the panels and of
    // the rectangle about to be shown as one (when not empty), and never over
    // what the arrow points at; inTheWay is set to a panel that stood at the
    // wanted place.
    Tuvex::Point Placed(const Tuvex::Rect& wanted, std::optional<Tuvex::Rect>& inTheWay,
                        const Tuvex::Rect& opening = {}) const;
    // Whether a shown panel still stands where the window stepped aside from
    // and would cover it back at the remembered position.
    bool WouldCoverThePanelItLeft() const;

    Tuvex::ThemeButton mCloseButton;
    Tuvex::PlatformString mHeading;
    Tuvex::Bitmap mBitmap;
    InfoContentView mContent;
    float mAlpha = 0.0f;
    Tuvex::Point mTarget;
    bool mSliding = false;
    Tuvex::Point mStep;
    Tuvex::Point mRemembered{-1, -1};
    Tuvex::Rect mLeftPanel;  // the rectangle it last stepped aside from (empty: none)
    Tuvex::Point mAnchor;
    // Hears of floating panels coming on the screen while the window exists.
    qelcore::messaging::ScopedListener mPanelNotices;
};

}  // namespace GE
