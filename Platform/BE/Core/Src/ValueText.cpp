/*
 * Moves values between a SerializeableValue and the type, text and escape mark of a document node.
 * StoreValue escapes only strings XML cannot hold, and LoadValue relies on the mark to know
 * whether to undo that.
 */
#include "ValueText.h"

#include "TextEscape.h"

namespace BE::detail {

void StoreValue(Node& node, const SerializeableValue& value) {
    node.type = SerializeableValue::KindName(value.GetKind());
    node.escaped = false;
    switch (value.GetKind()) {
        case ValueKind::kUTF8String:
            node.escaped = !IsStorableUTF8(value.GetUTF8String());
            node.text = node.escaped ? EscapeUTF8(value.GetUTF8String()) : value.GetUTF8String();
            return;
        case ValueKind::kUTF16String:
            node.escaped = !IsStorableUTF16(value.GetUTF16String());
            // node.text is a byte string, so UTF-16 units never go in directly: either the escape
            // form or ToText() supplies the bytes.
            node.text = node.escaped ? EscapeUTF16(value.GetUTF16String()) : value.ToText();
            return;
        default:
            node.text = value.ToText();  // numbers and booleans are plain ASCII
            return;
    }
}

// The caller chooses the kind by what value already holds; node.type is not compared here.
bool LoadValue(const Node& node, SerializeableValue& value) {
    // A backslash in an unmarked text is an ordinary character and must not be unescaped.
    if (!node.escaped) return value.FromText(node.text);
    switch (value.GetKind()) {
        case ValueKind::kUTF8String: {
            auto text = UnescapeToUTF8(node.text);
            if (!text) return false;
            value.Set(SerializeableValue(std::move(*text)));
            return true;
        }
        case ValueKind::kUTF16String: {
            auto text = UnescapeToUTF16(node.text);
            if (!text) return false;
            value.Set(SerializeableValue(std::move(*text)));
            return true;
        }
        default: {
            const auto text = UnescapeToUTF8(node.text);
            return text && value.FromText(*text);
        }
    }
}

bool IsStorableName(std::string_view name) { return IsStorableUTF8(name); }

}  // namespace BE::detail
