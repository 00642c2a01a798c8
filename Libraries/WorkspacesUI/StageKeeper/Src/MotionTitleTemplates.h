#pragma once
// Finding a motion title's template project again after the templates moved
// (another installation, another folder), and naming it in a message.
#include "qelcore/utility/PlatformString.h"

namespace WM {

using qelcore::utility::PlatformString;

// "Rich Title Templates", the path separator, "All_Lang": where the installed
// templates' own folders start in a template path.
const PlatformString& TemplatePathMarker();

// A template project file: an absolute path to something on disk that is
// not a folder.
bool IsTemplateOnDisk(const PlatformString& path);

// The template's path under the application folder, else under the
// templates folder, keeping the part from the marker on; empty when the path
// has no marker or neither place has the file.
PlatformString FindMovedTemplate(const PlatformString& path, const PlatformString& applicationFolder,
                                 const PlatformString& templatesFolder);

// The text with its first "^1" (else its first "%d") replaced by the name,
// taken as plain text.
PlatformString NameInMessage(PlatformString text, const PlatformString& name);

}  // namespace WM
