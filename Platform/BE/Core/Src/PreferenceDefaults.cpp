/*
 * Keeps one process-wide map from preference key to default value, held as text and guarded by a
 * mutex whenever a default is registered, removed or looked up.
 */
#include "BE/Preferences/PreferenceDefaults.h"

#include <map>
#include <mutex>

namespace BE {

const qelcore::utility::ImmutableString kPrefsGeneralShowShortcutsInToolTips("BE.Prefs.General.ShowShortcutsInToolTips");

namespace {

struct Defaults {
    Defaults() { texts.emplace("BE.Prefs.General.ShowShortcutsInToolTips", "true"); }
    std::mutex mutex;
    std::map<std::string, std::string> texts;
};

// Built on the first call, so static initializers in other files can register too; the language
// makes that first construction thread-safe.
Defaults& Registered() {
    static Defaults defaults;
    return defaults;
}

}  // namespace

void RegisterPreferenceDefault(const qelcore::utility::ImmutableString& key, const SerializeableValue& value) {
    Defaults& defaults = Registered();
    std::lock_guard lock(defaults.mutex);
    // A later registration replaces an earlier one, the built-in entry included.
    defaults.texts[key.str()] = value.ToText();
}

void UnregisterPreferenceDefault(const qelcore::utility::ImmutableString& key) {
    Defaults& defaults = Registered();
    std::lock_guard lock(defaults.mutex);
    defaults.texts.erase(key.str());
}

bool FindPreferenceDefault(const std::string& key, std::string& text) {
    Defaults& defaults = Registered();
    std::lock_guard lock(defaults.mutex);
    const auto found = defaults.texts.find(key);
    // The caller's text stays untouched when no default is found.
    if (found == defaults.texts.end()) return false;
    text = found->second;
    return true;
}

}  // namespace BE
