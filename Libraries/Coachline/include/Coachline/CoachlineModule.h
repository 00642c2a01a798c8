#pragma once
// The guided-edit library's entry: the registration of its classes with the
// class factory, which the application calls once after loading the library,
// and its resource modules, from which every picture of the guided edits and
// their panels is loaded by name.
#include <memory>

#include "Tuvex/ResourceCollection.h"

namespace GEW {

// Registers the guided edits, the two child guided edits and the two panels
// under their class ids. A class id that is already registered keeps its
// first registration.
void RegisterGEWClasses();

std::shared_ptr<Tuvex::Module>& GetModule();
Tuvex::ResourceCollection* GetResourceCollection();
// Never filled by the library itself: its collection is null while empty.
std::shared_ptr<Tuvex::Module>& GetLocalizedModule();
Tuvex::ResourceCollection* GetLocalizedResourceCollection();

// What the loader does when the library is mapped (a fresh module) and
// unmapped (both modules released); the library calls them itself, tests may
// call them again.
void Attach();
void Detach();

}  // namespace GEW
