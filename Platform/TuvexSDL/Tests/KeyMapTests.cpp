/*
 * Checks how SDL keyboard values are translated for the framework: keycodes into virtual-key
 * codes, modifier masks into its own modifier bits. Both tests walk a table of inputs and expected
 * results, without initialising SDL.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "KeyMap.h"
#include "Tuvex/Keys.h"

using namespace TuvexSDL;

// Left and right modifiers share one code, as do Return and keypad Enter. SDL numbers F13 to F24
// apart from F1 to F12, and keypad 0 after 9, so one offset cannot cover either range.
TEST(KeyMapTest, KeysBecomeWindowsVirtualKeyCodes) {
    const struct {
        SDL_Keycode key;
        // Zero means the key has no code.
        int vk;
    } cases[] = {
        {SDLK_a, 'A'},           {SDLK_z, 'Z'},        {SDLK_0, '0'},          {SDLK_9, '9'},
        {SDLK_F1, Tuvex::VK::kF1}, {SDLK_F12, 0x7B},    {SDLK_F24, 0x87},       {SDLK_RETURN, Tuvex::VK::kReturn},
        {SDLK_KP_ENTER, 0x0D},   {SDLK_ESCAPE, 0x1B},  {SDLK_BACKSPACE, 0x08}, {SDLK_TAB, 0x09},
        {SDLK_SPACE, 0x20},      {SDLK_DELETE, 0x2E},  {SDLK_INSERT, 0x2D},    {SDLK_HOME, 0x24},
        {SDLK_END, 0x23},        {SDLK_PAGEUP, 0x21},  {SDLK_PAGEDOWN, 0x22},  {SDLK_LEFT, 0x25},
        {SDLK_UP, 0x26},         {SDLK_RIGHT, 0x27},   {SDLK_DOWN, 0x28},      {SDLK_LSHIFT, 0x10},
        {SDLK_RCTRL, 0x11},      {SDLK_LALT, 0x12},    {SDLK_KP_0, 0x60},      {SDLK_KP_9, 0x69},
        {SDLK_KP_PLUS, 0x6B},    {SDLK_MINUS, 0xBD},   {SDLK_EQUALS, 0xBB},    {SDLK_COMMA, 0xBC},
        {SDLK_PERIOD, 0xBE},     {SDLK_SLASH, 0xBF},   {SDLK_BACKQUOTE, 0xC0}, {SDLK_LEFTBRACKET, 0xDB},
        {SDLK_QUOTE, 0xDE},      {SDLK_SEMICOLON, 0xBA},
        // Keys the framework has no code for are dropped.
        {SDLK_UNKNOWN, 0},       {SDLK_AUDIOPLAY, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromKeycode(c.key), c.vk) << SDL_GetKeyName(c.key);
}

// Either side's bit is enough: left Control with right Alt, 0x240, gives Control plus Alt.
TEST(KeyMapTest, ModifierStateBecomesTheFrameworksBits) {
    const struct {
        std::uint32_t mod;
        Tuvex::KeyModifiers expected;
    } cases[] = {
        {KMOD_NONE, Tuvex::kKeyModNone},
        {KMOD_LSHIFT, Tuvex::kKeyModShift},
        {KMOD_RSHIFT, Tuvex::kKeyModShift},
        {KMOD_LCTRL | KMOD_RALT, Tuvex::kKeyModControl | Tuvex::kKeyModAlt},
        {KMOD_CTRL | KMOD_SHIFT | KMOD_ALT, Tuvex::kKeyModControl | Tuvex::kKeyModShift | Tuvex::kKeyModAlt},
        // Lock keys and the system key are not modifiers of the framework.
        {KMOD_NUM | KMOD_CAPS | KMOD_GUI, Tuvex::kKeyModNone},
    };
    // Printed in hex, a failing mask can be matched against SDL's KMOD bits.
    for (const auto& c : cases) EXPECT_EQ(ModifiersFromKeymod(c.mod), c.expected) << std::hex << c.mod;
}
