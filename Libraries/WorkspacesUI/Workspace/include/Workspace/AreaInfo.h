#pragma once
// The layout of one workspace's area: its workspace id and root container.
#include <memory>

#include "Workspace/SerializeableRecord.h"
#include "Workspace/ViewContainerInfo.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

class AreaInfo : public detail::SerializeableRecord<AreaInfo> {
public:
    static const qelcore::classref::InterfaceID& GetIID();
    AreaInfo();
    // A complete record, for tools that author layouts; areas otherwise come
    // only from layout files.
    static qelcore::classref::InterfaceRef<AreaInfo> Create(const qelcore::utility::PlatformString& workspaceID,
                                                            const ViewContainerInfo::Ref& root);

    qelcore::utility::PlatformString GetWorkspaceID() const;
    ViewContainerInfo::Ref GetViewContainerInfo() const;

    void SerializeIn(std::uint32_t version, BE::DataReader& reader) override;
    void SerializeOut(BE::DataWriter& writer) const override;
    qelcore::classref::ClassID GetClassID() override;
    qelcore::utility::ImmutableString GetClassNameW() override;

protected:
    ~AreaInfo() override;

private:
    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WSP
