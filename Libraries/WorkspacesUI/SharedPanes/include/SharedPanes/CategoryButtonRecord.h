#pragma once
// A category button of the bottom bar, as the bar and the additional-buttons
// window share it.
#include <memory>

#include "Tuvex/Bitmap.h"
#include "Tuvex/ThemeCapsuleButton.h"
#include "Tuvex/ThemePanelButton.h"
#include "qelcore/utility/PlatformString.h"

namespace WCV {

struct CategoryButtonRecord {
    Tuvex::Bitmap image;
    Tuvex::Bitmap dimmedImage;
    qelcore::utility::PlatformString title;
    int commandID = 0;
    std::shared_ptr<Tuvex::ThemePanelButton> button;
    qelcore::utility::PlatformString description;
    int panelID = 0;
    qelcore::utility::PlatformString toolTip;
    bool enabled = true;  // enabled when the button is made
    bool flag = true;
    // The button's name among the views (Tuvex::ViewBase::GetName), in every
    // language the same: the one the guided steps find it by.
    const char* name = "";
};

}  // namespace WCV
