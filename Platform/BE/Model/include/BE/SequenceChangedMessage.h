#pragma once
// Posted on a sequence's own station after each committed change of its
// content (an edit, an undo or a redo), delivered by the UI loop.
#include "BE/ISequence.h"
#include "qelcore/messaging/Message.h"

namespace BE {

class SequenceChangedMessage : public qelcore::messaging::MessageImpl<SequenceChangedMessage> {
public:
    explicit SequenceChangedMessage(Ref<ISequence> sequence) : mSequence(std::move(sequence)) {}
    const Ref<ISequence>& GetSequence() const { return mSequence; }

private:
    Ref<ISequence> mSequence;
};

}  // namespace BE
