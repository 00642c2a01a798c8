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

// Modifier keys and buttons held during an event (bit set).
using KeyModifiers = std::uint32_t;
inline constexpr KeyModifiers kKeyModNone = 0;
inline constexpr KeyModifiers kKeyModShift = 1u << 0;
inline constexpr KeyModifiers kKeyModControl = 1u << 1;
inline constexpr KeyModifiers kKeyModAlt = 1u << 2;
inline constexpr KeyModifiers kKeyModLeftButton = 1u << 4;
inline constexpr KeyModifiers kKeyModRightButton = 1u << 5;
inline constexpr KeyModifiers kKeyModMiddleButton = 1u << 6;

enum class MouseButton { kLeft = 1, kMiddle = 2, kRight = 4 };

}  // namespace Tuvex
