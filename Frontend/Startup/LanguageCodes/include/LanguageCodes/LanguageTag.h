#pragma once
// Language tags made of a language, an optional script and an optional
// region ("fr", "pt_BR", "zh-Hans", "sr-Latn-RS"), their canonical forms, and
// lists of tags. Tags are 8-bit ASCII texts; any other byte ends a token.
#include <string>
#include <vector>

namespace LC {

class LanguageTag {
public:
    LanguageTag() = default;
    // Parsed when text is not null (a failed parse leaves the record empty).
    explicit LanguageTag(const char* text);
    LanguageTag(std::string language, std::string script, std::string region);

    // Tokens of letters and digits, each followed by one separator of any
    // kind: language (2-3), then script (4) and/or region (2-3). An empty
    // first token ends the parse successfully with an empty record; an empty
    // later token ends it successfully with what was read. A token that fits
    // no place fails, as does a null text: all fields empty, false. Case is
    // normalised and the default scripts of Chinese, Mongolian, Punjabi and
    // Hausa regions applied.
    bool Parse(const char* text);
    void Clear();

    // language[-script for multi-script languages, and for zh without a
    // region][-region]: "fr-FR", "zh-CN", "zh-Hans", "sr-Latn-RS", "az--AZ".
    std::string FullTag() const;
    // language[-script for multi-script languages and zh]: the locale table's key.
    std::string LanguageScriptKey() const;
    bool SameFullTag(LanguageTag other) const;
    bool SameLanguageScript(LanguageTag other) const;

    const std::string& Language() const { return mLanguage; }
    const std::string& Script() const { return mScript; }
    const std::string& Region() const { return mRegion; }

private:
    std::string mLanguage;  // ISO 639, lower case
    std::string mScript;    // ISO 15924, "Latn"
    std::string mRegion;    // ISO 3166 or UN M.49, upper case
};

// az, bs, ha, iu, sr, tg, uz: languages written in several scripts.
bool IsMultiScriptLanguage(const std::string& language);

// Letters, digits, "_" and "-" belong to a tag; every other byte separates.
// Empty tags are dropped; a null text gives an empty list.
std::vector<std::string> SplitLanguageList(const char* text);

class LanguageList : public std::vector<std::string> {
public:
    explicit LanguageList(const char* text) : std::vector<std::string>(SplitLanguageList(text)) {}
};

}  // namespace LC
