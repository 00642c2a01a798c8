/*
 * Holds the stored description of one area: a workspace ID and the root of its view container
 * tree. Create fills a new object from live values, while SerializeIn fills one from a layout file
 * and SerializeOut writes the same two keys back. The class ID and class name identify the type to
 * the serializer.
 */
#include "Workspace/AreaInfo.h"

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "qelcore/utility/UTF.h"
#include "Workspace/LayoutTypes.h"
#include "Workspace/SerializeKeys.h"

namespace WSP {

struct AreaInfo::PrivateImpl {
    qelcore::utility::PlatformString workspaceID;
    ViewContainerInfo::Ref root;
};

const qelcore::classref::InterfaceID& AreaInfo::GetIID() {
    static const qelcore::utility::Guid iid{"{F41B0D9C-80AF-4BBD-8833-62107D859D58}"};
    return iid;
}

AreaInfo::AreaInfo() : mImpl(std::make_unique<PrivateImpl>()) {}
AreaInfo::~AreaInfo() = default;

qelcore::classref::InterfaceRef<AreaInfo> AreaInfo::Create(const qelcore::utility::PlatformString& workspaceID,
                                                           const ViewContainerInfo::Ref& root) {
    auto info = qelcore::classref::MakeRef<AreaInfo>();
    info->mImpl->workspaceID = workspaceID;
    info->mImpl->root = root;
    return info;
}

qelcore::utility::PlatformString AreaInfo::GetWorkspaceID() const { return mImpl->workspaceID; }
ViewContainerInfo::Ref AreaInfo::GetViewContainerInfo() const { return mImpl->root; }

void AreaInfo::SerializeIn(std::uint32_t, BE::DataReader& reader) {
    // The current ID is passed in as the fallback value for the read.
    mImpl->workspaceID = reader.ReadUTF16(kSerializeKey_WorkspaceID, mImpl->workspaceID);
    // The root is not checked here; IsLayoutComplete later rejects an area whose root is null.
    mImpl->root = ViewContainerInfo::Ref(reader.ReadObject(kSerializeKey_ViewContainer));
}

void AreaInfo::SerializeOut(BE::DataWriter& writer) const {
    // The ID is UTF-16 in memory and UTF-8 when written, hence the conversion on the way out.
    writer.WriteUTF8(kSerializeKey_WorkspaceID, qelcore::utility::UTF16to8(mImpl->workspaceID));
    writer.WriteObject(kSerializeKey_ViewContainer, BE::ISerializeableRef(mImpl->root));
}

qelcore::classref::ClassID AreaInfo::GetClassID() { return kAreaInfoClassID; }

qelcore::utility::ImmutableString AreaInfo::GetClassNameW() {
    static const auto name = qelcore::utility::ImmutableString::CreateStatic("AreaInfo");
    return name;
}

}  // namespace WSP
