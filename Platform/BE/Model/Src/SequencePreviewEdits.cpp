// The editing interface's preview-building edits: a track added, and a
// selection of new items placed.
#include <algorithm>

#include "Actions.h"
#include "ClipTrackItem.h"
#include "Sequence.h"
#include "TrackItemSelection.h"
#include "BE/MediaFactory.h"

namespace BE::Model {

namespace {

// A track not yet in a sequence: empty, of one media type.
class PendingTrack final : public UnknownImpl<IClipTrack, ITrack> {
public:
    explicit PendingTrack(MediaType type) : mType(std::move(type)) {}
    // The empty answers fit a track that holds nothing, and the setters below drop their argument,
    // so the media type is all this object carries.
    std::vector<Ref<ITrackItem>> GetTrackItems(std::int32_t, bool) const override { return {}; }
    Ref<ITrackItem> GetTrackItem(TrackItemType, TickTime) const override { return {}; }
    std::vector<Ref<ITrackItem>> GetTrackItemsInRange(TrackItemType, TickTime, TickTime) const override { return {}; }
    TickTime GetEnd() const override { return qelmediatypes::kTime_Zero; }
    std::int32_t GetIndex() const override { return -1; }
    MediaType GetMediaType() const override { return mType; }
    TrackKind GetKind() const override { return TrackKind::kNormal; }
    bool IsLocked() const override { return false; }
    void SetLocked(bool) override {}
    bool IsMuted() const override { return false; }
    void SetMuted(bool) override {}

private:
    MediaType mType;
};

// Keeps the selection's order and any repeats, and skips held items that are no clips. A null
// selection, or one of another class, gives an empty list.
std::vector<Ref<ClipTrackItem>> HeldClips(const Ref<ITrackItemSelection>& selection) {
    std::vector<Ref<ClipTrackItem>> out;
    if (auto* impl = dynamic_cast<TrackItemSelection*>(selection.get()))
        for (const auto& i : impl->GetAllItemsHeld())
            if (auto* c = AsClip(i.get())) out.emplace_back(c);
    return out;
}

}  // namespace

// Only the media type is read from the given track. The action asks AddTracks for one track of
// that type at the index, so the pending object itself is not what gets added. A null track gives
// a null action.
Ref<IAction> Sequence::CreateAddTrackAction(const Ref<IClipTrack>& track, std::int32_t index) {
    if (!track) return {};
    Ref<ITrack> info(track);
    const MediaType type = info ? info->GetMediaType() : kMediaType_Video;
    Ref<Sequence> self(this);
    return MakeAction([self, type, index] {
        self->AddTracks(type, 1, index, TrackKind::kNormal);
        return true;
    });
}

Ref<IAction> Sequence::CreatePlaceSelectionAction(const Ref<ITrackItemSelection>& selection, TickTime time,
                                                  std::int32_t videoTrack, std::int32_t audioTrack,
                                                  std::vector<Ref<ITrackItem>>& placed, bool, bool, bool,
                                                  const MediaType& type, bool) {
    auto clips = HeldClips(selection);
    // The caller's list is filled here, when the action is made and not when it runs, and whatever
    // it held before is dropped.
    placed.clear();
    for (const auto& c : clips)
        if (type == kMediaType_Any || c->GetMediaType() == type) placed.emplace_back(c.get());
    // A negative time is raised to the sequence's start: -5 becomes 0.
    const TickTime at = std::max(time, qelmediatypes::kTime_Zero);
    Ref<Sequence> self(this);
    // The references held by the lambda keep the clips alive until the action runs; the raw
    // pointers are made inside it for that one call.
    return MakeAction([self, clips, at, videoTrack, audioTrack] {
        std::vector<ClipTrackItem*> raw;
        for (const auto& c : clips) raw.push_back(c.get());
        return self->PlaceItems(raw, at, videoTrack, audioTrack, true, false);
    });
}

}  // namespace BE::Model

namespace BE {

Ref<IClipTrack> TrackFactory::CreateVideoClipTrack(qelmediatypes::FrameRate) {
    return Ref<IClipTrack>(qelcore::classref::MakeRef<Model::PendingTrack>(kMediaType_Video).get());
}

}  // namespace BE
