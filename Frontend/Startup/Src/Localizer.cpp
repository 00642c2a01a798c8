#include "Localizer.h"

#include <fcntl.h>

#include <cstdint>
#include <ext/stdio_filebuf.h>
#include <iostream>
#include <mutex>
#include <string>

#include "Brakka/Encoding.h"
#include "Kasp/Language.h"
#include "Kasp/PathUtils.h"
#include "Plov/Plov.h"
#include "Win/ShellFolders.h"
#include "qelcore/filesupport/OwnFile.h"
#include "qelcore/threads/RecursiveMutex.h"
#include "qelcore/utility/UTF.h"

namespace FE {

using qelcore::utility::PlatformString;

namespace {
// Serialises the loads and the making of snapshots. Lookups do not take it:
// they read a snapshot that no load changes, so they never wait on each
// other and never see a dictionary half loaded.
qelcore::threads::RecursiveMutex DictionaryLock;
constexpr std::int32_t kSourceEncoding = Brakka::kEncodingUTF8;
}  // namespace

Localizer::Localizer() = default;
Localizer::~Localizer() = default;

const Brakka::DictionarySnapshot& Localizer::Published() {
    if (const Brakka::DictionarySnapshot* snapshot = mPublished.load(std::memory_order_acquire)) return *snapshot;
    std::lock_guard lock(DictionaryLock);
    if (const Brakka::DictionarySnapshot* snapshot = mPublished.load(std::memory_order_acquire)) return *snapshot;
    mSnapshots.push_back(std::make_unique<const Brakka::DictionarySnapshot>(mDictionary));
    mPublished.store(mSnapshots.back().get(), std::memory_order_release);
    return *mSnapshots.back();
}

PlatformString Localizer::Localize(const char* text) {
    if (!text) return {};
    std::string_view s(text);
    std::size_t equals = s.find('=');
    if (equals == std::string_view::npos) return qelcore::utility::AsciiToUTF16(s);
    if (s.size() <= 3) return qelcore::utility::UTF8to16(s);
    if (s.starts_with("($$$")) {
        s.remove_prefix(1);
        --equals;
        if (s.back() == ')') s.remove_suffix(1);
    } else if (!s.starts_with("$$$")) {
        return qelcore::utility::UTF8to16(s);
    }
    try {
        const Brakka::DictionarySnapshot& snapshot = Published();
        if (!snapshot.IsValid()) return qelcore::utility::AsciiToUTF16(s);
        const std::string_view key = s.substr(3, equals - 3);
        std::u16string_view value;
        if (snapshot.Find(key, value)) return PlatformString(value);
        // The default texts are the sources' literals, which are UTF-8:
        // widened byte by byte, "°" would come out as "Â°".
        return Brakka::FallbackText(s, &kSourceEncoding);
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
    // A folder of that name is no dictionary, and says nothing.
    if (Kasp::PathUtils::IsDirectory(path)) return false;
    // Opened as every file in the user's folders is: a named pipe or a
    // device in the dictionary's place is skipped, never waited on.
    qelcore::filesupport::OwnFile file = qelcore::filesupport::OwnFile::Open(qelcore::utility::UTF16to8(path), O_RDONLY);
    if (!file.IsOpen()) return false;
    __gnu_cxx::stdio_filebuf<char> buffer(file.Release(), std::ios::in | std::ios::binary);
    std::istream stream(&buffer);
    if (!buffer.is_open() || !stream.good()) return false;
    std::lock_guard lock(DictionaryLock);
    // The file loads into a copy, taken over only when the whole file was
    // accepted: one corrupt file would otherwise mark the dictionary invalid
    // and turn every text of the editor, also those the other files gave,
    // into its raw key. A file that is refused is skipped and leaves what
    // the earlier files loaded, or the English defaults.
    const auto refuse = [&] {
        std::cerr << "Cutwright: skipped the dictionary " << qelcore::utility::UTF16to8(path)
                  << ": not a dictionary this editor can read" << std::endl;
        return true;  // found and opened; only its content was refused
    };
    // A copy of a paged dictionary shares its store, so the file is first
    // proved on its own, before anything of it can reach that store.
    if (mDictionary.IsPaged()) {
        Brakka::Dictionary probe;
        probe.LoadFromStream(stream);
        if (!probe.IsValid()) return refuse();
        stream.clear();
        stream.seekg(0);
    }
    Brakka::Dictionary loaded(mDictionary);
    loaded.LoadFromStream(stream);  // never throws; a refusal clears the copy's valid flag
    if (!loaded.IsValid()) return refuse();
    mDictionary = std::move(loaded);
    // Lookups go on reading the snapshot made before the load; the next
    // lookup makes one of the loaded dictionary.
    mPublished.store(nullptr, std::memory_order_release);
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
