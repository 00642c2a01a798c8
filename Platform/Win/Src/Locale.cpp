/*
 * Answers the Windows locale calls from one compiled-in table and the POSIX environment variables.
 * A variable's text is parsed into language and region, matched against the table to get an LCID,
 * and turned into the text form the caller asked for. The preferred list reads LANGUAGE and falls
 * back to the default UI language when that yields nothing. Lookups by identifier are binary
 * searches, so the table's rows must stay sorted by LCID.
 */
#include "Win/Locale.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BuiltinModules.h"
#include "Win/Errors.h"

namespace {

constexpr Win::LocaleRow kLocaleTable[] = {
#include "LocaleTable.inc"
};

constexpr LCID kEnglishUnitedStates = 0x0409;

// The bits above the low ten hold the sublanguage: 0x0409 masks to 0x0400 and passes, 0x0809 masks
// to 0x0800 and does not.
bool IsSublanguageOne(LCID lcid) { return (lcid & 0xFC00) == 0x0400; }

// A POSIX locale or language name ("de_DE.UTF-8", "sr_RS@latin", "pt_BR")
// as language and region; empty language when it names no language.
struct PosixName {
    std::string language, region;
};
PosixName ParsePosixName(const std::string& text) {
    // The encoding and modifier are cut first, so de_DE.UTF-8 splits into de and DE.
    std::string name = text.substr(0, text.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    const auto sep = name.find_first_of("_-");
    PosixName out{name.substr(0, sep), sep == std::string::npos ? std::string() : name.substr(sep + 1)};
    const auto isLetterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    // A second separator stays in the region and fails the character test, so zh-Hans-CN names no
    // language at all.
    if (out.language.empty() || out.language.size() > 8 || out.region.size() > 8 ||
        !std::all_of(out.language.begin(), out.language.end(), isLetterOrDigit) ||
        !std::all_of(out.region.begin(), out.region.end(), isLetterOrDigit))
        return {};
    // LcidForName compares exactly, so DE_de has to become de and DE here.
    for (auto& c : out.language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : out.region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The identifier of a language and region: the exact row, else the
// language's sublanguage-1 locale, else its first locale; 0 when unknown.
LCID LcidForName(const PosixName& name) {
    if (name.language.empty()) return 0;
    const Win::LocaleRow* first = nullptr;
    const Win::LocaleRow* primary = nullptr;
    for (const auto& row : kLocaleTable) {
        if (name.language != row.language) continue;
        // An exact match ends the search; a region the table lacks falls through to the choices
        // kept below.
        if (!name.region.empty() && name.region == row.region) return row.lcid;
        if (!first) first = &row;
        if (!primary && IsSublanguageOne(row.lcid)) primary = &row;
    }
    if (primary) return primary->lcid;
    return first ? first->lcid : 0;
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

LCID DefaultUILcid() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = EnvironmentValue(variable);
        if (value.empty()) continue;
        const LCID lcid = LcidForName(ParsePosixName(value));
        // The first variable that is set decides, even when it names no known locale: LC_ALL=C
        // gives US English and LANG is not looked at.
        return lcid ? lcid : kEnglishUnitedStates;
    }
    return kEnglishUnitedStates;
}

std::u16string MuiName(LCID lcid, DWORD flags) {
    const Win::LocaleRow* row = Win::FindLocaleRow(lcid);
    char text[32];
    // 0x0409 becomes 0409; in the name form an LCID without a row reads en-US.
    if (flags & MUI_LANGUAGE_ID) std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(lcid & 0xFFFF));
    else std::snprintf(text, sizeof text, "%s-%s", row ? row->language : "en", row ? row->region : "US");
    return std::u16string(text, text + std::strlen(text));
}

std::vector<std::u16string> PreferredNames(DWORD flags) {
    std::vector<std::u16string> names;
    const std::string list = EnvironmentValue("LANGUAGE");
    std::size_t start = 0;
    while (start <= list.size() && !list.empty()) {
        // Without a further colon the item runs to the end. For de:en_US the items are 0 to 2 and
        // 3 to 8, and start then becomes 9, past the size of 8, which ends the loop.
        const auto end = std::min(list.find(':', start), list.size());
        const PosixName name = ParsePosixName(list.substr(start, end - start));
        if (!name.language.empty()) {
            if (flags & MUI_LANGUAGE_ID) {
                // Identifiers exist only for languages in the table, so others are dropped here,
                // while the name form below passes them on unchecked.
                if (const LCID lcid = LcidForName(name)) names.push_back(MuiName(lcid, flags));
            } else {
                std::string text = name.language + (name.region.empty() ? "" : "-" + name.region);
                names.emplace_back(text.begin(), text.end());
            }
        }
        start = end + 1;
    }
    if (names.empty()) names.push_back(MuiName(DefaultUILcid(), flags));
    return names;
}

}  // namespace

BOOL EnumSystemLocalesW(LOCALE_ENUMPROCW callback, DWORD flags) {
    if (!callback || (flags & ~(LCID_INSTALLED | LCID_SUPPORTED | LCID_ALTERNATE_SORTS)) || !flags) {
        SetLastError(callback ? ERROR_INVALID_FLAGS : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (flags == LCID_ALTERNATE_SORTS) return TRUE;  // no alternate sorts here
    for (const auto& row : kLocaleTable) {
        char text[16];
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(row.lcid));
        char16_t wide[16] = {};
        // Eight hex digits are copied into a zeroed buffer, which supplies the terminator: 0x0409
        // arrives as 00000409.
        std::copy(text, text + 8, wide);
        // A callback that returns FALSE ends the enumeration, which still counts as success.
        if (!callback(wide)) break;
    }
    return TRUE;
}

int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int cchData) {
    if (cchData < 0 || (cchData > 0 && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const Win::LocaleRow* row = Win::FindLocaleRow(locale);
    if (!row) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string value;
    switch (type & ~LOCALE_NOUSEROVERRIDE) {
        case LOCALE_SISO639LANGNAME: value = row->language; break;
        case LOCALE_SISO3166CTRYNAME: value = row->region; break;
        case LOCALE_IDEFAULTANSICODEPAGE: value = std::to_string(row->ansiCodePage); break;
        default: SetLastError(ERROR_INVALID_FLAGS); return 0;
    }
    // The count includes the terminator, so a two-letter language needs 3; a size of 0 only asks
    // for it.
    const int needed = static_cast<int>(value.size()) + 1;
    if (cchData == 0) return needed;
    if (cchData < needed) {
        SetLastError(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        return 0;
    }
    std::memcpy(data, value.c_str(), static_cast<std::size_t>(needed));
    return needed;
}

LANGID GetUserDefaultUILanguage() { return static_cast<LANGID>(DefaultUILcid() & 0xFFFF); }

UINT GetACP() { return 1252; }

namespace Win {

// Binary search finds the first row not below the identifier, which may be a later one, hence the
// equality test.
const LocaleRow* FindLocaleRow(LCID lcid) {
    const auto it = std::lower_bound(std::begin(kLocaleTable), std::end(kLocaleTable), lcid,
                                     [](const LocaleRow& row, LCID id) { return row.lcid < id; });
    return it != std::end(kLocaleTable) && it->lcid == lcid ? &*it : nullptr;
}

namespace detail {

BOOL GetUserPreferredUILanguages(DWORD flags, ULONG* numLanguages, LPWSTR buffer, ULONG* bufferSize) {
    if (!numLanguages || !bufferSize || (flags & ~(MUI_LANGUAGE_ID | MUI_LANGUAGE_NAME)) ||
        flags == (MUI_LANGUAGE_ID | MUI_LANGUAGE_NAME)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto names = PreferredNames(flags);
    std::u16string list;
    // Each name ends in a null and one more closes the list: de-DE and en take 6 + 3 + 1 = 10
    // units.
    for (const auto& name : names) {
        list += name;
        list.push_back(u'\0');
    }
    list.push_back(u'\0');
    const auto needed = static_cast<ULONG>(list.size());
    *numLanguages = static_cast<ULONG>(names.size());
    if (!buffer || *bufferSize == 0) {
        *bufferSize = needed;
        return TRUE;
    }
    if (*bufferSize < needed) {
        *bufferSize = needed;
        SetLastError(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        return FALSE;
    }
    std::copy(list.begin(), list.end(), buffer);
    *bufferSize = needed;
    return TRUE;
}

}  // namespace detail
}  // namespace Win
