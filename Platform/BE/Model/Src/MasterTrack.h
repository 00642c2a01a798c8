#pragma once
// The track that mixes a sequence's audio tracks: its chain holds the
// master "Volume". Its level is no edit of the sequence (no undo step).
#include "BE/IComponent.h"
#include "ComponentChain.h"

namespace BE::Model {

class MasterTrack final : public UnknownImpl<IComponentOwner> {
public:
    MasterTrack() : mChain(ComponentChain::WithIntrinsics(kMediaType_Audio)) {}
    Ref<IComponentChain> GetComponentChain() const override { return Ref<IComponentChain>(mChain.get()); }

private:
    Ref<ComponentChain> mChain;
};

}  // namespace BE::Model
