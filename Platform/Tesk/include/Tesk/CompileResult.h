#pragma once
// Results of a render (compile) job and their texts for the user.
#include <cstdint>

#include "qelcore/utility/PlatformString.h"

namespace Tesk {

using CompileResult = std::uint32_t;

inline constexpr CompileResult kCompileResult_Success = 0;
inline constexpr CompileResult kCompileResult_UserCancelled = 0xA00F0007u;
inline constexpr CompileResult kCompileResult_Generic = 0xA00F0001u;
inline constexpr CompileResult kCompileResult_NothingToRender = 0xA00F0002u;
inline constexpr CompileResult kCompileResult_OutputFailed = 0xA00F0003u;
inline constexpr CompileResult kCompileResult_EncoderFailed = 0xA00F0004u;
inline constexpr CompileResult kCompileResult_BadPreset = 0xA00F0005u;
inline constexpr CompileResult kCompileResult_DiskFull = 0xA00F0006u;

// The localised text of a result; a code of no known kind gives the generic
// text followed by the code in hexadecimal.
qelcore::utility::PlatformString CompileResultToErrorString(CompileResult result);

}  // namespace Tesk
