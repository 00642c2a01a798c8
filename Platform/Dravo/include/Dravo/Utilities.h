#pragma once
// Display texts of project settings, as reports and analytics show them.
#include <cstdint>

#include "qelcore/utility/PlatformString.h"
#include "qelmediatypes/PixelTypes.h"

namespace Dravo::Utilities {

// "Progressive", "Upper Field First", "Lower Field First" or "Unknown".
qelcore::utility::PlatformString GetVidoeFieldTypeString(qelmediatypes::FieldType fieldType);
// The name of a time display format code; "Unknown" for a code of none.
qelcore::utility::PlatformString GetDisplayFormatString(std::int32_t displayFormat);

}  // namespace Dravo::Utilities
