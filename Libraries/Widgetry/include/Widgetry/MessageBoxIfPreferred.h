#pragma once
// A message box with a "do not show again" check box whose choice the user's
// preferences remember under two keys the caller names.
#include "Tuvex/MessageBox.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

// False once the user silenced any message; other parts of the editor read
// and reset it.
extern const qelcore::utility::ImmutableString kPrefsGeneralShowAllDoNotShowAgainMessages;
extern const qelcore::utility::ImmutableString kPrefsGeneralUseWindowsColor;

// The remembered answer without a box when the do-not-show key is true (or
// unknown to the store), else the box's answer; a ticked box with an answer
// other than 2 is remembered. No preferences interface:
// qelcore::classref::NullInterfaceException, before any box.
int ShowMessageBoxIfPreferred(const PlatformString& text, const PlatformString& caption, MBFlag::Type buttons,
                              qelcore::utility::ImmutableString doNotShowKey,
                              qelcore::utility::ImmutableString answerKey, HWND parent, const PlatformString& button1,
                              const PlatformString& button2, const PlatformString& button3,
                              MBWorkflow::Type workflow);

}  // namespace Tuvex
