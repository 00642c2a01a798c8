/*
 * Finds preset files on disk by category and key, and turns them into items, lists and summaries.
 * The listing calls resolve a folder, scan it for XML files and read each one, then sort, filter
 * or group the result. No items are cached, so each listing call reads the folder again. A file
 * that fails to load is left out of the result and noted in an error list. That list and the
 * per-operation call counts are the loader's only state, guarded by one mutex.
 */
#include "Recipebox/PresetLoader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "Kasp/DirectoryRegistry.h"
#include "PresetItem.h"
#include "Settings.h"
#include "qelcore/utility/UTF.h"

namespace Recipebox {

namespace fs = std::filesystem;
using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

namespace {

// Counts the XML files accepted by Scan(), not every directory entry.
constexpr std::size_t kMaxFilesPerFolder = 1000;

PlatformString FactoryRoot() {
    const PlatformString application = Kasp::DirectoryRegistry::FindDirectory("application");
    if (application.empty()) return {};
    // The appended text has no leading slash, so the registry's directory has to end in one.
    return application + u"sharingcenter/Presets/";
}

}  // namespace

// Prefers the registered preset folder and falls back to Presets/ under the documents folder. The
// result is empty when neither is registered.
PlatformString UserPresetRoot() {
    PlatformString root = Kasp::DirectoryRegistry::FindDirectory("user.presets");
    if (root.empty()) {
        const PlatformString documents = Kasp::DirectoryRegistry::FindDirectory("vantrelledocuments");
        if (!documents.empty()) root = documents + u"Presets/";
    }
    return root;
}

// User presets sit directly in the category folder, so the key "Custom" never appears in the path;
// other keys add a second level. Category "Quick" with key "Quick" gives Quick/Quick/ below the
// factory root. An unknown root gives an empty string, which Scan() answers with an empty list.
PlatformString GetPresetFormatDirectory(const PlatformString& category, const PlatformString& key) {
    if (key == u"Custom") {
        const PlatformString root = UserPresetRoot();
        return root.empty() ? root : root + category + u"/";
    }
    const PlatformString root = FactoryRoot();
    return root.empty() ? root : root + category + u"/" + key + u"/";
}

namespace {

// The list's name of a frame size: the usual name of its height.
PlatformString DisplayName(std::int32_t, std::int32_t height) {
    // Only the height counts, so 1280x720 and 960x720 are both "HD"; a height such as 1440 gets an
    // empty name.
    switch (height) {
        case 2160: return u"4K UHD";
        case 1080: return u"Full HD";
        case 720: return u"HD";
        case 480: return u"SD";
        default: return {};
    }
}

class PresetLoader final : public qelcore::classref::UnknownImpl<IPresetLoader> {
public:
    // Recovers category and key from the file's location, the reverse of
    // GetPresetFormatDirectory(). A file two levels below the user root is custom and its folder
    // is the category. For any other file the folder is the key and the folder above it the
    // category.
    PresetItemRef LoadPreset(const PlatformString& path, std::int32_t) override {
        Count("LoadPreset");
        if (path.empty()) return {};
        const fs::path file(UTF16to8(path));
        const fs::path folder = file.parent_path();
        const PlatformString userRoot = UserPresetRoot();
        bool custom = false;
        if (!userRoot.empty()) {
            std::error_code error;
            // Both sides are made canonical before comparing, so links and ".." in either path do
            // not hide a match.
            const fs::path user = fs::weakly_canonical(fs::path(UTF16to8(userRoot)), error);
            const fs::path canonicalFolder = fs::weakly_canonical(folder.parent_path(), error);
            custom = !error && canonicalFolder == user;
        }
        const PlatformString category = UTF8to16(custom ? folder.filename().string() : folder.parent_path().filename().string());
        const PlatformString key = custom ? PlatformString(u"Custom") : UTF8to16(folder.filename().string());
        return Read(file, category, key, custom);
    }

    std::vector<ResolutionInfo> GetResolutions(const PlatformString& category, const PlatformString& key) override {
        Count("GetResolutions");
        std::vector<ResolutionInfo> sizes;
        for (const PresetItemRef& item : List(category, key)) {
            const auto rect = item->GetFrameRect();
            // Items without a picture width, such as a record with width 0, add no size.
            if (rect.width <= 0) continue;
            const bool known = std::any_of(sizes.begin(), sizes.end(), [&](const ResolutionInfo& r) {
                return r.width == rect.width && r.height == rect.height;
            });
            if (!known) sizes.push_back({rect.width, rect.height, {}, -1, {}, {}, {}});
            // Searched for after the insertion, since push_back may move the elements and leave an
            // earlier reference dangling.
            ResolutionInfo& size = *std::find_if(sizes.begin(), sizes.end(), [&](const ResolutionInfo& r) {
                return r.width == rect.width && r.height == rect.height;
            });
            const PlatformString format = item->GetPresetFormatName();
            // Inserting at the upper bound keeps the names sorted and unique, so the default
            // format chosen below is the first in sort order.
            if (std::find(size.formats.begin(), size.formats.end(), format) == size.formats.end())
                size.formats.insert(std::upper_bound(size.formats.begin(), size.formats.end(), format), format);
        }
        for (ResolutionInfo& size : sizes) {
            size.defaultFormat = size.formats.empty() ? PlatformString() : size.formats.front();
            size.displayName = DisplayName(size.width, size.height);
        }
        // Largest area first: 1920x1080 (2073600) comes before 1280x720 (921600). The 64-bit
        // product cannot overflow for 32-bit sides, and equal areas stay in the order first met.
        std::stable_sort(sizes.begin(), sizes.end(), [](const ResolutionInfo& a, const ResolutionInfo& b) {
            return std::int64_t(a.width) * a.height > std::int64_t(b.width) * b.height;
        });
        return sizes;
    }

    std::vector<PresetItemRef> GetPresets(const PlatformString& category, const PlatformString& key) override {
        Count("GetPresets");
        return List(category, key);
    }

    std::vector<PresetItemRef> GetPresets(const PlatformString& category, const PlatformString& key,
                                          const PlatformString& format) override {
        Count("GetPresetsOfFormat");
        std::vector<PresetItemRef> items = List(category, key);
        // Either name of the format is accepted: the one derived from the format value or the one
        // stored in the record.
        std::erase_if(items, [&](const PresetItemRef& item) {
            return item->GetPresetFormat() != format && item->GetPresetFormatName() != format;
        });
        return items;
    }

    std::vector<AudioFormatInfo> GetAudioFormats(const PlatformString& category, const PlatformString& key) override {
        Count("GetAudioFormats");
        // The map yields one entry per format in sorted order. emplace keeps the first name met,
        // which is that of the lowest quality value because List() sorts by it.
        std::map<PlatformString, PlatformString> formats;
        for (const PresetItemRef& item : List(category, key))
            if (IsAudioFormat(item->GetRecord().format)) formats.emplace(item->GetPresetFormat(), item->GetPresetFormatName());
        std::vector<AudioFormatInfo> result;
        for (const auto& [format, name] : formats) result.push_back({format, -1, name});
        return result;
    }

    std::vector<PresetItemRef> GetUserPresets(const PlatformString& category) override {
        Count("GetUserPresets");
        // Calls Scan() directly because the order here is by name, not by format; equal names stay
        // in path order.
        std::vector<PresetItemRef> items = Scan(GetPresetFormatDirectory(category, u"Custom"), category, u"Custom", true);
        std::stable_sort(items.begin(), items.end(),
                         [](const PresetItemRef& a, const PresetItemRef& b) { return a->GetName() < b->GetName(); });
        return items;
    }

    std::vector<PresetItemRef> GetQuickPresets() override {
        Count("GetQuickPresets");
        std::vector<PresetItemRef> items = List(u"Quick", u"Quick");
        // Smallest height first; equal heights keep List()'s order of format, then quality.
        std::stable_sort(items.begin(), items.end(), [](const PresetItemRef& a, const PresetItemRef& b) {
            return a->GetFrameRect().height < b->GetFrameRect().height;
        });
        return items;
    }

    std::map<PlatformString, std::vector<PresetItemRef>> GetPresetMap(const PlatformString& category,
                                                                      const PlatformString& key) override {
        Count("GetPresetMap");
        std::map<PlatformString, std::vector<PresetItemRef>> map;
        // Items are appended in List() order, so each group runs from the lowest quality value
        // upwards.
        for (const PresetItemRef& item : List(category, key)) map[item->GetPresetFormat()].push_back(item);
        return map;
    }

    std::int32_t GetCallCount(const std::string& operation) const override {
        std::lock_guard lock(mMutex);
        // find() rather than operator[], so asking about an operation never called returns 0 and
        // adds no entry.
        const auto it = mCalls.find(operation);
        return it == mCalls.end() ? 0 : it->second;
    }

    std::vector<std::string> GetErrors() const override {
        std::lock_guard lock(mMutex);
        return mErrors;
    }

    // mReported has to be emptied along with mErrors; otherwise a file that still fails would
    // never be listed again.
    void Refresh() override {
        std::lock_guard lock(mMutex);
        mErrors.clear();
        mReported.clear();
        mCalls.clear();
    }

private:
    // Takes the mutex itself, as ReportOnce() does, so neither may be called with it held:
    // std::mutex is not recursive.
    void Count(const std::string& operation) {
        std::lock_guard lock(mMutex);
        ++mCalls[operation];
    }

    void ReportOnce(const std::string& path, const std::string& fault) {
        std::lock_guard lock(mMutex);
        // The key joins path and fault, so rescanning a bad file adds nothing, while a different
        // fault in the same file gets its own entry.
        if (mReported.insert(path + '\n' + fault).second) mErrors.push_back(path + ": " + fault);
    }

    // Returns a null reference after reporting the fault. The file type is checked first, so a
    // directory named like a preset is reported instead of parsed.
    PresetItemRef Read(const fs::path& file, const PlatformString& category, const PlatformString& key, bool custom) {
        std::error_code error;
        const fs::file_status status = fs::status(file, error);
        if (error || !fs::is_regular_file(status)) {
            ReportOnce(file.string(), error ? "cannot be read (" + error.message() + ")" : "is not a file");
            return {};
        }
        PresetParseResult result = ReadPresetFile(UTF8to16(file.string()));
        if (!result.record) {
            ReportOnce(file.string(), result.error);
            return {};
        }
        return qelcore::classref::MakeRef<PresetItem>(std::move(*result.record), UTF8to16(file.string()), category, key,
                                                      custom);
    }

    std::vector<PresetItemRef> Scan(const PlatformString& folderText, const PlatformString& category,
                                    const PlatformString& key, bool custom) {
        std::vector<PresetItemRef> items;
        if (folderText.empty()) return items;
        const fs::path folder(UTF16to8(folderText));
        std::error_code error;
        // A missing, unreadable or looping folder lists nothing.
        if (!fs::is_directory(folder, error) || error) return items;
        std::vector<fs::path> files;
        fs::directory_iterator it(folder, error);
        // The error_code forms do not throw for file system errors; a failure midway ends the loop
        // and keeps the files found so far.
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            const fs::path& path = it->path();
            // The extension match is case-sensitive, and names starting with a dot are skipped.
            if (path.extension() != ".xml" || path.filename().string().front() == '.') continue;
            files.push_back(path);
            if (files.size() >= kMaxFilesPerFolder) break;
        }
        // Directory order is unspecified; sorting by path gives the later stable sorts a
        // repeatable order for ties.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            if (PresetItemRef item = Read(file, category, key, custom)) items.push_back(std::move(item));
        return items;
    }

    // The common listing behind most queries: by format name, then by rising quality value, with
    // ties in path order.
    std::vector<PresetItemRef> List(const PlatformString& category, const PlatformString& key) {
        std::vector<PresetItemRef> items = Scan(GetPresetFormatDirectory(category, key), category, key, key == u"Custom");
        std::stable_sort(items.begin(), items.end(), [](const PresetItemRef& a, const PresetItemRef& b) {
            if (a->GetPresetFormat() != b->GetPresetFormat()) return a->GetPresetFormat() < b->GetPresetFormat();
            return a->GetQuality() < b->GetQuality();
        });
        return items;
    }

    // Guards the three containers below; mutable so that the const getters can lock it. It is not
    // held while files are read.
    mutable std::mutex mMutex;
    std::map<std::string, std::int32_t> mCalls;
    std::vector<std::string> mErrors;
    std::set<std::string> mReported;
};

}  // namespace

const qelcore::classref::InterfaceID& IPresetLoader::GetIID() {
    static const qelcore::classref::InterfaceID kIID{"{2F5C8D31-94B7-4A0E-8E61-5D3B7C0A9F12}"};
    return kIID;
}

// Returns null when the settings mark the loader unavailable, and a loader set there takes
// precedence over the shared one. Both are checked on every call, so a change in the settings
// takes effect at the next call.
PresetLoaderRef GetPresetLoader() {
    if (!detail::GetSettings().available) return {};
    if (detail::GetSettings().loader) return detail::GetSettings().loader;
    // The one loader of the process: it keeps the call counts and errors.
    static PresetLoaderRef loader = qelcore::classref::MakeRef<PresetLoader>();
    return loader;
}

}  // namespace Recipebox
