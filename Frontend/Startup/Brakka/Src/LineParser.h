#pragma once
// The scanning steps of a dictionary line and of a key text.
#include <cstddef>
#include <string>
#include <string_view>

namespace Brakka_private {

class DictionaryTable;

// Index of the first quotation mark at or after start that does not directly
// follow a backslash, or npos.
std::size_t FindClosingQuote(std::u16string_view line, std::size_t start);

struct LineParts {
    std::u16string_view key;  // without "$$$"
    std::u16string_view value;
};
// Splits a line as ParseLine does; false for a malformed key ("$" without "$$$").
bool SplitLine(std::u16string_view line, LineParts& parts);

struct KeyTextParts {
    std::string_view key;          // without "$$$"
    std::string_view defaultText;  // after the first "=", empty when none
};
// Splits "$$$/Key=Default" (the "$$$" is optional); false for a null, empty
// or malformed key text.
bool SplitKeyText(const char* keyText, KeyTextParts& parts);
bool SplitKeyText(std::string_view keyText, KeyTextParts& parts);

// Adds one line's entry to the table; a malformed key clears its valid flag
// and drops the line.
void ParseLine(DictionaryTable& table, std::u16string_view line);
// Buffers one loader reuses for all its lines.
struct LineScratch {
    std::string key;
    std::u16string value;
};
void ParseLine(DictionaryTable& table, std::u16string_view line, LineScratch& scratch);

}  // namespace Brakka_private
