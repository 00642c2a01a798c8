#include "Widgetry/VoskApplication.h"

namespace Tuvex {

VoskApplication::VoskApplication(const PlatformString& name, int flags) : Application(name, flags) {}
VoskApplication::~VoskApplication() = default;

VoskApplication* VoskApplication::Instance() {
    // The concrete object is always one of ours; no check, as callers rely on.
    return static_cast<VoskApplication*>(Application::Instance());
}

}  // namespace Tuvex
