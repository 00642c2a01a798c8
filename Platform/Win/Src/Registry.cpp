/*
 * Emulates the Windows registry with two in-memory key trees, one per hive, each saved as a text
 * file. The Reg functions take the registry's mutex, turn the HKEY into a hive and folded path,
 * find the key by that path, act on it, and save the whole hive after a non-volatile change. Files
 * are read when the registry is first used and again when its folder is set or it is reset.
 * Volatile keys live in memory only, and a hive whose file must be kept is not written.
 */
#include "Win/Registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "UserFolders.h"
#include "WriteAll.h"
#include "qelcore/filesupport/OwnFile.h"
#include "qelcore/filesupport/SetAside.h"
#include "qelcore/utility/UTF.h"

namespace {

using qelcore::utility::PlatformString;

struct Value {
    PlatformString name;  // as first written
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Names are looked up by their folded form and saved as spelled in name. A volatile key is left
// out of the file together with everything below it.
struct Key {
    PlatformString name;  // as first created
    bool isVolatile = false;
    std::map<PlatformString, std::unique_ptr<Key>> children;  // by folded name
    std::map<PlatformString, Value> values;                   // by folded name
};

// The numbers index kHiveFileNames, mRoots and mKeepFile, and Reload loops over 0 and 1, so a new
// hive must be added in all of these.
enum class Hive { kCurrentUser = 0, kLocalMachine = 1 };
constexpr const char* kHiveFileNames[] = {"registry-HKCU.txt", "registry-HKLM.txt"};

// Holds a path and no pointer to the key, so a handle to a deleted key finds nothing instead of
// dangling, and works again if the key is created anew.
struct Handle {
    Hive hive;
    std::vector<PlatformString> path;  // folded components
    REGSAM access;
};

// Only A to Z are lowered: SOFTWARE and Software meet, while names that differ in the case of an
// accented letter stay distinct.
PlatformString Fold(const PlatformString& s) {
    PlatformString out(s);
    for (auto& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

std::vector<PlatformString> SplitKeyPath(LPCWSTR subKey) {
    std::vector<PlatformString> parts;
    if (!subKey) return parts;
    PlatformString current;
    for (const char16_t* p = subKey; *p; ++p) {
        if (*p == u'\\') {
            if (!current.empty()) parts.push_back(std::move(current));
            // A moved-from string has no promised content, so it is cleared before reuse.
            current.clear();
        } else {
            current.push_back(*p);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

// %XX-escapes what would break the line-and-tab layout of the store file.
std::string Escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        // The percent sign is escaped too, or a name that holds %09 would come back as a tab.
        // Bytes from 0x80 up pass, which keeps UTF-8 readable.
        if (c < 0x20 || c == '%') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out.push_back(s[i]);
            continue;
        }
        // Two characters must follow: in %4 the size is 2 and 0 + 2 reaches it, so it is refused.
        if (i + 2 >= s.size()) return false;
        const std::string hex = s.substr(i + 1, 2);
        char* end = nullptr;
        const long v = std::strtol(hex.c_str(), &end, 16);
        // strtol stops at the first non-digit, so %4G leaves end one character in and is refused.
        if (hex.size() != 2 || end != hex.c_str() + 2) return false;
        out.push_back(static_cast<char>(v));
        i += 2;
    }
    return true;
}

std::string ToHex(const std::vector<BYTE>& data) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (BYTE b : data) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

bool FromHex(const std::string& hex, std::vector<BYTE>& out) {
    if (hex.size() % 2) return false;
    out.clear();
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<BYTE>(hi * 16 + lo));
    }
    return true;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline drops an empty last field. A value without data ends in a tab, and without this it
    // would split into 4 fields and be skipped on load.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

// Empty when the user's folders are unknown: the registry then lives in
// memory only.
std::string DefaultRegistryFolder() {
    const std::string config = Win::detail::XdgFolder("XDG_CONFIG_HOME", "/.config");
    return config.empty() ? config : config + "/Cutwright";
}

// Bounds of a store file. Windows keeps keys at most 512 levels deep; a file
// of a few megabytes holds far more than any real registry here.
constexpr std::size_t kMaxKeyDepth = 512;
constexpr std::uintmax_t kMaxStoreFileBytes = 8u * 1024u * 1024u;

using qelcore::filesupport::OwnFile;

// Counts parts the way SplitKeyPath splits them, so a\\b is 2, and lets LoadLines refuse a deep
// path before any key is made for it.
std::size_t KeyPathDepth(const std::string& utf8Path) {
    std::size_t depth = 0;
    bool inPart = false;
    for (const char c : utf8Path) {
        if (c == '\\') {
            inPart = false;
        } else if (!inPart) {
            inPart = true;
            ++depth;
        }
    }
    return depth;
}

// None of the methods lock: callers hold mutex for the whole operation, also while they use a Key
// pointer, since another thread could delete that key.
class Registry {
public:
    static Registry& Get() {
        static Registry registry;
        return registry;
    }

    std::mutex mutex;

    void Reload(const std::string& folder) {
        mFolder = folder;
        // Handles given out before a reload become invalid; mNextHandle keeps counting, so an old
        // number does not come to name a new key.
        mHandles.clear();
        for (int h = 0; h < 2; ++h) {
            mRoots[h] = Key{};
            mKeepFile[h] = false;
            Load(static_cast<Hive>(h));
        }
    }
    void Reload() { Reload(mFolder); }

    bool ResolveHandle(HKEY key, Handle& out) const {
        // The predefined keys need no table entry: they stand for the hive's root, an empty path,
        // with full access.
        if (key == HKEY_CURRENT_USER) {
            out = Handle{Hive::kCurrentUser, {}, KEY_ALL_ACCESS};
            return true;
        }
        if (key == HKEY_LOCAL_MACHINE) {
            out = Handle{Hive::kLocalMachine, {}, KEY_ALL_ACCESS};
            return true;
        }
        auto it = mHandles.find(reinterpret_cast<std::uintptr_t>(key));
        if (it == mHandles.end()) return false;
        out = it->second;
        return true;
    }

    // Parts must already be folded, and an empty path gives the root. The pointer is good until
    // the key is deleted or the registry reloaded.
    Key* Find(Hive hive, const std::vector<PlatformString>& path) {
        Key* k = &mRoots[static_cast<int>(hive)];
        for (const auto& part : path) {
            auto it = k->children.find(part);
            if (it == k->children.end()) return nullptr;
            k = it->second.get();
        }
        return k;
    }

    HKEY NewHandle(Handle h) {
        const std::uintptr_t id = mNextHandle;
        mNextHandle += 4;
        mHandles.emplace(id, std::move(h));
        return reinterpret_cast<HKEY>(id);
    }

    bool CloseHandle(HKEY key) { return mHandles.erase(reinterpret_cast<std::uintptr_t>(key)) > 0; }

    Key& Root(Hive hive) { return mRoots[static_cast<int>(hive)]; }

    // Writes the non-volatile part of a hive. A failed write leaves the old
    // file in place (the new content goes to a side file renamed over it).
    void Save(Hive hive) {
        // Failures below return without a report; the change then lives on in memory and the next
        // save writes the full tree again.
        if (mFolder.empty() || mKeepFile[static_cast<int>(hive)]) return;
        std::error_code ec;
        std::filesystem::create_directories(mFolder, ec);
        const std::string path = mFolder + "/" + kHiveFileNames[static_cast<int>(hive)];
        const std::string tmp = path + ".tmp";
        if (!OwnFile::MayReplace(path)) return;
        std::ostringstream text;
        text << "# registry v1\n";
        SaveKey(text, Root(hive), "");
        // O_TRUNC empties a side file left by an earlier try, and O_NOFOLLOW makes the open fail
        // if that name is a symbolic link.
        OwnFile out = OwnFile::Open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
        if (!out.IsOpen()) return;
        // Close is checked too, since a write error may only show there; the rename happens only
        // after both succeed.
        if (!Win::detail::WriteAll(out.Fd(), text.str()) || !out.Close()) return;
        std::filesystem::rename(tmp, path, ec);
    }

private:
    Registry() { Reload(DefaultRegistryFolder()); }

    void SaveKey(std::ostream& out, const Key& key, const std::string& path) {
        if (key.isVolatile) return;
        // The root has no line of its own; its values are written with an empty path, which Ensure
        // resolves to the root again.
        if (!path.empty()) out << "key\t" << Escape(path) << "\n";
        for (const auto& [folded, value] : key.values)
            out << "value\t" << Escape(path) << "\t" << Escape(qelcore::utility::UTF16to8(value.name)) << "\t"
                << value.type << "\t" << ToHex(value.data) << "\n";
        for (const auto& [folded, child] : key.children)
            SaveKey(out, *child, path.empty() ? qelcore::utility::UTF16to8(child->name)
                                              : path + "\\" + qelcore::utility::UTF16to8(child->name));
    }

    Key& Ensure(Hive hive, const std::string& utf8Path) {
        Key* k = &Root(hive);
        // As saved: what was no UTF-8 became U+FFFD when the name was written.
        const PlatformString wide = qelcore::utility::UTF8to16Replacing(utf8Path);
        for (const auto& part : SplitKeyPath(wide.c_str())) {
            // A missing part, intermediate ones included, starts as an empty slot and is filled
            // below; an existing key keeps the spelling it has.
            auto& slot = k->children[Fold(part)];
            if (!slot) {
                slot = std::make_unique<Key>();
                slot->name = part;
            }
            k = slot.get();
        }
        return *k;
    }

    // Unreadable or malformed lines are skipped: a damaged file costs only
    // the entries it damaged. A file past the bounds (too large, keys too
    // deep) is set aside as "<file>.bad" (qelcore/filesupport/SetAside.h) and
    // the hive starts empty, so that the next save does not overwrite what a
    // person may still repair.
    void Load(Hive hive) {
        if (mFolder.empty()) return;
        const std::string path = mFolder + "/" + kHiveFileNames[static_cast<int>(hive)];
        std::string text;
        const OwnFile::Read read = OwnFile::ReadAll(path, kMaxStoreFileBytes, text);
        if (read == OwnFile::Read::kFailed) {
            // Saves would write over what could not be read.
            mKeepFile[static_cast<int>(hive)] = true;
            std::fprintf(stderr, "The registry file \"%s\" could not be read; it is left as it is.\n", path.c_str());
        }
        if (read != OwnFile::Read::kRead && read != OwnFile::Read::kTooLarge) return;
        const char* reason = read == OwnFile::Read::kTooLarge ? "larger than the registry's 8 MiB" : nullptr;
        if (!reason && !LoadLines(hive, text)) reason = "keys nested deeper than the registry's 512 levels";
        if (!reason) return;
        mRoots[static_cast<int>(hive)] = Key{};
        // A file that could not be set aside is not written over either.
        if (qelcore::filesupport::SetAside(path, "registry file", reason).empty()) mKeepFile[static_cast<int>(hive)] = true;
    }

    // False when the file breaks a bound.
    bool LoadLines(Hive hive, const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (in && std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            // A DWORD of 42 is five fields: value, the key path, the name, 4 and 2a000000, low
            // byte first on a little-endian machine.
            const auto f = SplitTabs(line);
            std::string keyPath, name;
            if (f.size() == 2 && f[0] == "key" && Unescape(f[1], keyPath)) {
                if (KeyPathDepth(keyPath) > kMaxKeyDepth) return false;
                Ensure(hive, keyPath);
            } else if (f.size() == 5 && f[0] == "value" && Unescape(f[1], keyPath) && Unescape(f[2], name)) {
                if (KeyPathDepth(keyPath) > kMaxKeyDepth) return false;
                char* end = nullptr;
                const unsigned long type = std::strtoul(f[3].c_str(), &end, 10);
                std::vector<BYTE> data;
                // strtoul on an empty field also stops at the terminator, so emptiness is tested
                // apart from trailing characters.
                if (f[3].empty() || *end != '\0' || !FromHex(f[4], data)) continue;
                Value v;
                v.name = qelcore::utility::UTF8to16Replacing(name);
                v.type = static_cast<DWORD>(type);
                v.data = std::move(data);
                // Fold reads the name before the assignment moves v away. When a name repeats, the
                // later line wins.
                Ensure(hive, keyPath).values[Fold(v.name)] = std::move(v);
            }
        }
        return true;
    }

    std::string mFolder;
    Key mRoots[2];
    // A hive whose file could be neither read nor set aside lives in memory.
    bool mKeepFile[2] = {false, false};
    std::map<std::uintptr_t, Handle> mHandles;
    std::uintptr_t mNextHandle = 0x1000;
};

// A null name and an empty one both mean the key's default value.
PlatformString ValueKey(LPCWSTR valueName) { return Fold(valueName ? PlatformString(valueName) : PlatformString()); }

}  // namespace

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD options, REGSAM desired, void*,
                        PHKEY result, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    Handle base;
    if (!r.ResolveHandle(key, base)) return ERROR_INVALID_HANDLE;
    Key* k = r.Find(base.hive, base.path);
    if (!k) return ERROR_FILE_NOT_FOUND;  // the key behind the handle was deleted

    const bool wantVolatile = (options & REG_OPTION_VOLATILE) != 0;
    const auto parts = SplitKeyPath(subKey);
    // Deeper keys could not be read back from the store file.
    if (base.path.size() + parts.size() > kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
    bool created = false;
    Handle h{base.hive, base.path, desired};
    for (const auto& part : parts) {
        const PlatformString folded = Fold(part);
        auto it = k->children.find(folded);
        if (it == k->children.end()) {
            // Below a volatile key SaveKey would not reach the new one. Only the first missing
            // part can fail here, before anything is created, as the parts after it lie under a
            // key made with the same option.
            if (k->isVolatile && !wantVolatile) return ERROR_CHILD_MUST_BE_VOLATILE;
            auto child = std::make_unique<Key>();
            child->name = part;
            child->isVolatile = wantVolatile;
            it = k->children.emplace(folded, std::move(child)).first;
            created = true;
        }
        k = it->second.get();
        h.path.push_back(folded);
    }
    if (created && !wantVolatile) r.Save(base.hive);
    *result = r.NewHandle(std::move(h));
    // Once one part is new all after it are, so created also tells whether the last key is.
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    Handle h;
    if (!r.ResolveHandle(key, h)) return ERROR_INVALID_HANDLE;
    // No part is created here, and a null or empty subKey gives a second handle to the same key.
    for (const auto& part : SplitKeyPath(subKey)) h.path.push_back(Fold(part));
    if (!r.Find(h.hive, h.path)) return ERROR_FILE_NOT_FOUND;
    h.access = desired;
    *result = r.NewHandle(std::move(h));
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, LPCBYTE data, DWORD size) {
    if (!data && size) return ERROR_INVALID_PARAMETER;
    if (type == REG_DWORD && size != sizeof(DWORD)) return ERROR_INVALID_PARAMETER;
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    Handle h;
    if (!r.ResolveHandle(key, h)) return ERROR_INVALID_HANDLE;
    if (!(h.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    Key* k = r.Find(h.hive, h.path);
    if (!k) return ERROR_FILE_NOT_FOUND;
    Value v;
    v.name = valueName ? PlatformString(valueName) : PlatformString();
    v.type = type;
    // data may be null when size is 0, and the value is then stored empty.
    if (size) v.data.assign(data, data + size);
    // The whole entry is replaced: spelling, type and data are those of the latest set.
    k->values[Fold(v.name)] = std::move(v);
    if (!k->isVolatile) r.Save(h.hive);
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    Handle h;
    if (!r.ResolveHandle(key, h)) return ERROR_INVALID_HANDLE;
    if (!(h.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    Key* k = r.Find(h.hive, h.path);
    if (!k) return ERROR_FILE_NOT_FOUND;
    auto it = k->values.find(ValueKey(valueName));
    if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
    const Value& v = it->second;
    if (type) *type = v.type;
    const auto needed = static_cast<DWORD>(v.data.size());
    if (!data) {
        if (size) *size = needed;
        return ERROR_SUCCESS;
    }
    // The needed size is handed back and the buffer left alone, so the caller can retry with a
    // larger one.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (needed) std::memcpy(data, v.data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    Handle h;
    if (!r.ResolveHandle(key, h)) return ERROR_INVALID_HANDLE;
    if (!(h.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    Key* k = r.Find(h.hive, h.path);
    if (!k) return ERROR_FILE_NOT_FOUND;
    if (k->values.erase(ValueKey(valueName)) == 0) return ERROR_FILE_NOT_FOUND;
    if (!k->isVolatile) r.Save(h.hive);
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    const auto parts = SplitKeyPath(subKey);
    // The last part is the key to delete and the others lead to its parent, so an empty path, the
    // key itself, is refused.
    if (parts.empty()) return ERROR_INVALID_PARAMETER;
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    Handle h;
    if (!r.ResolveHandle(key, h)) return ERROR_INVALID_HANDLE;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) h.path.push_back(Fold(parts[i]));
    Key* parent = r.Find(h.hive, h.path);
    if (!parent) return ERROR_FILE_NOT_FOUND;
    auto it = parent->children.find(Fold(parts.back()));
    if (it == parent->children.end()) return ERROR_FILE_NOT_FOUND;
    // Only a key without subkeys goes; its values go with it.
    if (!it->second->children.empty()) return ERROR_ACCESS_DENIED;
    const bool wasVolatile = it->second->isVolatile;
    parent->children.erase(it);
    if (!wasVolatile) r.Save(h.hive);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    return r.CloseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace Win {

void SetRegistryFolder(const qelcore::utility::PlatformString& folder) {
    // On first use this loads the default folder before the switch.
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    r.Reload(folder.empty() ? DefaultRegistryFolder() : qelcore::utility::UTF16to8(folder));
}

void ResetRegistry() {
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    // Rereads the files of the current folder: volatile keys and open handles are gone afterwards.
    r.Reload();
}

}  // namespace Win
