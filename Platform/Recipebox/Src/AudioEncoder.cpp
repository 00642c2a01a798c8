// WAV (16-bit PCM) and MP3 (constant bit rate) with libsndfile.
#include <sndfile.h>

#include <algorithm>

#include "Encoder.h"

namespace Recipebox {

namespace {

// Writes one sound file: Open, then AddAudio in playing order, then Close. A non-null mFile means
// the file is open; AddAudio and Close fail without it.
class AudioEncoder final : public Encoder {
public:
    explicit AudioEncoder(const PresetRecord& preset) : mPreset(preset) {}
    ~AudioEncoder() override {
        if (mFile) sf_close(mFile);
    }

    bool Open(const std::string& path) override {
        SF_INFO info{};
        info.samplerate = mPreset.sampleRate;
        info.channels = mPreset.channels;
        info.format = mPreset.format == PresetFormat::kMP3 ? SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III
                                                           : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        mFile = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!mFile) return false;
        // These settings must come before the first samples, because the MP3 encoder is configured
        // when encoding starts.
        if (mPreset.format == PresetFormat::kMP3) {
            int mode = SF_BITRATE_MODE_CONSTANT;
            sf_command(mFile, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
            // The library maps the level linearly from 320 kbit/s (0) down to 32 (1).
            double level = std::clamp((320.0 - mPreset.bitRate) / (320.0 - 32.0), 0.0, 1.0);
            // 192 kbit/s gives (320 - 192) / 288, about 0.44; a rate above 320 is held at level 0.
            sf_command(mFile, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
        }
        return true;
    }

    bool AddAudio(const std::vector<float>& samples, std::int64_t count) override {
        // count is in frames, so samples must hold count times the channel number of floats. A
        // short write, as on a full disk, counts as failure.
        return mFile && sf_writef_float(mFile, samples.data(), count) == count;
    }

    bool Close() override {
        if (!mFile) return false;
        const bool closed = sf_close(mFile) == 0;
        // Cleared even after a failed close, so that the destructor does not close the handle
        // again.
        mFile = nullptr;
        return closed;
    }

private:
    PresetRecord mPreset;
    SNDFILE* mFile = nullptr;
};

}  // namespace

std::unique_ptr<Encoder> CreateAudioEncoder(const PresetRecord& preset) { return std::make_unique<AudioEncoder>(preset); }

}  // namespace Recipebox
