/*
 * Wraps one registry key in an object and keeps a shared base path under which callers build their
 * key paths. Open and Create drop the handle held before, check root and access, and store the new
 * handle just on success; the value calls then work through that handle and return false while
 * there is none. The base path lives apart from the key objects, behind a mutex, and callers join
 * it with a subkey name themselves.
 */
#include "Kasp/RegistryKey.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "Win/Registry.h"

namespace Kasp {

using qelcore::utility::PlatformString;

namespace {

// The mutex guards key: both accessors below take it before touching the string.
struct BaseKey {
    std::mutex mutex;
    PlatformString key = u"Software\\Quendor\\Cutwright\\";
};

// A function-local static is built on first use and in a thread-safe way, so the base path is
// ready even for a call made during static initialisation.
BaseKey& GetBase() {
    static BaseKey base;
    return base;
}

// An unknown root gives null, which Open and Create turn into failure before they call the
// registry.
HKEY RootKey(int root) {
    switch (root) {
        case RegistryKey::kRoot_CurrentUser: return HKEY_CURRENT_USER;
        case RegistryKey::kRoot_LocalMachine: return HKEY_LOCAL_MACHINE;
        default: return nullptr;
    }
}

// Bits other than read and write are ignored, so an access of 0 yields no rights and the key is
// refused.
REGSAM Rights(int access) {
    REGSAM rights = 0;
    if (access & RegistryKey::kAccess_Read) rights |= KEY_READ;
    if (access & RegistryKey::kAccess_Write) rights |= KEY_WRITE;
    return rights;
}

// Longer texts are not the kind of thing this registry holds; refusing them
// keeps a damaged store from driving an allocation.
constexpr DWORD kMaxStringBytes = 1u << 20;

}  // namespace

// The copy is made under the lock, so a later SetRegistryBaseKey does not change the string a
// caller holds.
PlatformString GetRegistryBaseKey() {
    BaseKey& base = GetBase();
    std::lock_guard lock(base.mutex);
    return base.key;
}

// Keeps the rule that a non-empty base ends in a backslash, so a subkey name can be appended
// directly: "Software\\Other" is stored as "Software\\Other\\". An empty key stays empty.
void SetRegistryBaseKey(const PlatformString& key) {
    BaseKey& base = GetBase();
    std::lock_guard lock(base.mutex);
    base.key = key.empty() || key.back() == u'\\' ? key : key + u"\\";
}

RegistryKey::~RegistryKey() { Close(); }

// Closes first, so a failed call leaves the object closed rather than on its former key.
bool RegistryKey::Open(int root, const PlatformString& path, int access) {
    Close();
    const HKEY rootKey = RootKey(root);
    if (!rootKey || !Rights(access)) return false;
    HKEY key = nullptr;
    if (RegOpenKeyExW(rootKey, path.c_str(), 0, Rights(access), &key) != ERROR_SUCCESS) return false;
    mKey = key;
    return true;
}

// Opens the key if it exists already. The disposition is not passed on, so callers can't tell the
// two cases apart.
bool RegistryKey::Create(int root, const PlatformString& path, int access, bool isVolatile) {
    Close();
    const HKEY rootKey = RootKey(root);
    if (!rootKey || !Rights(access)) return false;
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(rootKey, path.c_str(), 0, nullptr, isVolatile ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE,
                        Rights(access), nullptr, &key, &disposition) != ERROR_SUCCESS)
        return false;
    mKey = key;
    return true;
}

void RegistryKey::Close() {
    if (mKey) RegCloseKey(mKey);
    // Clearing the handle makes a second Close, such as the destructor's, do nothing.
    mKey = nullptr;
}

// Writes value on success alone, so a caller can preload it with a default.
bool RegistryKey::GetUInt32Value(const PlatformString& name, std::uint32_t& value) const {
    if (!mKey) return false;
    DWORD type = REG_NONE;
    DWORD data = 0;
    DWORD size = sizeof(data);
    if (RegQueryValueExW(mKey, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS)
        return false;
    if (type != REG_DWORD || size != sizeof(data)) return false;
    value = data;
    return true;
}

bool RegistryKey::GetStringValue(const PlatformString& name, PlatformString& value) const {
    if (!mKey) return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // With no buffer the query reports just type and size, which are checked before memory is
    // allocated.
    if (RegQueryValueExW(mKey, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    if (type != REG_SZ || size > kMaxStringBytes) return false;
    std::vector<BYTE> bytes(size);
    if (size && RegQueryValueExW(mKey, name.c_str(), nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return false;
    // The second query set size to the bytes really read. Division drops an odd last byte: 7 bytes
    // give 3 units.
    PlatformString text(size / sizeof(char16_t), u'\0');
    if (!text.empty()) std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
    // Stored with a terminator; a text stored without one is taken whole.
    if (const auto nul = text.find(u'\0'); nul != PlatformString::npos) text.resize(nul);
    value = std::move(text);
    return true;
}

bool RegistryKey::SetUInt32Value(const PlatformString& name, std::uint32_t value) {
    if (!mKey) return false;
    const DWORD data = value;
    return RegSetValueExW(mKey, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data)) ==
           ERROR_SUCCESS;
}

bool RegistryKey::SetStringValue(const PlatformString& name, const PlatformString& value) {
    if (!mKey) return false;
    // Counts bytes and includes the terminator: "abc" takes 8.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
    return RegSetValueExW(mKey, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) ==
           ERROR_SUCCESS;
}

bool RegistryKey::DeleteValue(const PlatformString& name) {
    return mKey && RegDeleteValueW(mKey, name.c_str()) == ERROR_SUCCESS;
}

}  // namespace Kasp
