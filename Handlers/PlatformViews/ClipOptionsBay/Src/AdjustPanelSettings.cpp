/*
 * Reads and writes picture adjustments as parameters of filters on a clip's component chain,
 * driven by a table that ties each setting to a filter, a parameter and an undo text. A read takes
 * the last matching filter and gives 0 when there is none. A write sets the parameter on that
 * filter, or applies a preset that brings the filter in when it is missing. Settings with the same
 * match name share one filter, which is why a new one is given the values of all of them.
 */
#include "ClipOptionsBay/AdjustPanelSettings.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "BE/IAction.h"
#include "BE/IComponent.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Pell/ParamValue.h"
#include "Varn/FilterParams.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/PlatformString.h"

namespace ClipOptionsBay {

namespace {

// The match names are the platform's picture effects (Dravo::Media's table),
// which the monitor and the exports draw through libavfilter.
constexpr AdjustSetting kAdjustSettings[] = {
    {AdjustSection::kLighting, "Brightness", kCommand_AdjustBrightness, u"Brightness & Contrast", u"Brightness",
     "$$$/ClipOptionsBay/Adjust/BrightnessUndo=Adjust Brightness"},
    {AdjustSection::kLighting, "Contrast", kCommand_AdjustContrast, u"Brightness & Contrast", u"Contrast",
     "$$$/ClipOptionsBay/Adjust/ContrastUndo=Adjust Contrast"},
    {AdjustSection::kLighting, "Exposure", kCommand_AdjustExposure, u"Exposure", u"Exposure",
     "$$$/ClipOptionsBay/Adjust/ExposureUndo=Adjust Exposure"},
    {AdjustSection::kColor, "Saturation", kCommand_AdjustSaturation, u"Saturation", u"Saturation",
     "$$$/ClipOptionsBay/Adjust/SaturationUndo=Adjust Saturation"},
    // Hue in degrees (the thumbnails turn it by up to 50 either way).
    {AdjustSection::kColor, "Hue", kCommand_AdjustHue, u"Hue Saturation", u"Hue",
     "$$$/ClipOptionsBay/Adjust/HueUndo=Adjust Hue"},
    {AdjustSection::kColor, "Lightness", kCommand_AdjustLightness, u"Hue Saturation", u"Lightness",
     "$$$/ClipOptionsBay/Adjust/LightnessUndo=Adjust Lightness"},
    // The system's own vibrance effect (run by the effect host).
    {AdjustSection::kColor, "Vibrance", kCommand_AdjustVibrance, u"QNDR Vibrance", u"Vibrance",
     "$$$/ClipOptionsBay/Adjust/VibranceUndo=Adjust Vibrance"},
    {AdjustSection::kTemperature, "Temperature", kCommand_AdjustTemperatureTab, u"Temperature & Tint",
     u"Temperature", "$$$/ClipOptionsBay/Adjust/TemperatureUndo=Adjust Temperature"},
    {AdjustSection::kTemperature, "Tint", kCommand_AdjustTint, u"Temperature & Tint", u"Tint",
     "$$$/ClipOptionsBay/Adjust/TintUndo=Adjust Tint"},
};

// One range for all settings, whatever their unit; SetAdjustment clamps to it.
constexpr float kAdjustLowest = -100, kAdjustHighest = 100;
constexpr const char16_t* kAutoColorMatchName = u"Auto Color";

// Gives a null chain for a null clip or one that is no component owner; the callers test for that.
BE::Ref<BE::IComponentChain> AdjustedChain(const BE::Ref<BE::ITrackItem>& clip) {
    const BE::Ref<BE::IComponentOwner> owner{clip};
    return owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
}

// The clip's last filter of the match name (the one drawn over the others).
BE::Ref<BE::IComponent> AdjustingEffect(const BE::Ref<BE::IComponentChain>& chain, std::u16string_view matchName) {
    if (!chain) return {};
    BE::Ref<BE::IComponent> found;
    // The loop has no early exit, so each match replaces the one before and the last remains.
    // Intrinsic components are passed over even if the name fits.
    for (const auto& component : chain->GetComponents())
        if (component && !component->IsIntrinsic() && component->GetMatchName() == matchName) found = component;
    return found;
}

}  // namespace

// The span covers a static table, so pointers to its entries stay valid while the program runs;
// the panel and its thumbnails keep such pointers.
std::span<const AdjustSetting> AdjustSettings() { return kAdjustSettings; }

// Returns false and changes nothing when the clip already has the effect, so asking twice does not
// stack two copies.
bool ApplyAutoColor(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip) {
    const auto chain = AdjustedChain(clip);
    if (!sequence || !chain || AdjustingEffect(chain, kAutoColorMatchName)) return false;
    std::vector<BE::IFilterPreset::Param> params;
    // The effect starts with each parameter at its fallback value.
    for (const Varn::FilterParam& param : Varn::kAutoColorParams) params.push_back({qelcore::utility::PlatformString(param.name), param.fallback, {}});
    const auto preset = BE::FilterPresetFactory::CreatePreset(kAutoColorMatchName, kAutoColorMatchName,
                                                              kAutoColorMatchName, BE::kMediaType_Video, std::move(params));
    return Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, chain->CreateApplyPresetAction(preset),
                                Dravo::SequenceActions::kAction_ApplyTrackItemFilterPreset,
                                qelcore::config::Localizer::Get()->Localize(
                                    "$$$/ClipOptionsBay/Adjust/AutoColorUndo=Auto Color"));
}

// A clip without the filter, a filter without the parameter and a null clip all give 0, so a
// caller cannot tell them from a parameter set to 0.
float AdjustmentValue(const BE::Ref<BE::ITrackItem>& clip, const AdjustSetting& setting) {
    const auto effect = AdjustingEffect(AdjustedChain(clip), setting.matchName);
    const auto param = effect ? effect->FindParam(setting.param) : BE::Ref<BE::IComponentParam>();
    if (!param) return 0;
    Pell::ParamValue<float> value;
    param->GetValue(value);
    return value.GetValue();
}

// Returns true only when an action was run successfully; false also covers a value that is already
// there.
bool SetAdjustment(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip,
                   const AdjustSetting& setting, float value) {
    const auto chain = AdjustedChain(clip);
    // NaN has to be turned away here: clamp would hand it through, and the comparison below would
    // never find it equal.
    if (!sequence || !chain || std::isnan(value)) return false;
    value = std::clamp(value, kAdjustLowest, kAdjustHighest);
    // Compared after clamping, so 150 on a clip at 100 is no change. Setting 0 on a clip without
    // the filter also stops here and adds no filter.
    if (AdjustmentValue(clip, setting) == value) return false;
    const auto undoName = qelcore::config::Localizer::Get()->Localize(setting.undoName);
    const BE::Ref<BE::IExecutor> executor{sequence};
    const auto effect = AdjustingEffect(chain, setting.matchName);
    // The usual case once the filter is on the clip: only the one parameter changes. If the filter
    // or the parameter is not found, the code goes on to apply a preset.
    if (const auto param = effect ? effect->FindParam(setting.param) : BE::Ref<BE::IComponentParam>())
        return Dravo::ExecuteAction(executor, param->CreateSetValueAction(Pell::ParamValue<float>(value)),
                                    Dravo::kAction_ComponentParamSetValue, undoName);
    // A new effect carries every parameter the panel sets on it, so that the
    // others are set on it later rather than on a second copy.
    std::vector<BE::IFilterPreset::Param> params;
    // Setting Contrast to 20 on a clip without the filter gives it Brightness 0 and Contrast 20.
    // The asked setting is told from the others by address, so the caller must pass an entry of
    // the table and not a copy; a copy would have its new value left out.
    for (const AdjustSetting& other : kAdjustSettings)
        if (std::u16string_view(other.matchName) == setting.matchName)
            params.push_back({other.param, &other == &setting ? value : AdjustmentValue(clip, other), {}});
    const auto preset = BE::FilterPresetFactory::CreatePreset(setting.matchName, setting.matchName, setting.matchName,
                                                              BE::kMediaType_Video, std::move(params));
    return Dravo::ExecuteAction(executor, chain->CreateApplyPresetAction(preset),
                                Dravo::SequenceActions::kAction_ApplyTrackItemFilterPreset, undoName);
}

}  // namespace ClipOptionsBay
