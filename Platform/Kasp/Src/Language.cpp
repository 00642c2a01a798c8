#include "Kasp/Language.h"

#include <mutex>

namespace Kasp {

namespace {
std::mutex gMutex;
qelcore::utility::PlatformString& Current() {
    static qelcore::utility::PlatformString language = u"en_US";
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
