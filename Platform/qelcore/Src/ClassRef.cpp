/*
 * Keeps one process-wide table from class ID to creation function and makes objects through it. A
 * class must be registered before it is created: for an ID not in the table CreateInstance throws,
 * while GetClassName answers with an empty string.
 */
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/FirstWinsRegistry.h"

namespace qelcore::classref {

const utility::Guid& GetIUnknownIID() {
    static const utility::Guid id("{6D2A3C41-0F1E-4C7B-9A55-2B8E7D010001}");
    return id;
}

namespace {
struct Registration {
    std::string idName;
    std::string className;
    CreateFunction create;
};
using Registry = utility::FirstWinsRegistry<ClassID, Registration>;
Registry& TheClassTable() {
    static auto* registry = new Registry();  // objects created late in process exit still find it
    return *registry;
}
}  // namespace

bool ClassFactory::RegisterClassW(const ClassID& classID, const char* classIDName, const char* className,
                                  CreateFunction create) {
    // An empty function is refused here, so CreateInstance can call a stored one without checking
    // it.
    if (!create) return false;
    // A null name is stored as an empty string, since a std::string must not be built from null.
    return TheClassTable().Register(
        classID, Registration{classIDName ? classIDName : "", className ? className : "", std::move(create)});
}

bool ClassFactory::UnregisterClass(const ClassID& classID) { return TheClassTable().Unregister(classID); }

bool ClassFactory::IsRegistered(const ClassID& classID) { return TheClassTable().Contains(classID); }

std::string ClassFactory::GetClassName(const ClassID& classID) {
    const auto registration = TheClassTable().Find(classID);
    return registration ? registration->className : std::string();
}

InterfaceRef<Unknown> ClassFactory::CreateInstance(const ClassID& classID) {
    // An unknown ID ends in an exception, not in a null reference.
    const auto registration = TheClassTable().Find(classID);
    if (!registration) throw InterfaceNotFoundException();
    // Created outside the registry's lock: a constructor may create further classes.
    return registration->create();
}

}  // namespace qelcore::classref
