/*
 * Builds the objects a project bin holds: master clips made from a media description, the project
 * items that wrap them, and folders. A refused argument gives a null reference, so callers test
 * the result.
 */
#include "BE/IBinItems.h"

#include "Media.h"
#include "MasterClip.h"

namespace BE {

using qelcore::classref::MakeRef;

const qelcore::utility::Guid& IBinItems::GetIID() {
    static const qelcore::utility::Guid id("{8E0DE2F1-A2F2-4F6B-9C4B-81F4AFB10CA0}");
    return id;
}

Ref<IMasterClip> MasterClipFactory::CreateMasterClip(const MediaDescription& media) {
    auto m = MakeRef<Model::Media>(media);
    return Ref<IMasterClip>(MakeRef<Model::MasterClip>(media, Ref<IMedia>(m.get()), Ref<ISequence>()).get());
}

// A clip that already has a project item gets that one back, not a second. A clip that is no
// Model::MasterClip gives null.
Ref<IProjectItem> ProjectItemFactory::CreateClipProjectItem(const Ref<IMasterClip>& clip, bool) {
    if (!clip) return {};
    if (auto existing = clip->GetProjectItem()) return existing;
    auto* model = dynamic_cast<Model::MasterClip*>(clip.get());
    if (!model) return {};
    return Ref<IProjectItem>(MakeRef<Model::ProjectItem>(Ref<Model::MasterClip>(model)).get());
}

Ref<IProjectItem> ProjectItemFactory::CreateFolder(const Ref<IBin>& parent, const PlatformString& name) {
    if (!parent) return {};
    Ref<IProjectItem> folder(MakeRef<Model::Folder>(name).get());
    parent->AddItem(folder);
    return folder;
}

}  // namespace BE
