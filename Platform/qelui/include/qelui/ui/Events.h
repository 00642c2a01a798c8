#pragma once
// Events of the window layer. Modifier flags: Shift 0x02, Control 0x04,
// Alt 0x10; mouse buttons: left 1, middle 2, right 4.
#include <cstdint>

#include "qelcore/geom/Geom.h"

namespace qelui::ui {

using PointF = qelcore::geom::PointT<float>;
using RectF = qelcore::geom::RectT<float>;
using Rect32 = qelcore::geom::RectT<std::int32_t>;
using ModKeys = std::uint8_t;

inline constexpr ModKeys kModKey_Shift = 0x02;
inline constexpr ModKeys kModKey_Control = 0x04;
inline constexpr ModKeys kModKey_Alt = 0x10;

// What the operating system delivered (kept so that a drag can start from it).
struct OS_Event {
    std::uint32_t message = 0;
    std::int64_t timeNanos = 0;
    PointF screenPosition;
};

class PointerEvent {
public:
    enum Action { kAction_None = 0, kAction_Down = 1, kAction_Up = 2, kAction_Move = 3, kAction_Wheel = 4, kAction_Leave = 5 };

    PointerEvent(Action action, const PointF& position, ModKeys mods, const OS_Event& os = {})
        : mAction(action), mPosition(position), mMods(mods), mOS(os) {}
    virtual ~PointerEvent() = default;

    Action GetAction() const { return mAction; }
    bool IsAction(Action a) const { return mAction == a; }
    // In the coordinates of the node handling the event.
    const PointF& GetPosition() const { return mPosition; }
    void SetPosition(const PointF& p) { mPosition = p; }
    ModKeys GetModKey() const { return mMods; }
    const OS_Event& GetOSEvent() const { return mOS; }

private:
    Action mAction;
    PointF mPosition;
    ModKeys mMods;
    OS_Event mOS;
};

class MouseEvent : public PointerEvent {
public:
    MouseEvent(Action action, const PointF& position, ModKeys mods, int button, int clickCount, int wheelDelta = 0,
               const OS_Event& os = {})
        : PointerEvent(action, position, mods, os), mButton(button), mClickCount(clickCount), mWheel(wheelDelta) {}

    int GetButton() const { return mButton; }
    // Buttons are never swapped here: the physical button is the logical one.
    int GetPhysicalButton() const { return mButton; }
    int GetClickCount() const { return mClickCount; }
    int GetMouseWheelDelta() const { return mWheel; }

private:
    int mButton;
    int mClickCount;
    int mWheel;
};

// The platform's key codes and the Windows virtual keys behind them, in one
// table. The keypad's Enter arrives as the Return key's virtual key, so both
// codes compare equal to it.
enum class KeyboardCode : std::int16_t {
    kKeyboardCode_KeypadEnter = 4,
    kKeyboardCode_Return = 5,
    kKeyboardCode_Up = 44,
    kKeyboardCode_Down = 45,
};

struct KeyboardCodeEntry {
    KeyboardCode code;
    std::int16_t osCode;
};
inline constexpr KeyboardCodeEntry kKeyboardCodeTable[] = {
    {KeyboardCode::kKeyboardCode_KeypadEnter, 0x0D},
    {KeyboardCode::kKeyboardCode_Return, 0x0D},
    {KeyboardCode::kKeyboardCode_Up, 0x26},
    {KeyboardCode::kKeyboardCode_Down, 0x28},
};

class KeyboardEvent {
public:
    enum Action { kAction_None = 0, kAction_KeyDown = 1, kAction_KeyUp = 2 };
    // osCode: the Windows virtual-key code.
    KeyboardEvent(Action action, std::int16_t osCode, ModKeys mods, bool repeat = false)
        : mAction(action), mCode(osCode), mMods(mods), mRepeat(repeat) {}

    Action GetAction() const { return mAction; }
    std::int16_t GetOSCode() const { return mCode; }
    ModKeys GetModKey() const { return mMods; }
    bool IsRepeat() const { return mRepeat; }
    // Whether the key is the one the platform code names.
    bool CompareCode(KeyboardCode code) const {
        for (const auto& entry : kKeyboardCodeTable)
            if (entry.code == code) return entry.osCode == mCode;
        return false;
    }

private:
    Action mAction;
    std::int16_t mCode;
    ModKeys mMods;
    bool mRepeat;
};

}  // namespace qelui::ui
