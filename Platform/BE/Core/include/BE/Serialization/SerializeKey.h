#pragma once
// Keys of dictionaries, values, objects and lists. A key is plain UTF-8 text;
// it is built from literals, interned strings or made on the fly, so that
// per-item keys ("item.0", "item.1", ...) do not grow the interned-string pool.
#include <cstdint>
#include <string>
#include <string_view>

#include "qelcore/utility/ImmutableString.h"

namespace BE {

class SerializeKey {
public:
    SerializeKey() = default;
    SerializeKey(const char* text) : mText(text ? text : "") {}
    SerializeKey(std::string text) : mText(std::move(text)) {}
    SerializeKey(std::string_view text) : mText(text) {}
    SerializeKey(const qelcore::utility::ImmutableString& text) : mText(text.str()) {}

    const std::string& str() const { return mText; }
    const char* c_str() const { return mText.c_str(); }
    bool empty() const { return mText.empty(); }

    friend bool operator==(const SerializeKey&, const SerializeKey&) = default;

private:
    std::string mText;
};

// prefix followed directly by the suffix: ("context.", "global") -> "context.global".
SerializeKey CreateKeyWithSuffix(const SerializeKey& prefix, std::string_view suffix);
// prefix followed by the index in decimal: ("item.", 3) -> "item.3".
SerializeKey CreateKeyWithIndex(const SerializeKey& prefix, std::uint64_t index);

}  // namespace BE
