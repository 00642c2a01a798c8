#pragma once
// The modifier keys held now, as the input layer last reported them.
#include "qelui/ui/Events.h"

namespace qelui::utility {

ui::ModKeys GetCurrentModKeys();
// Called by whoever delivers input (the framework's event driver).
void SetCurrentModKeys(ui::ModKeys mods);

}  // namespace qelui::utility
