#pragma once
// The process-wide class factory: objects are created by class id. Libraries
// register their classes when they load; later registrations of an id that is
// already registered are refused, so the first library to claim an id wins.
#include <functional>
#include <string>
#include <vector>

#include "qelcore/classref/Unknown.h"

namespace qelcore::classref {

using CreateFunction = std::function<InterfaceRef<Unknown>()>;

class ClassFactory {
public:
    // Returns false when the id is already registered or the function is empty.
    static bool RegisterClassW(const ClassID& classID, const char* classIDName, const char* className,
                               CreateFunction create);
    static bool RegisterClass(const ClassID& classID, const char* classIDName, const char* className,
                              CreateFunction create) {
        return RegisterClassW(classID, classIDName, className, std::move(create));
    }
    static bool UnregisterClass(const ClassID& classID);
    static bool IsRegistered(const ClassID& classID);
    // The class name given at registration, or "" when unknown.
    static std::string GetClassName(const ClassID& classID);

    // Throws InterfaceNotFoundException for an unknown id; whatever the create
    // function throws propagates.
    static InterfaceRef<Unknown> CreateInstance(const ClassID& classID);
};

inline InterfaceRef<Unknown> CreateClassInstanceRef(const ClassID& classID) {
    return ClassFactory::CreateInstance(classID);
}

// Creates by class id and asks for interface T; empty when the object does
// not answer T. An unknown class id still throws.
template <class T>
InterfaceRef<T> CreateClassInstanceRef(const ClassID& classID) {
    return InterfaceRef<T>(ClassFactory::CreateInstance(classID));
}

}  // namespace qelcore::classref
