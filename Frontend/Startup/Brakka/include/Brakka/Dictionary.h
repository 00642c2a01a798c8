#pragma once
// The public handle of one localisation dictionary: translated texts keyed by
// the key part of a "$$$/Key=Default" text.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>

#include "Brakka/DictString.h"
#include "Brakka/Encoding.h"

namespace Brakka_private {
class DictionaryTable;
}

namespace Brakka {

// The format numbers of Write: 0 binary, 1 nothing, 3 binary without keys
// (values reached by index only); any other number writes text.
enum class WriteFormat : int { kBinary = 0, kNone = 1, kText = 2, kBinaryValuesOnly = 3 };

class Dictionary {
public:
    Dictionary();
    // With paged true the dictionary starts in paged mode, so that text
    // lines and Set go to its paged store.
    explicit Dictionary(bool paged);
    // A copy of a paged dictionary shares its store (changes through one show
    // in the other); a copy of a hash-mode dictionary owns its own entries.
    Dictionary(const Dictionary& other);
    Dictionary& operator=(const Dictionary& other);
    Dictionary(Dictionary&&) noexcept;
    Dictionary& operator=(Dictionary&&) noexcept;
    ~Dictionary();

    // The entry's text; else the default dictionary's; else the unescaped
    // default of the key text; else empty. A malformed key text gives empty.
    DictString Lookup(const char* keyText, EncodingContext context = nullptr) const;
    bool Exists(const char* keyText) const;
    // The stored units without copying; falls back to the default dictionary.
    bool FindValue(const char* keyText, const char16_t** units, std::size_t* count) const;
    // Index-based access belongs to the paged store: in hash mode these give
    // -1, false, null or empty.
    std::int32_t IndexOf(const char* keyText) const;
    // A live entry's text; else the default dictionary's entry of the index.
    DictString ValueAt(std::int32_t index) const;
    bool FindValueAt(std::int32_t index, const char16_t** units, std::size_t* count) const;
    // A new NUL-terminated copy of the key (empty for a dead entry), freed
    // with FreeKey; null for an absent index.
    char* KeyAt(std::int32_t index) const;
    DictString ExtraAt(std::int32_t index) const;
    DictString ExtraFor(const char* keyText) const;
    // Adds the key or replaces its text (and extra text, when extra is not
    // null); the entry's index, or -1 (hash mode, malformed or empty key, a
    // text over 32,767 units).
    std::int32_t Set(const char* keyText, const char16_t* value, std::size_t valueCount,
                     const char16_t* extra = nullptr, std::size_t extraCount = 0);
    // Marks the entry dead; its index stays taken. The index, or -1.
    std::int32_t RemoveAt(std::int32_t index);
    std::int32_t Remove(const char* keyText);
    bool IsLive(std::int32_t index) const;
    // Paged mode: the number of live entries; hash mode: of stored entries.
    std::size_t Count() const;

    bool Next();
    void ResetIteration();
    // A new copy of the key at the iteration position; null for a dead entry
    // or in hash mode. Freed with FreeKey.
    char* CurrentKey() const;
    static void FreeKey(char*& key);
    // Copies the key at the iteration position; a null or too small buffer
    // throws "BUFF" when throwIfSmall is set, else gives false.
    bool CurrentKeyInto(char* buffer, std::size_t size, bool throwIfSmall) const;

    bool IsValid() const;
    // True once a version 2 file or the paged constructor made the entries
    // live in a paged store, which copies share.
    bool IsPaged() const;
    DictString Name() const;
    // Paged mode only; a null or empty name is ignored.
    void SetName(const char* name);

    // Text dictionaries in UTF-16 (either byte order, with a byte-order mark)
    // or 8-bit text, and binary ones (versions 1.0, 1.5 and 2.x). A rejected
    // line or file clears the valid flag; entries loaded before stay. Nothing
    // is thrown: a failing conversion callback clears the valid flag too.
    void LoadFromStream(std::istream& stream);
    void LoadFromMemory(const void* bytes, std::size_t length);

    // Binary formats write version 2.7 with UTF-16 values (the context does
    // not apply to them); endian code 0 is big-endian, 1 and 2 little-endian.
    // False when the stream fails or an entry does not fit the format (a
    // binary key or text over 65,535 bytes).
    bool Write(std::ostream& stream, WriteFormat format, EncodingContext context = nullptr,
               int endian = 0, std::uint32_t baseIndex = 0) const;
    // Binary: little-endian, base 0.
    bool Write(std::ostream& stream, bool binary, EncodingContext context = nullptr) const;

    void SetAsDefault();

    Brakka_private::DictionaryTable& Table() { return *mTable; }
    const Brakka_private::DictionaryTable& Table() const { return *mTable; }

private:
    std::unique_ptr<Brakka_private::DictionaryTable> mTable;
};

// The default dictionary answers lookups that find nothing in their own table.
void SetDefaultDictionary(Brakka_private::DictionaryTable* table);
// Makes the registry's table of the id (created when new) the default.
Brakka_private::DictionaryTable* SetDefaultDictionary(std::int32_t dictionaryId);
// Loads into the registry's table of the id.
void LoadFromStream(std::istream& stream, std::int32_t dictionaryId);

const char* Version();

}  // namespace Brakka
