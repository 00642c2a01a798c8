#pragma once
#include <string>

namespace EffectHost::internal {

// Stores the reason a load failed, when the caller asked for one, and answers
// false so that a failure path is one statement.
inline bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace EffectHost::internal
