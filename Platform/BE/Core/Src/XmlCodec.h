#pragma once
// Turns the in-memory document into XML text and checked XML text back into
// the in-memory document. The element and attribute names are the file
// format (docs/serializer-format.md).
#include <cstdint>
#include <string>
#include <string_view>

#include "SerializedNode.h"

namespace BE::detail {

std::string EncodeDocument(const Node& root);

// Fills root from text; returns a status (negative: nothing usable was read).
std::int32_t DecodeDocument(std::string_view text, Node& root);

}  // namespace BE::detail
