#pragma once
// The action that adds imported or downloaded clips to the open project's
// bin when it runs, so a compound holding it and an insertion is one step
// (the bin addition itself is no edit).
#include <vector>

#include "BE/IAction.h"
#include "BE/IBinItems.h"
#include "BE/IMasterClip.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "qelcore/classref/Unknown.h"

namespace Tesk::internal {

class AddToBinAction final : public qelcore::classref::UnknownImpl<BE::IAction> {
public:
    explicit AddToBinAction(std::vector<BE::Ref<BE::IMasterClip>> clips) : mClips(std::move(clips)) {}
    bool Do() override {
        auto project = Dravo::GetProject();
        if (!project) return false;
        std::vector<BE::Ref<BE::IProjectItem>> items;
        for (const auto& clip : mClips)
            if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false)) items.push_back(item);
        return Dravo::ProjectActions::AddImportedFilesToProject(project, {}, qelcore::utility::Guid(), items, false,
                                                                false);
    }

private:
    std::vector<BE::Ref<BE::IMasterClip>> mClips;
};

}  // namespace Tesk::internal
