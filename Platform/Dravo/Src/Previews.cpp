/*
 * Keeps the preview folders by kind and the list of preview files in one shared state. Each
 * function that reads or changes it holds the mutex until it returns, disk work included. The
 * mutex is not recursive, so none of them may call another.
 */
#include "Dravo/Previews.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "qelcore/utility/UTF.h"

namespace Dravo {

namespace {

using qelcore::utility::PlatformString;

struct PreviewState {
    std::mutex mutex;
    std::map<std::int32_t, PlatformString> folders;
    std::vector<PlatformString> files;
};

PreviewState& State() {
    static PreviewState state;
    return state;
}

std::filesystem::path ToPath(const PlatformString& path) {
    return std::filesystem::path(qelcore::utility::UTF16to8(path));
}

}  // namespace

PlatformString GetPreviewFolder(std::int32_t kind) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Using find rather than the index operator keeps a lookup of an unknown kind from adding an
    // empty entry.
    const auto found = state.folders.find(kind);
    return found == state.folders.end() ? PlatformString() : found->second;
}

bool HasPreviewFiles() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::error_code error;
    // A listed file counts only while it exists on disk. The error code overload makes a failed
    // check count as no file instead of throwing.
    for (const auto& file : state.files)
        if (std::filesystem::is_regular_file(ToPath(file), error)) return true;
    return false;
}

bool DeletePreviewFiles(const BE::Ref<BE::IProject>&) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    bool all = true;
    std::vector<PlatformString> kept;
    for (const auto& file : state.files) {
        std::error_code error;
        // A file that is already gone sets no error, so it counts as deleted and leaves the list.
        std::filesystem::remove(ToPath(file), error);
        if (error) {
            all = false;
            kept.push_back(file);
        }
    }
    // Only the failures stay listed for a later call: if one of three files cannot be removed,
    // that one remains and the result is false.
    state.files = std::move(kept);
    return all;
}

namespace Testing {

void SetPreviewFolder(std::int32_t kind, const PlatformString& folder) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.folders[kind] = folder;
}

void SetProjectPreviewFiles(std::vector<PlatformString> files) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.files = std::move(files);
}

void ResetPreviews() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.folders.clear();
    state.files.clear();
}

}  // namespace Testing

}  // namespace Dravo
