#include "Localizer.h"

#include <fstream>
#include <mutex>
#include <string>

#include "Kasp/Language.h"
#include "Kasp/PathUtils.h"
#include "Plov/Plov.h"
#include "Win/ShellFolders.h"
#include "qelcore/threads/RecursiveMutex.h"
#include "qelcore/utility/UTF.h"

namespace FE {

using qelcore::utility::PlatformString;

namespace {
// Guards every dictionary lookup: any thread may localise.
qelcore::threads::RecursiveMutex DictionaryLock;
}  // namespace

Localizer::Localizer() = default;
Localizer::~Localizer() = default;

PlatformString Localizer::Localize(const char* text) {
    if (!text) return {};
    std::string s(text);
    if (s.empty() || s.find('=') == std::string::npos) return qelcore::utility::AsciiToUTF16(s);
    if (s.size() <= 3) return qelcore::utility::UTF8to16(s);
    if (s.starts_with("($$$")) {
        s.erase(0, 1);
        if (s.back() == ')') s.pop_back();
    } else if (!s.starts_with("$$$")) {
        return qelcore::utility::UTF8to16(s);
    }

    std::lock_guard lock(DictionaryLock);
    if (!mDictionary.IsValid()) return qelcore::utility::AsciiToUTF16(s);
    try {
        const Brakka::DictString value = mDictionary.Lookup(s.c_str(), nullptr);
        return PlatformString(value.View());
    } catch (...) {
        // A failing lookup shows the key rather than breaking the caller.
        return qelcore::utility::AsciiToUTF16(s);
    }
}

bool Localizer::FindDictionaryFile(const PlatformString& folder, PlatformString& path) {
    using Kasp::PathUtils;
    PlatformString candidate = PathUtils::AddTrailingSlash(
        PathUtils::AddTrailingSlash(PathUtils::AddTrailingSlash(folder) + u"Dictionaries") + Kasp::GetLanguageString());
    candidate += u"zdictionary.dat";
    if (!PathUtils::ExistsOnDisk(candidate, false)) {
        candidate = PathUtils::AddTrailingSlash(folder) + u"zdictionary.dat";
        if (!PathUtils::ExistsOnDisk(candidate, false)) return false;
    }
    path = candidate;
    return true;
}

bool Localizer::LoadDictionary(const PlatformString& folder) {
    PlatformString path;
    if (!FindDictionaryFile(folder, path)) return false;
    // A folder of that name opens as a stream here but can never be read.
    if (Kasp::PathUtils::IsDirectory(path)) return false;
    std::ifstream stream(qelcore::utility::UTF16to8(path), std::ios::in | std::ios::binary);
    if (!stream.is_open() || !stream.good()) return false;
    try {
        mDictionary.LoadFromStream(stream);
    } catch (...) {
        // The loader has already marked the dictionary as not valid; the
        // file was found and opened, so this still counts as loaded.
    }
    return true;
}

PlatformString Localizer::GetUserDataFolder(bool common, bool withVersion) {
    using Kasp::PathUtils;
    WCHAR buffer[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, buffer, common ? CSIDL_COMMON_APPDATA : CSIDL_APPDATA, TRUE)) {
        buffer[0] = 0;
        if (!SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_APPDATA, TRUE)) buffer[0] = 0;
    }
    buffer[MAX_PATH - 1] = 0;
    PlatformString folder = PathUtils::AddTrailingSlash(PlatformString(buffer));
    const PlatformString separator = PathUtils::GetPathSeparator();
    folder += u"Quendor" + separator;
    folder += qelcore::utility::StdToUTF16String(Plov::GetApplicationName()) + separator;
    if (!common || withVersion) folder += qelcore::utility::StdToUTF16String(Plov::GetApplicationVersion()) + separator;
    return folder;
}

}  // namespace FE
