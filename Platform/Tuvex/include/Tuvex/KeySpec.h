#pragma once
// A shortcut key: a Windows virtual-key code with Control, Alt and Shift.
#include <compare>
#include <cstdint>

#include "Tuvex/Types.h"

namespace Tuvex {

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
