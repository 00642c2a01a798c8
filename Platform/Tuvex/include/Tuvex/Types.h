#pragma once
// Basic types of the UI framework: geometry, window handles, key modifiers.
#include <cstdint>

#include "qelcore/geom/Geom.h"
#include "qelcore/utility/PlatformString.h"

// Opaque window and module handles; the same declarations the Windows layer
// uses, so both can be seen in one translation unit.
struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

namespace Tuvex {

using qelcore::geom::ExtentT;
using qelcore::geom::PointT;
using qelcore::geom::RectT;
using Point = PointT<int>;
using Extent = ExtentT<int>;
using Rect = RectT<int>;
using PlatformString = qelcore::utility::PlatformString;

// Modifier keys and buttons held during an event (bit set). The low byte is
// the window layer's modifier set, bit for bit (Shift 0x02, Control 0x04,
// Alt 0x10); the mouse buttons held sit above it.
using KeyModifiers = std::uint32_t;
inline constexpr KeyModifiers kKeyModNone = 0;
inline constexpr KeyModifiers kKeyModShift = 0x02;
inline constexpr KeyModifiers kKeyModControl = 0x04;
inline constexpr KeyModifiers kKeyModAlt = 0x10;
inline constexpr KeyModifiers kKeyModKeysMask = 0xFF;
inline constexpr KeyModifiers kKeyModLeftButton = 0x100;
inline constexpr KeyModifiers kKeyModRightButton = 0x200;
inline constexpr KeyModifiers kKeyModMiddleButton = 0x400;

enum class MouseButton { kLeft = 1, kMiddle = 2, kRight = 4 };

}  // namespace Tuvex
