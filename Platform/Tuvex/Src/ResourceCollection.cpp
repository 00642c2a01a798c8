#include "Tuvex/ResourceCollection.h"

#include <mutex>

#include "qelcore/debug/Debug.h"

namespace Tuvex {

namespace {
struct CollectionRegistry {
    std::mutex lock;
    std::map<const void*, std::map<std::string, std::vector<std::uint8_t>>> byInstance;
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
    for (std::size_t i = 0; i < count; ++i)
        if (table[i].name) entries[table[i].name].assign(table[i].data, table[i].data + table[i].size);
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
            if (const auto it = lib->second.find(candidate); it != lib->second.end()) return &it->second;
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
    const auto* bytes = FindResource(name);
    if (!bytes) return {};
    auto pixels = std::make_shared<PixelBuffer>(PixelBuffer::DecodePNG(bytes->data(), bytes->size()));
    if (pixels->IsEmpty()) return {};
    Bitmap b(std::move(pixels));
    mPictures[name] = b;
    return b;
}

std::shared_ptr<Module> Module::Create(HINSTANCE instance) { return std::make_shared<Module>(instance); }

bool Module::Create(HINSTANCE instance, std::shared_ptr<Module>& holder) {
    holder = instance ? Create(instance) : nullptr;
    return holder != nullptr;
}

}  // namespace Tuvex
