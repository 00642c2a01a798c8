#pragma once
// Ordering and filtering a caller's list of offered languages: an array of
// pointers to tag texts ended by a null pointer. The pointers are moved (or
// nulled); the texts are never copied, changed or freed.
#include <cstddef>
#include <string>
#include <vector>

namespace LC {

// For each preference: its FullTag exactly, its language-script key exactly,
// the key's default region tag exactly, then every entry with the same key.
// Placed entries move to the front in that order; the others keep their
// relative order behind them. Returns the number placed.
std::size_t OrderByPreference(const char** offered, const std::vector<std::string>& preferences);
// Moves the first entry at or after start that matches tag (by FullTag when
// exact, else by language-script key) to start.
bool MoveFirstMatch(const char** offered, std::size_t start, const std::string& tag, bool exact);
// OrderByPreference with the user's preferred languages.
std::size_t SortLanguagesByPreference(const char** offered);
// Keeps, in order, English and the languages whose ANSI code page is the
// current one; nulls the positions left over.
void FilterLanguagesByCodePage(const char** offered);

}  // namespace LC
