/*
 * Turns a Windows locale identifier into language, script and region codes. Each lookup first
 * consults fixed answers for particular identifiers, then asks Windows through LocaleInfoText, and
 * finally falls back to a constant, so the code texts are never empty. The script has no such
 * query here; it is derived from the locale's ANSI code page instead. LocaleFromLcid joins the
 * three results into a LanguageTag.
 */
#include "LanguageCodes/LocaleIds.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "Win/Locale.h"

namespace LC {

namespace {

// A table row; the key is a locale identifier except in kScriptByCodePage, where the same field
// holds a code page.
template <typename T>
struct ById {
    Lcid lcid;
    T value;
};

// These identifiers get their code from here without Windows being asked.
constexpr ById<std::string_view> kLanguageById[] = {
    {0x0465, "dv"},  {0x046B, "quz"}, {0x086B, "quz"}, {0x0C6B, "quz"}, {0x046C, "nso"}, {0x103B, "smj"},
    {0x143B, "smj"}, {0x183B, "sma"}, {0x1C3B, "sma"}, {0x203B, "sms"}, {0x243B, "smn"},
};

// Searched before the code page, so a row here wins over whatever script the code page would
// suggest.
constexpr ById<std::string_view> kScriptById[] = {
    {0x042B, "Armn"}, {0x0437, "Geor"}, {0x10437, "Geor"}, {0x0439, "Deva"}, {0x044E, "Deva"}, {0x044F, "Deva"},
    {0x0457, "Deva"}, {0x0461, "Deva"}, {0x043A, "Latn"},  {0x0481, "Latn"}, {0x043F, "Cyrl"}, {0x201A, "Cyrl"},
    {0x0445, "Beng"}, {0x044D, "Beng"}, {0x0845, "Beng"},  {0x0446, "Guru"}, {0x0447, "Gujr"}, {0x0448, "Orya"},
    {0x0449, "Taml"}, {0x044A, "Telu"}, {0x044B, "Knda"},  {0x044C, "Mlym"}, {0x0451, "Tibt"}, {0x0453, "Khmr"},
    {0x0454, "Laoo"}, {0x045A, "Syrc"}, {0x045B, "Sinh"},  {0x045D, "Cans"}, {0x045E, "Ethi"}, {0x0463, "Arab"},
    {0x0465, "Thaa"}, {0x0478, "Yiii"}, {0x0850, "Mong"},
};

// Keyed by code page rather than identifier.
constexpr ById<std::string_view> kScriptByCodePage[] = {
    {874, "Thai"},  {932, "Jpan"},  {936, "Hans"},  {949, "Kore"},  {950, "Hant"},  {1250, "Latn"}, {1252, "Latn"},
    {1254, "Latn"}, {1257, "Latn"}, {1258, "Latn"}, {1251, "Cyrl"}, {1253, "Grek"}, {1255, "Hebr"}, {1256, "Arab"},
};

// Holds only identifiers that the bit test in IsPrimaryLocale does not accept by itself.
constexpr Lcid kPrimaryById[] = {0x0804, 0x0814, 0x081A, 0x082C, 0x082E, 0x083C, 0x0843, 0x0850, 0x085D,
                                 0x085F, 0x0C1A, 0x103B, 0x141A, 0x183B, 0x201A, 0x203B, 0x243B};

// Linear search; null when no row has the key, so callers can test and use the row in one
// condition.
template <typename Row, std::size_t N>
const Row* Find(const Row (&table)[N], Lcid lcid) {
    const auto it = std::find_if(std::begin(table), std::end(table), [&](const Row& row) { return row.lcid == lcid; });
    return it == std::end(table) ? nullptr : it;
}

// GetLocaleInfoA into a 10-character buffer; empty when Windows fails.
std::string LocaleInfoText(Lcid lcid, LCTYPE type) {
    // Leaves room for nine characters and the NUL. A longer text makes the call fail, which gives
    // an empty result rather than a shortened code.
    char buffer[10] = {};
    if (GetLocaleInfoA(lcid, type, buffer, static_cast<int>(sizeof buffer)) == 0) return {};
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

}  // namespace

std::string LanguageCodeForLcid(Lcid lcid) {
    if (const auto* row = Find(kLanguageById, lcid)) return std::string(row->value);
    std::string code = LocaleInfoText(lcid, LOCALE_SISO639LANGNAME);
    return code.empty() ? "und" : code;
}

std::string RegionCodeForLcid(Lcid lcid) {
    // Fixed answers come before the query, so what Windows would report for these identifiers has
    // no effect.
    if (lcid == 0x081A || lcid == 0x0C1A) return "CS";
    if (lcid == 0x2409) return "029";
    std::string code = LocaleInfoText(lcid, LOCALE_SISO3166CTRYNAME);
    return code.empty() ? "ZZ" : code;
}

// 0 means that the locale has no ANSI code page or that Windows failed: strtoul turns empty text
// into 0 as well. No row of kScriptByCodePage has that key.
unsigned AnsiCodePageForLcid(Lcid lcid) {
    if (lcid == 0x043F) return 0;
    if (lcid == 0x201A) return 1251;
    const std::string text = LocaleInfoText(lcid, LOCALE_IDEFAULTANSICODEPAGE);
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 0));
}

// A locale without a row of its own but with code page 1251 gives "Cyrl"; one with neither an own
// row nor a listed code page ends as "Zyyy".
std::string ScriptCodeForLcid(Lcid lcid) {
    if (const auto* row = Find(kScriptById, lcid)) return std::string(row->value);
    if (const auto* row = Find(kScriptByCodePage, AnsiCodePageForLcid(lcid))) return std::string(row->value);
    return "Zyyy";
}

bool IsPrimaryLocale(Lcid lcid) {
    // The mask picks bits 10 to 15, the sublanguage, and tests it for 1; higher bits are ignored,
    // so 0x10437 passes. 0x0804 fails the test but is listed, while 0x0809 fails both.
    return (lcid & 0xFC00) == 0x0400 ||
           std::find(std::begin(kPrimaryById), std::end(kPrimaryById), lcid) != std::end(kPrimaryById);
}

// Uses the constructor that stores parts unchanged, so the default scripts of Parse are not
// applied here.
LanguageTag LocaleFromLcid(Lcid lcid) {
    return LanguageTag(LanguageCodeForLcid(lcid), ScriptCodeForLcid(lcid), RegionCodeForLcid(lcid));
}

}  // namespace LC
