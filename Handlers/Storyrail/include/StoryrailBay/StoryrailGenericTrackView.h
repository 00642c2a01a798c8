#pragma once
// The common base of the storyboard's title, video and audio rows. A row owns
// no items: it draws and hit-tests the model's items of its kind. The base
// paints the items, the guiding box after the last item with its label, the
// selection and hover frames, and the current-time line; it keeps the hovered
// item and part with their two tool tips (a Trimwise section tip and the
// normal one) and their timers, zooms on a pinch and tests transitions.
// Item rectangles are in model coordinates (view x plus the scroll position).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/SubView.h"
#include "Tuvex/WeakRef.h"
#include "qelcore/messaging/Message.h"
#include "qelmediatypes/TickTime.h"

namespace Tuvex {
class ToolTipView;
}

namespace StoryrailBay {

class StoryrailGenericTrackItem;
class StoryrailTransitionTrackItem;
class StoryrailNormalTooltip;
class StoryrailTrimmer;
class StoryrailView;

inline constexpr std::int32_t kRowKindNone = 3;

// The parts of an item a row tells apart; each hovered part has its tip.
enum StoryrailItemPart : std::int32_t {
    kItemPartNone = 0,
    kItemPartItem = 1,
    kItemPartSplitControl = 2,
    kItemPartAdjustmentsIcon = 3,
    kItemPartAppliedEffectsIcon = 4,
    kItemPartTrimmedIcon = 5,
    kItemPartOverlayIcon = 6,
    kItemPartTrimwiseSection = 7,
    kItemPartTrimwiseClipIcon = 8,
    kItemPartReadyreelClipIcon = 9,
    kItemPartFadeMenuIcon = 10,
    kItemPartMediaIcon = 11,
    kItemPartMediaIconImage = 12,
    kItemPartMediaIconVideo = 13,
    kItemPartMediaIconAudio = 14,
    kItemPartDurationIcon = 15,
    kItemPartDurationIconImage = 16,
    kItemPartDurationIconVideo = 17,
    kItemPartCaptionDurationIcon = 18,
    kItemPartCaptionMenuIcon = 19,
    kItemPartCaptionEditIcon = 20,
    kItemPartCaptionChangedElsewhere = 21,
    kItemPartAddCaption = 22,
    kItemPartCaptionItem = 23,
    kItemPartTransitionPlaceholder = 24,
    kItemPartGuidingBox = 25,
    kItemPartAudioGuidingBox = 26,
    kItemPartAppliedTransition = 27,
};

// What a row's hit test is asked for.
enum StoryrailHitMode : std::int32_t { kHitModeLeft = 0, kHitModeHover = 1, kHitModePress = 2 };

class StoryrailGenericTrackView : public Tuvex::SubView, public qelcore::messaging::Listener {
public:
    static constexpr int kTrimwiseTooltipTimer = 101;
    static constexpr int kNormalTooltipTimer = 102;
    static constexpr int kHoverWatchTimer = 103;
    static constexpr int kTooltipDelayMilliseconds = 1000;
    static constexpr int kHoverWatchMilliseconds = 200;
    // A pinch of magnification m changes the time per pixel by |m| times this, plus one.
    static constexpr double kPinchFactor = double(0.4f);

    StoryrailGenericTrackView(Tuvex::ViewBase* parent, RowKind rowKind);
    ~StoryrailGenericTrackView() override;

    void SetOwnerView(StoryrailView* owner);
    StoryrailView* GetOwnerView() const;
    RowKind GetRowKind() const { return mRowKind; }

    virtual void PaintItems(Tuvex::DC& dc, bool fillBackground, bool selectedOnly, bool alignToFirstSelected,
                            bool dimSelected);
    virtual void PaintCurrentTimeLine(Tuvex::DC& dc);
    // Makes dc a picture of the client size holding the selected items only.
    virtual void PaintSelectionImage(std::unique_ptr<Tuvex::DC>& dc);
    virtual bool HitTestItemPart(const Point& modelPoint, std::shared_ptr<StoryrailGenericTrackItem> item,
                                 StoryrailHitMode mode, std::int32_t& part, bool isClick);
    virtual void RefreshAfterScroll() {}
    virtual void SetGuidingText(bool flag, const qelcore::utility::PlatformString& text);
    virtual void SetGuidingCommand(std::int32_t commandID);
    virtual bool HandleGuidingBoxClick(const Point& point) { return false; }

    void CommitTrim();
    void SetHoverPart(std::int32_t code);
    std::int32_t GetHoverPart() const { return mHoverPart; }
    void SetHoverItem(std::shared_ptr<StoryrailGenericTrackItem> item);
    std::shared_ptr<StoryrailGenericTrackItem> GetHoverItem() const { return mHoverItem; }
    void HideToolTips(bool force);
    qelcore::utility::PlatformString GetHoverToolTipText() const;
    // The tip of a part code ("Why tool tip is coming here..." for codes
    // without a text of their own).
    static qelcore::utility::PlatformString ToolTipTextForPart(std::int32_t code);
    void GetTrimwiseToolTipAt(const Point& point, qelcore::utility::PlatformString& header,
                              qelcore::utility::PlatformString& text) const;
    void ShowTrimwiseToolTip(const Point& point);
    bool HitTestTransition(const Point& point, std::shared_ptr<StoryrailTransitionTrackItem>& item) const;
    bool IsRectVisible(const Rect& modelRect) const;
    Rect GetVisibleModelRect() const;
    bool IsGuidingBoxHovered() const { return mGuidingBoxHovered; }
    void SetLayoutDirty(bool flag) { mLayoutDirty = flag; }
    bool IsLayoutDirty() const { return mLayoutDirty; }
    void PostTitleViewClosed();
    const Point& GetMouseDownPoint() const { return mMouseDownPoint; }
    const Rect& GetGuidingBoxScreenRect() const { return mGuidingBoxScreenRect; }
    const qelcore::utility::PlatformString& GetGuidingText() const { return mGuidingText; }
    std::int32_t GetGuidingCommand() const { return mGuidingCommand; }
    bool IsNormalTooltipShown() const { return mNormalTooltipShown; }
    bool IsTrimwiseTooltipShown() const { return mTrimwiseToolTipShown; }
    StoryrailNormalTooltip* GetNormalTooltip() const { return mNormalTooltip.get(); }

    void ListenToMessage(const qelcore::messaging::Message& message) override;

    // Opens the clip's media in its editor when its source is offline.
    void OpenClipMedia(const BE::Ref<BE::ITrackItem>& trackItem);
    bool IsScrubbing() const { return mScrubbing; }
    bool IsItemDragStarted() const { return mItemDragStarted; }

protected:
    bool LeftButtonDownSelf(const Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, Tuvex::KeyModifiers mods) override;
    // The press lost the pointer before its release: a drag took it, a box
    // opened, a guided step shut the row out, or the window system took it.
    void CaptureLostSelf() override;
    bool LeftButtonDoubleClickSelf(const Point& point, Tuvex::KeyModifiers mods) override;
    bool RightButtonDownSelf(const Point& point, Tuvex::KeyModifiers mods) override;
    bool RightButtonUpSelf(const Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Point& point, Tuvex::KeyModifiers mods) override;
    void MouseLeaveSelf() override;
    bool SetCursorSelf(const Point& point, Tuvex::KeyModifiers mods) override;
    bool GestureMagnifySelf(double magnification) override;
    void FinishCreateSelf(const Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool TimerNotifySelf(int timerID) override;

    // The scroll position: model x = view x + this.
    std::int32_t ScrollPosition() const;
    void PaintGuidingBox(Tuvex::DC& dc, const Rect& client, std::int32_t shift, const Rect* lastItem);
    void PaintFrames(Tuvex::DC& dc, std::int32_t shift);
    void SetGuidingBoxScreenRect(const Rect& screenRect) { mGuidingBoxScreenRect = screenRect; }
    bool IsGuidingBoxPressed() const { return mGuidingBoxPressed; }
    const Tuvex::ImageList& GuidingLeftImages() const { return mGuidingLeftImages; }
    const Tuvex::ImageList& GuidingMiddleImages() const { return mGuidingMiddleImages; }
    // Whether every caption can be edited here. Inside a pass of part hit
    // tests over the row's items the model is asked once, at the pass's
    // start (asking it writes a preference); outside one it is asked now.
    bool AllTitlesEditable() const;

    // One pass of part hit tests over the row's items.
    class PartPass {
    public:
        explicit PartPass(StoryrailGenericTrackView& row);
        ~PartPass();
        PartPass(const PartPass&) = delete;
        PartPass& operator=(const PartPass&) = delete;

    private:
        StoryrailGenericTrackView& mRow;
    };

private:
    // The button and motion handlers' steps (StoryrailGenericTrackViewButtons.cpp,
    // StoryrailGenericTrackViewMotion.cpp).
    // The point the row's items are hit at: the model point, except on the
    // audio row, which paints unscrolled and so is hit at its view point.
    Point ModelPoint(const Point& point) const;
    void Refresh();
    bool HandleIconClick(const Point& p, const Point& point);
    bool HandleTransitionClick(const Point& point, bool fromDoubleClick);
    void HandleItemClick(const Point& p, Tuvex::KeyModifiers mods);
    void HandleEmptyClick(const Point& point, Tuvex::KeyModifiers mods);
    void HandleDoubleClickOpen(const Point& p, std::uint32_t step, bool guided);
    void MoveCurrentTime(qelmediatypes::TickTime time);
    // The storyboard's row under a screen point (null off the rows).
    StoryrailGenericTrackView* RowAtScreenPoint(const Point& screen) const;
    // A right click released on this row: the gesture's menu, for the items
    // under the point.
    bool FinishRightClick(const Point& point);
    // Answers the command picked (0 for none).
    int TrackMenu(const std::u16string& name, bool fromTesk, const Point& point,
                   const std::shared_ptr<StoryrailGenericTrackItem>& item,
                   const qelcore::classref::InterfaceRef<>& section);
    void TrackHover(const Point& p, const Point& point);
    void StartItemDrag(const Point& p, Tuvex::KeyModifiers mods);
    void Scrub(const Point& p, const Point& point);

    void ArmTimer(int timerID, bool& armed);
    void DisarmTimer(int timerID, bool& armed);
    bool TipsAllowed() const;
    Point MouseInRow() const;

    Tuvex::Font mDefaultFont;
    Point mMouseDownPoint{-1, -1};
    // Whether the gesture under way began with a left press: only that one
    // may become an item drag (a right press is captured for its menu).
    bool mLeftGesture = false;
    std::int32_t mTrimEdge = 0;
    RowKind mRowKind;
    bool mLayoutDirty = false;
    std::shared_ptr<StoryrailTrimmer> mTrimmer;
    bool mItemDragStarted = false;
    std::unique_ptr<Tuvex::DC> mTrimSnapshot;
    std::unique_ptr<Tuvex::ToolTipView> mTrimwiseToolTipView;
    bool mTrimwiseToolTipShown = false;
    std::shared_ptr<StoryrailGenericTrackItem> mHoverItem;
    std::int32_t mHoverPart = kItemPartNone;
    Rect mGuidingBoxScreenRect{-1, -1, -1, -1};
    std::shared_ptr<StoryrailNormalTooltip> mNormalTooltip;
    bool mNormalTooltipShown = false;
    Point mLastMousePoint{0, 0};
    Tuvex::WeakRef<StoryrailView> mOwnerView;
    bool mNormalTooltipTimerArmed = false;
    bool mTrimwiseTooltipTimerArmed = false;
    qelcore::utility::PlatformString mGuidingText;
    Tuvex::Font mGuidingFont;
    qelcore::utility::PlatformString mStatusText;
    bool mScrubbing = false;
    Tuvex::ImageList mGuidingLeftImages;
    Tuvex::ImageList mGuidingRightImages;
    Tuvex::ImageList mGuidingMiddleImages;
    std::int32_t mGuidingCommand = 0;
    bool mGuidingBoxHovered = false;
    bool mGuidingBoxPressed = false;
    std::optional<bool> mPassTitlesEditable;
};

}  // namespace StoryrailBay
