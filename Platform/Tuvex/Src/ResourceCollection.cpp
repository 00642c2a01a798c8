#include "Tuvex/ResourceCollection.h"

#include <mutex>
#include <optional>

#include "qelcore/debug/Debug.h"

namespace Tuvex {

namespace {
// A library's embedded bytes stay in its read-only data until a resource is
// first asked for: most of a library's pictures are never drawn in a run, and
// copying them all when it loads cost start-up the copy and the pages of both.
struct RegisteredResource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::optional<std::vector<std::uint8_t>> bytes;  // made on the first look-up, kept while registered

    const std::vector<std::uint8_t>& Bytes() {
        if (!bytes) bytes.emplace(data, data + size);
        return *bytes;
    }
};
struct CollectionRegistry {
    std::mutex lock;
    std::map<const void*, std::map<std::string, RegisteredResource>> byInstance;
};
CollectionRegistry& GetRegistry() {
    static CollectionRegistry r;
    return r;
}
}  // namespace

void RegisterEmbeddedResources(const void* instance, const EmbeddedResource* table, std::size_t count) {
    auto& r = GetRegistry();
    std::lock_guard guard(r.lock);
    auto& entries = r.byInstance[instance];
    for (std::size_t i = 0; i < count; ++i) {
        if (!table[i].name) continue;
        RegisteredResource& entry = entries[table[i].name];
        entry.data = table[i].data;
        entry.size = table[i].size;
        // A look-up already answered keeps its bytes object, now holding the new bytes.
        if (entry.bytes) entry.bytes->assign(entry.data, entry.data + entry.size);
    }
}

void UnregisterEmbeddedResources(const void* instance) {
    auto& r = GetRegistry();
    std::lock_guard guard(r.lock);
    r.byInstance.erase(instance);
}

const std::vector<std::uint8_t>* ResourceCollection::FindResource(const std::string& name) const {
    for (const std::string& candidate : {name, name + ".png"}) {
        if (const auto it = mOwn.find(candidate); it != mOwn.end()) return &it->second;
        auto& r = GetRegistry();
        std::lock_guard guard(r.lock);
        // Registered entries are never removed while their library is loaded,
        // so the pointer stays valid for the caller.
        if (const auto lib = r.byInstance.find(mInstance); lib != r.byInstance.end())
            if (const auto it = lib->second.find(candidate); it != lib->second.end()) return &it->second.Bytes();
    }
    return nullptr;
}

std::vector<std::string> ResourceCollection::GetResourceNames() const {
    std::vector<std::string> names;
    for (const auto& [n, bytes] : mOwn) names.push_back(n);
    auto& r = GetRegistry();
    std::lock_guard guard(r.lock);
    if (const auto lib = r.byInstance.find(mInstance); lib != r.byInstance.end())
        for (const auto& [n, bytes] : lib->second)
            if (!mOwn.count(n)) names.push_back(n);
    return names;
}

void ResourceCollection::AddResource(const std::string& name, std::vector<std::uint8_t> bytes) {
    mOwn[name] = std::move(bytes);
    mPictures.erase(name);
}

Bitmap ResourceCollection::GetPicture(const std::string& name) const {
    if (const auto it = mPictures.find(name); it != mPictures.end()) return it->second;
    // Read where it lies (a library's bytes are not copied out for this),
    // and decoded only when drawn.
    Bitmap b;
    for (const std::string& candidate : {name, name + ".png"}) {
        if (const auto it = mOwn.find(candidate); it != mOwn.end()) {
            b = Bitmap::FromPNG(it->second.data(), it->second.size());
            break;
        }
        auto& r = GetRegistry();
        std::lock_guard guard(r.lock);
        if (const auto lib = r.byInstance.find(mInstance); lib != r.byInstance.end())
            if (const auto it = lib->second.find(candidate); it != lib->second.end()) {
                b = Bitmap::FromPNG(it->second.data, it->second.size);
                break;
            }
    }
    if (!b.IsValid()) return {};
    mPictures[name] = b;
    return b;
}

std::shared_ptr<Module> Module::Create(HINSTANCE instance) { return std::make_shared<Module>(instance); }

bool Module::Create(HINSTANCE instance, std::shared_ptr<Module>& holder) {
    holder = instance ? Create(instance) : nullptr;
    return holder != nullptr;
}

}  // namespace Tuvex
