/*
 * Feeds a sequence's mix to a sound stream in chunks, keeping its place in whole samples. Start
 * sets the range and queues the first chunk; after that Feed has to be called regularly, as one
 * call fills no further than the lead.
 */
#include "PlaybackSound.h"

#include <algorithm>

#include "Tuvex/WindowBackend.h"

namespace Tesk {

namespace {
constexpr std::int64_t kTicksPerSample = qelmediatypes::kTicksPerSecond / PlaybackSound::kSampleRate;
}  // namespace

void PlaybackSound::Start(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime at) {
    auto mix = std::make_unique<Dravo::Media::SequenceSound>(sequence);
    if (!sequence || !mix->HasClips()) {
        Stop();
        return;
    }
    // A restart empties the open stream and uses it again, so sound queued from the old position
    // is dropped.
    if (mOutput)
        mOutput->Clear();
    else
        mOutput = Tuvex::GetWindowBackend().OpenSoundOutput(kSampleRate, kChannels);
    if (!mOutput) return;
    mMix = std::move(mix);
    mNext = std::max<std::int64_t>(0, at.GetTicks()) / kTicksPerSample;
    mEnd = sequence->GetEnd().GetTicks() / kTicksPerSample;
    Feed();
}

void PlaybackSound::Feed() {
    if (!mOutput || !mMix) return;
    // The lead is 48000 / 5 = 9600 frames, so with 9000 queued another 600 are rendered. Near the
    // end the remaining samples set the limit, and a finished sequence gives zero.
    const std::int64_t count = std::min(kLeadFrames - mOutput->QueuedFrames(), mEnd - mNext);
    if (count <= 0) return;
    mMix->Render(qelmediatypes::TickTime(mNext * kTicksPerSample), count, kSampleRate, kChannels, mBuffer);
    mOutput->Queue(mBuffer.data(), count);
    mNext += count;
}

void PlaybackSound::Stop() {
    mOutput.reset();
    mMix.reset();
}

}  // namespace Tesk
