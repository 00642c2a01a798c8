#pragma once
// One render of the active sequence with a preset, run in steps.
#include <memory>
#include <string>

#include "BE/ISequence.h"
#include "Encoder.h"
#include "Kasp/BatchOperation.h"
#include "Win/Leftovers.h"

namespace Recipebox {

class RenderJob final : public qelcore::classref::UnknownImpl<Kasp::IBatchOperation> {
public:
    RenderJob(PresetRecord preset, BE::Ref<BE::ISequence> sequence, PlatformString outputPath, bool workAreaOnly);
    ~RenderJob() override;

    void GetID(qelcore::utility::ImmutableString& outID) const override { outID = mID; }
    bool Step() override;
    void Cancel() override { mCancelRequested = true; }
    bool IsFinished() const override { return mFinished; }
    double GetProgress() const override;

    // 0, the cancel code or an error code once finished; the generic error before.
    std::uint32_t GetResult() const;

private:
    bool Begin();
    bool RenderSome();
    bool AddSoundUntil(std::int64_t frames);
    void Finish(std::uint32_t result);
    // The engine, encoder, frame and file readers, and the allocator's hold on them.
    void ReleaseWhatTheRenderUsed();
    void RemoveTemporaryFile();

    PresetRecord mPreset;
    BE::Ref<BE::ISequence> mSequence;
    std::string mOutputPath;
    bool mWorkAreaOnly;
    qelcore::utility::ImmutableString mID;
    std::unique_ptr<SyntheticMediaEngine> mEngine;
    std::unique_ptr<Encoder> mEncoder;
    std::string mTemporaryPath;
    // Listed while it stands, so a run ended by a signal removes it too.
    Win::LeftoverFile mTemporaryLeftover;
    std::int64_t mStart = 0;  // ticks
    std::int64_t mTotal = 0;  // frames (or audio sample frames)
    std::int64_t mDone = 0;
    Picture mFrame;               // reused: a frame's memory is not made anew for each
    std::int64_t mSoundDone = 0;  // sample frames given to a picture format that takes sound
    bool mBegun = false;
    bool mFinished = false;
    bool mCancelRequested = false;
    std::uint32_t mResult = 0;
    std::uint32_t mForcedResult = 0;
};

}  // namespace Recipebox
