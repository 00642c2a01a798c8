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
