/*
 * Holds one folder path for the whole process, which the setter replaces and the getter returns by
 * value, whatever its bool argument.
 */
#include "Tesk/Ruvel.h"

namespace Tesk::Ruvel {

namespace {
qelcore::utility::PlatformString& FolderPath() {
    static qelcore::utility::PlatformString path;
    return path;
}
}  // namespace

qelcore::utility::PlatformString GetRichTitleTemplatesFolderPath(bool) { return FolderPath(); }

void Testing::SetRichTitleTemplatesFolderPath(const qelcore::utility::PlatformString& path) { FolderPath() = path; }

}  // namespace Tesk::Ruvel
