#pragma once
// Resources (PNG pictures, menu files) embedded into each library at build
// time and found by name. A library's resources are registered under its
// instance handle (its load address) when it loads.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Kasp/Module.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Types.h"

namespace Tuvex {

struct EmbeddedResource {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

// Called by the generated resource source of each library.
void RegisterEmbeddedResources(const void* instance, const EmbeddedResource* table, std::size_t count);
void UnregisterEmbeddedResources(const void* instance);

class ResourceCollection {
public:
    ResourceCollection() = default;
    // The resources registered for an instance handle (may be none yet).
    explicit ResourceCollection(const void* instance) : mInstance(instance) {}

    const void* GetInstance() const { return mInstance; }
    // Raw bytes of a resource, or null. A picture name may omit ".png".
    const std::vector<std::uint8_t>* FindResource(const std::string& name) const;
    bool HasResource(const std::string& name) const { return FindResource(name) != nullptr; }
    std::vector<std::string> GetResourceNames() const;
    // Adds or replaces a resource held by this collection only.
    void AddResource(const std::string& name, std::vector<std::uint8_t> bytes);

    // The decoded picture (cached), or an empty bitmap when missing or not a PNG.
    Bitmap GetPicture(const std::string& name) const;

private:
    const void* mInstance = nullptr;
    std::map<std::string, std::vector<std::uint8_t>> mOwn;
    mutable std::map<std::string, Bitmap> mPictures;
};

// A library's module with its resources: the platform's module of the
// instance handle, and the pictures registered under that handle.
class Module : public Kasp::Module {
public:
    static std::shared_ptr<Module> Create(HINSTANCE instance);
    static std::shared_ptr<Module> Create(const void* instance) { return Create(HINSTANCE(const_cast<void*>(instance))); }
    // The module of a library's instance handle into holder; false (holder
    // emptied) for a null handle.
    static bool Create(HINSTANCE instance, std::shared_ptr<Module>& holder);

    HINSTANCE GetInstance() const { return static_cast<HINSTANCE>(Kasp::Module::GetInstance()); }
    ResourceCollection* GetResourceCollection() { return &mCollection; }
    const ResourceCollection* GetResourceCollection() const { return &mCollection; }

    explicit Module(HINSTANCE instance) : Kasp::Module(instance), mCollection(instance) {}

private:
    ResourceCollection mCollection;
};

// The framework's own pictures.
ResourceCollection* GetResourceCollection();

}  // namespace Tuvex

// The instance handle of the library that calls it: each library with
// resources gets its own definition from its generated resource source.
__attribute__((visibility("hidden"))) HINSTANCE CwThisModuleInstance();
