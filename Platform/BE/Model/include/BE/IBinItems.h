#pragma once
// A project folder's item list, and the factories for master clips and
// project items that are not yet in a project (imports, downloads).
//
// Interface id choice: {8E0DE2F1-A2F2-4F6B-9C4B-81F4AFB10CA0} is asked of a
// project folder (bin) for its items; IBinItems owns it.
#include <vector>

#include "BE/IMasterClip.h"
#include "BE/IProject.h"

namespace BE {

class IBinItems : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Replaces the contents of items with the folder's items, in the order
    // they were added.
    virtual void GetItems(std::vector<Ref<IProjectItem>>& items) const = 0;
};

namespace MasterClipFactory {
// A master clip for the media, in no project's bin.
Ref<IMasterClip> CreateMasterClip(const MediaDescription& media);
}  // namespace MasterClipFactory

namespace ProjectItemFactory {
// The clip's project item: the one it already has, else a new one (in no
// bin until a folder adds it). Empty for an empty clip. The flag is the caller's.
Ref<IProjectItem> CreateClipProjectItem(const Ref<IMasterClip>& clip, bool flag);
// A new, empty project folder added to the parent bin (not undoable): a
// project item without a master clip that is itself a bin (IBin, IBinItems).
// Empty without a parent.
Ref<IProjectItem> CreateFolder(const Ref<IBin>& parent, const PlatformString& name);
}  // namespace ProjectItemFactory

}  // namespace BE
