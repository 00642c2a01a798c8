// Writes the table of Windows locale identifiers that the Win stand-in
// answers its locale calls from. The identifier-to-tag part comes from ICU's
// LCID mapping (an identifier is listed when ICU maps it to a locale with a
// region and maps that locale back to the same identifier); the default ANSI
// code pages come from Microsoft's published table of default code pages per
// locale ("Code Page Identifiers" and the NLS locale reference of the Windows
// API documentation), grouped below by language and script.
//
// Build and run by hand (tools/localegen/generate.sh); the output is checked in.
#include <unicode/uloc.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// Languages whose locales have a legacy ANSI code page, by the code page.
// Every language not named here is Unicode-only (code page 0).
const std::map<std::string, unsigned> kCodePageByLanguage = {
    // Western European
    {"af", 1252}, {"arn", 1252}, {"br", 1252}, {"ca", 1252}, {"co", 1252}, {"cy", 1252}, {"da", 1252},
    {"de", 1252}, {"dsb", 1252}, {"en", 1252}, {"es", 1252}, {"eu", 1252}, {"fi", 1252}, {"fil", 1252},
    {"fo", 1252}, {"fr", 1252}, {"fy", 1252}, {"ga", 1252}, {"gd", 1252}, {"gl", 1252}, {"gsw", 1252},
    {"ha", 1252}, {"hsb", 1252}, {"id", 1252}, {"ig", 1252}, {"is", 1252}, {"it", 1252}, {"kl", 1252},
    {"lb", 1252}, {"moh", 1252}, {"ms", 1252}, {"nb", 1252}, {"nl", 1252}, {"nn", 1252}, {"nso", 1252},
    {"oc", 1252}, {"pt", 1252}, {"qu", 1252}, {"quc", 1252}, {"qut", 1252}, {"rm", 1252}, {"rw", 1252},
    {"se", 1252}, {"sma", 1252}, {"smj", 1252}, {"smn", 1252}, {"sms", 1252}, {"sv", 1252}, {"sw", 1252},
    {"tn", 1252}, {"wo", 1252}, {"xh", 1252}, {"yo", 1252}, {"zu", 1252},
    // Central European
    {"cs", 1250}, {"hr", 1250}, {"hu", 1250}, {"pl", 1250}, {"ro", 1250}, {"sk", 1250}, {"sl", 1250},
    {"sq", 1250}, {"tk", 1250},
    // Cyrillic
    {"ba", 1251}, {"be", 1251}, {"bg", 1251}, {"kk", 1251}, {"ky", 1251}, {"mk", 1251}, {"ru", 1251},
    {"sah", 1251}, {"tg", 1251}, {"tt", 1251}, {"uk", 1251},
    // Others with one script
    {"el", 1253}, {"tr", 1254}, {"he", 1255}, {"ar", 1256}, {"fa", 1256}, {"ug", 1256}, {"ur", 1256},
    {"ckb", 1256}, {"et", 1257}, {"lt", 1257}, {"lv", 1257}, {"vi", 1258}, {"th", 874}, {"ja", 932},
    {"ko", 949},
};

// Languages written in several scripts: the code page goes with the script.
const std::map<std::string, unsigned> kCodePageByLanguageScript = {
    {"az_Latn", 1254}, {"az_Cyrl", 1251}, {"uz_Latn", 1254}, {"uz_Cyrl", 1251}, {"sr_Latn", 1250},
    {"sr_Cyrl", 1251}, {"bs_Latn", 1250}, {"bs_Cyrl", 1251}, {"mn_Cyrl", 1251}, {"mn_Mong", 0},
    {"zh_Hans", 936},  {"zh_Hant", 950},  {"pa_Arab", 1256}, {"sd_Arab", 1256}, {"iu_Latn", 1252},
    {"tzm_Latn", 1252}, {"ff_Latn", 1252}, {"ha_Latn", 1252}, {"tg_Cyrl", 1251},
};

// Pseudo-locales that Windows enumerates for testing; ICU does not map them.
struct PseudoLocale {
    unsigned lcid;
    const char* language;
    const char* region;
    unsigned codePage;
};
const PseudoLocale kPseudoLocales[] = {
    {0x0501, "qps", "ploc", 1252},
    {0x05FE, "qps", "ploca", 932},
    {0x09FF, "qps", "plocm", 1256},
};

// ICU leaves the script implicit where a language has one usual script;
// these are the implicit ones that decide a code page.
std::string ImplicitScript(const std::string& language, const std::string& region) {
    if (language == "zh") return (region == "TW" || region == "HK" || region == "MO") ? "Hant" : "Hans";
    if (language == "mn") return region == "CN" ? "Mong" : "Cyrl";
    return {};
}

}  // namespace

int main() {
    struct Row {
        std::string language, region;
        unsigned codePage;
    };
    std::map<unsigned, Row> rows;
    for (unsigned lcid = 0x0400; lcid <= 0xFFFF; ++lcid) {
        char name[128] = {};
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = uloc_getLocaleForLCID(lcid, name, sizeof name, &status);
        if (U_FAILURE(status) || length <= 0 || uloc_getLCID(name) != lcid) continue;
        char language[16] = {}, script[16] = {}, region[16] = {};
        status = U_ZERO_ERROR;
        uloc_getLanguage(name, language, sizeof language, &status);
        uloc_getScript(name, script, sizeof script, &status);
        uloc_getCountry(name, region, sizeof region, &status);
        if (U_FAILURE(status) || !*language || !*region) continue;
        std::string scriptText = *script ? script : ImplicitScript(language, region);
        unsigned codePage = 0;
        if (auto it = kCodePageByLanguageScript.find(std::string(language) + "_" + scriptText);
            it != kCodePageByLanguageScript.end())
            codePage = it->second;
        else if (auto lit = kCodePageByLanguage.find(language); lit != kCodePageByLanguage.end())
            codePage = lit->second;
        rows[lcid] = {language, region, codePage};
    }
    for (const auto& p : kPseudoLocales) rows[p.lcid] = {p.language, p.region, p.codePage};

    std::printf("// Generated by tools/localegen from ICU's LCID mapping (ICU %s) and the default\n"
                "// ANSI code pages of Microsoft's published code-page table. Do not edit by hand.\n"
                "// identifier, ISO 639 language, ISO 3166 region, default ANSI code page (0: Unicode only)\n",
                U_ICU_VERSION);
    for (const auto& [lcid, row] : rows)
        std::printf("{0x%04X, \"%s\", \"%s\", %u},\n", lcid, row.language.c_str(), row.region.c_str(), row.codePage);
    return 0;
}
