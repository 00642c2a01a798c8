/*
 * Translates SDL key codes and modifier masks with functions that keep no state. Runs of
 * consecutive codes are shifted by arithmetic, the rest are looked up in a constant table by
 * linear search, and a code found in neither gives 0. The left and right variants of Shift,
 * Control and Alt share one code.
 */
#include "KeyMap.h"

#include <SDL.h>

#include <utility>

namespace TuvexSDL {

namespace {
// Keys whose codes do not follow from a range.
constexpr std::pair<SDL_Keycode, int> kKeys[] = {
    {SDLK_BACKSPACE, 0x08}, {SDLK_TAB, 0x09},        {SDLK_RETURN, 0x0D},      {SDLK_KP_ENTER, 0x0D},
    {SDLK_PAUSE, 0x13},     {SDLK_CAPSLOCK, 0x14},   {SDLK_ESCAPE, 0x1B},      {SDLK_SPACE, 0x20},
    {SDLK_PAGEUP, 0x21},    {SDLK_PAGEDOWN, 0x22},   {SDLK_END, 0x23},         {SDLK_HOME, 0x24},
    {SDLK_LEFT, 0x25},      {SDLK_UP, 0x26},         {SDLK_RIGHT, 0x27},       {SDLK_DOWN, 0x28},
    {SDLK_PRINTSCREEN, 0x2C}, {SDLK_INSERT, 0x2D},   {SDLK_DELETE, 0x2E},      {SDLK_LGUI, 0x5B},
    {SDLK_RGUI, 0x5C},      {SDLK_APPLICATION, 0x5D}, {SDLK_KP_MULTIPLY, 0x6A}, {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_MINUS, 0x6D},  {SDLK_KP_PERIOD, 0x6E},  {SDLK_KP_DIVIDE, 0x6F},   {SDLK_NUMLOCKCLEAR, 0x90},
    {SDLK_SCROLLLOCK, 0x91}, {SDLK_LSHIFT, 0x10},    {SDLK_RSHIFT, 0x10},      {SDLK_LCTRL, 0x11},
    {SDLK_RCTRL, 0x11},     {SDLK_LALT, 0x12},       {SDLK_RALT, 0x12},        {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},    {SDLK_COMMA, 0xBC},      {SDLK_MINUS, 0xBD},       {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},     {SDLK_BACKQUOTE, 0xC0},  {SDLK_LEFTBRACKET, 0xDB}, {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
};
}  // namespace

int VirtualKeyFromKeycode(std::int32_t keycode) {
    // SDL's letter codes are the lowercase characters, the virtual keys the uppercase ones: SDLK_c
    // is 'a' + 2 and gives 'C'.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return '0' + (keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return 0x70 + (keycode - SDLK_F1);
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24) return 0x7C + (keycode - SDLK_F13);
    // SDL numbers the keypad from 1 to 9 and puts 0 last, so 0 needs its own line. SDLK_KP_5 gives
    // 0x61 + 4 = 0x65.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return 0x61 + (keycode - SDLK_KP_1);
    if (keycode == SDLK_KP_0) return 0x60;
    for (const auto& [sdl, vk] : kKeys)
        if (sdl == keycode) return vk;
    return 0;
}

Tuvex::KeyModifiers ModifiersFromKeymod(std::uint32_t keymod) {
    Tuvex::KeyModifiers mods = Tuvex::kKeyModNone;
    // Each KMOD mask covers the left and the right key, so either one sets the bit.
    if (keymod & KMOD_SHIFT) mods |= Tuvex::kKeyModShift;
    if (keymod & KMOD_CTRL) mods |= Tuvex::kKeyModControl;
    if (keymod & KMOD_ALT) mods |= Tuvex::kKeyModAlt;
    return mods;
}

}  // namespace TuvexSDL
