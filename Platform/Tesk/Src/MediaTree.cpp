/*
 * Builds a project's tree of named bins and media items, and turns a tree entry back into its
 * MediaTreeItem. Bins are objects of the private class below, while an item is wrapped in a
 * generic entry made by the tree factory, which GetMediaTreeItem unwraps. The root bin exists from
 * construction on, and additions made through the tree raise a change counter.
 */
#include "Tesk/MediaTree.h"

namespace Tesk {

namespace {

// A bin of a media tree: a bin-tree entry of kind 2 that also keeps the
// factory flag.
class MediaBin final : public qelcore::classref::UnknownImpl<BE::IBinTreeItem, IMediaBin> {
public:
    explicit MediaBin(qelcore::utility::PlatformString name) : mName(std::move(name)) {}
    qelcore::utility::PlatformString GetName() const override { return mName; }
    BE::TreeItemKind GetKind() const override { return BE::kTreeItemKind_Bin; }
    BE::Ref<> GetObject() const override { return {}; }
    std::vector<BE::Ref<BE::IBinTreeItem>> GetChildren() const override { return mChildren; }
    BE::Ref<BE::IBinTreeItem> GetFirstChild() const override {
        return mChildren.empty() ? BE::Ref<BE::IBinTreeItem>() : mChildren.front();
    }
    BE::Ref<> GetContent() const override { return {}; }
    void AddChild(const BE::Ref<BE::IBinTreeItem>& child) override {
        // Compares GetUnknown results, because one object can be reached through different
        // interface pointers. This stops a bin from being put directly into itself; callers must
        // keep out longer loops, since code that walks the tree recurses through bins.
        if (child && child->GetUnknown() != GetUnknown()) mChildren.push_back(child);
    }
    void SetIsFactoryBin(bool factory) override { mFactory = factory; }
    bool IsFactoryBin() const override { return mFactory; }
    // ITreeItem is reached through IBinTreeItem.
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override {
        if (out && iid == BE::ITreeItem::GetIID()) {
            *out = static_cast<BE::ITreeItem*>(static_cast<BE::IBinTreeItem*>(this));
            return qelcore::classref::kResult_OK;
        }
        return UnknownImpl::QueryInterface(iid, out);
    }

private:
    qelcore::utility::PlatformString mName;
    std::vector<BE::Ref<BE::IBinTreeItem>> mChildren;
    bool mFactory = false;
};

}  // namespace

const qelcore::utility::Guid& IMediaBin::GetIID() {
    static const qelcore::utility::Guid id("{5B2F8C61-0D47-4E93-A1B8-6C3E92D70F15}");
    return id;
}

const qelcore::utility::Guid& MediaTreeItem::GetIID() {
    static const qelcore::utility::Guid id("{3244A5D4-887E-4397-A5DC-6B36A41C3A34}");
    return id;
}

// The root bin gets an empty name; the tree's own name is kept apart from it.
MediaTree::MediaTree(BE::Ref<BE::IProject> project, qelcore::utility::PlatformString name)
    : mProject(std::move(project)),
      mName(std::move(name)),
      mRoot(qelcore::classref::MakeRef<MediaBin>(qelcore::utility::PlatformString())) {}

MediaTree::~MediaTree() = default;

// The new bin belongs to no tree until it is added to one, and its factory flag starts out false.
BE::Ref<BE::IBinTreeItem> MediaTree::CreateFactoryBinTreeItem(const qelcore::utility::PlatformString& name) {
    return BE::Ref<BE::IBinTreeItem>(qelcore::classref::MakeRef<MediaBin>(name));
}

void MediaTree::AddBinToRootBinWithoutUndo(const BE::Ref<BE::IBinTreeItem>& bin) {
    if (!bin) return;
    mRoot->AddChild(bin);
    ++mChanges;
}

BE::Ref<BE::ITreeItem> MediaTree::AddItemToBinWithoutUndo(const qelcore::utility::PlatformString& name,
                                                          const BE::Ref<MediaTreeItem>& item,
                                                          const BE::Ref<BE::IBinTreeItem>& bin, bool, bool) {
    // A missing item or bin gives an empty entry and leaves the change counter alone.
    if (!item || !bin) return {};
    // The entry carries the item as its object, and GetMediaTreeItem later gets the item back from
    // there. Callers receive the entry, not the item.
    auto entry = BE::TreeFactory::CreateTreeItemOfKind(BE::kTreeItemKind_Item, name, item->GetItemUnknown());
    bin->AddChild(entry);
    ++mChanges;
    return BE::Ref<BE::ITreeItem>(entry);
}

MediaTreeItem* GetMediaTreeItem(const BE::Ref<BE::ITreeItem>& entry) {
    if (!entry || entry->GetKind() != BE::kTreeItemKind_Item) return nullptr;
    auto object = entry->GetObject();
    // The reference made here ends with the statement, so the caller gets a plain pointer without
    // ownership. The entry has to keep the item alive while that pointer is in use.
    return BE::Ref<MediaTreeItem>(object).get();
}

}  // namespace Tesk
