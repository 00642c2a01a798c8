#pragma once
// A native menu of the window layer, held by an intrusive reference
// (OS_MenuPtr). Only the type exists so far; its items come with the
// keyboard-shortcut and menu work.
#include "qelui/RefCounted.h"

namespace qelui::utility {

class OS_Menu : public qelui::RefCounted {
public:
    OS_Menu() = default;

protected:
    ~OS_Menu() override = default;
};

using OS_MenuPtr = qelui::RefPtr<OS_Menu>;

}  // namespace qelui::utility
