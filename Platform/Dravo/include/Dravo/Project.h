#pragma once
// The project's bin as the editing layer offers it: finding a master clip,
// adding imported items (no undo step), and the message that a folder opened.
#include <vector>

#include "BE/IAction.h"
#include "BE/IBinItems.h"
#include "BE/IProject.h"
#include "qelcore/messaging/Message.h"

namespace Dravo {

class Project {
public:
    explicit Project(BE::Ref<BE::IProject> project) : mProject(std::move(project)) {}

    // The project item of the root bin that holds the clip; empty when the
    // project does not hold it (or there is no project). The flag is the caller's.
    BE::Ref<BE::IProjectItem> FindMasterClip(const BE::Ref<BE::IMasterClip>& clip, bool flag) const;
    // The media of the root bin's clips whose file is one of the paths (the
    // same file: compared after resolving links and "." and ".."), in bin order.
    std::vector<BE::Ref<BE::IMedia>> FindMedia(const std::vector<qelcore::utility::PlatformString>& paths) const;

private:
    BE::Ref<BE::IProject> mProject;
};

namespace ProjectActions {
// Adds the items to the folder (a project item that is a bin), or to the
// project's root bin when the folder is empty or no bin; those the bin
// already holds are left out. Not an undo step of its own and the project
// is not marked changed; run inside an action of the project's executor, the
// additions belong to that action's step. The id and flags are the caller's.
// False without a project.
bool AddImportedFilesToProject(const BE::Ref<BE::IProject>& project, const BE::Ref<BE::IProjectItem>& folder,
                               const qelcore::utility::Guid& id, const std::vector<BE::Ref<BE::IProjectItem>>& items,
                               bool flag1, bool flag2);
// The project's add-to-bin action: when executed, AddImportedFilesToProject
// (project, no folder, zero id, items, false, false); it fails without a project.
BE::Ref<BE::IAction> CreateAddToBinAction(const BE::Ref<BE::IProject>& project,
                                          std::vector<BE::Ref<BE::IProjectItem>> items);
// Adds the clips' files to the media catalogue (Quist) and stores each
// clip's catalogue id in its Quist::kPropertyKey_MediaID property. Nothing
// without a catalogue. The project and flag are the caller's.
void AddItemsToSortavel(const std::vector<BE::Ref<BE::IMasterClip>>& clips, const BE::Ref<BE::IProject>& project,
                        bool flag);
}  // namespace ProjectActions

namespace AutoEdit {
// The catalogue id the clip carries; -1 when it carries none.
std::int64_t GetQuistMediaIdForMasterClip(const BE::Ref<BE::IMasterClip>& clip);
// Stores id as the clip's catalogue id; false when the clip keeps no properties or the key is read-only.
bool SetQuistMediaIdForMasterClip(const BE::Ref<BE::IMasterClip>& clip, std::int64_t id);
}  // namespace AutoEdit

namespace ProjectItemHelpers {
// The path of the clip's media; empty when it has none.
qelcore::utility::PlatformString GetFilePath(const BE::Ref<BE::IMasterClip>& clip);
}  // namespace ProjectItemHelpers

// On kStation_BinActivation when a project folder (bin) is opened.
class BinOpenedMessage : public qelcore::messaging::MessageImpl<BinOpenedMessage> {
public:
    explicit BinOpenedMessage(BE::Ref<> bin) : mBin(std::move(bin)) {}
    const BE::Ref<>& GetBin() const { return mBin; }

private:
    BE::Ref<> mBin;
};

}  // namespace Dravo
