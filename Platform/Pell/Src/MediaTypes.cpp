/*
 * Defines the media-type ids, each built from its own GUID text.
 */
#include "Pell/MediaTypes.h"

namespace Pell {

const MediaType kMediaType_Video("{F8FF9954-C6A0-561C-A3D3-17832463B5AB}");
const MediaType kMediaType_Audio("{0F065FFD-0A35-54C8-85B4-2F459F48D534}");
const MediaType kMediaType_Any("{2AC9DB14-E392-5281-8286-FF550C5C4399}");

}  // namespace Pell
