#pragma once
// Rendered previews: the files the renderer made for the project, kept in
// the two preview folders the preferences name. A stand-in: the folders
// and the project's files are what tests set.
#include <cstdint>
#include <vector>

#include "BE/IProject.h"
#include "qelcore/utility/PlatformString.h"

namespace Dravo {

inline constexpr std::int32_t kPreviewFolder_Video = 3;
inline constexpr std::int32_t kPreviewFolder_Audio = 4;

// The folder of that kind (empty when none is set).
qelcore::utility::PlatformString GetPreviewFolder(std::int32_t kind);
// Whether the project has rendered preview files on disk.
bool HasPreviewFiles();
// Deletes the project's preview files (only those); false when one stayed.
bool DeletePreviewFiles(const BE::Ref<BE::IProject>& project);

namespace Testing {
void SetPreviewFolder(std::int32_t kind, const qelcore::utility::PlatformString& folder);
// The files the project's renders made.
void SetProjectPreviewFiles(std::vector<qelcore::utility::PlatformString> files);
void ResetPreviews();
}  // namespace Testing

}  // namespace Dravo
