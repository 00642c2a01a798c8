#pragma once
// Lets the editing layer hear every change of a sequence's own selection
// (items added, removed, cleared or copied in), synchronously.
#include <functional>

#include "BE/ISequence.h"

namespace BE {

// Replaces the sequence's selection observer; an empty function removes
// it. The observer lives with the sequence, so it must not hold the
// sequence itself. A sequence of another implementation is ignored.
void SetSelectionObserver(const Ref<ISequence>& sequence, std::function<void()> observer);

}  // namespace BE
