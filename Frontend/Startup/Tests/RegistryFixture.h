#pragma once
// Points the registry at a temporary folder for a test and reads the
// crash-handler value.
#include <string>

#include "CrashHandlerRegistration.h"
#include "TestFolder.h"
#include "Win/Registry.h"

class RegistryFolder {
public:
    explicit RegistryFolder(const TestFolder& folder) {
        Win::SetRegistryFolder(qelcore::utility::UTF8to16(folder / "registry"));
    }
    ~RegistryFolder() { Win::SetRegistryFolder(u""); }

    // True when the key holds a value of that name.
    static bool HasCrashValue(const std::u16string& name) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Startup::kCrashHandlerRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        DWORD size = 0;
        const bool found = RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
        RegCloseKey(key);
        return found;
    }
};
