#include "Kasp/Language.h"

#include <cstdlib>
#include <mutex>
#include <string_view>

#include "qelcore/utility/UTF.h"

namespace Kasp {

namespace {
std::mutex gMutex;

constexpr char16_t kDefaultLanguage[] = u"en_US";

// The user-interface language the editor starts in: CW_UI_LANGUAGE when it
// holds a locale tag ("zh_CN"), else English. Anything else in it (empty,
// too long, punctuation) is ignored rather than handed to the dictionary
// look-ups, which build paths from it.
qelcore::utility::PlatformString StartLanguage() {
    const char* value = std::getenv("CW_UI_LANGUAGE");
    if (!value) return kDefaultLanguage;
    const std::string_view tag(value);
    constexpr std::size_t kLongestTag = 35;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto fits = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-'; };
    if (tag.size() < 2 || tag.size() > kLongestTag || !isLetter(tag.front())) return kDefaultLanguage;
    for (const char c : tag)
        if (!fits(c)) return kDefaultLanguage;
    return qelcore::utility::AsciiToUTF16(tag);
}

qelcore::utility::PlatformString& Current() {
    static qelcore::utility::PlatformString language = StartLanguage();
    return language;
}
}  // namespace

qelcore::utility::PlatformString GetLanguageString() {
    std::lock_guard lock(gMutex);
    return Current();
}

void SetLanguageString(const qelcore::utility::PlatformString& language) {
    std::lock_guard lock(gMutex);
    Current() = language;
}

}  // namespace Kasp

namespace Kasp {

LanguageID GetPrimaryLanguageID() {
    const qelcore::utility::PlatformString tag = GetLanguageString();
    const std::u16string language = tag.substr(0, tag.find_first_of(u"_-"));
    static const std::pair<const char16_t*, LanguageID> kLanguages[] = {
        {u"de", kLanguage_German},  {u"en", kLanguage_English},  {u"es", kLanguage_Spanish},
        {u"fr", kLanguage_French},  {u"it", kLanguage_Italian},  {u"ja", kLanguage_Japanese},
    };
    for (const auto& [code, id] : kLanguages)
        if (language == code) return id;
    return kLanguage_Neutral;
}

}  // namespace Kasp
