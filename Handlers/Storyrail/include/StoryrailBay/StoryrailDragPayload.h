#pragma once
// What an item drag of the storyboard carries: the active sequence, a copy
// of its track-item selection and two references kept empty. The drag item
// is the address of this record (8 bytes), valid only inside the process
// and only while the drag runs.
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "qelcore/classref/Unknown.h"

namespace StoryrailBay {

struct StoryrailDragPayload {
    qelcore::classref::InterfaceRef<> sequence;
    qelcore::classref::InterfaceRef<> selection;
    qelcore::classref::InterfaceRef<> unused1;
    qelcore::classref::InterfaceRef<> unused2;
};

}  // namespace StoryrailBay
