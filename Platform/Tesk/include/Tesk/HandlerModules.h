#pragma once
// Handler modules on demand: the module of an id is made by the library
// that the handler system's own table names for it, loaded once (from the
// folder in CW_HANDLER_PATH, else beside the executable) and never
// unloaded. Library names come only from that table.
#include <stdexcept>
#include <string>

#include "Tesk/Module.h"

namespace Tesk {

class ModuleLoadError : public std::runtime_error {
public:
    ModuleLoadError(ModuleID id, std::string loaderText);
    const ModuleID& GetModuleID() const { return mID; }
    const std::string& GetLoaderText() const { return mLoaderText; }

private:
    ModuleID mID;
    std::string mLoaderText;
};

// The module of the id, made on first request: by the factory its library
// registered while loading, else by the library's extern "C" export
// TeskCreateModule (const char16_t* id) -> Module*. The handler system owns
// it (see Module::Terminate). Throws ModuleLoadError for an unknown id, a
// library that does not load or makes no module; a later call tries again.
Module* CreateHandlerModule(const ModuleID& id);

namespace Testing {
// The library stem (lib<stem>.so) for an id, in place of the built-in table;
// an empty stem removes the entry.
void SetHandlerLibrary(const ModuleID& id, const std::string& stem);
// Makes the module of an outside id (one whose library is not part of this
// system), in place of the platform's stand-in library when it has one;
// without one, such an id gets a plain Module or its stand-in library's.
void SetOutsideModuleFactory(const ModuleID& id, Module::Factory factory);
// Libraries loaded so far by CreateHandlerModule.
int GetHandlerLibraryLoadCount();
void ResetHandlerModules();
}  // namespace Testing

}  // namespace Tesk
