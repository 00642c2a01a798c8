#pragma once
// Defaults that libraries register for their preference keys: a key the
// store holds nothing under reads as its registered default. Registration
// is process-wide and outlives any one store; registering a key again
// replaces its default.
#include "BE/Serialization/SerializeableValue.h"
#include "qelcore/utility/ImmutableString.h"

namespace BE {

// Whether tool tips name a command's shortcut key (default true).
extern const qelcore::utility::ImmutableString kPrefsGeneralShowShortcutsInToolTips;

void RegisterPreferenceDefault(const qelcore::utility::ImmutableString& key, const SerializeableValue& value);
void UnregisterPreferenceDefault(const qelcore::utility::ImmutableString& key);
// The default's stored text, or false when none is registered.
bool FindPreferenceDefault(const std::string& key, std::string& text);

}  // namespace BE
