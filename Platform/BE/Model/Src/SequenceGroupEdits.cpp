// Grouping clips of a sequence, so they select and move as one.
#include <algorithm>

#include "Actions.h"
#include "ClipTrackItem.h"
#include "Sequence.h"
#include "Track.h"
#include "TrackItemSelection.h"

namespace BE::Model {

Ref<IAction> Sequence::CreateGroupItemsAction(const Ref<ITrackItemSelection>& items) {
    std::vector<Ref<ClipTrackItem>> clips;
    // The items held, not only those in a track now: an action before this
    // one in a compound may place them.
    if (auto* impl = dynamic_cast<TrackItemSelection*>(items.get()))
        for (const auto& i : impl->GetAllItemsHeld())
            if (auto* c = AsClip(i.get()); c && std::none_of(clips.begin(), clips.end(), [c](const auto& k) {
                                                 return k.get() == c;
                                             }))
                clips.emplace_back(c);
    Ref<Sequence> self(this);
    return MakeAction([self, clips] {
        EditTransaction& txn = self->Txn();
        std::vector<ClipTrackItem*> members;
        for (const auto& c : clips)
            if (c->IsInTrack() && c->GetTrack()->GetSequence() == self.get()) members.push_back(c.get());
        if (members.size() < 2) return false;
        const std::uint32_t id = self->NewLinkId();
        for (auto* c : members) {
            auto s = c->GetState();
            s.group = id;
            c->SetState(txn, s);
        }
        return true;
    });
}

}  // namespace BE::Model
