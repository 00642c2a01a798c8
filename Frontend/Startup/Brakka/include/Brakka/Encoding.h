#pragma once
// Conversion between 8-bit text and UTF-16. An encoding context points to a
// value: 1 selects UTF-8, anything else (and no context) the system's 8-bit
// code page, which is Windows-1252 here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Brakka/ErrCode.h"

namespace Brakka {

using EncodingContext = const std::int32_t*;

inline constexpr std::int32_t kEncodingUTF8 = 1;

// Callbacks return kErrNone or an error code; a non-zero code makes the
// calling conversion throw ErrCodeException with it.
using MultibyteLengthFn = ErrCode (*)(const char* bytes, std::size_t byteCount, std::size_t* unitCount,
                                      EncodingContext context);
using MultibyteToUnicodeFn = ErrCode (*)(const char* bytes, std::size_t byteCount, char16_t* units,
                                         std::size_t unitCapacity, EncodingContext context);
// The byte count includes one terminating NUL.
using UnicodeLengthFn = ErrCode (*)(const char16_t* units, std::size_t unitCount, std::size_t* byteCount,
                                    EncodingContext context);
using UnicodeToMultibyteFn = ErrCode (*)(const char16_t* units, std::size_t unitCount, char* bytes,
                                         std::size_t byteCapacity, std::size_t* bytesWritten,
                                         EncodingContext context);

// The context used wherever an operation is given none (null at start). The
// pointed-to value must outlive its use as the default.
void SetDefaultEncoding(EncodingContext context);
EncodingContext GetDefaultEncoding();

// A null argument restores that built-in callback.
void SetConversionCallbacks(MultibyteLengthFn multibyteLength, MultibyteToUnicodeFn multibyteToUnicode,
                            UnicodeLengthFn unicodeLength, UnicodeToMultibyteFn unicodeToMultibyte);
bool AreDefaultCallbacksInstalled();

// Whole-text conversions through the installed callbacks; throw
// ErrCodeException when a callback fails.
std::u16string MultibyteToUnicode(std::string_view bytes, EncodingContext context);
std::string UnicodeToMultibyte(std::u16string_view units, EncodingContext context);
// Bytes of the 8-bit form including a terminating NUL; throws on a failing
// callback.
std::size_t MultibyteLengthOf(std::u16string_view units, EncodingContext context);
// Converts into a fixed buffer without throwing: the callback's code (kErrBuffer
// when it did not fit, with written set to what did).
ErrCode UnicodeToMultibyteInto(std::u16string_view units, char* bytes, std::size_t capacity, std::size_t& written,
                               EncodingContext context);

}  // namespace Brakka
