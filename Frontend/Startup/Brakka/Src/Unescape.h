#pragma once
// Escapes and named characters of dictionary values.
#include <cstddef>
#include <string>
#include <string_view>

#include "Brakka/DictString.h"

namespace Brakka_private {

// Pairs of unit and replacement, ended by a 0 unit.
struct EscapeEntry {
    char16_t unit;
    char16_t replacement;
};
extern const EscapeEntry kBackslashEscapes[];
extern const EscapeEntry kCaretEscapes[];
// The replacement of unit, or 0 when the table has none.
char16_t LookupEscape(const EscapeEntry* table, char16_t unit);

enum class EntityKind { kNone, kCharacter, kEndLine, kComment, kCopyYear, kWindows, kOtherPlatform };
struct EntityMatch {
    EntityKind kind = EntityKind::kNone;
    char16_t character = 0;
    std::size_t length = 0;  // units from "#" to "}" inclusive
};
// Matches a "#{...}" sequence at the start of text.
EntityMatch MatchEntity(std::u16string_view text);

Brakka::DictString ExpandEntities(const char16_t* units, std::size_t count);
// The same into a caller's buffer (replacing its content), so a loader can
// reuse one buffer for every line.
void ExpandEntitiesInto(std::u16string_view text, std::u16string& out);
void UnescapeInto(std::u16string_view in, std::u16string& out);
Brakka::DictString Unescape(const char16_t* units, std::size_t count);

}  // namespace Brakka_private
