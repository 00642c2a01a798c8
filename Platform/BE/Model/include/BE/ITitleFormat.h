#pragma once
// How a title's text is set and how it comes on: answered by the title's
// source beside BE::ITitleText. A title without it is set as the defaults
// below say, bold, without animation.
#include <cstdint>

#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"

namespace BE {

inline constexpr char16_t kDefaultTitleFont[] = u"DejaVu Sans";
// Sizes are percentages of the frame's height.
inline constexpr std::int32_t kDefaultTitleSize = 18;
inline constexpr std::int32_t kMinTitleSize = 4;
inline constexpr std::int32_t kMaxTitleSize = 60;

class ITitleFormat : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID() {
        static const qelcore::utility::Guid id("{8E41C7A2-3B9D-4F06-A5E1-2C7D90B4F3A8}");
        return id;
    }
    // The font family's name (the system's fonts stand in for one it lacks).
    virtual qelcore::utility::PlatformString GetFontFamily() const = 0;
    virtual bool IsBold() const = 0;
    // The text's size as a percentage of the frame's height.
    virtual std::int32_t GetFontSize() const = 0;
    // The animation the title comes on with (empty: none).
    virtual qelcore::utility::PlatformString GetAnimation() const = 0;
};

}  // namespace BE
