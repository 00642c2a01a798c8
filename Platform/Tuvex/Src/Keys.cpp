/*
 * Turns key codes into the texts shown for shortcuts and tells which keys count as extended.
 * GetString puts the modifiers before the name that GetKeyName finds by range or in the named
 * table. The extended flags sit in a shared table that is filled on first use.
 */
#include "Tuvex/Keys.h"

#include <array>
#include <mutex>
#include <string_view>

namespace Tuvex {

namespace {

struct NamedKey {
    int key;
    std::u16string_view name;
};

// Fixed English names: shortcut texts appear next to localised command
// names, as the framework's menus show them.
constexpr NamedKey kNamedKeys[] = {
    {0x08, u"Backspace"}, {0x09, u"Tab"},      {0x0D, u"Enter"},     {0x13, u"Pause"},     {0x14, u"Caps Lock"},
    {0x1B, u"Esc"},       {0x20, u"Space"},    {0x21, u"PgUp"},      {0x22, u"PgDn"},      {0x23, u"End"},
    {0x24, u"Home"},      {0x25, u"Left"},     {0x26, u"Up"},        {0x27, u"Right"},     {0x28, u"Down"},
    {0x2C, u"PrtScn"},    {0x2D, u"Ins"},      {0x2E, u"Del"},       {0x6A, u"Num *"},     {0x6B, u"Num +"},
    {0x6D, u"Num -"},     {0x6E, u"Num ."},    {0x6F, u"Num /"},     {0x90, u"Num Lock"},  {0x91, u"Scroll Lock"},
    {0xBA, u";"},         {0xBB, u"="},        {0xBC, u","},         {0xBD, u"-"},         {0xBE, u"."},
    {0xBF, u"/"},         {0xC0, u"`"},        {0xDB, u"["},         {0xDC, u"\\"},        {0xDD, u"]"},
    {0xDE, u"'"},
};

// Each code is used as an index into the 256-entry table, so it must stay below 256.
constexpr int kExtendedKeys[] = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2D, 0x2E, 0x6F, 0x90};

std::array<bool, 256>& ExtendedTable() {
    static std::array<bool, 256> table{};
    return table;
}

}  // namespace

PlatformString KeySpec::GetKeyName(int key) {
    // Digit and capital letter codes equal their characters, so the code itself is the name.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return PlatformString(1, static_cast<char16_t>(key));
    if (key >= 0x60 && key <= 0x69) return u"Num " + PlatformString(1, static_cast<char16_t>(u'0' + key - 0x60));
    if (key >= 0x70 && key <= 0x87) {
        // 0x70 is F1 and 0x87 is F24; 0x7B gives n = 12, written as the digits 1 and 2.
        const int n = key - 0x70 + 1;
        PlatformString name = u"F";
        if (n >= 10) name.push_back(static_cast<char16_t>(u'0' + n / 10));
        name.push_back(static_cast<char16_t>(u'0' + n % 10));
        return name;
    }
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return PlatformString(named.name);
    return {};
}

PlatformString KeySpec::GetString() const {
    // Key 0 means no shortcut: the text is empty even if modifiers are set.
    if (mKey == 0) return {};
    PlatformString text;
    if (mControl) text += u"Ctrl+";
    if (mAlt) text += u"Alt+";
    if (mShift) text += u"Shift+";
    return text + GetKeyName(mKey);
}

void KeySpec::InitExtendedFlagsTable() {
    static std::once_flag once;
    // Concurrent first callers wait here until the table is filled.
    std::call_once(once, [] {
        for (int key : kExtendedKeys) ExtendedTable()[static_cast<std::size_t>(key)] = true;
    });
}

bool KeySpec::IsExtendedKey(int key) {
    InitExtendedFlagsTable();
    // The range test must come before the lookup, as codes outside the table are simply not
    // extended.
    return key >= 0 && key < 256 && ExtendedTable()[static_cast<std::size_t>(key)];
}

}  // namespace Tuvex
