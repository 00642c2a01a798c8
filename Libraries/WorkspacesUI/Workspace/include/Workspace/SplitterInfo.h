#pragma once
// The splitter of a split container: its orientation and a fixed flag. The
// type text is kept exactly as read and written back as it was.
#include <memory>

#include "Workspace/LayoutTypes.h"
#include "Workspace/SerializeableRecord.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

class SplitterInfo : public detail::SerializeableRecord<SplitterInfo> {
public:
    static const qelcore::classref::InterfaceID& GetIID();
    SplitterInfo();
    // A complete record ("Horizontal" or "Vertical"), for tools that author layouts.
    static qelcore::classref::InterfaceRef<SplitterInfo> Create(const qelcore::utility::PlatformString& typeText,
                                                                bool fixed);

    SplitterType GetSplitterType() const;
    bool GetIsSplitterFixed() const;
    const qelcore::utility::PlatformString& GetSplitterTypeText() const;

    void SerializeIn(std::uint32_t version, BE::DataReader& reader) override;
    void SerializeOut(BE::DataWriter& writer) const override;
    qelcore::classref::ClassID GetClassID() override;
    qelcore::utility::ImmutableString GetClassNameW() override;

protected:
    ~SplitterInfo() override;

private:
    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WSP
