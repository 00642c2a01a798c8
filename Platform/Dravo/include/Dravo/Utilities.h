#pragma once
// Display texts of project settings, as reports and analytics show them.
#include <cstdint>
#include <string>

#include "qelcore/utility/PlatformString.h"
#include "qelmediatypes/PixelTypes.h"

namespace Dravo::Utilities {

// "Progressive", "Upper Field First", "Lower Field First" or "Unknown".
qelcore::utility::PlatformString GetVidoeFieldTypeString(qelmediatypes::FieldType fieldType);
// The name of a time display format code; "Unknown" for a code of none.
qelcore::utility::PlatformString GetDisplayFormatString(std::int32_t displayFormat);
// The name usage data gives a disc marker's type (0 scene, 1 main menu,
// 2 stop); "Unknown" for any other value.
std::string GetDVDMarkerTypeString(std::int32_t type);

}  // namespace Dravo::Utilities
