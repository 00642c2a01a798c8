#pragma once
// Readable names of types, for messages.
#include <string>

namespace qelcore::debug {

// The readable form of a type name as typeid gives it ("KitPanel::IKitPanel"
// for the mangled name of that class); the text itself when it does not
// demangle.
std::string DemangleName(const char* typeName);

}  // namespace qelcore::debug
