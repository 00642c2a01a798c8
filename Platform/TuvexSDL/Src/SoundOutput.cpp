/*
 * Plays float samples by pushing them into SDL's queue for the default playback device, which SDL
 * drains on its own thread. The opener takes a count on the audio subsystem that the stream object
 * owns from then on; if the device does not open, the opener gives it back itself.
 */
#include "SoundOutput.h"

#include <SDL.h>

#include <cstdio>

namespace TuvexSDL {

namespace {

class QueuedSound final : public Tuvex::SoundOutput {
public:
    QueuedSound(SDL_AudioDeviceID device, int channels) : mDevice(device), mFrameBytes(channels * sizeof(float)) {}
    ~QueuedSound() override {
        SDL_CloseAudioDevice(mDevice);
        // Each stream holds the sound subsystem once (SDL counts them).
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    QueuedSound(const QueuedSound&) = delete;
    QueuedSound& operator=(const QueuedSound&) = delete;

    void Queue(const float* samples, std::int64_t frames) override {
        if (frames <= 0) return;
        // SDL copies the samples, so the caller may reuse its buffer on return. Only a stream's
        // first failure is printed, which keeps a broken device from flooding stderr.
        if (SDL_QueueAudio(mDevice, samples, static_cast<Uint32>(frames * mFrameBytes)) != 0 && !mReported) {
            mReported = true;
            std::fprintf(stderr, "sound: %s\n", SDL_GetError());
        }
    }
    std::int64_t QueuedFrames() const override {
        // Sound already handed to the device is not counted. With 2 channels, 8000 queued bytes
        // are 1000 frames.
        return static_cast<std::int64_t>(SDL_GetQueuedAudioSize(mDevice)) / mFrameBytes;
    }
    void Clear() override { SDL_ClearQueuedAudio(mDevice); }

private:
    SDL_AudioDeviceID mDevice;
    std::int64_t mFrameBytes;
    bool mReported = false;
};

}  // namespace

std::unique_ptr<Tuvex::SoundOutput> OpenSoundOutput(int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0 || channels > 8) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to what the device takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused; queued samples would wait unplayed without this.
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<QueuedSound>(device, channels);
}

}  // namespace TuvexSDL
