/*
 * Writes a few small sample clips and a still into a fresh temporary folder, once per process, and
 * hands out the sub-folder that suits an edit command. The first call builds everything; later
 * calls only pick a path, and the files are deleted when the process exits normally.
 */
#include "GuidedEditExplorer/MediaFolder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "CoachMarks/GECommandIDs.h"
#include "DravoMedia/SampleMedia.h"

namespace GEW::Explorer {

namespace {

namespace fs = std::filesystem;

struct Folders {
    fs::path root;
    std::string clips;     // two landscape clips of a second
    std::string photo;     // one photo
    std::string portrait;  // one clip taller than wide

    Folders() {
        std::string pattern = (fs::temp_directory_path() / "guided-explorer-media-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        root = pattern;
        std::error_code ec;
        for (const char* name : {"clips", "photo", "portrait"}) fs::create_directory(root / name, ec);
        Dravo::Media::SampleClipOptions landscape;
        landscape.width = 320;
        landscape.height = 180;
        landscape.frameRate = 15;
        landscape.frames = 15;
        Dravo::Media::SampleClipOptions tall = landscape;
        tall.width = 180;
        tall.height = 320;
        tall.withAudio = false;
        // Each path is set only after its files are written, so a failed write leaves that string
        // empty and the caller gets an empty folder name.
        if (Dravo::Media::WriteSampleClip((root / "clips" / "beach-1.mp4").string(), landscape) &&
            Dravo::Media::WriteSampleClip((root / "clips" / "beach-2.mp4").string(), landscape))
            clips = (root / "clips").string();
        if (Dravo::Media::WriteSampleStill((root / "photo" / "sunset.png").string(), 320, 180))
            photo = (root / "photo").string();
        if (Dravo::Media::WriteSampleClip((root / "portrait" / "portrait.mp4").string(), tall))
            portrait = (root / "portrait").string();
    }
    ~Folders() {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }
};

}  // namespace

std::string MediaFolderFor(std::int32_t editCommand) {
    // Built on the first call and destroyed at normal exit. A copy made by RunInCopy leaves
    // through _exit, which skips this destructor, so the parent's files stay in place.
    static const Folders folders;
    if (editCommand == GE::kCmdGESkyReplacement) return folders.photo;
    if (editCommand == GE::kCmdGEBackgroundFade) return folders.portrait;
    return folders.clips;
}

}  // namespace GEW::Explorer
