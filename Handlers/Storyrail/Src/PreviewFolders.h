#pragma once
// The rendered previews the two delete commands ask about.
#include "Dravo/Previews.h"
#include "StoryrailBay/StoryrailFiles.h"

namespace StoryrailBay::internal {

inline bool HasPreviewFiles() { return Dravo::HasPreviewFiles(); }

// Whether a preview folder holds an entry; the first one found answers.
inline bool PreviewFolderHasEntries() {
    for (const std::int32_t kind : {Dravo::kPreviewFolder_Video, Dravo::kPreviewFolder_Audio}) {
        const auto folder = Dravo::GetPreviewFolder(kind);
        if (folder.empty()) continue;
        if (HasDirectoryEntries(folder)) return true;
    }
    return false;
}

}  // namespace StoryrailBay::internal
