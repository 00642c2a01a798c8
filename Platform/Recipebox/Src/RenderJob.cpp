#include "RenderJob.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "Dravo/SequenceTimes.h"
#include "Dravo/SharedPlayer.h"
#include "DravoMedia/FileFrames.h"
#include "Settings.h"
#include "Tesk/CompileResult.h"
#include "qelcore/utility/UTF.h"

namespace Recipebox {

namespace {

using qelmediatypes::TickTime;
using qelmediatypes::kTicksPerSecond;

std::atomic<std::uint32_t> gNextJob{1};

// The decoders' and the encoder's threads allocate in arenas of their own,
// one a thread up to eight a processor, and the allocator keeps each arena's
// free top (malloc_trim gives back free pages inside arenas, not their tops):
// after a few exports the editor held tens of MB of them. From the first
// render on, threads share two arenas, whose free memory the release after
// each render gives back.
constexpr int kMaxArenas = 2;

void ShareArenas() {
    static std::once_flag once;
    std::call_once(once, [] { ::mallopt(M_ARENA_MAX, kMaxArenas); });
}

// While a render's memory is freed, an arena's free top over this goes back
// at once. After, the thresholds are the ones the allocator grows to by
// itself in the editor (blocks below 16 MiB from the arenas, free tops kept
// below twice that), now fixed: setting one stops it growing them, and a
// process that had not grown them yet would map and fault in each large
// block (a frame, a second of sound) anew.
constexpr int kReleaseTrimThreshold = 1 << 20;
constexpr int kWorkingMmapThreshold = 16 << 20;
constexpr int kWorkingTrimThreshold = 2 * kWorkingMmapThreshold;

// The process's file-creation mask, read without changing it (umask(2)
// would, for a moment, for every thread).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
    return 022;
}

}  // namespace

RenderJob::RenderJob(PresetRecord preset, BE::Ref<BE::ISequence> sequence, PlatformString outputPath, bool workAreaOnly)
    : mPreset(std::move(preset)),
      mSequence(std::move(sequence)),
      mOutputPath(qelcore::utility::UTF16to8(outputPath)),
      mWorkAreaOnly(workAreaOnly),
      mID("Recipebox.Job." + std::to_string(gNextJob++)),
      mForcedResult(detail::GetSettings().forcedResult) {}

RenderJob::~RenderJob() {
    if (mBegun && !mFinished) ReleaseWhatTheRenderUsed();
    RemoveTemporaryFile();
}

void RenderJob::ReleaseWhatTheRenderUsed() {
    ::mallopt(M_TRIM_THRESHOLD, kReleaseTrimThreshold);
    mEncoder.reset();
    mEngine.reset();
    mFrame = {};
    Dravo::Media::CloseFileReaders();
    // What is free inside the arenas, and the main heap's top.
    ::malloc_trim(0);
    ::mallopt(M_MMAP_THRESHOLD, kWorkingMmapThreshold);
    ::mallopt(M_TRIM_THRESHOLD, kWorkingTrimThreshold);
}

double RenderJob::GetProgress() const {
    if (mFinished) return 1.0;
    return mTotal > 0 ? static_cast<double>(mDone) / static_cast<double>(mTotal) : 0.0;
}

std::uint32_t RenderJob::GetResult() const { return mFinished ? mResult : Tesk::kCompileResult_Generic; }

void RenderJob::RemoveTemporaryFile() {
    if (!mTemporaryPath.empty()) {
        ::unlink(mTemporaryPath.c_str());
        mTemporaryPath.clear();
    }
    mTemporaryLeftover = {};
}

void RenderJob::Finish(std::uint32_t result) {
    // Given back as the render ends, not when the host lets the job go (it
    // keeps the last one for its result).
    ReleaseWhatTheRenderUsed();
    RemoveTemporaryFile();
    mResult = result;
    mFinished = true;
}

bool RenderJob::Begin() {
    mBegun = true;
    ShareArenas();
    if (!mSequence) {
        Finish(Tesk::kCompileResult_NothingToRender);
        return false;
    }
    const std::int64_t end = mSequence->GetEnd().GetTicks();
    const bool still = mPreset.format == PresetFormat::kJPEG || mPreset.format == PresetFormat::kPNG;
    if (end <= 0) {
        Finish(Tesk::kCompileResult_NothingToRender);
        return false;
    }
    std::int64_t rangeStart = 0, rangeEnd = end;
    if (still) {
        // The frame at the current time (the last frame when the time lies past the end).
        const auto player = Dravo::GetSharedPlayer(mSequence);
        const std::int64_t now = player ? player->GetCurrentPosition().GetTicks() : 0;
        rangeStart = std::clamp<std::int64_t>(now, 0, end - 1);
        rangeEnd = rangeStart + 1;
    } else if (mWorkAreaOnly) {
        const TickTime in = Dravo::SequenceActions::GetWorkInPoint(mSequence);
        const TickTime out = Dravo::SequenceActions::GetWorkOutPoint(mSequence);
        rangeStart = in == qelmediatypes::kTime_Invalid ? 0 : in.GetTicks();
        rangeEnd = out == qelmediatypes::kTime_Invalid ? end : std::min(out.GetTicks(), end);
    }
    if (rangeEnd <= rangeStart) {
        Finish(Tesk::kCompileResult_NothingToRender);
        return false;
    }
    mStart = rangeStart;
    const double seconds = static_cast<double>(rangeEnd - rangeStart) / static_cast<double>(kTicksPerSecond);
    if (still) mTotal = 1;
    else if (IsAudioFormat(mPreset.format)) mTotal = std::max<std::int64_t>(1, std::llround(seconds * mPreset.sampleRate));
    else mTotal = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(seconds * mPreset.frameRate - 1e-9)));

    // The temporary file sits beside the output, so the final rename cannot
    // cross file systems.
    const std::filesystem::path output(mOutputPath);
    std::string name = ".";
    name += output.filename().string();
    name += ".XXXXXX";
    std::string pattern = (output.parent_path() / name).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        Finish(errno == ENOSPC || errno == EDQUOT ? Tesk::kCompileResult_DiskFull : Tesk::kCompileResult_OutputFailed);
        return false;
    }
    // The finished file gets the permissions any new file of the user gets.
    ::fchmod(fd, 0666 & ~CurrentUmask());
    ::close(fd);
    mTemporaryPath = pattern;
    mTemporaryLeftover = Win::LeftoverFile(pattern);
    mEngine = std::make_unique<SyntheticMediaEngine>(mSequence);
    mEncoder = CreateEncoder(mPreset);
    if (!mEncoder || !mEncoder->Open(mTemporaryPath)) {
        Finish(Tesk::kCompileResult_EncoderFailed);
        return false;
    }
    return true;
}

bool RenderJob::RenderSome() {
    if (IsAudioFormat(mPreset.format)) {
        const std::int64_t count = std::min<std::int64_t>(mPreset.sampleRate, mTotal - mDone);
        std::vector<float> samples;
        const TickTime at(mStart + mDone * (kTicksPerSecond / mPreset.sampleRate));
        mEngine->RenderAudio(at, count, mPreset.sampleRate, mPreset.channels, samples);
        if (!mEncoder->AddAudio(samples, count)) return false;
        mDone += count;
        return true;
    }
    const int perStep = std::max(1, detail::GetSettings().framesPerStep);
    Picture& frame = mFrame;
    for (int i = 0; i < perStep && mDone < mTotal; ++i, ++mDone) {
        const TickTime at(mStart + std::llround(static_cast<double>(mDone) * static_cast<double>(kTicksPerSecond) /
                                                mPreset.frameRate));
        // A movie that fills the frame untouched goes to the encoder as the
        // file holds it; anything drawn goes through RGB.
        PlanarFrame planes;
        if (mEncoder->NextPlanarFrame(planes) && mEngine->RenderPlanarFrame(at, planes)) {
            if (!mEncoder->AddPlanarFrame()) return false;
        } else {
            mEngine->RenderFrame(at, mPreset.width, mPreset.height, frame);
            if (!mEncoder->AddFrame(frame)) return false;
        }
        if (mEncoder->WantsAudio() && !AddSoundUntil(mDone + 1)) return false;
    }
    return true;
}

bool RenderJob::AddSoundUntil(std::int64_t frames) {
    // The sound up to the end of that many pictures.
    const std::int64_t until = std::llround(static_cast<double>(frames) * mPreset.sampleRate / mPreset.frameRate);
    if (until <= mSoundDone) return true;
    std::vector<float> samples;
    const TickTime at(mStart + mSoundDone * (kTicksPerSecond / mPreset.sampleRate));
    mEngine->RenderAudio(at, until - mSoundDone, mPreset.sampleRate, mPreset.channels, samples);
    if (!mEncoder->AddAudio(samples, until - mSoundDone)) return false;
    mSoundDone = until;
    return true;
}

bool RenderJob::Step() {
    if (mFinished) return false;
    if (mCancelRequested) {
        Finish(Tesk::kCompileResult_UserCancelled);
        return false;
    }
    if (!mBegun && !Begin()) return false;
    if (!RenderSome()) {
        Finish(Tesk::kCompileResult_EncoderFailed);
        return false;
    }
    if (mForcedResult != 0) {
        Finish(mForcedResult);
        return false;
    }
    if (mDone < mTotal) return true;
    if (!mEncoder->Close()) {
        Finish(Tesk::kCompileResult_EncoderFailed);
        return false;
    }
    mEncoder.reset();
    if (std::rename(mTemporaryPath.c_str(), mOutputPath.c_str()) != 0) {
        Finish(Tesk::kCompileResult_OutputFailed);
        return false;
    }
    mTemporaryPath.clear();
    mTemporaryLeftover = {};
    Finish(Tesk::kCompileResult_Success);
    return false;
}

}  // namespace Recipebox
