/*
 * Splits a language tag into language, script and region, brings their case into one form and
 * builds the texts by which tags are compared. Parse runs a small state machine that tells the
 * parts apart by position and length alone, then fills in a default script for certain regions.
 * FullTag and LanguageScriptKey rely on that clean-up, since they compare with lower-case language
 * codes. SplitLanguageList cuts a preference text into single tags but does not parse them.
 */
#include "LanguageCodes/LanguageTag.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace LC {

namespace {

// ASCII only: bytes of 0x80 and above end a token whatever the C locale says.
bool IsTagCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

enum class Field { kLanguage, kScript, kRegion };

// In the given state, a token of this length is stored in field and leads to the next state.
struct Transition {
    int state;
    std::size_t length;
    Field field;
    int next;
};
// State 0 expects the language, 1 follows a language, 2 a script and 3 a region. No row starts
// from state 3, so a token after the region makes the whole tag invalid. Each pair of state and
// length occurs once, so the order of the rows does not matter.
constexpr std::array<Transition, 7> kTransitions = {{
    {0, 2, Field::kLanguage, 1},
    {0, 3, Field::kLanguage, 1},
    {2, 2, Field::kRegion, 3},
    {2, 3, Field::kRegion, 3},
    {1, 2, Field::kRegion, 3},
    {1, 3, Field::kRegion, 3},
    {1, 4, Field::kScript, 2},
}};

struct DefaultScript {
    std::string_view language, region, script;
};
// Compared with text already brought to its final case, so the entries must be written as
// lower-case language, upper-case region and capitalized script.
constexpr std::array<DefaultScript, 11> kDefaultScripts = {{
    {"zh", "CN", "Hans"},
    {"zh", "SG", "Hans"},
    {"zh", "TW", "Hant"},
    {"zh", "HK", "Hant"},
    {"zh", "MO", "Hant"},
    {"mn", "CN", "Mong"},
    {"mn", "MN", "Cyrl"},
    {"pa", "PK", "Arab"},
    {"pa", "IN", "Guru"},
    {"ha", "GH", "Latn"},
    {"ha", "NE", "Latn"},
}};

// The terminating NUL is no tag character, so the count stops there at the latest.
std::size_t TokenLength(const char* p) {
    std::size_t n = 0;
    while (IsTagCharacter(p[n])) ++n;
    return n;
}

}  // namespace

// The result of Parse is dropped: null or invalid text simply leaves an empty tag.
LanguageTag::LanguageTag(const char* text) {
    if (text) Parse(text);
}

// Takes the parts as they are, without case changes or default scripts; the caller must pass them
// in final form.
LanguageTag::LanguageTag(std::string language, std::string script, std::string region)
    : mLanguage(std::move(language)), mScript(std::move(script)), mRegion(std::move(region)) {}

// Text such as "en_US.UTF-8" fails, because "UTF" follows the region, and leaves all parts empty.
// Empty text succeeds with empty parts. Two separators in a row give a token of length 0 and end
// the parse there, so "en--US" is read as "en".
bool LanguageTag::Parse(const char* text) {
    Clear();
    if (!text) return false;
    const char* p = text;
    int state = 0;
    for (std::size_t length = TokenLength(p); length != 0; length = TokenLength(p)) {
        const auto row = std::find_if(kTransitions.begin(), kTransitions.end(),
                                      [&](const Transition& t) { return t.state == state && t.length == length; });
        if (row == kTransitions.end()) {
            Clear();
            return false;
        }
        std::string token(p, length);
        switch (row->field) {
            case Field::kLanguage: mLanguage = std::move(token); break;
            case Field::kScript: mScript = std::move(token); break;
            case Field::kRegion: mRegion = std::move(token); break;
        }
        state = row->next;
        p += length;
        // The test keeps p on the terminating NUL, where the next token length is 0 and the loop
        // ends.
        if (*p) ++p;  // one separator, whatever it is
    }
    std::transform(mLanguage.begin(), mLanguage.end(), mLanguage.begin(), ToLower);
    std::transform(mScript.begin(), mScript.end(), mScript.begin(), ToLower);
    if (!mScript.empty()) mScript[0] = ToUpper(mScript[0]);
    std::transform(mRegion.begin(), mRegion.end(), mRegion.begin(), ToUpper);
    // Runs after the case changes because the table is compared literally. A matching region
    // decides the script even when the text named one: "zh_tw" gets Hant, and so does
    // "zh-Hans-TW".
    for (const auto& d : kDefaultScripts)
        if (mLanguage == d.language && mRegion == d.region) mScript = d.script;
    return true;
}

void LanguageTag::Clear() {
    mLanguage.clear();
    mScript.clear();
    mRegion.clear();
}

// The script appears only where it tells tags apart: "ha-GH" gives "ha-Latn-GH", "zh-Hant-TW"
// gives "zh-TW", and "zh-Hant" stays as it is because no region implies the script.
std::string LanguageTag::FullTag() const {
    std::string tag = mLanguage;
    if (IsMultiScriptLanguage(mLanguage) || (mLanguage == "zh" && mRegion.empty())) tag += "-" + mScript;
    if (!mRegion.empty()) tag += "-" + mRegion;
    return tag;
}

// Leaves the region out, so "zh-TW" and "zh-HK" both give "zh-Hant", and "en-US" gives "en".
std::string LanguageTag::LanguageScriptKey() const {
    if (IsMultiScriptLanguage(mLanguage) || mLanguage == "zh") return mLanguage + "-" + mScript;
    return mLanguage;
}

bool LanguageTag::SameFullTag(LanguageTag other) const { return FullTag() == other.FullTag(); }

bool LanguageTag::SameLanguageScript(LanguageTag other) const {
    return LanguageScriptKey() == other.LanguageScriptKey();
}

// Compares literally, so the code must already be in lower case, as Parse leaves it.
bool IsMultiScriptLanguage(const std::string& language) {
    static constexpr std::array<std::string_view, 7> kLanguages = {"az", "bs", "ha", "iu", "sr", "tg", "uz"};
    return std::find(kLanguages.begin(), kLanguages.end(), language) != kLanguages.end();
}

// Anything but ASCII letters, digits, "_" and "-" separates, and runs of separators give no empty
// entries: "de-DE; en_US," gives "de-DE" and "en_US".
std::vector<std::string> SplitLanguageList(const char* text) {
    std::vector<std::string> tags;
    if (!text) return tags;
    std::string current;
    for (const char* p = text;; ++p) {
        if (*p && (IsTagCharacter(*p) || *p == '_' || *p == '-')) {
            current.push_back(*p);
            continue;
        }
        // Also reached at the terminating NUL, so the last tag is stored before the loop ends.
        if (!current.empty()) tags.push_back(std::move(current));
        current.clear();
        if (!*p) break;
    }
    return tags;
}

}  // namespace LC
