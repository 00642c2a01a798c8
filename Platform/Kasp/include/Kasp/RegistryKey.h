#pragma once
// A key of the registry (Win/Registry.h), open for the object's lifetime.
//
//   Kasp::RegistryKey key;
//   std::uint32_t ms = 200;
//   if (key.Open(0, Kasp::GetRegistryBaseKey() + u"DurationForAnimation", 1))
//       key.GetUInt32Value(u"TimeforSlideDown", ms);
#include <cstdint>

#include "qelcore/utility/PlatformString.h"

struct HKEY__;

namespace Kasp {

// The product's key under the user's and the machine's roots,
// "Software\Quendor\Cutwright\" unless configured otherwise; ends with "\".
qelcore::utility::PlatformString GetRegistryBaseKey();
void SetRegistryBaseKey(const qelcore::utility::PlatformString& key);

class RegistryKey {
public:
    // Root selectors.
    static constexpr int kRoot_CurrentUser = 0;
    static constexpr int kRoot_LocalMachine = 1;
    // Access.
    static constexpr int kAccess_Read = 1;
    static constexpr int kAccess_Write = 2;
    static constexpr int kAccess_ReadWrite = 3;

    RegistryKey() = default;
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key (closing one held before); false when it does
    // not exist, the root is unknown or access is refused.
    bool Open(int root, const qelcore::utility::PlatformString& path, int access);
    // Opens the key, creating it and its parents when missing. A volatile key
    // lives only as long as the process.
    bool Create(int root, const qelcore::utility::PlatformString& path, int access, bool isVolatile = false);
    void Close();
    bool IsOpen() const { return mKey != nullptr; }

    // False (value unchanged) when the value is missing or of another type.
    bool GetUInt32Value(const qelcore::utility::PlatformString& name, std::uint32_t& value) const;
    bool GetStringValue(const qelcore::utility::PlatformString& name, qelcore::utility::PlatformString& value) const;
    bool SetUInt32Value(const qelcore::utility::PlatformString& name, std::uint32_t value);
    bool SetStringValue(const qelcore::utility::PlatformString& name, const qelcore::utility::PlatformString& value);
    bool DeleteValue(const qelcore::utility::PlatformString& name);

private:
    HKEY__* mKey = nullptr;
};

}  // namespace Kasp
