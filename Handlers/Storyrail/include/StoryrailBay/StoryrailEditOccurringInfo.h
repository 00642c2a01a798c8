#pragma once
// The payload that announces a move edit while it happens: the editing
// layer's record, so that the message carries it whole.
#include "Dravo/EditMessages.h"

namespace StoryrailBay {

using StoryrailEditOccurringInfo = Dravo::EditOccurringInfo;

}  // namespace StoryrailBay
