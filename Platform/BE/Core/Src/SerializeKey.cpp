/*
 * Makes new keys by appending to a prefix without a separator: "Item" and index 12 give "Item12".
 */
#include "BE/Serialization/SerializeKey.h"

namespace BE {

SerializeKey CreateKeyWithSuffix(const SerializeKey& prefix, std::string_view suffix) {
    std::string key = prefix.str();
    key.append(suffix);
    return SerializeKey(std::move(key));
}

SerializeKey CreateKeyWithIndex(const SerializeKey& prefix, std::uint64_t index) {
    return SerializeKey(prefix.str() + std::to_string(index));
}

}  // namespace BE
