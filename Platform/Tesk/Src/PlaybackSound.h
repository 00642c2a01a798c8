#pragma once
// The sound a playing player makes: the sequence's mix fed to the window
// backend's sound stream a little ahead of the picture. Silent where there
// is no sound device.
#include <cstdint>
#include <memory>

#include "BE/ISequence.h"
#include "DravoMedia/SequenceSound.h"
#include "Tuvex/SoundOutput.h"

namespace Tesk {

class PlaybackSound {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    // How far ahead of what is heard the stream is kept filled: more than the
    // UI loop's longest ordinary stall, little enough that a stop is prompt.
    static constexpr std::int64_t kLeadFrames = kSampleRate / 5;

    // Plays the sequence's mix from the time, as the sequence now is (a
    // restart picks up edits). A sequence without sound clips opens no stream.
    void Start(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime at);
    // Tops the stream up to the lead (the player's every frame).
    void Feed();
    // Silences and closes the stream.
    void Stop();
    bool IsSounding() const { return mOutput != nullptr; }

private:
    std::unique_ptr<Tuvex::SoundOutput> mOutput;
    std::unique_ptr<Dravo::Media::SequenceSound> mMix;
    std::int64_t mNext = 0;  // the next sequence sample to queue
    std::int64_t mEnd = 0;   // the sequence's end, in samples
    std::vector<float> mBuffer;
};

}  // namespace Tesk
