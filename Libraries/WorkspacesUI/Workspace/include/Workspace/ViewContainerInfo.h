#pragma once
// One node of a workspace's container tree: split by a splitter into child
// containers, or a leaf that holds one view. Rectangles and lengths are live
// (scaled) pixels; the file holds them unscaled.
#include <memory>
#include <vector>

#include "Workspace/SerializeableRecord.h"
#include "Workspace/SplitterInfo.h"
#include "Workspace/ViewInfo.h"
#include "qelcore/geom/Geom.h"

namespace WSP {

class ViewContainerInfo : public detail::SerializeableRecord<ViewContainerInfo> {
public:
    using Ref = qelcore::classref::InterfaceRef<ViewContainerInfo>;
    using Rect = qelcore::geom::RectT<std::int32_t>;

    static const qelcore::classref::InterfaceID& GetIID();
    ViewContainerInfo();
    // Complete records, for tools that author layouts. The structure comes
    // only from layout files otherwise.
    static Ref CreateLeaf(const qelcore::classref::InterfaceRef<ViewInfo>& view, const Rect& rect, bool fixedSize,
                          std::uint32_t minResizableLength);
    static Ref CreateSplit(const qelcore::classref::InterfaceRef<SplitterInfo>& splitter, std::vector<Ref> children,
                           const Rect& rect, bool fixedSize, std::uint32_t minResizableLength);

    Rect GetContainerRect() const;
    void SetContainerRect(const Rect& rect);
    bool GetIsContainerUndocked() const;
    void SetIsContainerUndocked(bool undocked);
    bool GetIsFixedSize() const;
    void SetIsFixedSize(bool fixed);
    std::uint32_t GetMinResizableLength() const;
    bool HasSplitter() const;
    qelcore::classref::InterfaceRef<SplitterInfo> GetSplitterInfo() const;
    qelcore::classref::InterfaceRef<ViewInfo> GetViewInfo() const;
    // A copy of the list; the children themselves are shared.
    std::vector<Ref> GetContainerInfoVec() const;

    void SerializeIn(std::uint32_t version, BE::DataReader& reader) override;
    void SerializeOut(BE::DataWriter& writer) const override;
    qelcore::classref::ClassID GetClassID() override;
    qelcore::utility::ImmutableString GetClassNameW() override;

protected:
    ~ViewContainerInfo() override;

private:
    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WSP
