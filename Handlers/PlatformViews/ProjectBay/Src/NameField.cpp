#include "ProjectBay/NameField.h"

#include "Tuvex/Keys.h"

namespace ProjectBay {

void NameField::Propose(const Tuvex::PlatformString& name) {
    SetText(name);
    mProposed = true;
}

bool NameField::CharSelf(char16_t character) {
    if (mProposed && character >= u' ') SetText({});
    mProposed = false;
    return Tuvex::EditControl::CharSelf(character);
}

bool NameField::KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) {
    if (mProposed && (virtualKey == Tuvex::VK::kBack || virtualKey == Tuvex::VK::kDelete)) {
        SetText({});
        mProposed = false;
        return true;
    }
    if (virtualKey == Tuvex::VK::kReturn && mOnEnter) {
        mProposed = false;
        // The handler may hide or destroy the field: hand it a copy.
        const Tuvex::PlatformString text = GetText();
        mOnEnter(text);
        return true;
    }
    if (virtualKey == Tuvex::VK::kEscape && mOnEscape) {
        mOnEscape();
        return true;
    }
    return Tuvex::EditControl::KeyDownSelf(virtualKey, mods, repeat);
}

}  // namespace ProjectBay
