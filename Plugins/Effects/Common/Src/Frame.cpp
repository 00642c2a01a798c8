/*
 * Shared groundwork for the effects: setup opens the string table and allocates a global block of
 * pointers, later calls find that block through the input data, and setdown releases both. The
 * string table sits in the block's last field, which leaves the earlier fields to the plug-in.
 * Host suites are acquired and released in pairs around each use. Setup, setdown and parameter
 * calls dereference the host's callback tables directly, so CallbacksUsable has to pass first.
 */
#include "EffectsCommon/Frame.h"

#include <cstdlib>
#include <cstring>

namespace EffectsCommon {

bool CallbacksUsable(const EffectInData* in, const EffectOutData* out) {
    return in && out && in->inter && in->utils;
}

void ShowMessage(const EffectInData* in, EffectOutData* out, const char* text) {
    if (!out) return;
    out->flags |= kOutFlagShowMessage;
    // The text goes through "%s", so a percent sign in it is not taken as a format. The flag above
    // is set even when no text can be written.
    if (in && in->utils && in->utils->formatText)
        in->utils->formatText(out->message, sizeof out->message, "%s", text);
}

namespace {

void CopyMessage(const EffectInData* in, EffectOutData* out, const char* text) {
    out->flags |= kOutFlagShowMessage;
    if (in->utils->copyText) in->utils->copyText(out->message, sizeof out->message, text);
}

}  // namespace

EffectErr AcquireSuite(const EffectInData* in, EffectOutData* out, const char* name, std::int32_t version,
                       const char* message, const void** suite) {
    *suite = nullptr;
    if (in && in->basicSuite && in->basicSuite->acquireSuite) in->basicSuite->acquireSuite(name, version, suite);
    if (*suite) return kErrNone;
    ShowMessage(in, out, message ? message : kAcquireSuiteMessage);
    return kErrBadCallback;
}

EffectErr ReleaseSuite(const EffectInData* in, EffectOutData* out, const char* name, std::int32_t version,
                       const char* message) {
    if (in && in->basicSuite && in->basicSuite->releaseSuite) {
        in->basicSuite->releaseSuite(name, version);
        return kErrNone;
    }
    ShowMessage(in, out, message ? message : kReleaseSuiteMessage);
    return kErrBadCallback;
}

EffectErr BeginGlobalSetup(EffectInData* in, EffectOutData* out, const PluginTraits& traits) {
    void* table = const_cast<EffectStringTable*>(traits.stringTable);
    EffectErr error = kErrNone;
    EffectHandle handle = nullptr;
    if (!in->inter->openStringTable || !in->inter->releaseStringTable || !in->utils->newHandle) {
        error = kErrBadCallback;
        // Cleared so that the failure path below does not release a table that was never opened.
        table = nullptr;
    } else if ((error = in->inter->openStringTable(&table, kEffectStringTableID)) != kErrNone) {
        table = nullptr;  // a refused open leaves nothing to release
    } else if (!(handle = in->utils->newHandle(traits.blockFields * sizeof(void*))) || !*handle) {
        error = kErrOutOfMemory;
    }
    if (error != kErrNone) {
        // Reached with a table only when the allocation failed after a successful open.
        if (table) in->inter->releaseStringTable(&table);
        CopyMessage(in, out, traits.initFailureMessage);
        return error;
    }
    auto** fields = static_cast<void**>(*handle);
    // Null marks a field as not yet filled: Render, for one, refuses to run while its multiply
    // table is null.
    std::memset(fields, 0, traits.blockFields * sizeof(void*));
    fields[traits.blockFields - 1] = table;
    out->globalData = handle;
    // Set on the input as well, since GlobalFields reads it from there, even later in this same
    // call.
    in->globalData = handle;
    return kErrNone;
}

void** GlobalFields(const EffectInData* in) {
    if (!in || !in->globalData || !*in->globalData) return nullptr;
    return static_cast<void**>(*in->globalData);
}

void* StringTableOf(const EffectInData* in, const PluginTraits& traits) {
    void** fields = GlobalFields(in);
    return fields ? fields[traits.blockFields - 1] : nullptr;
}

EffectErr EndGlobalSetdown(EffectInData* in, EffectOutData* out, const PluginTraits& traits) {
    // Without a block there is no table to release, yet both globalData pointers are still cleared
    // below. The table must go before the block, which holds the only pointer to it used here.
    if (void** fields = GlobalFields(in)) {
        if (fields[traits.blockFields - 1] && in->inter->releaseStringTable)
            in->inter->releaseStringTable(&fields[traits.blockFields - 1]);
        fields[traits.blockFields - 1] = nullptr;
    }
    if (in->globalData && in->utils->disposeHandle) in->utils->disposeHandle(in->globalData);
    out->globalData = nullptr;
    in->globalData = nullptr;
    return kErrNone;
}

EffectErr AddParam(EffectInData* in, const PluginTraits& traits, EffectParamDef& def, std::int32_t stringIndex) {
    if (!in->inter->addParam) return kErrBadCallback;
    const char* name = in->inter->stringText ? in->inter->stringText(StringTableOf(in, traits), stringIndex, 0, 0)
                                             : nullptr;
    // A missing string gives an empty name and the parameter is still added.
    if (in->utils->copyText) in->utils->copyText(def.name, sizeof def.name, name ? name : "");
    return in->inter->addParam(in->effectRef, -1, &def);
}

EffectErr RegisterBGRA(EffectInData* in, EffectOutData* out) {
    const void* suite = nullptr;
    const EffectErr error = AcquireSuite(in, out, kPixelFormatSuiteName, kPixelFormatSuiteVersion, nullptr, &suite);
    if (error != kErrNone) return error;
    const auto* formats = static_cast<const EffectPixelFormatSuite*>(suite);
    // The list is cleared before BGRA is added, so that BGRA is the one format left in it.
    if (formats->clearSupportedFormats) formats->clearSupportedFormats(in->effectRef);
    if (formats->addSupportedFormat) formats->addSupportedFormat(in->effectRef, kFormatBGRA);
    return ReleaseSuite(in, out, kPixelFormatSuiteName, kPixelFormatSuiteVersion, nullptr);
}

EffectErr QueryLayerFormat(EffectInData* in, EffectOutData* out, const EffectLayer* layer,
                           EffectPixelFormat* format) {
    const void* suite = nullptr;
    const EffectErr error = AcquireSuite(in, out, kPixelFormatSuiteName, kPixelFormatSuiteVersion, nullptr, &suite);
    if (error != kErrNone) return error;
    const auto* formats = static_cast<const EffectPixelFormatSuite*>(suite);
    // If the suite lacks this function, format keeps the caller's value while the call can still
    // succeed, so callers should initialise it.
    if (formats->layerFormat) formats->layerFormat(layer, format);
    return ReleaseSuite(in, out, kPixelFormatSuiteName, kPixelFormatSuiteVersion, nullptr);
}

const void* FindResource(const char* type, std::int32_t id, std::size_t* size, const std::uint8_t* bytes,
                         std::size_t count) {
    if (!type || std::strcmp(type, kEffectResourceType) != 0 || id != kEffectResourceID) return nullptr;
    // The size is written only on a match, and may be null if the caller does not need it.
    if (size) *size = count;
    return bytes;
}

bool LayerUsable(const EffectLayer* layer, std::size_t bytesPerPixel) {
    if (!layer || !layer->data || layer->width <= 0 || layer->height <= 0) return false;
    const std::int64_t row = std::int64_t(layer->width) * std::int64_t(bytesPerPixel);
    // The stride may be negative for rows stored bottom-up, so its magnitude is compared: 1920
    // pixels of 4 bytes need 7680, which -7680 meets and 7679 does not. The 64-bit product keeps a
    // large width from overflowing.
    return std::llabs(std::int64_t(layer->rowBytes)) >= row;
}

}  // namespace EffectsCommon
