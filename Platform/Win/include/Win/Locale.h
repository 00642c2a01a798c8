#pragma once
// Locales by Windows locale identifier (LCID). Linux has no identifiers, so
// the calls answer from a table shipped with the stand-in: one row per
// identifier Windows enumerates as supported (language, region, default ANSI
// code page). The user's UI languages come from the environment: LC_ALL,
// LC_MESSAGES or LANG for the default one ("de_DE.UTF-8" -> de-DE; C, POSIX
// or unknown -> en-US), LANGUAGE ("pt_BR:fr") for the preferred list.
#include <cstdint>

#include "Win/Types.h"

using LCID = DWORD;
using LCTYPE = DWORD;
using LANGID = std::uint16_t;
using ULONG = std::uint32_t;
using LPSTR = char*;
using LOCALE_ENUMPROCW = BOOL (*)(LPWSTR localeText);

inline constexpr DWORD LCID_INSTALLED = 0x01;
inline constexpr DWORD LCID_SUPPORTED = 0x02;
inline constexpr DWORD LCID_ALTERNATE_SORTS = 0x04;

inline constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000u;
inline constexpr LCTYPE LOCALE_SISO639LANGNAME = 0x00000059;
inline constexpr LCTYPE LOCALE_SISO3166CTRYNAME = 0x0000005A;
inline constexpr LCTYPE LOCALE_IDEFAULTANSICODEPAGE = 0x00001004;

inline constexpr DWORD MUI_LANGUAGE_ID = 0x4;
inline constexpr DWORD MUI_LANGUAGE_NAME = 0x8;

// Calls the callback with each supported identifier as eight hexadecimal
// digits ("00000409"), ascending, until it returns FALSE.
BOOL EnumSystemLocalesW(LOCALE_ENUMPROCW callback, DWORD flags);
// The three queries above. cchData 0 asks for the size (characters with the
// NUL); a smaller buffer fails with ERROR_INSUFFICIENT_BUFFER; an unknown
// identifier fails with ERROR_INVALID_PARAMETER, an unknown query with
// ERROR_INVALID_FLAGS. Returns the characters written with the NUL.
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int cchData);
LANGID GetUserDefaultUILanguage();
// The 8-bit code page of the localisation library (1252).
UINT GetACP();

// Reached only through GetProcAddress(GetModuleHandleW(u"Kernel32.dll"), ...),
// as on the Windows versions that lack it. With no buffer (or a size of 0)
// reports the count and the size in UTF-16 units of the double-NUL list.
using GetUserPreferredUILanguagesFn = BOOL (*)(DWORD flags, ULONG* numLanguages, LPWSTR buffer, ULONG* bufferSize);

namespace Win {
// The row of the shipped table for an identifier.
struct LocaleRow {
    LCID lcid;
    const char* language;
    const char* region;
    UINT ansiCodePage;
};
// Null for an identifier the table does not hold.
const LocaleRow* FindLocaleRow(LCID lcid);
// Hides an export of a built-in module (tests of callers that must cope
// with an older system); false shows it again.
void SetBuiltinExportHidden(const char* procName, bool hidden);
}  // namespace Win
