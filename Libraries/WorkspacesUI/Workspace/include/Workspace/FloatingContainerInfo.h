#pragma once
// The remembered size (and, for the floating timeline, position) of a
// floating panel, keyed by workspace id and view id.
#include <memory>

#include "Workspace/SerializeableRecord.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

class FloatingContainerInfo : public detail::SerializeableRecord<FloatingContainerInfo> {
public:
    using Rect = qelcore::geom::RectT<std::int32_t>;

    // The class id itself.
    static const qelcore::classref::InterfaceID& GetIID();
    FloatingContainerInfo();

    qelcore::utility::PlatformString GetWorkspaceID() const;
    qelcore::utility::PlatformString GetViewType() const;
    Rect GetContainerRect() const;
    // Width and height only; the position stays.
    void SetContainerRect(const Rect& rect);
    // Both keys and the size (the position stays as it is).
    void Init(const qelcore::utility::PlatformString& workspaceID, const qelcore::utility::PlatformString& viewType,
              const Rect& rect);
    // Both keys and the whole rectangle (the floating timeline).
    void InitTimeline(const qelcore::utility::PlatformString& workspaceID,
                      const qelcore::utility::PlatformString& viewType, const Rect& rect);

    void SerializeIn(std::uint32_t version, BE::DataReader& reader) override;
    void SerializeOut(BE::DataWriter& writer) const override;
    qelcore::classref::ClassID GetClassID() override;
    qelcore::utility::ImmutableString GetClassNameW() override;

protected:
    ~FloatingContainerInfo() override;

private:
    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WSP
