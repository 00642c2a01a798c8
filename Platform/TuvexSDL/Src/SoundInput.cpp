/*
 * Opens SDL's default recording device in queue mode and hands out what it has recorded as
 * interleaved float frames. A successful open passes its count on SDL's audio subsystem to the
 * stream object, whose destructor closes the device first and then gives the count back. A failed
 * device open and the device listing give theirs back before they return.
 */
#include "SoundInput.h"

#include <SDL.h>

namespace TuvexSDL {

namespace {

class QueuedCapture final : public Tuvex::SoundInput {
public:
    QueuedCapture(SDL_AudioDeviceID device, int channels) : mDevice(device), mFrameBytes(channels * sizeof(float)) {}
    ~QueuedCapture() override {
        SDL_CloseAudioDevice(mDevice);
        // Each stream holds the sound subsystem once (SDL counts them).
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    QueuedCapture(const QueuedCapture&) = delete;
    QueuedCapture& operator=(const QueuedCapture&) = delete;

    std::int64_t Take(float* samples, std::int64_t maxFrames) override {
        if (maxFrames <= 0 || !samples) return 0;
        // Does not wait: it takes what is queued, which may be less than asked for or nothing. SDL
        // counts in bytes; with 2 channels a frame is 8 bytes, so 4096 bytes make 512 frames.
        const auto bytes = SDL_DequeueAudio(mDevice, samples, static_cast<Uint32>(maxFrames * mFrameBytes));
        return static_cast<std::int64_t>(bytes) / mFrameBytes;
    }

private:
    SDL_AudioDeviceID mDevice;
    std::int64_t mFrameBytes;
};

}  // namespace

std::unique_ptr<Tuvex::SoundInput> OpenSoundInput(int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0 || channels > 8) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts from what the device gives. No
    // callback: the samples queue until taken.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; nothing is recorded before this call.
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<QueuedCapture>(device, channels);
}

std::vector<std::string> ListSoundInputs() {
    std::vector<std::string> names;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return names;
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 1);
        // A device without a name still gets an entry, so positions in the list match SDL's device
        // indices.
        names.emplace_back(name ? name : "");
    }
    // A driver that cannot list its devices (-1) may still open the default.
    if (count < 0) {
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        // Opened only to find out whether a default device exists, and closed again at once.
        if (const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 1, &want, nullptr, 0)) {
            SDL_CloseAudioDevice(device);
            names.emplace_back("Default capture device");
        }
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return names;
}

}  // namespace TuvexSDL
