#pragma once
// Values as the document holds them: a kind name and a text, escaped when
// the value holds characters XML cannot (TextEscape.h).
#include <string_view>

#include "BE/Serialization/SerializeableValue.h"
#include "SerializedNode.h"

namespace BE::detail {

// Sets node's type, text and escape mark from value.
void StoreValue(Node& node, const SerializeableValue& value);

// Reads node's text as value's kind; false (value unchanged) when it is no
// value of that kind or a malformed escape.
bool LoadValue(const Node& node, SerializeableValue& value);

// Keys, class names and other names are stored as they are: text XML cannot
// hold is refused (kStatus_InvalidText).
bool IsStorableName(std::string_view name);

}  // namespace BE::detail
