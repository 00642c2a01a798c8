/*
 * Derives the preset folder from the registered "presets" directory, adding a slash only where one
 * is missing; an empty lookup stays empty.
 */
#include "Dravo/MUI.h"

#include "Kasp/DirectoryRegistry.h"

namespace Dravo::MUI {

qelcore::utility::PlatformString GetQuickRoomPresetsLocation() {
    const auto presets = Kasp::DirectoryRegistry::FindDirectory("presets");
    if (presets.empty()) return {};
    return presets + (presets.back() == u'/' ? u"" : u"/") + u"Quick Room/";
}

}  // namespace Dravo::MUI
