#pragma once
// The pictures behind the Graphics panel's items: clip art, a video
// background and a matte overlay, drawn here and written once as PNG files
// into the user's cache folder ($XDG_CACHE_HOME/cutwright/graphics, else
// ~/.cache/cutwright/graphics, else a folder of the user's in the temporary
// folder), where the project's clips then point.
#include <optional>
#include <span>
#include <string>

namespace ClipOptionsBay {

struct GraphicItem {
    const char* name;   // the tile's name and the clip's
    const char* file;   // its picture in the cache folder
    const char* group;  // the category the edits name it by
};

// The panel's items, in the order of their tiles.
std::span<const GraphicItem> GraphicItems();

// The picture's path, written first when it is not there yet; none when no
// folder takes it (the panel then offers the item for nothing).
std::optional<std::string> GraphicPicturePath(const GraphicItem& item);

}  // namespace ClipOptionsBay
