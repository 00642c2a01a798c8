/*
 * Routes each host command to the matching step of one plug-in. Setup, setdown and render commands
 * run only once the host callbacks they rely on are present.
 */
#include "EffectsCommon/Dispatch.h"

#include "EffectsCommon/Frame.h"

namespace EffectsCommon {

EffectErr Dispatch(const EntrySteps& steps, std::int32_t selector, EffectInData* in, EffectOutData* out,
                   EffectParamDef** params, EffectLayer* output, void* extra) noexcept {
    try {
        switch (selector) {
            case kCmdGlobalSetup:
                if (!CallbacksUsable(in, out)) return kErrInternal;
                return steps.globalSetup(in, out);
            case kCmdGlobalSetdown:
                if (!CallbacksUsable(in, out)) return kErrInternal;
                return steps.globalSetdown(in, out);
            case kCmdParamsSetup:
                if (!CallbacksUsable(in, out)) return kErrInternal;
                return steps.paramsSetup(in, out);
            case kCmdRender:
                if (!CallbacksUsable(in, out) || !params || !output) return kErrInternal;
                return steps.render(in, out, params, output);
            // Other selectors reach their handler without the callback check, so it must test its
            // own pointers; with no handler they succeed.
            default: return steps.other ? steps.other(selector, in, out, params, extra) : kErrNone;
        }
    } catch (...) {
        // Whatever was thrown is reported as out of memory, because an exception leaving this
        // noexcept function would end the process.
        return kErrOutOfMemory;
    }
}

}  // namespace EffectsCommon
