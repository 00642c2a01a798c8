#pragma once
// Modal message boxes. Headless: a box is shown as a pop-up window for the
// duration of the call (observers may look at it), answered from the script
// queue tests fill (Tuvex/Testing/MessageBoxScript.h), else with its default
// answer; every box is printed to standard error.
#include <vector>

#include "Tuvex/Types.h"

namespace Tuvex {

class OSWindow;

struct MBFlag {
    enum Type { kOK = 1, kOKCancel = 2, kAbortRetryIgnore = 4, kYesNoCancel = 8, kYesNo = 16, kRetryCancel = 32 };
};

struct MBIcon {
    enum Type { kNone = 1, kQuestion = 2, kCaution = 4, kStop = 16, kNote = 32, kInformation = 64, kExclamation = 128 };
};

struct MBResult {
    enum Type { kNone = 0, kOK = 1, kCancel = 2, kAbort = 4, kRetry = 8, kIgnore = 16, kYes = 32, kNo = 64 };
};

// The caller's flow; accepted and not used by the box itself.
struct MBWorkflow {
    enum Type { kDefault = 0 };
};

// Text, title, buttons, icon, default answer (0: the first button) and three
// custom button texts (empty: the standard texts of the button set).
MBResult::Type MessageBoxW(const PlatformString& text, const PlatformString& title, MBFlag::Type buttons,
                           MBIcon::Type icon, MBResult::Type defaultAnswer, const PlatformString& button1 = {},
                           const PlatformString& button2 = {}, const PlatformString& button3 = {});
MBResult::Type MessageBoxW(const PlatformString& text, const PlatformString& title, MBFlag::Type buttons,
                           MBResult::Type defaultAnswer);
// With a "do not show again" check box whose state comes back in checkState.
MBResult::Type MessageBoxW(const PlatformString& text, const PlatformString& title, MBFlag::Type buttons, HWND parent,
                           const PlatformString& button1, const PlatformString& button2,
                           const PlatformString& button3, bool showCheckBox, bool& checkState);

// The answers of a button set, in button order.
std::vector<MBResult::Type> MessageBoxAnswers(MBFlag::Type buttons);

// Makes the Windows-style message box of the process answer through these
// boxes (done when the framework loads).
void InstallWindowsMessageBoxService();

}  // namespace Tuvex
