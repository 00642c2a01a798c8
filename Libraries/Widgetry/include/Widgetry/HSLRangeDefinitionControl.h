#pragma once
// A control for picking a range of hue, saturation or luma with soft edges,
// on a scale from a minimum to a maximum value: the user drags four thumbs,
// the ramps and the range between them, and (hue) rotates the hue circle by
// dragging its bars; callers also widen, narrow or centre the range on picked
// colours. Every change made by the user or a colour operation is broadcast
// on the control's own station (HSLRangeDefinitionControlMessages.h).
//
// Operations other than the constructor, the destructor, Destroy and the
// Create operations need a created control: before that they make an input
// contract report and answer the defaults.
#include <cstdint>
#include <memory>

#include "Kasp/ParamColor.h"
#include "Tuvex/ControlView.h"
#include "Tuvex/GDIObjectID.h"
#include "Widgetry/HSLRangeDefinitionControlMessages.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class HSLRangeDefinitionControlImpl;

class HSLRangeDefinitionControl : public ControlView {
public:
    explicit HSLRangeDefinitionControl(ViewBase* parent);
    ~HSLRangeDefinitionControl() override;

    // Makes the control under parent at bounds (hidden until shown). A second
    // Create replaces the control (after a contract report).
    void CreateHueRangeDefinitionControl(ViewBase* parent, const Rect& bounds, unsigned int controlID);
    void CreateSaturationRangeDefinitionControl(ViewBase* parent, const Rect& bounds, unsigned int controlID);
    void CreateLumaRangeDefinitionControl(ViewBase* parent, const Rect& bounds, unsigned int controlID);
    void Destroy() override;

    qelcore::utility::ImmutableString GetStationID();
    const GDIObjectID& GetBackgroundColorID() const;
    void SetBackgroundColorID(const GDIObjectID& id);

    float GetMinValue() const;
    float GetMaxValue() const;
    // The range is not fitted to a new scale.
    void SetMinValue(float value);
    void SetMaxValue(float value);

    float GetStartThreshold() const;
    float GetStartSoftness() const;
    float GetEndThreshold() const;
    float GetEndSoftness() const;
    // Clamped to the scale; repaint when asked.
    void SetStartThreshold(float value, bool repaint);
    void SetStartSoftness(float value, bool repaint);
    void SetEndThreshold(float value, bool repaint);
    void SetEndSoftness(float value, bool repaint);
    // Each value clamped to the scale; one repaint when anything changed.
    void SetValue(float startThreshold, float startSoftness, float endThreshold, float endSoftness);
    void SetValue(float hueOffset, float startThreshold, float startSoftness, float endThreshold, float endSoftness);
    // Stored as given (a repaint when the value changed).
    void UnrestrictedSetStartThreshold(float value);
    void UnrestrictedSetStartSoftness(float value);
    void UnrestrictedSetEndThreshold(float value);
    void UnrestrictedSetEndSoftness(float value);
    void UnrestrictedSetHueOffset(float value);
    // Stored as given; always one repaint.
    void UnrestrictedSetValue(float startThreshold, float startSoftness, float endThreshold, float endSoftness);
    void UnrestrictedSetValue(float hueOffset, float startThreshold, float startSoftness, float endThreshold,
                              float endSoftness);

    // Widens the range to take in the colour.
    void AddColorToRange(Kasp::ParamColor<unsigned char>& color);
    // Narrows the range at a colour inside it.
    void RemoveColorFromRange(Kasp::ParamColor<unsigned char>& color);
    // Replaces the range with a narrow one around the colour.
    void CenterColorRange(Kasp::ParamColor<unsigned char>& color);

protected:
    ControlViewImpl* GetControlViewImpl() const override;

private:
    void Create(ViewBase* parent, const Rect& bounds, unsigned int controlID, int kind);
    // The implementation, or null after a contract report.
    HSLRangeDefinitionControlImpl* Created() const;

    std::unique_ptr<HSLRangeDefinitionControlImpl> mImpl;
};

}  // namespace Tuvex
