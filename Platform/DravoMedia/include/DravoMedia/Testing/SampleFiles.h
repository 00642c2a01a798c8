#pragma once
// Sample media for tests, written once per test binary into a folder of its
// own (removed at exit): the moving-pattern clip with a tone, a portrait
// clip (stored landscape, turned by its metadata), a clip with non-square
// pixels, a still, and the hostile files a reader must refuse.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "DravoMedia/SampleMedia.h"

namespace Dravo::Testing {

struct SampleFiles {
    std::filesystem::path folder;
    std::string clip;        // 320 x 240, 30 fps, 2 s, 440 Hz tone at half scale
    std::string portrait;    // stored 320 x 240, turned 90 degrees: shown 240 x 320, 1 s, no sound
    std::string anamorphic;  // 352 x 240 with 10:11 pixels, 25 fps, 1 s, 660 Hz tone
    std::string still;       // PNG, 200 x 100

    static const SampleFiles& Get() {
        static const SampleFiles files = Make();
        return files;
    }

private:
    struct Remover {
        std::filesystem::path folder;
        ~Remover() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    };

    static SampleFiles Make() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cw-samples-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no folder for sample media");
        static Remover remover{pattern};
        SampleFiles f;
        f.folder = pattern;
        f.clip = (f.folder / "pattern.mp4").string();
        f.portrait = (f.folder / "portrait.mp4").string();
        f.anamorphic = (f.folder / "anamorphic.mp4").string();
        f.still = (f.folder / "still.png").string();
        Media::SampleClipOptions clip;
        Media::SampleClipOptions portrait;
        portrait.frames = 30;
        portrait.rotation = 90;
        portrait.withAudio = false;
        Media::SampleClipOptions anamorphic;
        anamorphic.width = 352;
        anamorphic.frameRate = 25;
        anamorphic.frames = 25;
        anamorphic.pixelAspect = {10, 11};
        anamorphic.toneHertz = 660.0;
        std::string error;
        if (!Media::WriteSampleClip(f.clip, clip, &error) || !Media::WriteSampleClip(f.portrait, portrait, &error) ||
            !Media::WriteSampleClip(f.anamorphic, anamorphic, &error) ||
            !Media::WriteSampleStill(f.still, 200, 100, &error))
            throw std::runtime_error("sample media: " + error);
        return f;
    }
};

}  // namespace Dravo::Testing
