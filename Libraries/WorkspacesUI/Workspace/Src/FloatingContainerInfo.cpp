/*
 * Describes a floating panel for the layout file: its workspace, its view type and its rectangle.
 * Lengths are held in live units in memory and in stored units in the file, so SerializeIn and
 * SerializeOut convert width and height in opposite directions. Init and InitTimeline differ only
 * in how much of the rectangle they take over.
 */
#include "Workspace/FloatingContainerInfo.h"

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "qelcore/utility/UTF.h"
#include "LengthScaling.h"
#include "Workspace/LayoutTypes.h"
#include "Workspace/SerializeKeys.h"

namespace WSP {

struct FloatingContainerInfo::PrivateImpl {
    qelcore::utility::PlatformString workspaceID;
    qelcore::utility::PlatformString viewType;
    Rect rect;
};

// The class ID doubles as the interface ID, so changing that constant changes both.
const qelcore::classref::InterfaceID& FloatingContainerInfo::GetIID() { return kFloatingContainerInfoClassID; }

FloatingContainerInfo::FloatingContainerInfo() : mImpl(std::make_unique<PrivateImpl>()) {}
FloatingContainerInfo::~FloatingContainerInfo() = default;

qelcore::utility::PlatformString FloatingContainerInfo::GetWorkspaceID() const { return mImpl->workspaceID; }
qelcore::utility::PlatformString FloatingContainerInfo::GetViewType() const { return mImpl->viewType; }
FloatingContainerInfo::Rect FloatingContainerInfo::GetContainerRect() const { return mImpl->rect; }

// Takes over the size only; x and y keep what they had. Given 50, 60, 300, 200 on a new object,
// the width becomes 300 and the height 200, but 50 and 60 are ignored.
void FloatingContainerInfo::SetContainerRect(const Rect& rect) {
    mImpl->rect.width = rect.width;
    mImpl->rect.height = rect.height;
}

void FloatingContainerInfo::Init(const qelcore::utility::PlatformString& workspaceID,
                                 const qelcore::utility::PlatformString& viewType, const Rect& rect) {
    mImpl->workspaceID = workspaceID;
    mImpl->viewType = viewType;
    SetContainerRect(rect);
}

// Copies the whole rectangle, position included, where Init goes through SetContainerRect and
// drops the position.
void FloatingContainerInfo::InitTimeline(const qelcore::utility::PlatformString& workspaceID,
                                         const qelcore::utility::PlatformString& viewType, const Rect& rect) {
    mImpl->workspaceID = workspaceID;
    mImpl->viewType = viewType;
    mImpl->rect = rect;
}

void FloatingContainerInfo::SerializeIn(std::uint32_t, BE::DataReader& reader) {
    mImpl->viewType = reader.ReadUTF16(kSerializeKey_ViewType, mImpl->viewType);
    reader.ReadRect(kSerializeKey_FloatingContainerRect, mImpl->rect);
    mImpl->workspaceID = reader.ReadUTF16(kSerializeKey_WorkspaceID, mImpl->workspaceID);
    // Has to follow ReadRect, which fills in stored units. Only the lengths are converted; x and y
    // are used as read.
    mImpl->rect.width = detail::ToLive(mImpl->rect.width);
    mImpl->rect.height = detail::ToLive(mImpl->rect.height);
}

void FloatingContainerInfo::SerializeOut(BE::DataWriter& writer) const {
    writer.WriteUTF8(kSerializeKey_WorkspaceID, qelcore::utility::UTF16to8(mImpl->workspaceID));
    writer.WriteUTF8(kSerializeKey_ViewType, qelcore::utility::UTF16to8(mImpl->viewType));
    // The conversion works on a copy, so that saving leaves the live rectangle unchanged.
    Rect stored = mImpl->rect;
    stored.width = detail::ToStored(stored.width);
    stored.height = detail::ToStored(stored.height);
    writer.WriteRect(kSerializeKey_FloatingContainerRect, stored);
}

qelcore::classref::ClassID FloatingContainerInfo::GetClassID() { return kFloatingContainerInfoClassID; }

qelcore::utility::ImmutableString FloatingContainerInfo::GetClassNameW() {
    static const auto name = qelcore::utility::ImmutableString::CreateStatic("FloatingContainerInfo");
    return name;
}

}  // namespace WSP
