// The tick ladder: the intervals the ruler may step by, finest first, for the
// display in use, and the choice of the finest one wider than 90 pixels.
#include <limits>

#include "TimeBarNumbers.h"
#include "Tuvex/Scale.h"
#include "Widgetry/TimeBarControlAppearance.h"

namespace Tuvex {

namespace {

using qelmediatypes::FrameRate;
using qelmediatypes::TickTime;
using Ladder = std::vector<TimeBarControlAppearance::TickLevel>;

// A level's interval spans 90 pixels when a pixel holds a ninetieth of it.
constexpr std::int64_t kPixelsPerLevel = 90;
constexpr std::int64_t kNoThreshold = std::numeric_limits<std::int64_t>::max();

// Stores the interval with the ticks per pixel at which it would span 90 pixels: an interval of
// 9000 ticks gets a threshold of 100. Levels are kept in the order of the calls, and
// ChooseTickLevel takes the first that fits, so callers must append from finest to coarsest.
void Append(Ladder& ladder, TickTime interval, std::int32_t minorTicks) {
    TimeBarControlAppearance::TickLevel level;
    level.threshold = FrameRate(kNoThreshold);
    level.interval = interval;
    level.minorTicks = minorTicks;
    level.threshold = interval.CalculateFrameRate(kPixelsPerLevel);
    ladder.push_back(level);
}

void Seconds(Ladder& ladder, double seconds, std::int32_t minorTicks) {
    Append(ladder, qelmediatypes::kTime_OneSecond * seconds, minorTicks);
}

void Frames(Ladder& ladder, const FrameRate& rate, std::int64_t frames, std::int32_t minorTicks) {
    Append(ladder, TickTime::FromFrames(frames, rate), minorTicks);
}

// With 9 minor ticks each level is cut into tenths, so the 60 second level has a tick every 6
// seconds. The last level is 64 hours.
void AudioSecondsTail(Ladder& ladder) {
    for (double s : {1, 2, 5, 10, 20, 60, 120, 300, 600, 1200, 3600, 7200, 14400, 28800, 57600, 115200, 230400})
        Seconds(ladder, s, 9);
}

// The minor counts are picked to land on round times: 5 seconds in halves, 15 in single seconds,
// 30 in steps of two, a minute in steps of five, and 5 minutes in steps of 20 seconds.
void VideoSecondsTail(Ladder& ladder) {
    Seconds(ladder, 5, 9);
    Seconds(ladder, 15, 14);
    Seconds(ladder, 30, 14);
    Seconds(ladder, 60, 11);
    for (double s : {300, 900, 1800, 3600, 7200, 14400, 28800, 57600, 115200, 230400}) Seconds(ladder, s, 14);
}

// Frame levels from `from` frames, doubling up to 3932160 frames, each : 14.
void DoublingFrames(Ladder& ladder, const FrameRate& rate, std::int64_t from) {
    // Starting from 60 frames the last level is reached after 16 doublings, from 120 after 15. A
    // start that is not 3932160 divided by a power of two would end below that limit.
    for (std::int64_t frames = from; frames <= 3932160; frames *= 2) Frames(ladder, rate, frames, 14);
}

// Sample levels come first, then whole seconds. A rate with no row here gets the seconds alone, so
// its finest level is one second.
void AudioLadder(Ladder& ladder, const FrameRate& rate) {
    namespace q = qelmediatypes;
    struct Row {
        FrameRate rate;
        std::vector<std::int64_t> samples;
    };
    const std::vector<std::int64_t> base = {5, 10, 20, 50, 100, 250, 500, 1000, 2000};
    const auto with = [&](std::initializer_list<std::int64_t> tail) {
        std::vector<std::int64_t> v = base;
        v.insert(v.end(), tail);
        return v;
    };
    // Each row ends at half a second of its rate, such as 24000 samples at 48000, so the
    // one-second level that follows keeps the ladder rising.
    const Row rows[] = {
        {q::kFrameRate_Audio192000, with({5000, 12000, 24000, 48000, 96000})},
        {q::kFrameRate_Audio96000, with({5000, 12000, 24000, 48000})},
        {q::kFrameRate_Audio48000, with({5000, 12000, 24000})},
        {q::kFrameRate_Audio88200, with({5000, 11025, 22050, 44100})},
        {q::kFrameRate_Audio44100, with({5000, 11025, 22050})},
        {q::kFrameRate_Audio22050, with({5000, 11025})},
        {q::kFrameRate_Audio32000, with({4000, 8000, 16000})},
    };
    for (const Row& row : rows) {
        if (row.rate != rate) continue;
        bool first = true;
        for (std::int64_t n : row.samples) {
            // The first level, 5 samples, gets 4 minor ticks and the second, 10 samples, gets 9,
            // so both mark single samples.
            Frames(ladder, rate, n, first ? 4 : 9);
            first = false;
        }
        break;
    }
    AudioSecondsTail(ladder);
}

// Each listed rate has frame levels of its own, all shorter than the 5 seconds at which the common
// tail begins.
void VideoLadder(Ladder& ladder, const FrameRate& rate) {
    namespace q = qelmediatypes;
    const auto frames = [&](std::initializer_list<std::pair<std::int64_t, std::int32_t>> levels) {
        for (const auto& [count, minor] : levels) Frames(ladder, rate, count, minor);
    };
    if (rate == q::kFrameRate_Video15) {
        frames({{1, 2}, {3, 2}, {15, 4}});
    } else if (rate == q::kFrameRate_23976 || rate == q::kFrameRate_Film24) {
        frames({{1, 1}, {3, 2}, {6, 5}, {12, 11}, {24, 11}});
    } else if (rate == q::kFrameRate_VideoPAL) {
        frames({{1, 2}, {5, 4}, {25, 4}});
    } else if (rate == q::kFrameRate_VideoNTSC) {
        frames({{1, 1}, {5, 4}, {15, 14}, {30, 14}});
        // At the NTSC rates a second is not a whole number of frames, so these ladders go on in
        // frames and return before the seconds tail.
        DoublingFrames(ladder, rate, 60);
        return;
    } else if (rate == q::kFrameRate_Video30) {
        frames({{1, 1}, {5, 4}, {15, 14}, {30, 14}});
    } else if (rate == q::kFrameRate_VideoPAL_HD) {
        frames({{1, 2}, {5, 4}, {25, 4}, {50, 9}});
    } else if (rate == q::kFrameRate_VideoNTSC_HD) {
        frames({{1, 2}, {5, 4}, {10, 9}, {15, 14}, {30, 14}, {60, 11}});
        DoublingFrames(ladder, rate, 120);
        return;
    } else if (rate == q::kFrameRate_Video60) {
        frames({{1, 2}, {5, 4}, {10, 9}, {15, 14}, {30, 14}, {60, 11}});
    } else {
        // For a rate not listed, the levels are those of 30 frames per second written as times: 1,
        // 5, 15 and 30 frames, with the same minor counts.
        Seconds(ladder, 1.0 / 30.0, 1);
        Seconds(ladder, 1.0 / 6.0, 4);
        Seconds(ladder, 0.5, 14);
        Seconds(ladder, 1, 14);
    }
    VideoSecondsTail(ladder);
}

}  // namespace

// Must run again whenever the display or its rate changes, since ChooseTickLevel reads the ladder
// as it was left here. Clearing first matters because the helpers only append.
void TimeBarControlAppearance::BuildTickLadder() {
    mTickLadder.clear();
    if (mAudioDisplayInUse != 0 && mAudioDisplay.display == qelmediatypes::kTimeDisplay_AudioMilliseconds) {
        // The first four levels put a tick on every millisecond, the later ones on tenths of the
        // level.
        const std::pair<std::int64_t, std::int32_t> ms[] = {{1, 0},  {2, 1},   {5, 4},   {10, 9}, {20, 9},
                                                            {50, 9}, {100, 9}, {200, 9}, {500, 9}};
        for (const auto& [count, minor] : ms) Append(mTickLadder, TickTime::FromMilliseconds(count), minor);
        AudioSecondsTail(mTickLadder);
    } else if (mAudioDisplayInUse != 0) {
        AudioLadder(mTickLadder, mAudioDisplay.rate);
    } else {
        VideoLadder(mTickLadder, mVideoDisplay.rate);
    }
}

// Takes the first level whose threshold is above the present ticks per pixel; as the ladder rises,
// that is the finest one wide enough. The test is strict: a level with threshold 100 is taken at
// 99 ticks per pixel, but at 100, where it spans just 90 pixels, the next one is.
TimeBarControlAppearance::TickChoice TimeBarControlAppearance::ChooseTickLevel() const {
    TickChoice choice;
    choice.ticksPerPixel = timebar::TicksPerPixel(double(mRulerTimePerPixel));
    const std::int64_t p = choice.ticksPerPixel.GetTicksPerFrame();
    for (const TickLevel& level : mTickLadder) {
        if (level.threshold.GetTicksPerFrame() > p) {
            // Scaling the step widens the gap between labels along with the view; at a factor of 2
            // a 5 second level is stepped by 10 seconds, with the same number of minor ticks.
            choice.step = level.interval * GetViewScaleFactor();
            choice.minorTicks = level.minorTicks;
            return choice;
        }
    }
    const FrameRate& rate = mAudioDisplayInUse != 0 ? mAudioDisplay.rate : mVideoDisplay.rate;
    // Reached when the ladder is empty or no level is coarse enough. The step is then one frame of
    // the display in use, without minor ticks, and the step limit in DrawRulerScale bounds the
    // drawing.
    choice.step = TickTime(rate.GetTicksPerFrame());
    choice.minorTicks = 0;
    return choice;
}

}  // namespace Tuvex
