#pragma once
// Clips dragged from a panel (titles, music) rather than from the project:
// what the project does not hold yet goes into its bin before a view places
// it (not an edit of its own).
#include <vector>

#include "BE/IBinItems.h"
#include "BE/IMasterClip.h"
#include "BE/MediaFactory.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"

namespace BaySupport {

inline void AddMissingToProject(const std::vector<BE::Ref<BE::IMasterClip>>& clips) {
    const auto project = Dravo::GetProject();
    if (!project) return;
    const Dravo::Project bin(project);
    std::vector<BE::Ref<BE::IProjectItem>> items;
    for (const auto& clip : clips)
        if (clip && !bin.FindMasterClip(clip, true))
            if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false)) items.push_back(item);
    if (!items.empty())
        Dravo::ProjectActions::AddImportedFilesToProject(project, {}, qelcore::utility::Guid(), items, false, false);
}

}  // namespace BaySupport
