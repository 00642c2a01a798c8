/*
 * Turns an effects preset file into a tree of nodes, or into null and a short reason. Read loads
 * the bytes and passes them to Parse, which checks size and XML shape before the parser sees them,
 * then the root element and version. ReadElement then walks the elements and, for preset items,
 * calls ReadFilterPreset. The readers report bad content by throwing Failure, which Parse catches,
 * so one bad element rejects the whole file.
 */
#include "BE/EffectsPresetFile.h"

#include <cstdlib>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "qelcore/filesupport/OwnFile.h"
#include "qelcore/utility/UTF.h"
#include "qelcore/xml/XmlShape.h"

namespace BE::EffectsPresetFile {
namespace {

constexpr std::size_t kMaxNameChars = 1024;

// Keeps only the pointer, so the reason must outlive the throw, as string literals do.
struct Failure {
    const char* reason;
};

// Required means only that the attribute is present: an empty value passes, and a caller that
// needs text must check for it. A missing optional attribute reads as empty. The length limit
// counts UTF-16 units after conversion, not bytes of the file.
PlatformString Text(const TiXmlElement& element, const char* attribute, bool required) {
    const char* value = element.Attribute(attribute);
    if (!value) {
        if (required) throw Failure{"a required attribute is missing"};
        return {};
    }
    // The file's limits count a broken sequence as one U+FFFD.
    PlatformString text = qelcore::utility::UTF8to16Replacing(value);
    if (text.size() > kMaxNameChars) throw Failure{"a name is too long"};
    return text;
}

float Number(const TiXmlElement& element, const char* attribute) {
    const char* value = element.Attribute(attribute);
    if (!value || !*value) throw Failure{"a value is missing"};
    char* end = nullptr;
    const double v = std::strtod(value, &end);
    // The whole text must be a number: "1.5x" stops at the x and "abc" at its first letter, so
    // both fail. The finite test turns away "inf" and "nan", which strtod accepts. The bound lies
    // just under the largest float (about 3.4e38), so the cast below cannot overflow.
    if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > 3.0e38) throw Failure{"a value is not a number"};
    return static_cast<float>(v);
}

Ref<IFilterPreset> ReadFilterPreset(const TiXmlElement& element) {
    const PlatformString name = Text(element, "name", true);
    const PlatformString matchName = Text(element, "matchName", true);
    const PlatformString displayName = Text(element, "displayName", false);
    const char* media = element.Attribute("mediaType");
    // A preset without a mediaType counts as video; a value other than the two known words is an
    // error.
    MediaType type = kMediaType_Video;
    if (media && std::strcmp(media, "audio") == 0) type = kMediaType_Audio;
    else if (media && std::strcmp(media, "video") != 0) throw Failure{"an unknown media type"};
    std::vector<IFilterPreset::Param> params;
    for (const TiXmlElement* p = element.FirstChildElement(); p; p = p->NextSiblingElement()) {
        if (p->ValueStr() != "Param") throw Failure{"an unknown element in a filter preset"};
        IFilterPreset::Param param{Text(*p, "name", true)};
        // Keys place the parameter's keyframes by their share of the clip's
        // length; a parameter with keys may leave its value out (it is the
        // first key's).
        for (const TiXmlElement* k = p->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (k->ValueStr() != "Key") throw Failure{"an unknown element in a parameter"};
            const float share = Number(*k, "at");
            if (share < 0.0f || share > 1.0f) throw Failure{"a key lies outside the clip"};
            // Keys stay in file order; they are neither sorted nor checked for equal shares.
            param.shareKeyframes.push_back({share, Number(*k, "value")});
        }
        // A written value wins over the keys. With keys 5 and 9 and no value attribute the
        // parameter gets 5; with neither keys nor value, Number throws.
        param.value = param.shareKeyframes.empty() || p->Attribute("value") ? Number(*p, "value")
                                                                           : param.shareKeyframes.front().value;
        params.push_back(std::move(param));
    }
    // An absent or empty display name falls back to the match name.
    return FilterPresetFactory::CreatePreset(name, matchName, displayName.empty() ? matchName : displayName, type,
                                             std::move(params));
}

// The shape check has bounded the nesting before the parser ran, so this
// recursion is bounded too; binDepth counts the bins around the element
// (the document itself is the outermost).
std::unique_ptr<Node> ReadElement(const TiXmlElement& element, std::size_t binDepth) {
    auto node = std::make_unique<Node>();
    const std::string& tag = element.ValueStr();
    if (tag == "Bin") {
        // The bin about to be read counts too. Were kMaxDepth 3, a top-level bin (1 + 1) and one
        // inside it (2 + 1) would pass, and a third level (3 + 1) would fail.
        if (binDepth + 1 > kMaxDepth) throw Failure{"the bins nest too deeply"};
        node->kind = Node::Kind::kBin;
        node->name = Text(element, "name", false);
        for (const TiXmlElement* c = element.FirstChildElement(); c; c = c->NextSiblingElement())
            node->children.push_back(ReadElement(*c, binDepth + 1));
    } else if (tag == "Effect") {
        node->kind = Node::Kind::kEffect;
        node->name = Text(element, "name", false);
        node->matchName = Text(element, "matchName", true);
        // Text lets an empty attribute through, so emptiness is tested here.
        if (node->matchName.empty()) throw Failure{"an effect without a match name"};
        if (element.FirstChildElement()) throw Failure{"an effect with children"};
    } else if (tag == "PresetItem") {
        node->kind = Node::Kind::kPresetItem;
        node->name = Text(element, "name", false);
        for (const TiXmlElement* c = element.FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (c->ValueStr() != "FilterPreset") throw Failure{"an unknown element in a preset item"};
            node->presets.push_back(ReadFilterPreset(*c));
        }
    } else {
        throw Failure{"an unknown element"};
    }
    return node;
}

// Callers may pass a null error when they don't want the reason.
void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

}  // namespace

std::unique_ptr<Node> Parse(std::string_view bytes, std::string* error) {
    if (bytes.size() > kMaxFileBytes) {
        SetError(error, "the file is too large");
        return nullptr;
    }
    // kMaxDepth bins (the document the outermost), then a preset item, its
    // filter presets, their parameters and the parameters' keys.
    const auto shape = qelcore::xml::CheckXmlShape(
        bytes, {.maxDepth = kMaxDepth + 4, .maxNodes = kMaxNodes, .maxAttributesPerElement = 8});
    if (shape.status != qelcore::xml::XmlShapeStatus::OK) {
        SetError(error, shape.status == qelcore::xml::XmlShapeStatus::TooDeep        ? "the bins nest too deeply"
                        : shape.status == qelcore::xml::XmlShapeStatus::TooManyNodes ? "the file has too many entries"
                                                                                     : "the file is not well-formed XML");
        return nullptr;
    }
    const std::string body(bytes.substr(shape.bodyOffset));
    // The parser takes a C string and would stop at a zero byte, silently dropping what follows,
    // so such a file is refused.
    if (body.find('\0') != std::string::npos) {
        SetError(error, "the file is not well-formed XML");
        return nullptr;
    }
    TiXmlDocument document;
    document.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    // A document with a parse error is treated as having no root, so both cases give the same
    // message.
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    if (!root || root->ValueStr() != "EffectsPresets") {
        SetError(error, "the file is not an effects preset file");
        return nullptr;
    }
    const char* version = root->Attribute("version");
    if (!version || std::strcmp(version, "1") != 0) {
        SetError(error, "the file's version is not supported");
        return nullptr;
    }
    // Only Failure becomes an error text; other exceptions, such as running out of memory, go on
    // to the caller. The nodes built so far are freed either way.
    try {
        auto top = std::make_unique<Node>();
        for (const TiXmlElement* c = root->FirstChildElement(); c; c = c->NextSiblingElement()) {
            // Depth starts at 1 because the document itself is the first bin.
            top->children.push_back(ReadElement(*c, 1));
        }
        return top;
    } catch (const Failure& f) {
        SetError(error, f.reason);
        return nullptr;
    }
}

std::unique_ptr<Node> Read(const PlatformString& path, std::string* error) {
    using qelcore::filesupport::OwnFile;
    const std::string utf8 = qelcore::utility::UTF16to8(path);
    // A zero character inside the path would cut it short as a C string and name a different file.
    if (utf8.empty() || utf8.find('\0') != std::string::npos) {
        SetError(error, "the file does not exist");
        return nullptr;
    }
    // Opened as the editor opens every file it reads: a named pipe or a
    // device under a preset's name is refused, never waited on.
    std::string bytes;
    switch (OwnFile::ReadAll(utf8, kMaxFileBytes, bytes)) {
        case OwnFile::Read::kRead: return Parse(bytes, error);
        case OwnFile::Read::kMissing: SetError(error, "the file does not exist"); break;
        case OwnFile::Read::kNotRegular: SetError(error, "the path is not a file"); break;
        case OwnFile::Read::kTooLarge: SetError(error, "the file is too large"); break;
        case OwnFile::Read::kFailed: SetError(error, "the file cannot be read"); break;
    }
    // Every outcome but kRead ends here, with the reason set.
    return nullptr;
}

}  // namespace BE::EffectsPresetFile
