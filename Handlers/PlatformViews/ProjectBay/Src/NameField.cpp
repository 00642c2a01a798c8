#include "ProjectBay/NameField.h"

#include "Tuvex/Keys.h"

namespace ProjectBay {

bool NameField::KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) {
    if (virtualKey == Tuvex::VK::kReturn && mOnEnter) {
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
