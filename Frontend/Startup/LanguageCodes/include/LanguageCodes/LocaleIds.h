#pragma once
// What Windows says about a locale identifier (LCID), with the fixed answers
// for the identifiers whose Windows answers differ from the tags this
// library uses.
#include <cstdint>
#include <string>

#include "LanguageCodes/LanguageTag.h"

namespace LC {

using Lcid = std::uint32_t;

// ISO 639 code; "und" when Windows does not know the identifier.
std::string LanguageCodeForLcid(Lcid lcid);
// ISO 3166 code (or "029"); "ZZ" when Windows does not know the identifier.
std::string RegionCodeForLcid(Lcid lcid);
// ISO 15924 code, by identifier, else by ANSI code page ("Zyyy" when neither tells).
std::string ScriptCodeForLcid(Lcid lcid);
// The default ANSI code page; 0 for Unicode-only locales and unknown identifiers.
unsigned AnsiCodePageForLcid(Lcid lcid);
// Sublanguage 1, or one of the identifiers that Windows treats as the
// primary locale of their language and script.
bool IsPrimaryLocale(Lcid lcid);
LanguageTag LocaleFromLcid(Lcid lcid);

}  // namespace LC
