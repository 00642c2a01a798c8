#pragma once
// The drawing layer of the time bar: the timecode display settings of the
// ruler, the tick ladder that spaces its ticks, the ruler scale, the default
// sizes, and the 58 drawing items (pictures, tops, biases, visibility) whose
// geometry the painting and the hit-testing share. It also carries out the
// model's operations that need that geometry: the zoom, mark and work-area
// setters and the conversions between times and x positions.
//
// The control built on it answers what only a window knows (whether it holds
// the mouse, its client width) and repaints on Refresh.
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tuvex/Bitmap.h"
#include "Tuvex/Types.h"
#include "Widgetry/TimeBarControlModel.h"
#include "Kasp/Timecode.h"
#include "qelmediatypes/TimeDisplay.h"

namespace Tuvex {

class DC;

class TimeBarControlAppearance : public TimeBarControlModel {
public:
    // Drawing items 48 to 57 have no time; they decorate the tracks.
    enum Item : std::int32_t {
        itemNaviTrack = 48,
        itemRulerTrack,
        itemWorkTrack,
        itemTickMajorUp,
        itemTickMajorDown,
        itemTickMinorUp,
        itemTickMinorDown,
        itemShadowLeft,
        itemShadowRight,
        itemBeatMarker,
        itemCount
    };

    // One rung of the tick ladder: the interval between major ticks, the
    // minor ticks between them, and the threshold (the frame rate whose frame
    // is a ninetieth of the interval) that the ticks per pixel must stay under.
    struct TickLevel {
        qelmediatypes::FrameRate threshold;
        TickTime interval;
        std::int32_t minorTicks = 0;
    };

    // A timecode display: format, style, rate and the caller's value.
    struct TimecodeDisplay {
        qelmediatypes::TimeDisplay display = qelmediatypes::kTimeDisplay_2997DropTimecode;
        Kasp::Timecode::Style style;
        qelmediatypes::FrameRate rate;
        std::uint32_t value = 0;
    };

    // The part value that also stands for no part where one is held.
    static constexpr std::int32_t kNoPart = 33;

    explicit TimeBarControlAppearance(ZoomLimiter* zoomLimiter);
    ~TimeBarControlAppearance() override;

    static unsigned int GetDefaultSize();
    static unsigned int GetDefaultSmallSize();
    // The control's height: the default or small size, one scale factor more
    // with the work bar.
    std::int32_t GetHeight() const;

    // Display settings of the ruler (the facade forwards them).
    void SetVideoTimecodeDisplay(qelmediatypes::TimeDisplay display, const Kasp::Timecode::Style& style,
                                 const qelmediatypes::FrameRate& rate, unsigned int value);
    void SetAudioTimecodeDisplay(qelmediatypes::TimeDisplay display, const Kasp::Timecode::Style& style,
                                 const qelmediatypes::FrameRate& rate, unsigned int value);
    void UseVideoTimecodeDisplay();
    void UseAudioTimecodeDisplay();
    bool IsAudioDisplayInUse() const { return mAudioDisplayInUse != 0; }
    const TimecodeDisplay& GetVideoDisplay() const { return mVideoDisplay; }
    const TimecodeDisplay& GetAudioDisplay() const { return mAudioDisplay; }
    qelmediatypes::TimeDisplay GetCurrentTimeDisplay() const { return mCurrentDisplay; }
    const Kasp::Timecode::Style& GetCurrentTimecodeStyle() const { return mCurrentStyle; }

    // The tick ladder, rebuilt from the display in use.
    void BuildTickLadder();
    const std::vector<TickLevel>& GetTickLadder() const { return mTickLadder; }
    // The level for the ruler's time per pixel: its interval (times the view
    // scale) and minor count; one frame of the display and 0 minor ticks when
    // no level is wide enough.
    struct TickChoice {
        TickTime step;
        std::int32_t minorTicks = 0;
        qelmediatypes::FrameRate ticksPerPixel;
    };
    TickChoice ChooseTickLevel() const;
    // The major and minor ticks with their labels between the clip edges.
    void DrawRulerScale(DC& dc, std::int32_t clipLeft, std::int32_t clipRight);

    // Seconds per pixel of the ruler. 0, negative, NaN or infinite values are
    // reported and stored; the conversions stay defined.
    void SetTimePerPixel(double timePerPixel);
    void ZoomTimeDeltaToTimePerPixel(TickTime zoomIn, TickTime zoomOut);
    void RecomputeNavigationTimePerPixel();

    // Model operations that need the control's geometry.
    void SetTime(TickTime time) override;
    void SetTimeMin(TickTime time) override;
    void SetTimeMax(TickTime time) override;
    void SetZoomIn(TickTime time) override;
    void SetZoomOut(TickTime time) override;
    void SlideZoom(TickTime time) override;
    void SetZoomInOut(TickTime zoomIn, TickTime zoomOut) override;
    TickTime GetVisibleDuration() const override;
    void SetMarkIn(TickTime time) override;
    void SetVideoMarkIn(TickTime time) override;
    void SetAudioMarkIn(TickTime time) override;
    void ClearMarkIn() override;
    void ClearVideoMarkIn() override;
    void ClearAudioMarkIn() override;
    void SetMarkOut(TickTime time) override;
    void SetVideoMarkOut(TickTime time) override;
    void SetAudioMarkOut(TickTime time) override;
    void ClearMarkOut() override;
    void ClearVideoMarkOut() override;
    void ClearAudioMarkOut() override;
    void SetMarkInOutPoints(TickTime in, TickTime out) override;
    void SetVideoMarkInOutPoints(TickTime in, TickTime out) override;
    void SetAudioMarkInOutPoints(TickTime in, TickTime out) override;
    void SetWorkIn(TickTime time) override;
    void SetWorkOut(TickTime time) override;
    void SetWorkInOutPoints(TickTime in, TickTime out) override;
    std::int32_t GetScrollWidthInPixels() const override;
    std::int32_t GetZoomTrackWidthInPixels() const override;
    std::int32_t GetZoomThumbAllowance() const override { return kZoomThumbAllowance; }

    // Times and x positions (pixels from the control's left edge).
    std::int32_t GetLeftInset() const { return mHalfNaviThumbWidth; }
    std::int32_t RulerTimeToX(TickTime time) const;
    std::int32_t NavigationTimeToX(TickTime time) const;
    // The time at x, to the nearest frame; where the ruler draws a tick, the
    // tick's own time.
    TickTime RulerXToTime(std::int32_t x) const;
    // The time of the ruler tick drawn at x, if one is.
    std::optional<TickTime> RulerTickTimeAt(std::int32_t x) const;
    TickTime RulerPixelsToDuration(std::int32_t pixels) const;
    TickTime NavigationXToTime(std::int32_t x) const;
    TickTime NavigationPixelsToDuration(std::int32_t pixels) const;
    std::int32_t GetUnbiasedPartOffset(std::int32_t part) const;
    std::int32_t TimeToZoomOffset(std::int32_t part, TickTime time, double timePerPixel) const;
    TickTime ZoomInOffsetToTime(std::int32_t x) const;
    TickTime ZoomOutOffsetToTime(std::int32_t x) const;
    std::int32_t GetZoomThumbsDeltaInPixels() const;

    // Drawing items.
    void LoadImages();
    void ReloadImages();
    void LayOutTops();
    void LayOutBiases();
    void UpdateMarkVisibility();
    void UpdateMarkGripperFit();
    void UpdateVideoMarkGripperFit();
    void UpdateAudioMarkGripperFit();
    void UpdateWorkGripperFit();
    // Splits a joined in (out) into video and audio points at its time, as
    // grabbing it with the split modifier does.
    void SplitJoinedIn();
    void SplitJoinedOut();
    std::int32_t GetItemState(std::int32_t item) const;
    void StampHorizontalTrack(std::int64_t x1, std::int64_t x2, std::int32_t y, std::int32_t width, std::int32_t height,
                              std::int32_t item, std::int32_t state, DC& dc) const;

    const ImageList& GetItemImages(std::int32_t item) const;
    Extent GetItemExtent(std::int32_t item) const;
    std::int32_t GetItemTop(std::int32_t item) const;
    std::int32_t GetItemBias(std::int32_t item) const;
    bool IsItemVisible(std::int32_t item) const;
    void SetItemTop(std::int32_t item, std::int32_t top);
    void SetItemBias(std::int32_t item, std::int32_t bias);
    void SetItemVisible(std::int32_t item, bool visible);
    bool IsNavigationPart(std::int32_t part) const;
    void SetNavigationPart(std::int32_t part, bool navigation);
    const ImageList& GetDigitImages() const { return mDigits; }
    // The picture names of the last load, by item and state.
    const std::map<std::int32_t, qelcore::utility::ImmutableString>& GetImageNames() const { return mImageNames; }

    // Flags set by the facade's operations.
    void UseWorkBar(bool use);
    void UseZoomBar(bool use);
    void UseSmallHeight(bool use);
    void DisableMarkInThumb();
    void DisableMarkOutThumb();
    void HideInOutBar(bool hide);
    void UseDVDMarkers(bool use) { mDVDMarkersUsed = use; }
    void ShowSequenceMarkers(bool show);
    void ShowDVDMarkers(bool show);
    void ShowUpperTimeTicks(bool show);
    void SetZeroPointOffset(TickTime offset) { mZeroPointOffset = offset; }
    bool IsWorkBarUsed() const { return mWorkBarUsed; }
    bool IsSmallHeight() const { return mSmallHeight; }
    bool IsInSplit() const { return mInSplit; }
    bool IsOutSplit() const { return mOutSplit; }
    TickTime GetZeroPointOffset() const { return mZeroPointOffset; }
    TickTime GetDrawnZeroPointOffset() const { return mDrawnZeroPointOffset; }
    TickTime GetLastZoomIn() const { return mLastZoomIn; }
    TickTime GetCachedTime() const { return mCachedTime; }
    bool IsBackgroundValid() const { return mBackgroundValid; }
    bool IsRulerCacheDirty() const { return mRulerCacheDirty; }
    bool IsCreated() const { return mCreated; }
    std::int32_t GetDraggedPart() const { return mDraggedPart; }
    void SetDraggedPart(std::int32_t part) { mDraggedPart = part; }

    // Painting. The ruler (cached between paints when the cached-ruler mode
    // is on) with the bars, thumbs and markers, then the current-time thumb
    // and frame box; the cursor line that follows the pointer by restoring
    // and saving one column.
    void DrawRuler(DC& target, const Rect& r);
    void DrawCursorPosition(DC& target, TickTime t);
    void ClearCursorPositionBuffer();
    // Drops the saved column and the last column, so that the next cursor
    // line is drawn even at the same place (after a repaint covered it).
    void ForgetCursorPosition();
    void SetCachedRulerMode(bool cached) { mCachedRulerMode = cached; }
    bool IsCachedRulerMode() const { return mCachedRulerMode; }
    // A marker being dragged to be set: drawn at its offset over the cache.
    void SetMarkerDragToSet(bool on) { mMarkerDragToSet = on; }
    void SetDVDMarkerDragToSet(bool on) { mDVDMarkerDragToSet = on; }
    void SetDraggedMarkerOffset(std::int32_t offset) { mDraggedMarkerOffset = offset; }
    bool AreSequenceMarkersShown() const { return mSequenceMarkersShown; }
    bool AreDVDMarkersShown() const { return mDVDMarkersShown; }
    bool AreDVDMarkersUsed() const { return mDVDMarkersUsed; }
    bool IsZoomBarUsed() const { return mZoomBarUsed; }
    bool IsInOutBarHidden() const { return mInOutBarHidden; }
    bool IsMarkInThumbDisabled() const { return mMarkInThumbDisabled; }
    bool IsMarkOutThumbDisabled() const { return mMarkOutThumbDisabled; }

    // The repaint every setter ends with.
    virtual void Refresh() = 0;

protected:
    // What the control's window knows.
    virtual bool IsMouseCaptured() const = 0;
    virtual std::int32_t GetClientWidth() const = 0;
    // Hooks of the control (the work-area tooltip, the immediate redraw).
    virtual void UpdateWorkAreaTooltip() {}
    virtual void RedrawNow() { Refresh(); }
    // Asks the control's next paint to cover the whole window.
    virtual void RepaintWhole() {}

    void SetCreated(bool created) { mCreated = created; }
    void SetBackgroundValid(bool valid) { mBackgroundValid = valid; }

private:
    void DrawBars(DC& dc, const Rect& r);
    void Compose(bool valid, DC& cache, DC& target, const Rect& r);
    void DrawThumbs(DC& dc, const Rect& r);
    void DrawMarkers(DC& dc, std::int32_t left, std::int32_t right);
    void DrawSequenceMarkers(DC& dc, bool nested, const BE::IMarkers& list, const qelmediatypes::FrameRate& p,
                             std::int64_t z, std::int32_t left, std::int32_t right);
    std::int64_t DrawDVDMarker(DC& dc, TickTime t, std::int32_t type, const qelmediatypes::FrameRate& p,
                               std::int64_t z, std::int32_t left, std::int32_t right);
    void DrawMarkerNumber(DC& dc, const PlatformString& name, std::int64_t x, std::int32_t y);
    void DrawSmallHeightLine(DC& dc, const Rect& r);
    bool IsRulerCacheValid(const Rect& r) const;

    // The ruler's time per pixel from a span, when it has pixels to spread on.
    void SpreadSpanOverScrollWidth(TickTime span, const char* function);
    void ReportIfTimePerPixelNotFinite(const char* function) const;
    void LoadItem(std::int32_t item);
    bool FitsBetween(std::int32_t item, std::int32_t right) const;
    void ShowSplitState();

    bool mCreated = false;
    bool mHover = false;
    TickTime mLastZoomIn;
    TickTime mZeroPointOffset = qelmediatypes::kTime_Zero;
    TickTime mDrawnZeroPointOffset = qelmediatypes::kTime_Zero;
    bool mCachedRulerMode = false;
    bool mSmallHeight = false;
    bool mRulerCacheDirty = false;

    std::array<ImageList, itemCount> mImages;
    std::bitset<itemCount> mVisible;
    std::array<Extent, itemCount> mExtents{};
    std::array<std::int32_t, itemCount> mTops{};
    std::array<std::int32_t, itemCount> mBiases{};
    std::bitset<partValue_Count> mNavigationParts;
    ImageList mDigits;

    bool mMarkInThumbDisabled = false;
    bool mMarkOutThumbDisabled = false;
    bool mInOutBarHidden = false;
    bool mWorkBarUsed = false;
    bool mZoomBarUsed = true;
    bool mDVDMarkersUsed = false;
    bool mSequenceMarkersShown = true;
    bool mDVDMarkersShown = true;
    std::int32_t mHalfNaviThumbWidth = 0;
    bool mInSplit = false;
    bool mOutSplit = false;
    std::int32_t mDraggedPart = 0;
    std::int32_t mAudioDisplayInUse = 0;
    TimecodeDisplay mVideoDisplay;
    TimecodeDisplay mAudioDisplay;
    qelmediatypes::TimeDisplay mCurrentDisplay = qelmediatypes::kTimeDisplay_2997DropTimecode;
    Kasp::Timecode::Style mCurrentStyle;
    std::uint32_t mCurrentValue = 0;
    bool mUpperTicksShown = false;
    std::vector<TickLevel> mTickLadder;
    std::map<std::int32_t, qelcore::utility::ImmutableString> mImageNames;

    bool mBackgroundValid = false;
    TickTime mCachedTime = qelmediatypes::kTime_Invalid;

    // The ruler cache and its keys.
    std::unique_ptr<DC> mCacheDC;
    double mCachedRulerTimePerPixel = 0.0;
    double mCachedNavigationTimePerPixel = 0.0;
    TickTime mCachedZoomIn = qelmediatypes::kTime_Invalid;
    std::uint8_t mCachedValid1 = 0;
    std::uint8_t mCachedValid2 = 0;
    Rect mCachedRect;
    TickTime mCachedZeroPointOffset = qelmediatypes::kTime_Zero;
    std::int32_t mCachedDraggedPart = kNoPart;

    // The cursor line and the column under it.
    std::int32_t mCursorLastX = 0;
    TickTime mCursorLastTime = qelmediatypes::kTime_Invalid;
    std::unique_ptr<DC> mColumnDC;
    std::uint32_t mTraceChangeCount = ~0u;
    bool mTraceOn = false;

    bool mMarkerDragToSet = false;
    bool mDVDMarkerDragToSet = false;
    std::int32_t mDraggedMarkerOffset = -1;
};

}  // namespace Tuvex
