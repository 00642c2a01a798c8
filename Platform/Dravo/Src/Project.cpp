/*
 * Puts imported items into the project's bins and links master clips to Quist media ids. Direct
 * imports and the add action share AddImportedFilesToProject, so both follow the same duplicate
 * rule. For the ids, AddItemsToSortavel takes each clip's file path, gets an id from the Quist
 * manager and stores it as a property on the master clip, where GetQuistMediaIdForMasterClip reads
 * it back.
 */
#include "Dravo/Project.h"

#include "BE/Preferences/IProperties.h"
#include "Quist/QuistManager.h"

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
    // Without this test a null clip could match an item that has no master clip.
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
        // The held list grows with each addition, so repeats within the batch are caught too:
        // adding a, a, b to a bin that holds b adds only a. Skipped items do not change the
        // result, which is still true.
        if (!item || std::find(held.begin(), held.end(), item) != held.end()) continue;
        bin->AddItem(item);
        held.push_back(item);
    }
    return true;
}

namespace {

// Holds its own references to the project and the items, so they last until the action runs.
// Running it again adds nothing that the bin still holds.
class AddToBinAction final : public qelcore::classref::UnknownImpl<BE::IAction> {
public:
    AddToBinAction(BE::Ref<BE::IProject> project, std::vector<BE::Ref<BE::IProjectItem>> items)
        : mProject(std::move(project)), mItems(std::move(items)) {}
    bool Do() override {
        // The empty folder sends the items to the root bin.
        return ProjectActions::AddImportedFilesToProject(mProject, {}, qelcore::utility::Guid(), mItems, false, false);
    }

private:
    BE::Ref<BE::IProject> mProject;
    std::vector<BE::Ref<BE::IProjectItem>> mItems;
};

}  // namespace

BE::Ref<BE::IAction> ProjectActions::CreateAddToBinAction(const BE::Ref<BE::IProject>& project,
                                                          std::vector<BE::Ref<BE::IProjectItem>> items) {
    return BE::Ref<BE::IAction>(qelcore::classref::MakeRef<AddToBinAction>(project, std::move(items)).get());
}

qelcore::utility::PlatformString ProjectItemHelpers::GetFilePath(const BE::Ref<BE::IMasterClip>& clip) {
    // Only the first media is asked; a missing clip or media gives an empty path.
    auto media = clip ? clip->GetMedia(0) : BE::Ref<BE::IMedia>();
    return media ? media->GetPath() : qelcore::utility::PlatformString();
}

void ProjectActions::AddItemsToSortavel(const std::vector<BE::Ref<BE::IMasterClip>>& clips,
                                        const BE::Ref<BE::IProject>&, bool) {
    const auto catalogue = Quist::GetQuistManager();
    if (!catalogue) return;
    for (const auto& clip : clips) {
        const auto path = ProjectItemHelpers::GetFilePath(clip);
        // A clip without a file path gets no id, and the rest are still handled.
        if (path.empty()) continue;
        AutoEdit::SetQuistMediaIdForMasterClip(clip, catalogue->AddMedia(path));
    }
}

namespace {
const qelcore::utility::ImmutableString& MediaIDKey() {
    static const auto key = qelcore::utility::ImmutableString::CreateStatic(Quist::kPropertyKey_MediaID);
    return key;
}
}  // namespace

std::int64_t AutoEdit::GetQuistMediaIdForMasterClip(const BE::Ref<BE::IMasterClip>& clip) {
    const BE::Ref<BE::IProperties> properties{clip};
    if (!properties) return Quist::kNoMediaID;
    BE::SerializeableValue value(Quist::kNoMediaID);
    // A property that is missing or holds another kind of value reads as no id, so GetInt64 is
    // only called on an int64.
    if (!properties->GetValue(MediaIDKey(), value) || value.GetKind() != BE::ValueKind::kInt64) return Quist::kNoMediaID;
    return value.GetInt64();
}

bool AutoEdit::SetQuistMediaIdForMasterClip(const BE::Ref<BE::IMasterClip>& clip, std::int64_t id) {
    const BE::Ref<BE::IProperties> properties{clip};
    // False covers both a clip without properties and a read-only key; otherwise the result is
    // that of SetValue.
    if (!properties || properties->IsReadOnly(MediaIDKey())) return false;
    return properties->SetValue(MediaIDKey(), BE::SerializeableValue(id), false);
}

}  // namespace Dravo
