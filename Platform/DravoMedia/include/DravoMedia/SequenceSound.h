#pragma once
// The sound of a sequence, mixed from its audio clips the way the player
// plays it and the exports write it: each clip's file decoded and resampled
// to the mix's rate, or a tone for a clip without readable sound, read at
// the clip's speed (faster clips sound higher, as tape would; reversed
// clips play backwards), scaled by the clip's level with its keyframes and
// fades, and summed over tracks; gaps and disabled clips are silent. A
// transition on an edit of an audio track (Constant Power) crossfades its
// two clips, each going on past the edit with its file's sound there, at
// constant power (a side without a clip is silence). It reads the sequence
// once, when made: make another after an edit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ISequence.h"
#include "DravoMedia/AudioReader.h"

namespace Dravo::Media {

// The tone of clips without readable sound, in hertz, and its amplitude.
inline constexpr double kToneFrequency = 440.0;
inline constexpr double kToneAmplitude = 0.25;
// The sound readers a mix keeps open at most (each holds its file's index and decoder).
inline constexpr std::size_t kMaxOpenSoundReaders = 8;

class SequenceSound {
public:
    explicit SequenceSound(const BE::Ref<BE::ISequence>& sequence);
    ~SequenceSound();
    SequenceSound(const SequenceSound&) = delete;
    SequenceSound& operator=(const SequenceSound&) = delete;

    // count frames of interleaved samples (channels each) from start into
    // out (resized). Rates outside 8000 to 192000 or channels outside 1 to
    // 8 give nothing.
    void Render(qelmediatypes::TickTime start, std::int64_t count, int sampleRate, int channels,
                std::vector<float>& out);
    bool HasClips() const { return !mClips.empty(); }

private:
    // A transition's span in sequence ticks (empty: none).
    struct Crossfade {
        std::int64_t start = 0;
        std::int64_t end = 0;
        bool Covers(std::int64_t ticks) const { return ticks >= start && ticks < end; }
    };
    struct Clip {
        std::int64_t start = 0;  // sequence ticks
        std::int64_t end = 0;
        Crossfade in;   // the transition it comes in by
        Crossfade out;  // the transition it goes out by
        // Where it sounds: its span, widened by its transitions.
        std::int64_t SoundsFrom() const { return std::min(start, in.end > in.start ? in.start : start); }
        std::int64_t SoundsUntil() const { return std::max(end, out.end > out.start ? out.end : end); }
        std::int64_t inPoint = 0;  // media ticks at the clip's start
        double speed = 1.0;
        bool reversed = false;
        std::string path;
        BE::Ref<BE::IComponentParam> level;
    };
    AudioReader* ReaderFor(const Clip& clip, int sampleRate, int channels);
    void AddClip(const Clip& clip, std::int64_t first, std::int64_t count, std::int64_t begin, int sampleRate,
                 int channels, std::vector<float>& out);

    std::vector<Clip> mClips;
    struct OpenReader {
        std::unique_ptr<AudioReader> reader;  // empty for a file without readable sound
        std::uint64_t lastUse = 0;
    };
    // Readers by path, rate and channels: the most recently used few, so a
    // sequence of many files holds the files of a few clips open, not all.
    std::map<std::string, OpenReader> mReaders;
    std::uint64_t mUses = 0;
};

}  // namespace Dravo::Media
