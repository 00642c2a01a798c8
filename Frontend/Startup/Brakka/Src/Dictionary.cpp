/*
 * Presents a string dictionary to callers by forwarding nearly every call to one owned
 * DictionaryTable, which holds the data and the rules. Loading and writing go through free
 * functions that take the table, so the text and binary forms stay apart from lookups. A
 * process-wide default table backs up lookups that miss; it is set here from a dictionary, a bare
 * table pointer or a registry id. Iteration state sits in the table: Next moves it, and CurrentKey
 * and CurrentKeyInto read the entry it stands on.
 */
#include "Brakka/Dictionary.h"

#include <iostream>
#include <istream>
#include <string>
#include <ostream>

#include "BinaryFormat.h"
#include "DictionaryRegistry.h"
#include "DictionaryTable.h"
#include "TextFormat.h"

namespace Brakka {

using Brakka_private::DictionaryTable;

Dictionary::Dictionary() : mTable(std::make_unique<DictionaryTable>()) {}
Dictionary::Dictionary(bool paged) : mTable(std::make_unique<DictionaryTable>(paged)) {}
Dictionary::Dictionary(const Dictionary& other) : mTable(std::make_unique<DictionaryTable>(*other.mTable)) {}

Dictionary& Dictionary::operator=(const Dictionary& other) {
    // Assigns into the existing table instead of replacing it, so the table keeps its address and
    // stays the default if it was.
    if (this != &other) *mTable = *other.mTable;
    return *this;
}

// A moved-from dictionary is left empty and valid, never without a table.
Dictionary::Dictionary(Dictionary&& other) noexcept : Dictionary() { mTable.swap(other.mTable); }
Dictionary& Dictionary::operator=(Dictionary&& other) noexcept {
    // The two tables change places, so other now holds what this one had. A default set earlier
    // follows the table, not the Dictionary object.
    mTable.swap(other.mTable);
    return *this;
}
Dictionary::~Dictionary() = default;

DictString Dictionary::Lookup(const char* keyText, EncodingContext context) const {
    return mTable->Lookup(keyText, context);
}
bool Dictionary::Exists(const char* keyText) const { return mTable->Exists(keyText); }
bool Dictionary::FindValue(const char* keyText, const char16_t** units, std::size_t* count) const {
    return mTable->FindValue(keyText, units, count);
}
std::int32_t Dictionary::IndexOf(const char* keyText) const { return mTable->IndexOf(keyText); }
DictString Dictionary::ValueAt(std::int32_t index) const { return mTable->ValueAt(index); }
bool Dictionary::FindValueAt(std::int32_t index, const char16_t** units, std::size_t* count) const {
    return mTable->FindValueAt(index, units, count);
}
char* Dictionary::KeyAt(std::int32_t index) const { return mTable->KeyAt(index); }
DictString Dictionary::ExtraAt(std::int32_t index) const { return mTable->ExtraAt(index); }
DictString Dictionary::ExtraFor(const char* keyText) const { return mTable->ExtraFor(keyText); }
std::int32_t Dictionary::Set(const char* keyText, const char16_t* value, std::size_t valueCount, const char16_t* extra,
                             std::size_t extraCount) {
    return mTable->Set(keyText, value, valueCount, extra, extraCount);
}
std::int32_t Dictionary::RemoveAt(std::int32_t index) { return mTable->RemoveAt(index); }
std::int32_t Dictionary::Remove(const char* keyText) { return mTable->Remove(keyText); }
bool Dictionary::IsLive(std::int32_t index) const { return mTable->IsLive(index); }
char* Dictionary::CurrentKey() const { return mTable->CurrentKey(); }
// Releases the array keys that KeyAt and CurrentKey hand to the caller. A null key is accepted,
// and clearing the pointer makes a second call do nothing.
void Dictionary::FreeKey(char*& key) {
    delete[] key;
    key = nullptr;
}
void Dictionary::SetName(const char* name) { mTable->SetName(name); }
std::size_t Dictionary::Count() const { return mTable->Count(); }
bool Dictionary::Next() { return mTable->Next(); }
void Dictionary::ResetIteration() { mTable->ResetIteration(); }
bool Dictionary::CurrentKeyInto(char* buffer, std::size_t size, bool throwIfSmall) const {
    return mTable->CurrentKeyInto(buffer, size, throwIfSmall);
}
bool Dictionary::IsValid() const { return mTable->IsValid(); }
bool Dictionary::IsPaged() const { return mTable->IsPaged(); }

DictString Dictionary::Name() const {
    const char* name = mTable->Name();
    if (!name) return {};
    return DictString(name, std::char_traits<char>::length(name), nullptr);
}

void Dictionary::LoadFromStream(std::istream& stream) { Brakka_private::LoadFromStream(*mTable, stream); }
void Dictionary::LoadFromMemory(const void* bytes, std::size_t length) {
    Brakka_private::LoadFromMemory(*mTable, static_cast<const unsigned char*>(bytes), length);
}

bool Dictionary::Write(std::ostream& stream, WriteFormat format, EncodingContext, int endian,
                       std::uint32_t baseIndex) const {
    try {
        switch (format) {
            case WriteFormat::kNone:
                return true;
            case WriteFormat::kBinary:
            case WriteFormat::kBinaryValuesOnly: {
                // The bytes are built in full before the stream is touched, so a throw from
                // WriteBinary leaves no partial output. Only an endian of exactly 0 sets the flag;
                // the 2 passed by the short overload leaves it clear.
                const std::string bytes = Brakka_private::WriteBinary(*mTable, format == WriteFormat::kBinary,
                                                                      endian == 0, baseIndex);
                stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                break;
            }
            // Formats not named above are written as text too, straight to the stream, so a throw
            // midway can leave part of the text behind.
            default:
                Brakka_private::WriteText(*mTable, stream);
                break;
        }
    } catch (...) {
        std::cerr << "Serialize2: Caught exception\n";
        return false;
    }
    // A stream that failed without throwing is still reported as false.
    return static_cast<bool>(stream);
}

bool Dictionary::Write(std::ostream& stream, bool binary, EncodingContext context) const {
    return Write(stream, binary ? WriteFormat::kBinary : WriteFormat::kText, context, 2, 0);
}

// The default is a bare pointer to this dictionary's table; the table takes itself out again when
// it is destroyed.
void Dictionary::SetAsDefault() { Brakka_private::SetDefaultTable(mTable.get()); }

void SetDefaultDictionary(DictionaryTable* table) { Brakka_private::SetDefaultTable(table); }

DictionaryTable* SetDefaultDictionary(std::int32_t dictionaryId) {
    // An id not seen before gets an empty table. The registry owns it, so the caller must not
    // delete the returned pointer.
    DictionaryTable* table = &Brakka_private::DictionaryRegistry::Get().TableFor(dictionaryId);
    Brakka_private::SetDefaultTable(table);
    return table;
}

void LoadFromStream(std::istream& stream, std::int32_t dictionaryId) {
    Brakka_private::LoadFromStream(Brakka_private::DictionaryRegistry::Get().TableFor(dictionaryId), stream);
}

const char* Version() { return "5.1"; }

}  // namespace Brakka
