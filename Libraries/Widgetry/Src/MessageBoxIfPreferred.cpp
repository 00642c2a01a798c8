/*
 * Shows a message box with a "do not show again" choice, or skips it and returns the answer
 * remembered from before. Two keys in the backend's properties hold the state: one says the box is
 * silenced, the other holds the answer to return. Both are written together, and only after a
 * ticked box with an answer that may be remembered.
 */
#include "Widgetry/MessageBoxIfPreferred.h"

#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

const qelcore::utility::ImmutableString kPrefsGeneralShowAllDoNotShowAgainMessages("FE.Prefs.ShowAllDoNotShowAgainMessages");
const qelcore::utility::ImmutableString kPrefsGeneralUseWindowsColor("BE.Prefs.General.UseWindowsColor");

namespace {

using qelcore::utility::ImmutableString;

// Synchronizes before each read, and seeds the value with the default before the lookup.
bool ReadBool(BE::IProperties& properties, const ImmutableString& key, bool defaultValue) {
    properties.Synchronize();
    BE::SerializeableValue value(defaultValue);
    properties.GetValue(key, value);
    return value.GetBool();
}

}  // namespace

int ShowMessageBoxIfPreferred(const PlatformString& text, const PlatformString& caption, MBFlag::Type buttons,
                              ImmutableString doNotShowKey, ImmutableString answerKey, HWND parent,
                              const PlatformString& button1, const PlatformString& button2,
                              const PlatformString& button3, MBWorkflow::Type) {
    // The empty key is reported, but the call goes on; the test after the box keeps it from being
    // written.
    if (answerKey.empty())
        qelcore::debug::ReportInputContractViolation("!inDoNotShowAgainAction.empty()", __FILE__, __func__);
    qelcore::classref::InterfaceRef<BE::IProperties> properties(BE::GetBackend());
    if (!properties) throw qelcore::classref::NullInterfaceException();

    if (ReadBool(*properties, doNotShowKey, true)) {
        properties->Synchronize();
        BE::SerializeableValue answer(std::uint32_t{0});
        properties->GetValue(answerKey, answer);
        // A result of 6 stored below as an unsigned 6 comes back here as 6, as if the button had
        // been pressed again.
        return static_cast<int>(answer.GetUInt32());
    }

    bool checked = false;
    const MBResult::Type result =
        MessageBoxW(text, caption, buttons, parent, button1, button2, button3, true, checked);
    // An answer of 2 is returned but never remembered, even with the box ticked.
    if (!checked || result == 2 || doNotShowKey.empty() || answerKey.empty()) return result;

    // Both keys are checked before anything is written, so a read-only answer
    // key cannot leave the flag set with no answer to return.
    if (properties->IsReadOnly(doNotShowKey) || properties->IsReadOnly(answerKey)) {
        qelcore::messaging::PostMessageToUIThread(properties->GetWarningStation(),
                                                  BE::OverrideReadOnlyPropertyWarningMessage());
        return result;
    }
    // Read again because the box was open in between. Only the change from shown to silenced
    // clears the show-all preference; a box already silenced leaves it alone.
    const bool wasSilenced = ReadBool(*properties, doNotShowKey, false);
    properties->SetValue(doNotShowKey, BE::SerializeableValue(true), true);
    properties->SetValue(answerKey, BE::SerializeableValue(static_cast<std::uint32_t>(result)), true);
    if (!wasSilenced) {
        // The answer is stored by now, so a read-only preference costs only a warning and not the
        // user's choice.
        if (properties->IsReadOnly(kPrefsGeneralShowAllDoNotShowAgainMessages)) {
            qelcore::messaging::PostMessageToUIThread(properties->GetWarningStation(),
                                                      BE::OverrideReadOnlyPropertyWarningMessage());
        } else {
            properties->SetValue(kPrefsGeneralShowAllDoNotShowAgainMessages, BE::SerializeableValue(false), true);
        }
    }
    return result;
}

}  // namespace Tuvex
