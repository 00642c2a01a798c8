#pragma once
// The colour-range control's implementation: the model, the colour
// operations (HSLRangeDefinitionControlImpl.cpp) and the layout, painting and
// dragging (HSLRangeDefinitionControlDrawing.cpp).
#include <cstdint>
#include <memory>

#include "Kasp/ParamColor.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Blittable32BitPixels.h"
#include "Tuvex/ControlDrawingHelper.h"
#include "Tuvex/ControlView.h"
#include "Tuvex/GDIObjectID.h"
#include "Widgetry/Checkerboard.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class HSLRangeDefinitionControl;

enum class RangeKind : std::int32_t { Hue = 1, Saturation = 2, Luma = 3 };

enum class RangePart : std::int32_t {
    None = 0,
    StartThreshold = 1,
    StartSoftness = 2,
    EndThreshold = 3,
    EndSoftness = 4,
    StartRamp = 5,
    RangeBody = 6,
    EndRamp = 7,
    HueBar = 8,
    RangeBar = 9,
};

class HSLRangeDefinitionControlImpl : public SubViewControlViewImpl, public ControlDrawingHelper {
public:
    explicit HSLRangeDefinitionControlImpl(HSLRangeDefinitionControl* owner);
    ~HSLRangeDefinitionControlImpl() override;

    void DetachControlView() override { mOwner.Reset(); }
    // After the sub-view is created: the id, the kind and the bar flags.
    void SetUp(unsigned int controlID, RangeKind kind);

    const qelcore::utility::ImmutableString& GetStationID() const { return mStation; }
    const GDIObjectID& GetBackgroundColorID() const { return mBackgroundColorID; }
    void SetBackgroundColorID(const GDIObjectID& id);

    float GetMinValue() const { return mMinValue; }
    float GetMaxValue() const { return mMaxValue; }
    void SetMinValue(float value) { mMinValue = value; }
    void SetMaxValue(float value) { mMaxValue = value; }
    float GetStartThreshold() const { return mStartThreshold; }
    float GetStartSoftness() const { return mStartSoftness; }
    float GetEndThreshold() const { return mEndThreshold; }
    float GetEndSoftness() const { return mEndSoftness; }
    float GetHueOffset() const { return mHueOffset; }

    void SetStartThreshold(float value, bool repaint);
    void SetStartSoftness(float value, bool repaint);
    void SetEndThreshold(float value, bool repaint);
    void SetEndSoftness(float value, bool repaint);
    void SetValue(float startThreshold, float startSoftness, float endThreshold, float endSoftness);
    void SetValue(float hueOffset, float startThreshold, float startSoftness, float endThreshold, float endSoftness);
    void UnrestrictedSetStartThreshold(float value);
    void UnrestrictedSetStartSoftness(float value);
    void UnrestrictedSetEndThreshold(float value);
    void UnrestrictedSetEndSoftness(float value);
    void UnrestrictedSetHueOffset(float value);
    void UnrestrictedSetValue(float startThreshold, float startSoftness, float endThreshold, float endSoftness);
    void UnrestrictedSetValue(float hueOffset, float startThreshold, float startSoftness, float endThreshold,
                              float endSoftness);

    void AddColorToRange(const Kasp::ParamColor<unsigned char>& color);
    void RemoveColorFromRange(const Kasp::ParamColor<unsigned char>& color);
    void CenterColorRange(const Kasp::ParamColor<unsigned char>& color);

protected:
    void FinishCreateSelf(const Rect& bounds) override;
    void PaintSelf(DC& dc) override;
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    // A quick second press grabs like any other: nothing here acts on double
    // clicks, and a drag must not be lost to one.
    bool LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) override {
        return LeftButtonDownSelf(point, mods);
    }
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    bool SetCursorSelf(const Point& point, KeyModifiers mods) override;
    bool MouseMoveSelf(const Point& point, KeyModifiers mods) override;
    void MouseLeaveSelf() override;

private:
    // Where the thumbs and bands of the thumb row are.
    struct ThumbPositions {
        int startSoftnessLeft = 0;
        int startThresholdLeft = 0;
        int endThresholdLeft = 0;
        int endSoftnessLeft = 0;
        Rect startRamp;
        Rect rangeBody;
        Rect endRamp;
    };

    // The scale's span (maximum - minimum), and whether positions can be
    // computed from it.
    float Span() const { return mMaxValue - mMinValue; }
    bool HasUsableScale() const;
    // A threshold limited to [minimum, maximum] (NaN gives the minimum).
    float Clamp(float value) const;
    // A softness limited to [0, span] (NaN gives 0).
    float ClampWidth(float value) const;
    // A value as a fraction of the scale (0 when there is no usable scale).
    float Fraction(float value) const;
    float ColorFraction(const Kasp::ParamColor<unsigned char>& color) const;
    float HueDistance(float a, float b) const;
    // Broadcasts on the station; false when a listener destroyed the control.
    bool Broadcast(const qelcore::messaging::Message& message);

    void UpdateLayout();
    // Offset on the thumb row of a threshold (from the minimum) or of a
    // softness (a width).
    float ThresholdPosition(float value) const;
    float WidthPosition(float value) const;
    int ThumbSpan() const { return mThumbRow.width - 2 * mThumbWidth; }
    ThumbPositions GetThumbPositions() const;
    RangePart HitTest(const Point& point) const;
    void UpdateGradientBuffer();
    void UpdateRangeBuffer();
    void DrawHueBar(DC& dc);
    void SetDragCursor() const;
    // Applies a drag of a thumb, ramp or the body to x; false when a
    // listener destroyed the control.
    bool DragRangeTo(int x);
    bool DragHueTo(int x);
    bool BroadcastDragEnd(RangePart part);

    WeakRef<HSLRangeDefinitionControl> mOwner;
    qelcore::utility::ImmutableString mStation;
    std::uint32_t mControlID = 0;
    GDIObjectID mBackgroundColorID;
    RangeKind mKind = RangeKind::Hue;
    Rect mHueBar;
    Rect mThumbRow;
    Rect mRangeBar;
    bool mHueBarDragsOffset = false;
    bool mRangeBarDragsOffset = false;
    ImageList mThumbImages;
    int mThumbWidth = 0;
    int mThumbHeight = 0;
    std::unique_ptr<OSBlittable32BitPixels> mGradientBuffer;
    std::unique_ptr<OSBlittable32BitPixels> mRangeBuffer;
    std::unique_ptr<Checkerboard> mCheckerboard;
    bool mRangeBufferStale = false;
    RangePart mHoverPart = RangePart::None;
    RangePart mDragPart = RangePart::None;
    int mGrabOffset = 0;
    int mPressX = 0;
    float mSavedValue = 0.0f;
    float mMinValue = 0.0f;
    float mMaxValue = 100.0f;
    float mHueOffset = 0.5f;
    float mStartThreshold = 0.0f;
    float mStartSoftness = 0.0f;
    float mEndThreshold = 100.0f;
    float mEndSoftness = 0.0f;
};

}  // namespace Tuvex
