/*
 * Keeps one process-wide record of the running application's identity, which Initialize fills and
 * the getters read. Each access locks the record's mutex and strings go out as copies, so no
 * caller holds a reference into it. Until Initialize runs, the type is 0, the strings are empty
 * and the build is "0".
 */
#include "Plov/Plov.h"

#include <mutex>

namespace Plov {

namespace {
struct Identity {
    std::mutex mutex;
    bool initialized = false;
    int type = 0;
    std::string name;
    std::string version;
    std::string build = "0";
};
// The static is built on the first call, so code running during static initialisation can already
// use it.
Identity& Get() {
    static Identity identity;
    return identity;
}
}  // namespace

void Initialize(int applicationType, const char* name, const char* version, const char* build, const char*, bool) {
    Identity& id = Get();
    std::lock_guard lock(id.mutex);
    id.initialized = true;
    id.type = applicationType;
    id.name = name ? name : "";
    id.version = version ? version : "";
    id.build = build ? build : "0";
}

bool IsInitialized() {
    Identity& id = Get();
    std::lock_guard lock(id.mutex);
    return id.initialized;
}

int GetApplicationType() {
    Identity& id = Get();
    std::lock_guard lock(id.mutex);
    return id.type;
}

std::string GetApplicationName() {
    Identity& id = Get();
    std::lock_guard lock(id.mutex);
    return id.name;
}

std::string GetApplicationVersion() {
    Identity& id = Get();
    std::lock_guard lock(id.mutex);
    return id.version;
}

std::string GetApplicationBuild() {
    Identity& id = Get();
    std::lock_guard lock(id.mutex);
    return id.build;
}

std::string GetApplicationShortName() {
    std::string shortName;
    // The name arrives as a copy made under the lock; holding the non-recursive mutex here too
    // would deadlock.
    for (char c : GetApplicationName())
        if (c != ' ') shortName.push_back(c);
    return shortName;
}

bool Feature::Audio51() { return true; }

}  // namespace Plov
