#pragma once
// Opening a clip's source file in the application that edits it: the
// program the desktop opens such files with, which the start-up (the
// composition root) installs as the opener; without one (a library's own
// tests) the request is only recorded in the call log.
#include <functional>

#include "BE/IMasterClip.h"
#include "qelcore/utility/PlatformString.h"

namespace Dravo::EditOriginal {

// A clip whose media is a file that is online (no title, sequence or
// synthetic media).
bool CanEditOriginal(const BE::Ref<BE::IMasterClip>& masterClip);
// Records "EditOriginal(<path>)" and hands the file to the opener; a file
// no program took is told in a notice (Dravo/Notices.h). False when
// CanEditOriginal is.
bool EditOriginal(const BE::Ref<BE::IMasterClip>& masterClip);

// Opens the file in its program; false when none took it.
using Opener = std::function<bool(const qelcore::utility::PlatformString& path)>;
void SetOpener(Opener open);

}  // namespace Dravo::EditOriginal
