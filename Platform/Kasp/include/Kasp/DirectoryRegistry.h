#pragma once
// Well-known folders by name. Every answer ends with a separator; an unknown
// name gives "". The folders are not created here: callers create them when
// they need them.
//
//   "application"          the install folder (the executable's folder)
//   "layouts"              <application>Layouts/        default layout files
//   "presets"              <application>Presets/        factory presets (shortcut sets, ...)
//   "plugins.nonlocalized" <application>Plug-ins/       data shared by all languages
//   "user.layouts"         <config>/Cutwright/Layouts/  the user's layout
//   "vantrelledocuments"   <documents>/Cutwright/       the user's own sets and documents
//
// <config> and <documents> are the user's XDG folders (see Win/ShellFolders.h,
// whose overrides move these folders too). Configuration and tests can map a
// name to any folder.
#include <string_view>

#include "qelcore/utility/PlatformString.h"

namespace Kasp {

class DirectoryRegistry {
public:
    static qelcore::utility::PlatformString FindDirectory(std::string_view name);

    // Maps a name to a folder (a separator is added when missing); replaces
    // the default or an earlier mapping.
    static void RegisterDirectory(std::string_view name, const qelcore::utility::PlatformString& folder);
    // Drops the mapping of one name, or of all names, back to the defaults.
    static void UnregisterDirectory(std::string_view name);
    static void ResetDirectories();
};

}  // namespace Kasp
