#pragma once
// A frozen copy of what a dictionary's lookups find: built once, never
// changed, so any number of threads may read it at once without a lock
// while the dictionary itself is loaded further.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Brakka/Dictionary.h"
#include "Brakka/Encoding.h"

namespace Brakka {

class DictionarySnapshot {
public:
    // Copies every key the dictionary finds, with the text it finds, and the
    // valid flag. The dictionary must not change while this runs.
    explicit DictionarySnapshot(const Dictionary& dictionary);
    DictionarySnapshot(const DictionarySnapshot&) = delete;
    DictionarySnapshot& operator=(const DictionarySnapshot&) = delete;
    ~DictionarySnapshot();

    bool IsValid() const;
    std::size_t Count() const;
    // The text stored under the key (the part of a key text between "$$$"
    // and "="), without any fallback; the view lives as long as the snapshot.
    bool Find(std::string_view key, std::u16string_view& value) const;

private:
    struct Impl;
    std::unique_ptr<const Impl> mImpl;
};

// What Lookup answers for a key text whose key its own dictionary lacks: the
// default dictionary's text, else the unescaped default of the key text,
// else empty (also for a malformed key text).
std::u16string FallbackText(std::string_view keyText, EncodingContext context = nullptr);

}  // namespace Brakka
