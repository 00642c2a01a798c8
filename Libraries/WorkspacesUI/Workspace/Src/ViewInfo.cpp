/*
 * Keeps a view's type string behind a private implementation and moves it in and out of serialized
 * data. Create builds an instance through MakeRef and then fills in the type, while SerializeIn
 * and SerializeOut use one shared key for it.
 */
#include "Workspace/ViewInfo.h"

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "qelcore/utility/UTF.h"
#include "Workspace/LayoutTypes.h"
#include "Workspace/SerializeKeys.h"

namespace WSP {

struct ViewInfo::PrivateImpl {
    qelcore::utility::PlatformString viewType;
};

const qelcore::classref::InterfaceID& ViewInfo::GetIID() {
    static const qelcore::utility::Guid iid{"{A2E075AF-9760-4775-B09C-D36BA4BB66DF}"};
    return iid;
}

ViewInfo::ViewInfo() : mImpl(std::make_unique<PrivateImpl>()) {}
ViewInfo::~ViewInfo() = default;

qelcore::classref::InterfaceRef<ViewInfo> ViewInfo::Create(const qelcore::utility::PlatformString& viewType) {
    auto info = qelcore::classref::MakeRef<ViewInfo>();
    info->mImpl->viewType = viewType;
    return info;
}

qelcore::utility::PlatformString ViewInfo::GetViewType() const { return mImpl->viewType; }

void ViewInfo::SerializeIn(std::uint32_t, BE::DataReader& reader) {
    // The unnamed first argument is ignored, so all input is read in one way. The key must stay
    // the one SerializeOut writes, or a saved type is no longer found.
    mImpl->viewType = reader.ReadUTF16(kSerializeKey_ViewType, mImpl->viewType);
}

void ViewInfo::SerializeOut(BE::DataWriter& writer) const {
    writer.WriteUTF8(kSerializeKey_ViewType, qelcore::utility::UTF16to8(mImpl->viewType));
}

qelcore::classref::ClassID ViewInfo::GetClassID() { return kViewInfoClassID; }

qelcore::utility::ImmutableString ViewInfo::GetClassNameW() {
    static const auto name = qelcore::utility::ImmutableString::CreateStatic("ViewInfo");
    return name;
}

}  // namespace WSP
