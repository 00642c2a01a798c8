#pragma once
// A horizontal slider over a float range. A user drag broadcasts
// FloatSliderControlChangingMessage on the slider's station while it moves
// and FloatSliderControlChangedMessage on release; SetValue is silent.
#include <cstdint>

#include "Tuvex/Color.h"
#include "Tuvex/SubView.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

struct FloatSliderControlChangingMessage : qelcore::messaging::MessageImpl<FloatSliderControlChangingMessage> {
    FloatSliderControlChangingMessage(float value, std::int32_t id) : value(value), id(id) {}
    float value;
    std::int32_t id;
};

struct FloatSliderControlChangedMessage : qelcore::messaging::MessageImpl<FloatSliderControlChangedMessage> {
    FloatSliderControlChangedMessage(float value, std::int32_t id) : value(value), id(id) {}
    float value;
    std::int32_t id;
};

class FloatSliderControl : public SubView {
public:
    FloatSliderControl(ViewBase* parent, const qelcore::utility::ImmutableString& station, std::int32_t controlID);

    void SetStationID(const qelcore::utility::ImmutableString& station) { mStation = station; }
    const qelcore::utility::ImmutableString& GetStationID() const { return mStation; }
    std::int32_t GetControlID() const { return mControlID; }
    // Non-zero: values snap to whole numbers.
    void SetIntegerOption(int option) { mInteger = option != 0; }
    void SetRange(float minimum, float maximum);
    // Clamped to the range; NaN is ignored. Sends nothing.
    void SetValue(float value);
    float GetValue() const { return mValue; }
    void SetColorID(const GDIObjectID& id) { mColor = id; }
    // One end of the range at a time; a minimum above the maximum (or a
    // maximum below the minimum) moves the other end along.
    void SetMinimumValue(float minimum);
    void SetMaximumValue(float maximum);
    float GetMinimumValue() const { return mMin; }
    float GetMaximumValue() const { return mMax; }
    // steps evenly spaced stops from minimum to maximum; with snap, a drag
    // lands on the nearest stop. Fewer than 2 steps: no stops.
    void SetStepCount(int steps, bool snap);
    int GetStepCount() const { return mSteps; }

protected:
    void PaintSelf(DC& dc) override;
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    bool MouseMoveSelf(const Point& point, KeyModifiers mods) override;
    // A drag that loses the pointer ends where it was, as a release there would end it.
    void CaptureLostSelf() override;

private:
    float ValueAt(int x) const;
    void Broadcast(bool done);

    qelcore::utility::ImmutableString mStation;
    std::int32_t mControlID;
    bool mInteger = false;
    float mMin = 0.0f;
    float mMax = 1.0f;
    float mValue = 0.0f;
    bool mDragging = false;
    GDIObjectID mColor = kColor_Base;
    int mSteps = 0;
    bool mSnap = false;
};

}  // namespace Tuvex
