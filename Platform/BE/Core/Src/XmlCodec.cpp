/*
 * Translates between the node tree and the XML text of the file format. Encoding walks the tree
 * recursively into a TinyXML document and prints it. Decoding first checks the text's size and
 * shape, then parses it, checks the root element and builds nodes from its children. Damage to
 * single entries does not stop decoding: it is collected in a flag and reported as
 * kStatus_ReadWithDefects.
 */
#include "XmlCodec.h"

#include <tinyxml.h>

#include <cstring>
#include <memory>
#include <optional>

#include "BE/Serialization/Conversion.h"
#include "BE/Serialization/XMLFile.h"
#include "qelcore/xml/XmlShape.h"

namespace BE::detail {

namespace {

constexpr const char* kRootElement = "SerializedData";
constexpr const char* kFormatAttribute = "format";
// Compared as text, not as a number, so a document with format "01" is refused as well.
constexpr const char* kFormatVersion = "1";
constexpr const char* kDictElement = "Dict";
constexpr const char* kValueElement = "Value";
constexpr const char* kObjectElement = "Object";
constexpr const char* kListElement = "List";
constexpr const char* kEscapedAttribute = "escaped";

// Declared ahead because EncodeNode and EncodeChildren call each other, once per nesting level.
void EncodeChildren(const Node& node, TiXmlElement& element);

void EncodeNode(const Node& node, TiXmlElement& parent) {
    const char* name = kDictElement;
    switch (node.kind) {
        case kNodeDictionary: name = kDictElement; break;
        case kNodeValue: name = kValueElement; break;
        case kNodeObject: name = kObjectElement; break;
        case kNodeList: name = kListElement; break;
    }
    auto* element = new TiXmlElement(name);
    // The parent takes ownership of the element here, so nothing in this function deletes it, and
    // the later returns leak nothing.
    parent.LinkEndChild(element);
    element->SetAttribute("key", node.key);
    switch (node.kind) {
        case kNodeValue:
            element->SetAttribute("type", node.type);
            element->SetAttribute("value", node.text);
            // Written only when set; DecodeEntry leaves the mark alone when the attribute is
            // missing.
            if (node.escaped) element->SetAttribute(kEscapedAttribute, "true");
            return;
        case kNodeObject:
            if (node.hasIndex) element->SetAttribute("index", Conversion::ToText(node.index));
            // An empty object gets no class attribute, which is how DecodeEntry recognises it.
            // Returning here also leaves out its version and children.
            if (node.isEmptyObject) return;
            element->SetAttribute("class", node.classID.ToString());
            element->SetAttribute("name", node.className);
            break;
        case kNodeList:
            // Lets the decoder notice entries that were lost from the list.
            element->SetAttribute("count", Conversion::ToText(std::uint64_t(node.children.size())));
            break;
        case kNodeDictionary:
            break;
    }
    if (node.hasVersion) element->SetAttribute("version", Conversion::ToText(node.version));
    EncodeChildren(node, *element);
}

void EncodeChildren(const Node& node, TiXmlElement& element) {
    for (const auto& child : node.children) EncodeNode(*child, element);
}

// A missing attribute is normal and gives nullopt without a defect; one that is no 32-bit number
// gives nullopt and sets defect. The flag is never cleared, so one flag can serve several calls.
std::optional<std::uint32_t> UIntAttribute(const TiXmlElement& element, const char* name, bool& defect) {
    const char* text = element.Attribute(name);
    if (!text) return std::nullopt;
    std::uint32_t value = 0;
    if (!Conversion::TextToUInt32(text, value)) {
        defect = true;
        return std::nullopt;
    }
    return value;
}

class Decoder {
public:
    bool HadDefects() const { return mDefects; }

    // Reads the entries of element into node. The depth is bounded by the
    // shape check that ran before the parser.
    void DecodeChildren(const TiXmlElement& element, Node& node) {
        for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            auto entry = DecodeEntry(*child, node.kind == kNodeList);
            // No defect needs recording here: DecodeEntry sets mDefects on every path that returns
            // null.
            if (!entry) continue;
            // Duplicate keys: the first one counts.
            if (!node.Put(std::move(entry), false)) mDefects = true;
        }
    }

private:
    // Returns null for an entry that cannot be used at all: no key, a Value without its value, or
    // an unknown element name. Lesser damage sets mDefects but keeps the node.
    std::unique_ptr<Node> DecodeEntry(const TiXmlElement& element, bool inList) {
        const char* key = element.Attribute("key");
        if (!key) {
            mDefects = true;
            return nullptr;
        }
        auto node = std::make_unique<Node>();
        node->key = key;
        const std::string& name = element.ValueStr();
        if (name == kValueElement) {
            node->kind = kNodeValue;
            const char* value = element.Attribute("value");
            if (!value) {
                mDefects = true;
                return nullptr;
            }
            const char* type = element.Attribute("type");
            // A missing type is tolerated: it becomes an empty string and does not count as a
            // defect.
            node->type = type ? type : "";
            node->text = value;
            if (const char* escaped = element.Attribute(kEscapedAttribute)) {
                bool flag = false;
                if (!Conversion::TextToBool(escaped, flag)) mDefects = true;
                node->escaped = flag;
            }
            return node;
        }
        if (name == kDictElement) {
            node->kind = kNodeDictionary;
        } else if (name == kObjectElement) {
            node->kind = kNodeObject;
            if (auto index = UIntAttribute(element, "index", mDefects)) {
                node->hasIndex = true;
                node->index = *index;
            }
            if (const char* classText = element.Attribute("class")) {
                // The presence of the class attribute alone makes the object non-empty. If its id
                // cannot be parsed, the node and its children are still kept, without classIsValid
                // being set.
                node->isEmptyObject = false;
                if (auto id = qelcore::utility::Guid::TryParse(classText)) {
                    node->classIsValid = true;
                    node->classID = *id;
                } else {
                    mDefects = true;
                }
                const char* className = element.Attribute("name");
                node->className = className ? className : "";
            }
        } else if (name == kListElement) {
            node->kind = kNodeList;
        } else {
            // An entry of a later format: skipped.
            mDefects = true;
            return nullptr;
        }
        if (auto version = UIntAttribute(element, "version", mDefects)) {
            node->hasVersion = true;
            node->version = *version;
        }
        (void)inList;
        // Has to come before the count check, which compares against the children actually kept.
        // With count="3" and one child lacking its key, two children remain, so the list is marked
        // incomplete.
        DecodeChildren(element, *node);
        if (node->kind == kNodeList) {
            // The count is only compared, never used to size anything.
            std::uint64_t count = 0;
            const char* countText = element.Attribute("count");
            // A list without a count is accepted as it is; a count that is no number is treated
            // like a wrong one.
            if (countText && (!Conversion::TextToUInt64(countText, count) || count != node->children.size())) {
                node->listComplete = false;
                mDefects = true;
            }
        }
        return node;
    }

    bool mDefects = false;
};

}  // namespace

// The root node's key and kind are not written; only its version and children go into the fixed
// root element.
std::string EncodeDocument(const Node& root) {
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* element = new TiXmlElement(kRootElement);
    document.LinkEndChild(element);
    element->SetAttribute(kFormatAttribute, kFormatVersion);
    if (root.hasVersion) element->SetAttribute("version", Conversion::ToText(root.version));
    EncodeChildren(root, *element);
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    document.Accept(&printer);
    return printer.Str();
}

std::int32_t CheckDocumentBounds(std::string_view text, std::size_t& bodyOffset) {
    // Tested first, so an oversized text is refused without being scanned; bodyOffset is then left
    // as the caller set it.
    if (text.size() > kMaxDocumentBytes) return kStatus_TooLarge;
    const qelcore::xml::XmlShape shape = qelcore::xml::CheckXmlShape(
        text, {.maxDepth = kMaxNestingDepth, .maxNodes = kMaxElementCount, .maxAttributesPerElement = kMaxAttributesPerElement});
    bodyOffset = shape.bodyOffset;
    switch (shape.status) {
        case qelcore::xml::XmlShapeStatus::OK: return kStatus_OK;
        case qelcore::xml::XmlShapeStatus::TooDeep: return kStatus_TooDeep;
        case qelcore::xml::XmlShapeStatus::TooManyNodes: return kStatus_TooManyElements;
        case qelcore::xml::XmlShapeStatus::Malformed: return kStatus_MalformedXML;
    }
    // A shape status not named above counts as malformed.
    return kStatus_MalformedXML;
}

// Every refusal comes before the first write to root, so a negative status leaves root as it was.
std::int32_t DecodeDocument(std::string_view text, Node& root) {
    std::size_t bodyOffset = 0;
    // Must precede the parser, which recurses per nesting level: the depth limit checked here also
    // bounds DecodeChildren.
    if (const std::int32_t bounds = CheckDocumentBounds(text, bodyOffset); bounds != kStatus_OK) return bounds;
    // The parser needs a terminated text; the declaration was checked above
    // and is not handed on (the encoding is always UTF-8).
    const std::string body(text.substr(bodyOffset));
    // c_str() would end at an embedded NUL, and the parser would see only the text before it.
    if (body.find('\0') != std::string::npos) return kStatus_MalformedXML;
    TiXmlDocument document;
    document.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) return kStatus_MalformedXML;
    const TiXmlElement* element = document.RootElement();
    if (!element || element->ValueStr() != kRootElement) return kStatus_NotSerializedData;
    const char* format = element->Attribute(kFormatAttribute);
    if (!format || std::strcmp(format, kFormatVersion) != 0) return kStatus_NotSerializedData;

    Decoder decoder;
    // The root's version is read outside the decoder, so its defect is kept separately and merged
    // into the result below.
    bool defect = false;
    if (auto version = UIntAttribute(*element, "version", defect)) {
        root.hasVersion = true;
        root.version = *version;
    }
    decoder.DecodeChildren(*element, root);
    return defect || decoder.HadDefects() ? kStatus_ReadWithDefects : kStatus_OK;
}

}  // namespace BE::detail
