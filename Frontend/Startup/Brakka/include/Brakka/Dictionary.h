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

enum class WriteFormat { kText, kBinary };

class Dictionary {
public:
    Dictionary();
    // Copies are deep: the copy owns its own entries.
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
    // Index-based access belongs to the paged store; a hash table has none.
    std::int32_t IndexOf(const char* keyText) const;
    std::size_t Count() const;

    bool Next();
    void ResetIteration();
    // Copies the key at the iteration position; a null or too small buffer
    // throws "BUFF" when throwIfSmall is set, else gives false.
    bool CurrentKeyInto(char* buffer, std::size_t size, bool throwIfSmall) const;

    bool IsValid() const;
    DictString Name() const;

    // Text dictionaries in UTF-16 (either byte order, with a byte-order mark)
    // or 8-bit text. A rejected line or file clears the valid flag; entries
    // loaded before stay. A failing conversion callback throws ErrCodeException
    // (the valid flag is then cleared too).
    void LoadFromStream(std::istream& stream);
    void LoadFromMemory(const void* bytes, std::size_t length);

    // Writes the text form; false for a format this build cannot write.
    bool Write(std::ostream& stream, WriteFormat format, EncodingContext context = nullptr,
               int endian = 0, std::uint32_t baseIndex = 0) const;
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
