#pragma once
// Opening a clip's source file in the application that edits it. The other
// application lies outside this system: the request goes to the call log.
#include "BE/IMasterClip.h"

namespace Dravo::EditOriginal {

// A clip whose media is a file that is online (no title, sequence or
// synthetic media).
bool CanEditOriginal(const BE::Ref<BE::IMasterClip>& masterClip);
// Records "EditOriginal(<path>)"; false when CanEditOriginal is.
bool EditOriginal(const BE::Ref<BE::IMasterClip>& masterClip);

}  // namespace Dravo::EditOriginal
