#include "Dravo/Project.h"

#include <algorithm>

namespace Dravo {

namespace {
std::vector<BE::Ref<BE::IProjectItem>> BinItems(const BE::Ref<BE::IProject>& project) {
    std::vector<BE::Ref<BE::IProjectItem>> items;
    if (!project) return items;
    if (BE::Ref<BE::IBinItems> bin{project->GetRootBin()}) bin->GetItems(items);
    return items;
}
}  // namespace

BE::Ref<BE::IProjectItem> Project::FindMasterClip(const BE::Ref<BE::IMasterClip>& clip, bool) const {
    if (!clip) return {};
    for (const auto& item : BinItems(mProject))
        if (item && item->GetMasterClip() == clip) return item;
    return {};
}

bool ProjectActions::AddImportedFilesToProject(const BE::Ref<BE::IProject>& project,
                                               const BE::Ref<BE::IProjectItem>& folder, const qelcore::utility::Guid&,
                                               const std::vector<BE::Ref<BE::IProjectItem>>& items, bool, bool) {
    if (!project) return false;
    // A folder that is no bin (a clip's item) leaves the import at the top.
    BE::Ref<BE::IBin> bin{folder};
    if (!bin) bin = project->GetRootBin();
    if (!bin) return false;
    auto held = bin->GetItems();
    for (const auto& item : items) {
        if (!item || std::find(held.begin(), held.end(), item) != held.end()) continue;
        bin->AddItem(item);
        held.push_back(item);
    }
    return true;
}

qelcore::utility::PlatformString ProjectItemHelpers::GetFilePath(const BE::Ref<BE::IMasterClip>& clip) {
    auto media = clip ? clip->GetMedia(0) : BE::Ref<BE::IMedia>();
    return media ? media->GetPath() : qelcore::utility::PlatformString();
}

}  // namespace Dravo
