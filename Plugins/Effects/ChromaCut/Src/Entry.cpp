// The entry point: dispatch, global setup and setdown, parameter setup.
#include <cstring>

#include "ChromaCut.h"
#include "EffectsCommon/Dispatch.h"

namespace ChromaCut {

namespace {

constexpr std::int32_t kShowsFlags = 0x40;
constexpr std::int32_t kVersion = 0x80000;
constexpr std::uint32_t kHostVnTe = EffectFourCC("VnTe");
constexpr std::uint32_t kHostVnPx = EffectFourCC("VnPx");

// Works in order: the shared setup must succeed before the flags, the version and the
// multiplication table are set, since the table's handle is stored in the global block's fields.
EffectErr GlobalSetup(EffectInData* in, EffectOutData* out) {
    const EffectErr begun = EffectsCommon::BeginGlobalSetup(in, out, kFrame);
    if (begun != kErrNone) return begun;
    out->flags |= kShowsFlags;
    out->version = kVersion;
    if (in->hostID == kHostVnTe || in->hostID == kHostVnPx) EffectsCommon::RegisterBGRA(in, out);

    EffectHandle table = in->utils->newHandle(kMultiplyTableSize);
    // Both levels are checked because a handle is a pointer to the data pointer, and the fill
    // below writes through the inner one.
    if (!table || !*table) {
        // Nothing half-built is left behind: the string table and block go too.
        EffectsCommon::EndGlobalSetdown(in, out, kFrame);
        return kErrInternal;
    }
    // Storing the handle here is what lets GlobalSetdown find and dispose of it.
    EffectsCommon::GlobalFields(in)[kFieldMultiplyTable] = table;
    // The size covers 256 x 256 byte pairs; for example, a = 128 and b = 128 give entry 32896,
    // which holds 64.
    FillMultiplyTable(static_cast<std::uint8_t*>(*table));
    return kErrNone;
}

// Disposes of the table before the shared setdown, because its handle is read from the global
// fields. Absent fields or a null handle skip straight to the shared part.
EffectErr GlobalSetdown(EffectInData* in, EffectOutData* out) {
    if (void** fields = EffectsCommon::GlobalFields(in); fields && fields[kFieldMultiplyTable]) {
        in->utils->disposeHandle(static_cast<EffectHandle>(fields[kFieldMultiplyTable]));
        fields[kFieldMultiplyTable] = nullptr;
    }
    return EffectsCommon::EndGlobalSetdown(in, out, kFrame);
}

// Expects a zeroed def: the value and default aren't set here, so they stay 0.
void FixedPercentSlider(EffectParamDef& def, std::int32_t id) {
    def.id = id;
    def.type = kParamTypeFixedSlider;
    EffectFixedSliderDef& slider = def.u.fixedSlider;
    slider.validMin = 0;
    // 16.16 fixed point: 100 percent is 100 x 65536 = 6553600.
    slider.validMax = 100 << 16;
    slider.sliderMin = 0;
    slider.sliderMax = 100 << 16;
    slider.precision = 1;
    slider.displayFlags = 1;  // percent
}

// Adds the parameters in ParamIndex order, each id being its index plus one. One def is reused, so
// it is cleared each time to keep fields of the previous union member out of the next. The first
// failure returns at once, leaving numParams unset.
EffectErr ParamsSetup(EffectInData* in, EffectOutData* out) {
    EffectParamDef def;
    std::memset(&def, 0, sizeof def);
    FixedPercentSlider(def, 2);
    if (const EffectErr e = EffectsCommon::AddParam(in, kFrame, def, 1)) return e;

    std::memset(&def, 0, sizeof def);
    FixedPercentSlider(def, 3);
    if (const EffectErr e = EffectsCommon::AddParam(in, kFrame, def, 2)) return e;

    std::memset(&def, 0, sizeof def);
    def.id = 4;
    def.type = kParamTypePopup;
    def.u.popup.value = 1;
    def.u.popup.numChoices = 3;
    def.u.popup.defaultValue = 1;
    // Without the host's stringText callback the choices stay null.
    def.u.popup.choices =
        in->inter->stringText ? in->inter->stringText(EffectsCommon::StringTableOf(in, kFrame), 4, 0, 0) : nullptr;
    if (const EffectErr e = EffectsCommon::AddParam(in, kFrame, def, 3)) return e;

    std::memset(&def, 0, sizeof def);
    def.id = 5;
    def.type = kParamTypeCheckBox;
    def.u.checkBox.value = 0;
    def.u.checkBox.defaultValue = 0;
    // The label is the parameter's own name (the host keeps the table's texts).
    def.u.checkBox.label =
        in->inter->stringText ? in->inter->stringText(EffectsCommon::StringTableOf(in, kFrame), 5, 0, 0) : nullptr;
    if (const EffectErr e = EffectsCommon::AddParam(in, kFrame, def, 5)) return e;

    // Counts the input layer at index 0 as well as the four parameters added above, giving 5.
    out->numParams = kGreenScreenKeyNumParams;
    return kErrNone;
}

}  // namespace

}  // namespace ChromaCut

// The assembler name exports the function as "main" while C++ code calls it ChromaCutMain. It sits
// on a separate declaration because GCC rejects such a label on a definition.
extern "C" __attribute__((visibility("default"))) EffectErr ChromaCutMain(std::int32_t selector, EffectInData* in,
                                                                          EffectOutData* out, EffectParamDef** params,
                                                                          EffectLayer* output,
                                                                          void* extra) __asm__("main");

extern "C" EffectErr ChromaCutMain(std::int32_t selector, EffectInData* in, EffectOutData* out, EffectParamDef** params,
                                   EffectLayer* output, void* extra) {
    using namespace ChromaCut;
    static constexpr EffectsCommon::EntrySteps kSteps{GlobalSetup, GlobalSetdown, ParamsSetup, Render};
    return EffectsCommon::Dispatch(kSteps, selector, in, out, params, output, extra);
}
