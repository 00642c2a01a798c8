#pragma once
// A pass over untrusted XML text before the XML parser sees it. The parser
// recurses once per nesting level and allocates per element and attribute,
// so a hostile file could exhaust the stack or memory; this pass walks the
// text iteratively and accepts only the plain subset of XML the serializer
// writes (elements, quoted attributes, text, comments, one leading XML
// declaration), within the depth, element and attribute limits.
//
// For every accepted text the parser sees the same element structure, so the
// limits checked here bound what the parser does.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace BE::detail {

struct XmlShape {
    std::int32_t status = 0;   // kStatus_OK or the reason for refusal
    std::size_t bodyOffset = 0;  // where the first element (after BOM and declaration) starts
};

XmlShape CheckXmlShape(std::string_view text);

}  // namespace BE::detail
