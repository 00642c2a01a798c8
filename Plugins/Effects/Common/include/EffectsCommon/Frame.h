#pragma once
// What the effect plug-ins share: the entry-point helpers, the suite
// routines with their messages, global setup and setdown around each
// plug-in's own steps, parameter adding with names from the string table,
// and the Proptag resource lookup. Compiled into each plug-in.
#include <cstddef>
#include <cstdint>

#include "EffectHost/EffectRecords.h"

#define EFFECT_EXPORT extern "C" __attribute__((visibility("default")))

namespace EffectsCommon {

inline constexpr EffectPixelFormat kFormatBGRA = EffectFormatCode("bgra");
inline constexpr char kAcquireSuiteMessage[] = "Not able to acquire RVFX Suite.";
inline constexpr char kReleaseSuiteMessage[] = "Not able to release RVFX Suite.";

// What global setup needs to know of a plug-in.
struct PluginTraits {
    const EffectStringTable* stringTable;
    std::size_t blockFields;         // pointer fields of the global block; the string table is the last
    const char* initFailureMessage;  // shown when setup cannot begin
};

// The in- and out-data carry what a call needs: both records and their tables.
bool CallbacksUsable(const EffectInData* in, const EffectOutData* out);

// Sets kOutFlagShowMessage and formats the text into the message (utility 41).
void ShowMessage(const EffectInData* in, EffectOutData* out, const char* text);

EffectErr AcquireSuite(const EffectInData* in, EffectOutData* out, const char* name, std::int32_t version,
                       const char* message, const void** suite);
EffectErr ReleaseSuite(const EffectInData* in, EffectOutData* out, const char* name, std::int32_t version,
                       const char* message);

// Global setup steps up to the global block: opens the string table, asks for
// the block, clears it, stores the string-table reference in its last field
// and makes it the global data of both records. On failure the failure path
// has run (message, flag, table released) and its error is returned.
EffectErr BeginGlobalSetup(EffectInData* in, EffectOutData* out, const PluginTraits& traits);

// The block's pointer fields (null when there is no global data).
void** GlobalFields(const EffectInData* in);
void* StringTableOf(const EffectInData* in, const PluginTraits& traits);

// Releases the string table, clears its field, disposes the block and clears
// the global data of both records.
EffectErr EndGlobalSetdown(EffectInData* in, EffectOutData* out, const PluginTraits& traits);

// Names the definition from the string table (utility 42) and appends it.
EffectErr AddParam(EffectInData* in, const PluginTraits& traits, EffectParamDef& def, std::int32_t stringIndex);

// Registers "bgra" alone through the pixel-format suite.
EffectErr RegisterBGRA(EffectInData* in, EffectOutData* out);

// The output layer's pixel format through the pixel-format suite; the suite
// is acquired and released here. Returns the acquire/release result.
EffectErr QueryLayerFormat(EffectInData* in, EffectOutData* out, const EffectLayer* layer,
                           EffectPixelFormat* format);

// Looks up the plug-in's one resource.
const void* FindResource(const char* type, std::int32_t id, std::size_t* size, const std::uint8_t* bytes,
                         std::size_t count);

// A layer whose data, sizes and row bytes hold whole rows of bytesPerPixel.
bool LayerUsable(const EffectLayer* layer, std::size_t bytesPerPixel);

}  // namespace EffectsCommon
