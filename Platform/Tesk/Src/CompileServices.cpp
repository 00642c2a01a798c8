/*
 * Turns the result code of an export into a localized sentence for the user. Each code listed in
 * the switch has its own text, and any other value falls through to a general one that carries the
 * code in hexadecimal.
 */
#include <cstdio>

#include "Tesk/CompileResult.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

qelcore::utility::PlatformString CompileResultToErrorString(CompileResult result) {
    const auto localize = [](const char* text) { return qelcore::config::Localizer::Get()->Localize(text); };
    switch (result) {
        case kCompileResult_Success:
            return localize("$$$/Libraries/Tesk/CompileResultSuccess=The export completed successfully.");
        case kCompileResult_UserCancelled:
            return localize("$$$/Libraries/Tesk/CompileResultCancelled=The export was cancelled.");
        case kCompileResult_NothingToRender:
            return localize("$$$/Libraries/Tesk/CompileResultNothingToRender=There is nothing to export in the chosen range.");
        case kCompileResult_OutputFailed:
            return localize("$$$/Libraries/Tesk/CompileResultOutputFailed=The output file could not be written.");
        case kCompileResult_EncoderFailed:
            return localize("$$$/Libraries/Tesk/CompileResultEncoderFailed=The media could not be encoded.");
        case kCompileResult_BadPreset:
            return localize("$$$/Libraries/Tesk/CompileResultBadPreset=The export preset is not valid.");
        case kCompileResult_DiskFull:
            return localize("$$$/Libraries/Tesk/CompileResultDiskFull=There is not enough space on the disk.");
        // Leaves the switch instead of returning, so a value with no sentence of its own still
        // gets a message below.
        default: break;
    }
    // Takes "0x", eight digits and the terminating zero, 11 of the 16 bytes; a result of 26
    // becomes "0x0000001A".
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    return localize("$$$/Libraries/Tesk/CompileResultGeneric=An error occurred while exporting: ") +
           qelcore::utility::UTF8to16(code);
}

}  // namespace Tesk
