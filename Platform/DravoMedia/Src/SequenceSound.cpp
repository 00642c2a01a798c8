/*
 * Mixes the audio clips of a sequence into interleaved float samples. The constructor walks the
 * audio tracks once and keeps a flat list of enabled clips, with their crossfades, source path and
 * speed copied; the level is kept by reference and evaluated during rendering. Render then finds
 * the samples each clip covers and AddClip adds them into the shared buffer, reading the file
 * through a small cache of open readers or, without a reader, sounding a tone. Render changes that
 * cache, so it is more than a read of the object.
 */
#include "DravoMedia/SequenceSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ITrackItem.h"
#include "Varn/MatchNames.h"
#include "qelcore/utility/UTF.h"

namespace Dravo::Media {

namespace {

constexpr int kMinSoundRate = 8000;
constexpr int kMaxSoundRate = 192000;
constexpr int kMaxSoundChannels = 8;

// Samples between two evaluations of a clip's level; the level runs
// linearly between them, as it does between keyframes.
constexpr std::int64_t kGainStep = 64;

// The clip's intrinsic volume level, when it has one.
BE::Ref<BE::IComponentParam> LevelOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IComponentOwner> owner{item};
    const BE::Ref<BE::IComponentChain> chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    if (!chain) return {};
    for (const auto& component : chain->GetComponents())
        if (component && component->IsIntrinsic() && component->GetMatchName() == Varn::kMatchnameVolume)
            return component->FindParam(u"Level");
    return {};
}

std::int64_t ClampTicks(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value < low ? low : value > high ? high : value;
}

// The level at each of count samples from sequence sample first.
void Gains(const BE::Ref<BE::IComponentParam>& level, std::int64_t clipStart, std::int64_t first, std::int64_t count,
           int sampleRate, std::vector<float>& out) {
    out.assign(static_cast<std::size_t>(std::max<std::int64_t>(0, count)), 1.0f);
    if (!level || count <= 0) return;
    // Render and AddClip divide in the same way; the three must agree, as sample numbers made in
    // one are turned back into ticks in another.
    const std::int64_t ticksPerSample = qelmediatypes::kTicksPerSecond / sampleRate;
    const auto levelAt = [&](std::int64_t sample) {
        // A sample before the clip's start takes the level at clip time 0, and a level below zero
        // becomes silence.
        const std::int64_t clipTime = sample * ticksPerSample - clipStart;
        return std::max(0.0f, level->GetValueAt(qelmediatypes::TickTime(std::max<std::int64_t>(0, clipTime))));
    };
    float from = levelAt(first);
    for (std::int64_t i = 0; i < count; i += kGainStep) {
        // 100 samples make blocks of 64 and 36, so the level is read at samples 0, 64 and 100
        // after first. The last reading is where a call that carries on from here starts, so
        // consecutive calls join without a step.
        const std::int64_t n = std::min(kGainStep, count - i);
        const float to = levelAt(first + i + n);
        for (std::int64_t k = 0; k < n; ++k)
            out[static_cast<std::size_t>(i + k)] = from + (to - from) * static_cast<float>(k) / static_cast<float>(n);
        from = to;
    }
}

// A transition's share of a side's sound at the time: constant power, the
// two shares' squares adding up to one.
float CrossfadeShare(std::int64_t start, std::int64_t end, std::int64_t ticks, bool incoming) {
    const double progress =
        std::clamp(static_cast<double>(ticks - start) / static_cast<double>(end - start), 0.0, 1.0);
    const double angle = progress * std::numbers::pi / 2.0;
    return static_cast<float>(incoming ? std::sin(angle) : std::cos(angle));
}

}  // namespace

SequenceSound::SequenceSound(const BE::Ref<BE::ISequence>& sequence) {
    const BE::Ref<BE::ITrackGroup> group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Audio) : nullptr;
    if (!group) return;
    for (const BE::Ref<BE::IClipTrack>& track : group->GetTracks()) {
        if (!track) continue;
        // The track's transitions, by the clips they join.
        struct Joined {
            BE::Ref<BE::ITrackItem> left, right;
            Crossfade span;
        };
        std::vector<Joined> transitions;
        for (const BE::Ref<BE::ITrackItem>& item : track->GetTrackItems(BE::kListTransitions, false)) {
            const auto transition = item && item->GetType() == BE::kTrackItemType_Transition
                                        ? qelcore::classref::QueryInterfaceRef<BE::ITransitionTrackItem>(item.get())
                                        : BE::Ref<BE::ITransitionTrackItem>();
            // An empty transition is dropped; AddClip takes end <= start to mean no fade.
            if (transition && item->GetEnd() > item->GetStart())
                transitions.push_back({transition->GetLeftClip(), transition->GetRightClip(),
                                       {item->GetStart().GetTicks(), item->GetEnd().GetTicks()}});
        }
        for (const BE::Ref<BE::ITrackItem>& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
            if (!item || item->GetType() != BE::kTrackItemType_Clip) continue;
            const auto trackClip = qelcore::classref::QueryInterfaceRef<BE::IClipTrackItem>(item.get());
            if (!trackClip || trackClip->IsDisabled()) continue;
            Clip clip{item->GetStart().GetTicks(), item->GetEnd().GetTicks()};
            for (const Joined& joined : transitions) {
                // A clip may be the right side of one transition and the left side of another, and
                // then gets both fades.
                if (joined.right.IsSameObject(item)) clip.in = joined.span;
                if (joined.left.IsSameObject(item)) clip.out = joined.span;
            }
            if (const BE::Ref<BE::IChildClip> child = trackClip->GetChildClip()) {
                if (const BE::Ref<BE::IClip> timing = child->GetClip()) {
                    clip.inPoint = timing->GetMediaInPoint().GetTicks();
                    const double speed = timing->GetSpeed();
                    // AddClip divides by the speed, so zero, negative and non-finite values become
                    // 1; direction is carried by reversed alone.
                    clip.speed = std::isfinite(speed) && speed > 0 ? speed : 1.0;
                    clip.reversed = timing->IsReversed();
                }
                // Without a master clip or media the path stays empty, and ReaderFor then gives no
                // reader.
                if (const BE::Ref<BE::IMasterClip> master = child->GetMasterClip())
                    if (const BE::Ref<BE::IMedia> media = master->GetMedia(0))
                        clip.path = qelcore::utility::UTF16to8(media->GetPath());
            }
            clip.level = LevelOf(item);
            mClips.push_back(std::move(clip));
        }
    }
}

SequenceSound::~SequenceSound() = default;

AudioReader* SequenceSound::ReaderFor(const Clip& clip, int sampleRate, int channels) {
    if (clip.path.empty()) return nullptr;
    // The same file at 44100 and at 48000 Hz gets two readers, so the rate and channel count are
    // part of the key.
    const std::string key = clip.path + '\n' + std::to_string(sampleRate) + '\n' + std::to_string(channels);
    auto it = mReaders.find(key);
    // Makes room by dropping the readers used longest ago before opening a new one. The new reader
    // is stored whatever Open returned, so a null one stays in the cache and is not opened again
    // until dropped.
    if (it == mReaders.end()) {
        // Only one reader is in use at a time: the one going is not the caller's.
        while (mReaders.size() >= kMaxOpenSoundReaders)
            mReaders.erase(std::min_element(mReaders.begin(), mReaders.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            }));
        it = mReaders.emplace(key, OpenReader{AudioReader::Open(clip.path, sampleRate, channels), 0}).first;
    }
    it->second.lastUse = ++mUses;
    return it->second.reader.get();
}

// first counts from the start of the rendered buffer. Gains and fades are worked out for the whole
// range, then the sound is multiplied by them and added to what out holds.
void SequenceSound::AddClip(const Clip& clip, std::int64_t first, std::int64_t count, std::int64_t begin,
                            int sampleRate, int channels, std::vector<float>& out) {
    const std::int64_t ticksPerSample = qelmediatypes::kTicksPerSecond / sampleRate;
    const std::int64_t firstSample = begin / ticksPerSample + first;  // in the sequence
    std::vector<float> gains;
    Gains(clip.level, clip.start, firstSample, count, sampleRate, gains);
    // Through its transitions the clip comes in and goes out at constant power.
    for (const auto& [fade, incoming] : {std::pair{clip.in, true}, std::pair{clip.out, false}}) {
        if (fade.end <= fade.start) continue;
        for (std::int64_t i = 0; i < count; ++i)
            if (const std::int64_t ticks = (firstSample + i) * ticksPerSample; fade.Covers(ticks))
                gains[static_cast<std::size_t>(i)] *= CrossfadeShare(fade.start, fade.end, ticks, incoming);
    }
    const auto mix = [&](std::int64_t i, int c, float value) {
        out[static_cast<std::size_t>(first + i) * channels + c] += value * gains[static_cast<std::size_t>(i)];
    };

    AudioReader* reader = ReaderFor(clip, sampleRate, channels);
    if (!reader) {
        for (std::int64_t i = 0; i < count; ++i) {
            // The phase runs from the sequence's start, so chunks join without clicks.
            const double seconds = static_cast<double>(firstSample + i) / sampleRate;
            const auto value =
                static_cast<float>(kToneAmplitude * std::sin(2.0 * std::numbers::pi * kToneFrequency * seconds));
            for (int c = 0; c < channels; ++c) mix(i, c, value);
        }
        return;
    }

    const double speed = clip.speed;
    const double duration = static_cast<double>(clip.end - clip.start);
    // Chunks of at most a second of the file's sound (the reader's cap is ten).
    const std::int64_t chunk = std::max<std::int64_t>(1, static_cast<std::int64_t>(sampleRate / speed));
    std::vector<float> sound;
    for (std::int64_t done = 0; done < count;) {
        // At 48000 Hz and speed 4 a chunk is 12000 samples of output, which span 48000 of the
        // file.
        const std::int64_t n = std::min(chunk, count - done);
        const double clipTicks = static_cast<double>((firstSample + done) * ticksPerSample - clip.start);
        if (speed == 1.0 && !clip.reversed) {
            reader->Read(qelmediatypes::TickTime(clip.inPoint + static_cast<std::int64_t>(clipTicks)), n, sound);
            for (std::int64_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    mix(done + i, c, sound[static_cast<std::size_t>(i) * channels + c]);
            done += n;
            continue;
        }
        // The file's sound over the chunk's span of media, read forwards and
        // walked at the clip's speed (backwards for a reversed clip).
        const double span = static_cast<double>(n - 1) * speed;
        // The earliest media position the chunk touches; for a reversed clip that belongs to its
        // last sample. In samples, with a clip of 100, speed 2, clip time 10 and n = 5, span is 8
        // and reading starts at (100 - 10) * 2 - 8 = 172; the output walks from 180 down to 172.
        const double mediaFirst = clip.reversed ? (duration - clipTicks) * speed - span * ticksPerSample
                                                : clipTicks * speed;
        // Floored to a whole file sample, downwards for negative positions too, so offset lies
        // from 0 to below 1: position 2.5 reads from 2 with offset 0.5.
        const auto readFrom = static_cast<std::int64_t>(std::floor(mediaFirst / ticksPerSample)) * ticksPerSample;
        const double offset = (mediaFirst - static_cast<double>(readFrom)) / ticksPerSample;
        // Two extra frames leave a right-hand neighbour for the last position. With offset 0.5 and
        // span 4.5 that position is 5, seven frames are read, and the neighbour is index 6, the
        // last one.
        const auto frames = static_cast<std::int64_t>(std::ceil(offset + span)) + 2;
        reader->Read(qelmediatypes::TickTime(clip.inPoint + readFrom), frames, sound);
        for (std::int64_t i = 0; i < n; ++i) {
            const double at = offset + (clip.reversed ? span - static_cast<double>(i) * speed
                                                      : static_cast<double>(i) * speed);
            const auto whole = std::clamp<std::int64_t>(static_cast<std::int64_t>(at), 0, frames - 2);
            const auto part = static_cast<float>(at - static_cast<double>(whole));
            for (int c = 0; c < channels; ++c) {
                const float a = sound[static_cast<std::size_t>(whole) * channels + c];
                const float b = sound[static_cast<std::size_t>(whole + 1) * channels + c];
                mix(done + i, c, a + (b - a) * part);
            }
        }
        done += n;
    }
}

void SequenceSound::Render(qelmediatypes::TickTime start, std::int64_t count, int sampleRate, int channels,
                           std::vector<float>& out) {
    // Unsupported arguments give an empty buffer; otherwise out holds exactly count * channels
    // values, silent where no clip sounds.
    if (sampleRate < kMinSoundRate || sampleRate > kMaxSoundRate || channels < 1 || channels > kMaxSoundChannels ||
        count <= 0) {
        out.clear();
        return;
    }
    out.assign(static_cast<std::size_t>(count) * channels, 0.0f);
    const std::int64_t ticksPerSample = qelmediatypes::kTicksPerSecond / sampleRate;
    const std::int64_t begin = start.GetTicks();
    const std::int64_t end = begin + count * ticksPerSample;
    for (const Clip& clip : mClips) {
        const std::int64_t from = clip.SoundsFrom(), until = clip.SoundsUntil();
        if (until <= begin || from >= end) continue;
        // Rounded up to the first sample at or after the edge. With 10 ticks a sample and begin at
        // 100, a clip from 125 until 150 covers samples 3 and 4; one that starts at 150 begins at
        // sample 5, so the two share no sample.
        const std::int64_t first = (ClampTicks(from, begin, end) - begin + ticksPerSample - 1) / ticksPerSample;
        const std::int64_t last =
            std::min(count, (ClampTicks(until, begin, end) - begin + ticksPerSample - 1) / ticksPerSample);
        if (last > first) AddClip(clip, first, last - first, begin, sampleRate, channels, out);
    }
}

}  // namespace Dravo::Media
