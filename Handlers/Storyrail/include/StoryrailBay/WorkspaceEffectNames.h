#pragma once
// The effect names of the quick and expert workspaces, read from the effect
// layout file ("Adjust/Adjust.layout" in the "plugins.nonlocalized" folder).
#include <string_view>
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace StoryrailBay {

struct WorkspaceEffectNames {
    std::vector<qelcore::utility::PlatformString> quick;
    std::vector<qelcore::utility::PlatformString> expert;
    // The quick names, then the expert names that are not quick ones.
    std::vector<qelcore::utility::PlatformString> all;
};

qelcore::utility::PlatformString GetEffectLayoutPath();
// A missing or unreadable file gives no names; records that are no effect
// lists are skipped (and logged); what is valid is kept.
WorkspaceEffectNames LoadWorkspaceEffectNamesFromFile(const qelcore::utility::PlatformString& path);
WorkspaceEffectNames LoadWorkspaceEffectNamesFromText(std::string_view text);

}  // namespace StoryrailBay
