#pragma once
// One output file being encoded: frames or audio in, a finished file out.
// The encoders write the path they are given (the job's temporary file).
#include <memory>
#include <string>
#include <vector>

#include "Recipebox/PresetFile.h"
#include "Recipebox/SyntheticMedia.h"

namespace Recipebox {

class Encoder {
public:
    virtual ~Encoder() = default;
    virtual bool Open(const std::string& path) = 0;
    virtual bool AddFrame(const Picture& frame) { return false; }
    // An encoder of 4:2:0 pictures lends the planes of its next frame, to be
    // filled and then sent with AddPlanarFrame (in place of AddFrame); false
    // when it takes only RGB.
    virtual bool NextPlanarFrame(PlanarFrame& frame) { return false; }
    virtual bool AddPlanarFrame() { return false; }
    // count frames of interleaved samples.
    virtual bool AddAudio(const std::vector<float>& samples, std::int64_t count) { return false; }
    // A picture format that also takes sound (at the preset's rate and channels).
    virtual bool WantsAudio() const { return false; }
    // Completes the file; false when it could not be completed.
    virtual bool Close() = 0;
};

std::unique_ptr<Encoder> CreateStillEncoder(const PresetRecord& preset);
std::unique_ptr<Encoder> CreateGifEncoder(const PresetRecord& preset);
std::unique_ptr<Encoder> CreateAudioEncoder(const PresetRecord& preset);
std::unique_ptr<Encoder> CreateMp4Encoder(const PresetRecord& preset);

inline std::unique_ptr<Encoder> CreateEncoder(const PresetRecord& preset) {
    switch (preset.format) {
        case PresetFormat::kJPEG:
        case PresetFormat::kPNG: return CreateStillEncoder(preset);
        case PresetFormat::kGIF: return CreateGifEncoder(preset);
        case PresetFormat::kWAV:
        case PresetFormat::kMP3: return CreateAudioEncoder(preset);
        case PresetFormat::kMP4: return CreateMp4Encoder(preset);
    }
    return nullptr;
}

}  // namespace Recipebox
