#pragma once
// A pass over untrusted XML text before the XML parser sees it. The parser
// recurses once per nesting level and allocates per element and attribute,
// so a hostile file could exhaust the stack or memory; this pass walks the
// text iteratively and accepts only the plain subset of XML the serializer
// writes (elements, quoted attributes, text, comments, one leading XML
// declaration), within the caller's depth, node and attribute limits.
//
// For every accepted text the parser sees the same element structure, so the
// limits checked here bound what the parser does.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qelcore::xml {

struct XmlShapeLimits {
    std::size_t maxDepth = 128;
    std::size_t maxNodes = 200'000;  // elements, comments and text runs
    std::size_t maxAttributesPerElement = 16;
    bool rootRequired = true;  // false: a document of only a declaration and comments passes
};

enum class XmlShapeStatus { OK, Malformed, TooDeep, TooManyNodes };

struct XmlShape {
    XmlShapeStatus status = XmlShapeStatus::OK;
    std::size_t bodyOffset = 0;  // where the first element (after BOM and declaration) starts
};

XmlShape CheckXmlShape(std::string_view text, const XmlShapeLimits& limits);

}  // namespace qelcore::xml
