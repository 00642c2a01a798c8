#pragma once
// Turns the in-memory document into XML text and checked XML text back into
// the in-memory document. The element and attribute names are the file
// format (docs/serializer-format.md).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "SerializedNode.h"

namespace BE::detail {

std::string EncodeDocument(const Node& root);

// kStatus_OK when text stays within what DecodeDocument reads (its size,
// nesting, element and attribute counts, well-formed UTF-8 XML), else the
// status DecodeDocument gives it; bodyOffset: where the root element starts.
std::int32_t CheckDocumentBounds(std::string_view text, std::size_t& bodyOffset);

// Fills root from text; returns a status (negative: nothing usable was read).
std::int32_t DecodeDocument(std::string_view text, Node& root);

}  // namespace BE::detail
