#include <map>

#include "qelcore/classref/ClassFactory.h"
#include "qelcore/threads/RecursiveMutex.h"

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
struct Registry {
    threads::RecursiveMutex mutex;
    std::map<ClassID, Registration> classes;
};
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

bool ClassFactory::RegisterClassW(const ClassID& classID, const char* classIDName, const char* className,
                                  CreateFunction create) {
    if (!create) return false;
    Registry& r = GetRegistry();
    threads::RecursiveMutexLock lock(r.mutex);
    return r.classes
        .emplace(classID, Registration{classIDName ? classIDName : "", className ? className : "", std::move(create)})
        .second;
}

bool ClassFactory::UnregisterClass(const ClassID& classID) {
    Registry& r = GetRegistry();
    threads::RecursiveMutexLock lock(r.mutex);
    return r.classes.erase(classID) > 0;
}

bool ClassFactory::IsRegistered(const ClassID& classID) {
    Registry& r = GetRegistry();
    threads::RecursiveMutexLock lock(r.mutex);
    return r.classes.count(classID) > 0;
}

std::string ClassFactory::GetClassName(const ClassID& classID) {
    Registry& r = GetRegistry();
    threads::RecursiveMutexLock lock(r.mutex);
    auto it = r.classes.find(classID);
    return it == r.classes.end() ? std::string() : it->second.className;
}

InterfaceRef<Unknown> ClassFactory::CreateInstance(const ClassID& classID) {
    CreateFunction create;
    {
        Registry& r = GetRegistry();
        threads::RecursiveMutexLock lock(r.mutex);
        auto it = r.classes.find(classID);
        if (it == r.classes.end()) throw InterfaceNotFoundException();
        create = it->second.create;
    }
    // Created outside the lock: a constructor may create further classes.
    return create();
}

}  // namespace qelcore::classref
