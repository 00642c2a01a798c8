#pragma once
// The process-wide localizer. Texts are narrow literals "$$$/Key=Default";
// the installed localizer returns the current language's text.
#include "qelcore/utility/PlatformString.h"

namespace qelcore::config {

class Localizer {
public:
    Localizer() = default;
    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;
    virtual ~Localizer() = default;

    virtual utility::PlatformString Localize(const char* text) = 0;

    // The installed localizer; while none is installed, a built-in one that
    // answers every key with its English default.
    static Localizer* Get();
    // Installs a localizer (not owned); nullptr uninstalls.
    static void Set(Localizer* localizer);
};

// The default part of "$$$/Key=Default" (text after the first "="), or the
// whole text when it is no key. Used by the built-in localizer.
utility::PlatformString DefaultLocalize(const char* text);

// The installed localizer's text for "$$$/Key=Default"; empty for no text.
utility::PlatformString Localize(const char* text);

}  // namespace qelcore::config
