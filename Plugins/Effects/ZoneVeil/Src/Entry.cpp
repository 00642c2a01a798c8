// The entry point: dispatch, global setup and setdown, parameter setup,
// the changed-parameter and parameter-interface selectors.
#include <cstring>

#include "EffectsCommon/Dispatch.h"
#include "ZoneVeil.h"

namespace ZoneVeil {

namespace {

// Calls from the host enter at EffectMain, which hands a fixed table of steps to the shared
// dispatcher along with the selector and its arguments. Setup announces flags, version and
// accepted pixel formats, then declares the four corner points with defaults that span the layer.
// OtherSelector takes the interactive selectors, checks the pointers each one needs, and passes
// them on to KeepRectangle, UpdateParamsUI or HandleEvent. No state is kept here between calls.
constexpr std::int32_t kVersion = 0x80000;
constexpr std::int32_t kGlobalFlags = 0x8040;
constexpr std::int32_t kGlobalFlags2 = 0x20;
constexpr std::int32_t kPointFlags = 0x40;

// A missing suite or callback is passed over without an error, so global setup still succeeds when
// the host offers no pixel-format suite.
void RegisterPixelFormats(EffectInData* in) {
    if (!in->basicSuite || !in->basicSuite->acquireSuite) return;
    const void* suite = nullptr;
    in->basicSuite->acquireSuite(kPixelFormatSuiteName, kPixelFormatSuiteVersion, &suite);
    if (!suite) return;
    const auto* formats = static_cast<const EffectPixelFormatSuite*>(suite);
    // Clearing has to come first, or it would wipe out the formats added below. The additions come
    // from the same table that Render checks the output format against.
    if (formats->clearSupportedFormats) formats->clearSupportedFormats(in->effectRef);
    if (formats->addSupportedFormat)
        for (const MaskFormat& f : kAcceptedMaskFormats) formats->addSupportedFormat(in->effectRef, f.code);
    if (in->basicSuite->releaseSuite) in->basicSuite->releaseSuite(kPixelFormatSuiteName, kPixelFormatSuiteVersion);
}

EffectErr GlobalSetup(EffectInData* in, EffectOutData* out) {
    const EffectErr begun = EffectsCommon::BeginGlobalSetup(in, out, kFrame);
    if (begun != kErrNone) return begun;
    // The bits are OR-ed in so that whatever BeginGlobalSetup left in the flag words survives.
    out->flags |= kGlobalFlags;
    out->flags2 |= kGlobalFlags2;
    out->version = kVersion;
    RegisterPixelFormats(in);
    return kErrNone;
}

EffectErr ParamsSetup(EffectInData* in, EffectOutData* out) {
    struct Corner {
        std::int32_t id, x, y;
    };
    // The value is 16.16 fixed point: 100 * 65536 = 6553600 = 0x640000.
    constexpr std::int32_t kHundred = 0x640000;  // 100.0 percent of the layer
    // The corners run clockwise from the top left and take ids 1 to 4.
    const Corner corners[] = {{1, 0, 0}, {2, kHundred, 0}, {3, kHundred, kHundred}, {4, 0, kHundred}};
    for (const Corner& c : corners) {
        EffectParamDef def;
        std::memset(&def, 0, sizeof def);
        def.id = c.id;
        def.type = kParamTypePoint;
        def.flags = kPointFlags;
        def.u.point.x = c.x;
        def.u.point.y = c.y;
        def.u.point.restrictToLayer = 1;
        def.u.point.defaultX = c.x;
        def.u.point.defaultY = c.y;
        // The first failure ends setup with its own code, before numParams is set.
        if (const EffectErr e = EffectsCommon::AddParam(in, kFrame, def, c.id)) return e;
    }
    EffectCustomUIInfo info{};
    info.words[1] = 1;
    if (in->inter->registerUI) in->inter->registerUI(in->effectRef, &info);  // its result does not matter
    out->numParams = kEffectMaskingNumParams;
    return kErrNone;
}

EffectErr UpdateParamsUI(EffectInData* in, EffectOutData* out, EffectParamDef** params) {
    const void* suite = nullptr;
    if (EffectsCommon::AcquireSuite(in, out, kParamUtilsSuiteName, kParamUtilsSuiteVersion, nullptr, &suite) ==
        kErrNone) {
        const auto* utils = static_cast<const EffectParamUtilsSuite*>(suite);
        for (const std::int32_t index :
             {kEffectMaskingTopLeft, kEffectMaskingTopRight, kEffectMaskingBottomLeft, kEffectMaskingBottomRight}) {
            if (!params[index] || !utils->updateParamUI) continue;
            const EffectParamDef copy = *params[index];
            utils->updateParamUI(in->effectRef, index, &copy);
        }
    }
    EffectsCommon::ReleaseSuite(in, out, kParamUtilsSuiteName, kParamUtilsSuiteVersion, nullptr);
    return kErrNone;
}

// KeepRectangle and HandleEvent index the array without testing its entries, so one null entry is
// enough to refuse the call.
bool ParamsUsable(EffectParamDef** params) {
    if (!params) return false;
    for (std::int32_t i = 0; i < kEffectMaskingNumParams; ++i)
        if (!params[i]) return false;
    return true;
}

EffectErr GlobalSetdown(EffectInData* in, EffectOutData* out) {
    return EffectsCommon::EndGlobalSetdown(in, out, kFrame);
}

// The changed-parameter, parameter-interface and event selectors.
EffectErr OtherSelector(std::int32_t selector, EffectInData* in, EffectOutData* out, EffectParamDef** params,
                        void* extra) {
    switch (selector) {
        case kCmdUserChangedParam:
            // Without extra there is no parameter index to act on, which counts as nothing to do,
            // not as a failure.
            if (!extra) return kErrNone;
            if (!ParamsUsable(params)) return kErrInternal;
            KeepRectangle(params, *static_cast<const std::int32_t*>(extra));
            return kErrNone;
        case kCmdUpdateParamsUI:
            if (!EffectsCommon::CallbacksUsable(in, out) || !ParamsUsable(params)) return kErrInternal;
            return UpdateParamsUI(in, out, params);
        case kCmdEvent: {
            auto* event = static_cast<EffectEventExtra*>(extra);
            // HandleEvent dereferences both levels of the context handle without a test, so they
            // are checked here. An event without a context is ignored and reports success.
            if (!event || !event->contextHandle || !*event->contextHandle) return kErrNone;
            if (!in || !ParamsUsable(params)) return kErrInternal;
            HandleEvent(in, params, event);
            return kErrNone;
        }
        default: return kErrNone;
    }
}

}  // namespace

}  // namespace ZoneVeil

EFFECT_EXPORT EffectErr EffectMain(std::int32_t selector, EffectInData* in, EffectOutData* out, EffectParamDef** params,
                                   EffectLayer* output, void* extra) {
    using namespace ZoneVeil;
    static constexpr EffectsCommon::EntrySteps kSteps{GlobalSetup, GlobalSetdown, ParamsSetup, Render, OtherSelector};
    return EffectsCommon::Dispatch(kSteps, selector, in, out, params, output, extra);
}
