#pragma once
// The window system's keys and modifier state in the framework's terms:
// Windows virtual-key codes and the framework's modifier bits.
#include <cstdint>

#include "Tuvex/Types.h"

namespace TuvexSDL {

// 0 for a key the framework has no code for.
int VirtualKeyFromKeycode(std::int32_t keycode);
Tuvex::KeyModifiers ModifiersFromKeymod(std::uint32_t keymod);

}  // namespace TuvexSDL
