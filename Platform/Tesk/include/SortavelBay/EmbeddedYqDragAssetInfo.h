#pragma once
// An asset of the media catalogue's embedded collection as a drag carries
// it: the file the catalogue keeps and the catalogue's id of the asset.
#include "qelcore/utility/PlatformString.h"

namespace SortavelBay {

struct EmbeddedYqDragAssetInfo {
    qelcore::utility::PlatformString assetPath;
    qelcore::utility::PlatformString catalogueId;
};

}  // namespace SortavelBay
