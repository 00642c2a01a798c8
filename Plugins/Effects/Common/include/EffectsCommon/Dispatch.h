#pragma once
// The plug-ins' one entry dispatcher: each selector checks what its call
// needs before the plug-in's own step runs, unknown selectors answer no
// error, and nothing the plug-in throws crosses into the host.
#include <cstdint>

#include "EffectHost/EffectRecords.h"

namespace EffectsCommon {

using SetupStep = EffectErr (*)(EffectInData* in, EffectOutData* out);
using RenderStep = EffectErr (*)(EffectInData* in, EffectOutData* out, EffectParamDef** params, EffectLayer* output);
// The selectors beyond the four every plug-in answers; the step checks its
// own arguments.
using OtherStep = EffectErr (*)(std::int32_t selector, EffectInData* in, EffectOutData* out, EffectParamDef** params,
                                void* extra);

struct EntrySteps {
    SetupStep globalSetup;
    SetupStep globalSetdown;
    SetupStep paramsSetup;
    RenderStep render;
    OtherStep other = nullptr;  // null: every other selector answers kErrNone
};

// Global setup, setdown and parameter setup run only when both records and
// their tables are usable, render only with parameters and an output layer
// as well (kErrInternal otherwise). The plug-in's own code throws only when
// memory runs out, so anything thrown answers kErrOutOfMemory.
EffectErr Dispatch(const EntrySteps& steps, std::int32_t selector, EffectInData* in, EffectOutData* out,
                   EffectParamDef** params, EffectLayer* output, void* extra) noexcept;

}  // namespace EffectsCommon
