/*
 * Puts a public control in front of an implementation object that holds the range values and does
 * the work. A Create call for hue, saturation or luma builds that object, the other calls are
 * forwarded to it, and Destroy drops it. Apart from the lookup meant for the base class, accessors
 * go through one check that reports a contract violation when the control has not been created.
 * After such a report, getters answer fixed defaults and setters do nothing, so a value set before
 * creation is lost.
 */
#include "Widgetry/HSLRangeDefinitionControl.h"

#include "HSLRangeDefinitionControlImpl.h"
#include "qelcore/debug/Debug.h"

namespace Tuvex {

namespace {
// What an uncreated control answers.
const GDIObjectID kNoColorID;
// Together with zero softness these make an uncreated control read as the whole range: values and
// thresholds 0 to 100, with no soft edge.
constexpr float kDefaultMin = 0.0f, kDefaultMax = 100.0f;
}  // namespace

HSLRangeDefinitionControl::HSLRangeDefinitionControl(ViewBase* parent) : ControlView(parent) {}

// The test keeps Destroy from reporting a violation for a control that was never created or is
// already destroyed.
HSLRangeDefinitionControl::~HSLRangeDefinitionControl() {
    if (mImpl) Destroy();
}

// Returns null after reporting, so callers still have to test the result before using it.
HSLRangeDefinitionControlImpl* HSLRangeDefinitionControl::Created() const {
    if (!mImpl) qelcore::debug::ReportInputContractViolation("mImpl.get() != NULL", __FILE__, __func__);
    return mImpl.get();
}

// Reads the pointer directly instead of through Created, so asking before creation gives null
// without a report.
ControlViewImpl* HSLRangeDefinitionControl::GetControlViewImpl() const { return mImpl.get(); }

// Creating twice is reported, but still works: the old window and implementation go first, and the
// new one starts without the values set on the old. The kind arrives as an int and is cast back
// unchecked, so pass only values converted from RangeKind.
void HSLRangeDefinitionControl::Create(ViewBase* parent, const Rect& bounds, unsigned int controlID, int kind) {
    if (mImpl) {
        qelcore::debug::ReportInputContractViolation("mImpl.get() == NULL", __FILE__, __func__);
        ControlView::Destroy();
        mImpl.reset();
    }
    mImpl = std::make_unique<HSLRangeDefinitionControlImpl>(this);
    // The qualified name calls SubView's own Create, whatever the implementation class overrides
    // or hides. SetUp follows, once that call has been made.
    mImpl->SubView::Create(parent, bounds);
    mImpl->SetUp(controlID, RangeKind(kind));
}

void HSLRangeDefinitionControl::CreateHueRangeDefinitionControl(ViewBase* parent, const Rect& bounds,
                                                                unsigned int controlID) {
    Create(parent, bounds, controlID, int(RangeKind::Hue));
}

void HSLRangeDefinitionControl::CreateSaturationRangeDefinitionControl(ViewBase* parent, const Rect& bounds,
                                                                       unsigned int controlID) {
    Create(parent, bounds, controlID, int(RangeKind::Saturation));
}

void HSLRangeDefinitionControl::CreateLumaRangeDefinitionControl(ViewBase* parent, const Rect& bounds,
                                                                 unsigned int controlID) {
    Create(parent, bounds, controlID, int(RangeKind::Luma));
}

void HSLRangeDefinitionControl::Destroy() {
    if (!mImpl) qelcore::debug::ReportInputContractViolation("mImpl.get() != NULL", __FILE__, __func__);
    // The base class tears down while the implementation still exists; resetting first would leave
    // GetControlViewImpl returning null during that call.
    ControlView::Destroy();
    mImpl.reset();
}

qelcore::utility::ImmutableString HSLRangeDefinitionControl::GetStationID() {
    auto* impl = Created();
    return impl ? impl->GetStationID() : qelcore::utility::ImmutableString();
}

// The result is a reference, so the fallback is a namespace constant that outlives the call, not a
// local.
const GDIObjectID& HSLRangeDefinitionControl::GetBackgroundColorID() const {
    auto* impl = Created();
    return impl ? impl->GetBackgroundColorID() : kNoColorID;
}

void HSLRangeDefinitionControl::SetBackgroundColorID(const GDIObjectID& id) {
    if (auto* impl = Created()) impl->SetBackgroundColorID(id);
}

float HSLRangeDefinitionControl::GetMinValue() const {
    auto* impl = Created();
    return impl ? impl->GetMinValue() : kDefaultMin;
}

float HSLRangeDefinitionControl::GetMaxValue() const {
    auto* impl = Created();
    return impl ? impl->GetMaxValue() : kDefaultMax;
}

void HSLRangeDefinitionControl::SetMinValue(float value) {
    if (auto* impl = Created()) impl->SetMinValue(value);
}

void HSLRangeDefinitionControl::SetMaxValue(float value) {
    if (auto* impl = Created()) impl->SetMaxValue(value);
}

float HSLRangeDefinitionControl::GetStartThreshold() const {
    auto* impl = Created();
    return impl ? impl->GetStartThreshold() : kDefaultMin;
}

float HSLRangeDefinitionControl::GetStartSoftness() const {
    auto* impl = Created();
    return impl ? impl->GetStartSoftness() : 0.0f;
}

float HSLRangeDefinitionControl::GetEndThreshold() const {
    auto* impl = Created();
    return impl ? impl->GetEndThreshold() : kDefaultMax;
}

float HSLRangeDefinitionControl::GetEndSoftness() const {
    auto* impl = Created();
    return impl ? impl->GetEndSoftness() : 0.0f;
}

void HSLRangeDefinitionControl::SetStartThreshold(float value, bool repaint) {
    if (auto* impl = Created()) impl->SetStartThreshold(value, repaint);
}

void HSLRangeDefinitionControl::SetStartSoftness(float value, bool repaint) {
    if (auto* impl = Created()) impl->SetStartSoftness(value, repaint);
}

void HSLRangeDefinitionControl::SetEndThreshold(float value, bool repaint) {
    if (auto* impl = Created()) impl->SetEndThreshold(value, repaint);
}

void HSLRangeDefinitionControl::SetEndSoftness(float value, bool repaint) {
    if (auto* impl = Created()) impl->SetEndSoftness(value, repaint);
}

// Each start or end threshold is followed by its own softness: SetValue(10, 5, 60, 8) means start
// 10 with softness 5 and end 60 with softness 8.
void HSLRangeDefinitionControl::SetValue(float startThreshold, float startSoftness, float endThreshold,
                                         float endSoftness) {
    if (auto* impl = Created()) impl->SetValue(startThreshold, startSoftness, endThreshold, endSoftness);
}

// The hue offset comes first and shifts the rest by one place: in SetValue(30, 10, 5, 60, 8) the
// 30 is the offset and the start threshold is still 10.
void HSLRangeDefinitionControl::SetValue(float hueOffset, float startThreshold, float startSoftness,
                                         float endThreshold, float endSoftness) {
    if (auto* impl = Created()) impl->SetValue(hueOffset, startThreshold, startSoftness, endThreshold, endSoftness);
}

// No limits are applied at this level, here or in the plain setters; the two families differ only
// in which implementation method they reach.
void HSLRangeDefinitionControl::UnrestrictedSetStartThreshold(float value) {
    if (auto* impl = Created()) impl->UnrestrictedSetStartThreshold(value);
}

void HSLRangeDefinitionControl::UnrestrictedSetStartSoftness(float value) {
    if (auto* impl = Created()) impl->UnrestrictedSetStartSoftness(value);
}

void HSLRangeDefinitionControl::UnrestrictedSetEndThreshold(float value) {
    if (auto* impl = Created()) impl->UnrestrictedSetEndThreshold(value);
}

void HSLRangeDefinitionControl::UnrestrictedSetEndSoftness(float value) {
    if (auto* impl = Created()) impl->UnrestrictedSetEndSoftness(value);
}

void HSLRangeDefinitionControl::UnrestrictedSetHueOffset(float value) {
    if (auto* impl = Created()) impl->UnrestrictedSetHueOffset(value);
}

void HSLRangeDefinitionControl::UnrestrictedSetValue(float startThreshold, float startSoftness, float endThreshold,
                                                     float endSoftness) {
    if (auto* impl = Created()) impl->UnrestrictedSetValue(startThreshold, startSoftness, endThreshold, endSoftness);
}

void HSLRangeDefinitionControl::UnrestrictedSetValue(float hueOffset, float startThreshold, float startSoftness,
                                                     float endThreshold, float endSoftness) {
    if (auto* impl = Created())
        impl->UnrestrictedSetValue(hueOffset, startThreshold, startSoftness, endThreshold, endSoftness);
}

// Takes a non-const reference, so it needs a colour variable and not a temporary. On an uncreated
// control the colour is left as it was.
void HSLRangeDefinitionControl::AddColorToRange(Kasp::ParamColor<unsigned char>& color) {
    if (auto* impl = Created()) impl->AddColorToRange(color);
}

void HSLRangeDefinitionControl::RemoveColorFromRange(Kasp::ParamColor<unsigned char>& color) {
    if (auto* impl = Created()) impl->RemoveColorFromRange(color);
}

void HSLRangeDefinitionControl::CenterColorRange(Kasp::ParamColor<unsigned char>& color) {
    if (auto* impl = Created()) impl->CenterColorRange(color);
}

}  // namespace Tuvex
