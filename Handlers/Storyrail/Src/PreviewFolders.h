#pragma once
// The rendered previews the two delete commands ask about.
#include <filesystem>
#include <system_error>

#include "Dravo/Previews.h"
#include "qelcore/utility/UTF.h"

namespace StoryrailBay::internal {

inline bool HasPreviewFiles() { return Dravo::HasPreviewFiles(); }

// Whether a preview folder holds an entry; the first one found answers.
inline bool PreviewFolderHasEntries() {
    for (const std::int32_t kind : {Dravo::kPreviewFolder_Video, Dravo::kPreviewFolder_Audio}) {
        const auto folder = Dravo::GetPreviewFolder(kind);
        if (folder.empty()) continue;
        std::error_code error;
        std::filesystem::directory_iterator it(std::filesystem::path(qelcore::utility::UTF16to8(folder)), error);
        if (!error && it != std::filesystem::directory_iterator()) return true;
    }
    return false;
}

}  // namespace StoryrailBay::internal
