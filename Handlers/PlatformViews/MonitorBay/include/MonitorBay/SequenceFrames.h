#pragma once
// The pictures of a sequence for the monitor: the frame at a time, rendered
// by the media engine the exports use (so the monitor shows what a file
// made now would hold), as a bitmap of the asked size. The last picture is
// kept: repaints at one time and size decode nothing.
#include <cstdint>
#include <memory>

#include "BE/ISequence.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/DC.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace Recipebox {
class SyntheticMediaEngine;
}

namespace MonitorBay {

class SequenceFrames {
public:
    SequenceFrames();
    ~SequenceFrames();
    SequenceFrames(const SequenceFrames&) = delete;
    SequenceFrames& operator=(const SequenceFrames&) = delete;

    // A new sequence, or the same one after an edit: what was rendered goes.
    void SetSequence(BE::Ref<BE::ISequence> sequence);
    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }

    // The picture at the time, width x height (at or after the sequence's end,
    // its last frame); empty without a sequence or for a size outside 1 to
    // kMaxSide.
    Tuvex::Bitmap FrameAt(qelmediatypes::TickTime time, int width, int height);
    // The client painted black with the picture at the time drawn into
    // frame, rendered at the surface's density so it is not scaled twice.
    void Paint(Tuvex::DC& dc, const Tuvex::Rect& client, const Tuvex::Rect& frame, qelmediatypes::TickTime time);
    // Pictures rendered so far (not counting those answered from the kept one).
    std::int64_t GetRenderCount() const { return mRenders; }

    static constexpr int kMaxSide = 4096;

private:
    BE::Ref<BE::ISequence> mSequence;
    std::unique_ptr<Recipebox::SyntheticMediaEngine> mEngine;
    Tuvex::Bitmap mKept;
    qelmediatypes::TickTime mKeptTime;
    int mKeptWidth = 0;
    int mKeptHeight = 0;
    std::int64_t mRenders = 0;
};

}  // namespace MonitorBay
