#pragma once
// Media-type ids. The project model's BE::kMediaType_* carry the same ids.
#include "qelcore/utility/Guid.h"

namespace Pell {

using MediaType = qelcore::utility::Guid;

extern const MediaType kMediaType_Video;
extern const MediaType kMediaType_Audio;
// Matches both where a query takes a media type.
extern const MediaType kMediaType_Any;

}  // namespace Pell
