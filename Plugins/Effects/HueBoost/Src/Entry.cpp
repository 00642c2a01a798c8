// The entry point: dispatch, global setup and setdown, parameter setup.
#include <cstring>
#include <memory>
#include <new>

#include "EffectsCommon/Dispatch.h"
#include "HueBoost.h"
#include "SharedTable.h"

namespace HueBoost {

namespace {

constexpr std::int32_t kVersion = 0x80000;

EffectErr GlobalSetup(EffectInData* in, EffectOutData* out) {
    const EffectErr begun = EffectsCommon::BeginGlobalSetup(in, out, kFrame);
    if (begun != kErrNone) return begun;
    out->version = kVersion;
    // Without the suite the message stays for the user; setup itself succeeds.
    EffectsCommon::RegisterBGRA(in, out);
    // The block is the host's plain memory: the field holds the table's owner
    // until setdown gives it back.
    auto shared = std::unique_ptr<SharedTable>(new (std::nothrow) SharedTable);
    if (!shared) {
        EffectsCommon::EndGlobalSetdown(in, out, kFrame);
        return kErrInternal;
    }
    EffectsCommon::GlobalFields(in)[kFieldSharedTable] = shared.release();
    return kErrNone;
}

EffectErr GlobalSetdown(EffectInData* in, EffectOutData* out) {
    if (void** fields = EffectsCommon::GlobalFields(in); fields && fields[kFieldSharedTable]) {
        std::unique_ptr<SharedTable>(static_cast<SharedTable*>(fields[kFieldSharedTable])).reset();
        fields[kFieldSharedTable] = nullptr;
    }
    return EffectsCommon::EndGlobalSetdown(in, out, kFrame);
}

EffectErr ParamsSetup(EffectInData* in, EffectOutData* out) {
    EffectParamDef def;
    std::memset(&def, 0, sizeof def);
    def.id = 1;
    def.type = kParamTypeSlider;
    EffectSliderDef& slider = def.u.slider;
    slider.value = 0;
    slider.validMin = -100;
    slider.validMax = 100;
    slider.sliderMin = -100;
    slider.sliderMax = 100;
    slider.defaultValue = 0;
    if (const EffectErr e = EffectsCommon::AddParam(in, kFrame, def, 1)) return e;
    out->numParams = kVibranceNumParams;
    return kErrNone;
}

}  // namespace

}  // namespace HueBoost

EFFECT_EXPORT EffectErr EffectMain(std::int32_t selector, EffectInData* in, EffectOutData* out, EffectParamDef** params,
                                   EffectLayer* output, void* extra) {
    using namespace HueBoost;
    static constexpr EffectsCommon::EntrySteps kSteps{GlobalSetup, GlobalSetdown, ParamsSetup, Render};
    return EffectsCommon::Dispatch(kSteps, selector, in, out, params, output, extra);
}
