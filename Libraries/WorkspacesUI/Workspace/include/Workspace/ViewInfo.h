#pragma once
// The view a leaf container hosts: its view id.
#include <memory>

#include "Workspace/SerializeableRecord.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

class ViewInfo : public detail::SerializeableRecord<ViewInfo> {
public:
    static const qelcore::classref::InterfaceID& GetIID();
    ViewInfo();
    // A complete record, for tools that author layouts.
    static qelcore::classref::InterfaceRef<ViewInfo> Create(const qelcore::utility::PlatformString& viewType);

    qelcore::utility::PlatformString GetViewType() const;

    void SerializeIn(std::uint32_t version, BE::DataReader& reader) override;
    void SerializeOut(BE::DataWriter& writer) const override;
    qelcore::classref::ClassID GetClassID() override;
    qelcore::utility::ImmutableString GetClassNameW() override;

protected:
    ~ViewInfo() override;

private:
    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WSP
