/*
 * Keeps one locale per language and script key, with its tag, primary flag and ANSI code page, and
 * answers tag lookups from that map. The system enumeration feeds AddLocale through a callback;
 * Find starts it when the table is empty, while Rebuild runs it at once. All of this works on the
 * single table in gTable.
 */
#include "LanguageCodes/SystemLocaleTable.h"

#include <map>
#include <memory>

#include "Win/Locale.h"

namespace LC {

namespace {

// Keys ordered byte-wise: std::string's comparison does exactly that.
using Table = std::map<std::string, LocaleInfo>;
std::unique_ptr<Table> gTable;

// Created when the program loads, destroyed with all entries at exit.
struct TableLifetime {
    TableLifetime() { SystemLocaleTable::Create(); }
    ~TableLifetime() { SystemLocaleTable::Destroy(); }
};
// Defined after gTable, so gTable is constructed before this object and outlives it.
const TableLifetime gTableLifetime;

bool IsPseudoLocale(Lcid lcid) { return lcid == 0x0501 || lcid == 0x05FE || lcid == 0x09FF; }

BOOL AddEnumeratedLocale(LPWSTR text) {
    if (!text) return TRUE;
    // wcstoul in base 16 over UTF-16 digits.
    Lcid lcid = 0;
    // The digits are hexadecimal without a prefix: "0409" runs through 0, 4, 64 and ends at 1033.
    for (const char16_t* p = text; *p; ++p) {
        const char16_t c = *p;
        int digit = -1;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        // Stops at the first character that is no hex digit, or when another digit would overflow:
        // 0x0FFFFFFF * 16 + 15 is exactly the largest 32-bit value.
        if (digit < 0 || lcid > 0x0FFFFFFFu) break;
        lcid = lcid * 16 + static_cast<Lcid>(digit);
    }
    if (!IsPseudoLocale(lcid)) SystemLocaleTable::AddLocale(lcid);
    // TRUE asks for the next locale, so a skipped one does not end the enumeration.
    return TRUE;
}

void Fill() { EnumSystemLocalesW(&AddEnumeratedLocale, LCID_SUPPORTED); }

void EnsureFilled() {
    if (!gTable) SystemLocaleTable::Create();
    // Empty counts as not yet filled, so the first lookup after Clear enumerates again.
    if (gTable->empty()) Fill();
}

}  // namespace

void SystemLocaleTable::Create() {
    if (!gTable) gTable = std::make_unique<Table>();
}

void SystemLocaleTable::Destroy() { gTable.reset(); }

std::size_t SystemLocaleTable::Rebuild() {
    Create();
    gTable->clear();
    Fill();
    return gTable->size();
}

void SystemLocaleTable::Clear() {
    if (gTable) gTable->clear();
}

bool SystemLocaleTable::AddLocale(Lcid lcid) {
    if (!gTable) return false;
    LocaleInfo info{LocaleFromLcid(lcid), IsPrimaryLocale(lcid), AnsiCodePageForLcid(lcid)};
    const std::string key = info.tag.LanguageScriptKey();
    auto it = gTable->find(key);
    if (it == gTable->end()) {
        gTable->emplace(key, std::move(info));
    } else if (info.isPrimary) {
        const LanguageTag& old = it->second.tag;
        // A primary locale that arrives later replaces just the region in the tag. The new tag is
        // complete before the assignment overwrites the object that old refers to.
        it->second.tag = LanguageTag(old.Language(), old.Script(), info.tag.Region());
    }
    return true;
}

bool SystemLocaleTable::Find(const std::string& key, LocaleInfo& out) {
    EnsureFilled();
    const auto it = gTable->find(key);
    if (it == gTable->end()) return false;
    out = it->second;
    return true;
}

std::size_t SystemLocaleTable::Size() { return gTable ? gTable->size() : 0; }

bool FindLocale(std::string tag, LocaleInfo& out, bool exactOnly) {
    const LanguageTag parsed(tag.c_str());
    if (SystemLocaleTable::Find(parsed.FullTag(), out)) return true;
    if (exactOnly) return false;
    // Retries without the region, so fr-CA is looked up as fr. Passing true stops the recursion
    // after this one step.
    return FindLocale(parsed.LanguageScriptKey(), out, true);
}

std::string DefaultRegionTag(std::string tag) {
    LocaleInfo info;
    if (FindLocale(std::move(tag), info, false) && info.isPrimary) return info.tag.FullTag();
    return {};
}

unsigned CodePageForTag(std::string tag) {
    LocaleInfo info;
    return FindLocale(std::move(tag), info, false) ? info.ansiCodePage : 0;
}

}  // namespace LC
