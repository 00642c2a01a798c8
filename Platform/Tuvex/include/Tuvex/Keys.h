#pragma once
// Keys: the Windows virtual-key codes (VK) and a shortcut key (KeySpec), a
// virtual-key code with Control, Alt and Shift.
#include <compare>
#include <cstdint>

#include "Tuvex/Types.h"

namespace Tuvex {

// Windows virtual-key codes. Letters and digits are their upper-case ASCII
// codes ('A', '0').
namespace VK {
inline constexpr int kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kMenu = 0x12,
                     kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24,
                     kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kDelete = 0x2E, kF1 = 0x70;
}  // namespace VK

class KeySpec {
public:
    KeySpec() = default;
    KeySpec(int key, bool control, bool alt, bool shift) : mKey(key), mControl(control), mAlt(alt), mShift(shift) {}

    int GetKey() const { return mKey; }
    bool Control() const { return mControl; }
    bool Alt() const { return mAlt; }
    bool Shift() const { return mShift; }
    bool IsEmpty() const { return mKey == 0; }
    void Clear() { *this = KeySpec(); }

    // "Ctrl+Alt+Shift+K": the held modifiers in that order, then the key's
    // name; empty for an empty key.
    PlatformString GetString() const;
    // The name of a key code alone ("K", "F5", "Space", "Num 0"); empty for
    // codes without a name.
    static PlatformString GetKeyName(int key);

    // Prepares the table of keys that count as extended (arrows, navigation
    // block, numeric-pad enter and divide). Idempotent.
    static void InitExtendedFlagsTable();
    static bool IsExtendedKey(int key);

    auto operator<=>(const KeySpec&) const = default;

private:
    int mKey = 0;
    bool mControl = false;
    bool mAlt = false;
    bool mShift = false;
};

}  // namespace Tuvex
