#pragma once
// The small media a user brings in through Add Media when a guided edit asks
// for some, written once per test process into folders of their own
// (removed at exit): two short landscape clips, a photo, a portrait clip.
#include <cstdint>
#include <string>

namespace GEW::Explorer {

// The folder of the media the running edit's text asks for (by the edit's
// command id); empty when the media could not be written.
std::string MediaFolderFor(std::int32_t editCommand);

}  // namespace GEW::Explorer
