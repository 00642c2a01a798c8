#include "Win/Leftovers.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace Win {

namespace {

struct Listed {
    std::mutex mutex;
    std::vector<std::string> paths;
};

Listed& TheList() {
    static Listed listed;
    return listed;
}

void Add(const std::string& path) {
    if (path.empty()) return;
    std::lock_guard lock(TheList().mutex);
    TheList().paths.push_back(path);
}

void Drop(const std::string& path) {
    if (path.empty()) return;
    Listed& listed = TheList();
    std::lock_guard lock(listed.mutex);
    // One entry per holder: a path listed twice stays listed once.
    if (const auto it = std::find(listed.paths.begin(), listed.paths.end(), path); it != listed.paths.end())
        listed.paths.erase(it);
}

}  // namespace

LeftoverFile::LeftoverFile(std::string path) : mPath(std::move(path)) { Add(mPath); }

LeftoverFile::~LeftoverFile() { Drop(mPath); }

LeftoverFile::LeftoverFile(LeftoverFile&& other) noexcept : mPath(std::move(other.mPath)) { other.mPath.clear(); }

LeftoverFile& LeftoverFile::operator=(LeftoverFile&& other) noexcept {
    if (this != &other) {
        Drop(mPath);
        mPath = std::move(other.mPath);
        other.mPath.clear();
    }
    return *this;
}

void RemoveLeftoverFiles() {
    std::vector<std::string> paths;
    {
        Listed& listed = TheList();
        std::lock_guard lock(listed.mutex);
        paths.swap(listed.paths);
    }
    for (const std::string& path : paths) {
        std::error_code ec;
        // A link is removed, never followed.
        std::filesystem::remove_all(path, ec);
    }
}

std::vector<std::string> ListLeftoverFiles() {
    std::lock_guard lock(TheList().mutex);
    return TheList().paths;
}

}  // namespace Win
