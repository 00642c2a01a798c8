/*
 * Answers narrow-string registry calls through their wide counterparts: names are widened on the
 * way in, and stored text is turned into UTF-8 on the way out. Opening a key needs the name
 * conversion alone. Reading a value fetches it whole first, because the size the caller must be
 * told is that of the converted text.
 */
#include "Win/RegistryAnsi.h"

#include <cstring>
#include <string>
#include <vector>

#include "qelcore/utility/UTF.h"

namespace {

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The store writes names as UTF-8 with U+FFFD for what was no UTF-8, so a
// narrow name decodes the same way to find the key it wrote.
qelcore::utility::PlatformString Wide(LPCSTR text) {
    return text ? qelcore::utility::UTF8to16Replacing(text) : qelcore::utility::PlatformString();
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result) {
    const auto wide = Wide(subKey);
    // Wide turns null into an empty string, so null is passed on separately and the wide call sees
    // what the caller gave.
    return RegOpenKeyExW(key, subKey ? wide.c_str() : nullptr, options, desired, result);
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    const auto name = Wide(valueName);
    LPCWSTR wideName = valueName ? name.c_str() : nullptr;
    DWORD storedType = REG_NONE, storedSize = 0;
    LSTATUS status = RegQueryValueExW(key, wideName, reserved, &storedType, nullptr, &storedSize);
    if (status != ERROR_SUCCESS) return status;
    std::vector<BYTE> stored(storedSize);
    status = RegQueryValueExW(key, wideName, reserved, &storedType, stored.data(), &storedSize);
    if (status != ERROR_SUCCESS) return status;
    // The second call reports the size again; trimming to it keeps unused bytes out of the result.
    stored.resize(storedSize);

    std::string converted;
    if (IsStringType(storedType)) {
        // An odd byte count is rounded down: 7 bytes give 3 units.
        std::u16string units(stored.size() / 2, u'\0');
        if (!units.empty()) std::memcpy(units.data(), stored.data(), units.size() * 2);
        converted = qelcore::utility::UTF16to8(units);
    } else {
        converted.assign(stored.begin(), stored.end());
    }
    if (type) *type = storedType;
    const auto needed = static_cast<DWORD>(converted.size());
    if (!data) {
        if (size) *size = needed;
        return ERROR_SUCCESS;
    }
    // The sizes differ either way: "ab" shrinks from 4 bytes to 2, while a euro sign grows from 2
    // to 3.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (needed) std::memcpy(data, converted.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}
