/*
 * Keeps an in-memory media catalogue behind a shared pointer and hands it out unless it is marked
 * absent. One object serves both as manager and as search manager. Two locks are at work: the
 * state's mutex guards the pointer and the absent flag, the catalogue's own mutex guards its
 * entries.
 */
#include "Quist/QuistManager.h"

#include <map>
#include <mutex>
#include <set>

namespace Quist {

namespace {

class Catalogue final : public IQuistManager, public IQuistMediaSearchManager {
public:
    // The reference points into the catalogue itself, so the caller must keep the manager's shared
    // pointer while using it.
    IQuistMediaSearchManager& GetMediaSearchManager() override { return *this; }

    bool FindMediaByPath(const PlatformString& path, std::int64_t& id) const override {
        std::lock_guard lock(mMutex);
        // Walks the ids in ascending order, so a path listed under several ids answers the lowest.
        for (const auto& [known, knownPath] : mPaths)
            if (knownPath == path) {
                id = known;
                return true;
            }
        return false;
    }
    bool IsRejectedMediaID(std::int64_t id) const override {
        std::lock_guard lock(mMutex);
        // An id that was never catalogued counts as rejected too.
        return !mPaths.contains(id) || mRejected.contains(id);
    }
    PlatformString GetCatalogItemPath(std::int64_t id) const override {
        std::lock_guard lock(mMutex);
        const auto found = mPaths.find(id);
        return found == mPaths.end() ? PlatformString() : found->second;
    }
    std::int64_t AddMedia(const PlatformString& path) override {
        std::int64_t id = kNoMediaID;
        // Both calls take the mutex themselves, and it is not recursive, so they must come before
        // the lock below.
        if (FindMediaByPath(path, id) && !IsRejectedMediaID(id)) return id;
        std::lock_guard lock(mMutex);
        // One past the highest id: with 3 and 7 listed the next is 8. Rejected entries stay in the
        // map, so their ids count here as well.
        id = mPaths.empty() ? 1 : mPaths.rbegin()->first + 1;
        mPaths[id] = path;
        return id;
    }
    std::vector<std::pair<std::int64_t, PlatformString>> GetCatalogItems() const override {
        std::lock_guard lock(mMutex);
        std::vector<std::pair<std::int64_t, PlatformString>> items;
        for (const auto& [id, path] : mPaths)
            if (!mRejected.contains(id)) items.emplace_back(id, path);
        return items;
    }

    void Set(std::int64_t id, const PlatformString& path) {
        std::lock_guard lock(mMutex);
        mPaths[id] = path;
    }
    // Marks the id only; its path stays and GetCatalogItemPath still answers it.
    void Reject(std::int64_t id) {
        std::lock_guard lock(mMutex);
        mRejected.insert(id);
    }

private:
    mutable std::mutex mMutex;
    std::map<std::int64_t, PlatformString> mPaths;
    std::set<std::int64_t> mRejected;
};

struct State {
    std::mutex mutex;
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    bool absent = false;
};

State& TheState() {
    static State state;
    return state;
}

// Pays no heed to the absent flag, so tests can fill the catalogue while it is hidden.
std::shared_ptr<Catalogue> TheCatalogue() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.catalogue;
}

}  // namespace

std::shared_ptr<IQuistManager> GetQuistManager() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    if (state.absent) return nullptr;
    return state.catalogue;
}

namespace Testing {

void ResetQuistManager() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    // Puts a new object in place instead of clearing the old one; whoever still holds the old
    // pointer keeps the old entries.
    state.catalogue = std::make_shared<Catalogue>();
    state.absent = false;
}

void SetQuistManagerAbsent(bool absent) {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    state.absent = absent;
}

void CatalogueMedia(std::int64_t id, const PlatformString& path) { TheCatalogue()->Set(id, path); }
void RejectMediaID(std::int64_t id) { TheCatalogue()->Reject(id); }

}  // namespace Testing

}  // namespace Quist
