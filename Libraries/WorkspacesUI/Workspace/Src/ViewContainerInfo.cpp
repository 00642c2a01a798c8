/*
 * Keeps the saved form of one container: a rect, some size rules, and either a splitter with child
 * records or a single view. Records form a tree that ViewContainer reads to build itself and later
 * updates with live rects. Reading and writing are mirror images, and lengths are converted at
 * that boundary, so in memory they are in live units and in the stream in stored units.
 */
#include "Workspace/ViewContainerInfo.h"

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "LengthScaling.h"
#include "Workspace/LayoutTypes.h"
#include "Workspace/SerializeKeys.h"

namespace WSP {

using qelcore::classref::InterfaceRef;

struct ViewContainerInfo::PrivateImpl {
    // Chooses which of the fields below count: splitter and children if true, view if false. It
    // can be true while the splitter is null or the children are empty, and ViewContainer's
    // constructor checks for that.
    bool hasSplitter = false;
    InterfaceRef<SplitterInfo> splitter;
    std::vector<Ref> children;
    InterfaceRef<ViewInfo> view;
    Rect rect;
    bool undocked = false;
    bool fixedSize = false;
    std::uint32_t minResizableLength = 0;
};

const qelcore::classref::InterfaceID& ViewContainerInfo::GetIID() {
    static const qelcore::utility::Guid iid{"{C8CC65BE-E561-4EF9-9711-DDD9D4DBA5D0}"};
    return iid;
}

ViewContainerInfo::ViewContainerInfo() : mImpl(std::make_unique<PrivateImpl>()) {}
ViewContainerInfo::~ViewContainerInfo() = default;

// The undocked flag is not a parameter and starts out false; SetIsContainerUndocked changes it
// afterwards.
ViewContainerInfo::Ref ViewContainerInfo::CreateLeaf(const InterfaceRef<ViewInfo>& view, const Rect& rect,
                                                     bool fixedSize, std::uint32_t minResizableLength) {
    auto info = qelcore::classref::MakeRef<ViewContainerInfo>();
    info->mImpl->view = view;
    info->mImpl->rect = rect;
    info->mImpl->fixedSize = fixedSize;
    info->mImpl->minResizableLength = minResizableLength;
    return info;
}

// Neither the splitter nor the children are checked here; the record is marked as split even when
// they are missing.
ViewContainerInfo::Ref ViewContainerInfo::CreateSplit(const InterfaceRef<SplitterInfo>& splitter,
                                                      std::vector<Ref> children, const Rect& rect, bool fixedSize,
                                                      std::uint32_t minResizableLength) {
    auto info = qelcore::classref::MakeRef<ViewContainerInfo>();
    info->mImpl->hasSplitter = true;
    info->mImpl->splitter = splitter;
    info->mImpl->children = std::move(children);
    info->mImpl->rect = rect;
    info->mImpl->fixedSize = fixedSize;
    info->mImpl->minResizableLength = minResizableLength;
    return info;
}

ViewContainerInfo::Rect ViewContainerInfo::GetContainerRect() const { return mImpl->rect; }
void ViewContainerInfo::SetContainerRect(const Rect& rect) { mImpl->rect = rect; }
bool ViewContainerInfo::GetIsContainerUndocked() const { return mImpl->undocked; }
void ViewContainerInfo::SetIsContainerUndocked(bool undocked) { mImpl->undocked = undocked; }
bool ViewContainerInfo::GetIsFixedSize() const { return mImpl->fixedSize; }
void ViewContainerInfo::SetIsFixedSize(bool fixed) { mImpl->fixedSize = fixed; }
std::uint32_t ViewContainerInfo::GetMinResizableLength() const { return mImpl->minResizableLength; }
bool ViewContainerInfo::HasSplitter() const { return mImpl->hasSplitter; }
InterfaceRef<SplitterInfo> ViewContainerInfo::GetSplitterInfo() const { return mImpl->splitter; }
InterfaceRef<ViewInfo> ViewContainerInfo::GetViewInfo() const { return mImpl->view; }
// The vector is a copy but its references point to the same child records, so
// ViewContainer::UpdateViewContainerInfo can write rects through it. Adding to or removing from
// the copy does not change this record.
std::vector<ViewContainerInfo::Ref> ViewContainerInfo::GetContainerInfoVec() const { return mImpl->children; }

// The split flag has to be read before the contents, because it decides whether a splitter with
// children or a view follows.
void ViewContainerInfo::SerializeIn(std::uint32_t, BE::DataReader& reader) {
    PrivateImpl& m = *mImpl;
    reader.ReadRect(kSerializeKey_ViewContainerRect, m.rect);
    m.hasSplitter = reader.ReadBool(kSerializeKey_HasSplitter, m.hasSplitter);
    if (m.hasSplitter) {
        m.splitter = InterfaceRef<SplitterInfo>(reader.ReadObject(kSerializeKey_Splitter));
        // Elements are appended to what is already there, so this expects a freshly made record.
        reader.ReadList(kSerializeKey_ViewContainer,
                        [&m](const BE::ISerializeableRef& element) { m.children.emplace_back(element); });
    } else {
        m.view = InterfaceRef<ViewInfo>(reader.ReadObject(kSerializeKey_View));
    }
    m.undocked = reader.ReadBool(kSerializeKey_IsViewContainerUndocked, m.undocked);
    m.fixedSize = reader.ReadBool(kSerializeKey_IsViewContainerFixedSize, m.fixedSize);
    m.minResizableLength = reader.ReadUInt32(kSerializeKey_MinResizableLength, m.minResizableLength);
    // The rect was read before the fixed-size flag was known, so its conversion waits until here.
    // Only width and height of a fixed-size container are converted; the position, and the size of
    // other containers, are taken as stored.
    if (m.fixedSize) {
        m.rect.width = detail::ToLive(m.rect.width);
        m.rect.height = detail::ToLive(m.rect.height);
    }
    // Converted for each container, fixed-size or not, just as SerializeOut does in the other
    // direction.
    m.minResizableLength = detail::ToLive(m.minResizableLength);
}

void ViewContainerInfo::SerializeOut(BE::DataWriter& writer) const {
    const PrivateImpl& m = *mImpl;
    // The conversion works on a copy: the record stays in live units and can be written repeatedly
    // without its size being converted twice.
    Rect stored = m.rect;
    if (m.fixedSize) {
        stored.width = detail::ToStored(stored.width);
        stored.height = detail::ToStored(stored.height);
    }
    writer.WriteRect(kSerializeKey_ViewContainerRect, stored);
    writer.WriteBool(kSerializeKey_HasSplitter, m.hasSplitter);
    if (m.hasSplitter) {
        writer.WriteObject(kSerializeKey_Splitter, BE::ISerializeableRef(m.splitter));
        // An empty list is left out altogether, so a split record may carry no child entry at all.
        if (!m.children.empty()) {
            writer.WriteList(kSerializeKey_ViewContainer, [&m](BE::DataWriter& items) {
                // The index passed along gives each child its place under the shared key; the
                // order matters because it is the order of the children on screen.
                for (std::uint32_t i = 0; i < m.children.size(); ++i)
                    items.WriteObject(kSerializeKey_ViewContainer, BE::ISerializeableRef(m.children[i]), i);
            });
        }
    } else {
        writer.WriteObject(kSerializeKey_View, BE::ISerializeableRef(m.view));
    }
    writer.WriteBool(kSerializeKey_IsViewContainerUndocked, m.undocked);
    writer.WriteBool(kSerializeKey_IsViewContainerFixedSize, m.fixedSize);
    writer.WriteUInt32(kSerializeKey_MinResizableLength, detail::ToStored(m.minResizableLength));
}

qelcore::classref::ClassID ViewContainerInfo::GetClassID() { return kViewContainerInfoClassID; }

qelcore::utility::ImmutableString ViewContainerInfo::GetClassNameW() {
    static const auto name = qelcore::utility::ImmutableString::CreateStatic("ViewContainerInfo");
    return name;
}

}  // namespace WSP
