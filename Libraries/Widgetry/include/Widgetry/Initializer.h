#pragma once
// The library's start-up object: starts the UI framework and installs the
// editor's keyboard-shortcut manager for the lifetime of the object.
#include "Tuvex/Initializer.h"

namespace Widgetry {

class Initializer : public Tuvex::Initializer {
public:
    Initializer();
    ~Initializer() override;
};

}  // namespace Widgetry
