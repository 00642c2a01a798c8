#include "ClipTiming.h"

#include <memory>

namespace BE::Model {

namespace {

void Apply(ChildClip& clip, const ClipTiming& t) {
    clip.SetMediaInPoint(t.mediaIn);
    clip.SetSpeed(t.speed);
    clip.SetReversed(t.reversed);
}

// The one kind of record kept for a child clip, so composing can read its
// first and last record of a write as this type.
class TimingChange final : public Change {
public:
    TimingChange(Ref<ChildClip> clip, ClipTiming before, ClipTiming after)
        : mClip(std::move(clip)), mBefore(before), mAfter(after) {}
    void Undo() override { Apply(*mClip, mBefore); }
    void Redo() override { Apply(*mClip, mAfter); }
    const void* Object() const override { return mClip.get(); }
    bool Compose(const ChangeIndex& write) override {
        auto it = write.find(Object());
        if (it == write.end()) return false;
        const auto& last = static_cast<const TimingChange&>(*it->second.second).mAfter;
        mBefore = last;
        mAfter = last;
        return false;
    }

private:
    Ref<ChildClip> mClip;
    ClipTiming mBefore;
    ClipTiming mAfter;
};

}  // namespace

ClipTiming TimingOf(const ChildClip& clip) { return {clip.GetMediaInPoint(), clip.GetSpeed(), clip.IsReversed()}; }

void SetTiming(EditTransaction& txn, ChildClip& clip, const ClipTiming& after) {
    const ClipTiming before = TimingOf(clip);
    txn.Record(std::make_unique<TimingChange>(Ref<ChildClip>(&clip), before, after));
    Apply(clip, after);
}

}  // namespace BE::Model
