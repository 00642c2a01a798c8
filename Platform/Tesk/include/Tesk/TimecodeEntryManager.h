#pragma once
// The timecode the user types over a time view (digits, then Enter): the
// typed text becomes a position, or with a leading sign an offset.
#include <cstdint>

#include "BE/ModelTypes.h"
#include "qelmediatypes/FrameRate.h"

namespace Tesk {

class TimecodeEntryManager : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // The manager of a time view kind (0 the sequence views); empty while made absent.
    static BE::Ref<TimecodeEntryManager> Instance(std::int32_t kind);

    // Typed characters: digits, ':' ';' '.' ',' between fields, '+' or '-'
    // first; anything else is refused (false). At most 16 characters.
    virtual bool AppendInput(char16_t c) = 0;
    virtual const qelcore::utility::PlatformString& GetInput() const = 0;
    virtual bool IsInputEmpty() const = 0;
    virtual void SetFrameRate(qelmediatypes::FrameRate rate) = 0;
    virtual void SetTimeDisplay(std::int32_t format) = 0;
    virtual std::int32_t GetTimeDisplay() const = 0;
    // The typed time: fields right-aligned as hours, minutes, seconds,
    // frames (without separators two digits each, so "500" is 5 s); mode 0
    // for a position, 1 for an offset (signed). kTime_Invalid when the text
    // is not a time or the frame rate is not set.
    virtual void GetInputAsTime(qelmediatypes::TickTime& time, std::int32_t& mode) const = 0;
    virtual void Clear() = 0;
};

namespace Testing {
void SetTimecodeEntryManagerAbsent(bool absent);
void ResetTimecodeEntry();
}  // namespace Testing

}  // namespace Tesk
