#pragma once
// Errors of the localisation library: a four-character code held as a
// big-endian 32-bit value ("BUFF" is 0x42554646).
#include <cstdint>
#include <exception>

namespace Brakka {

using ErrCode = std::uint32_t;

constexpr ErrCode FourCharCode(const char (&code)[5]) {
    return (static_cast<ErrCode>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<ErrCode>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<ErrCode>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<ErrCode>(static_cast<unsigned char>(code[3]));
}

inline constexpr ErrCode kErrNone = 0;
inline constexpr ErrCode kErrBuffer = FourCharCode("BUFF");     // a buffer is too small
inline constexpr ErrCode kErrParameter = FourCharCode("PARM");  // a required object is missing
inline constexpr ErrCode kErrConversion = FourCharCode("huh?"); // a text conversion failed

class ErrCodeException : public std::exception {
public:
    explicit ErrCodeException(ErrCode code) noexcept;
    ErrCode Code() const noexcept { return mCode; }
    const char* what() const noexcept override { return mText; }

private:
    ErrCode mCode;
    char mText[32];
};

}  // namespace Brakka
