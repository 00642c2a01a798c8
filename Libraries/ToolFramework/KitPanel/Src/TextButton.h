#pragma once
// The panels' push buttons: a text title on the theme's three-piece button
// images, black text without shadow.
#include "Tuvex/ThemeButton.h"
#include "qelcore/utility/PlatformString.h"

namespace KitPanel::internal {

// Creates the button as a child of the parent at the rectangle; its
// commands carry commandID.
void CreateTextButton(Tuvex::ViewBase* parent, Tuvex::ThemeButton& button, const Tuvex::Rect& rect, int commandID,
                      const qelcore::utility::PlatformString& title);

}  // namespace KitPanel::internal
