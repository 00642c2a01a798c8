/*
 * Turns a four-byte error code into a short message, highest byte first, with '?' for each byte
 * outside printable ASCII.
 */
#include "Brakka/ErrCode.h"

#include <cstdio>

namespace Brakka {

ErrCodeException::ErrCodeException(ErrCode code) noexcept : mCode(code) {
    char chars[5];
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<unsigned char>(code >> (24 - 8 * i));
        chars[i] = (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    chars[4] = '\0';
    std::snprintf(mText, sizeof mText, "Brakka error '%s'", chars);
}

}  // namespace Brakka
