#pragma once
// Trees of bin items read from preset files: a root item whose children
// are folders and items; an item may carry a content object (an effect
// preset item, for example) that callers ask for its interfaces.
#include <vector>

#include "BE/ModelTypes.h"

namespace BE {

// What a tree entry is: an item (its object is the content) or a bin.
enum TreeItemKind : std::int32_t {
    kTreeItemKind_Item = 1,
    kTreeItemKind_Bin = 2,
};

// One entry of a tree, item or bin.
class ITreeItem : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetName() const = 0;
    virtual TreeItemKind GetKind() const = 0;
    // The entry's object; empty for a bin.
    virtual Ref<> GetObject() const = 0;
};

// The interface an item's object answers first; callers ask it for the
// object's own interfaces afterwards.
class ITreeItemObject : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
};

// Every entry of these trees is a bin-tree item; its kind tells a bin (which
// may hold children) from an item.
class IBinTreeItem : public ITreeItem {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual std::vector<Ref<IBinTreeItem>> GetChildren() const = 0;
    // Empty when the item has no children.
    virtual Ref<IBinTreeItem> GetFirstChild() const = 0;
    // The item's content; empty for a folder.
    virtual Ref<> GetContent() const = 0;
    virtual void AddChild(const Ref<IBinTreeItem>& child) = 0;
};

class IBinTree : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual Ref<IBinTreeItem> GetRoot() const = 0;
};

namespace TreeFactory {
// The tree stored for the path (see Testing::SetPresetTree; its items are
// shared by every load of the path), else the effects preset file at the
// path read afresh (docs/effects-preset-format.md). Empty when the path
// names nothing; a file that does not read gives a tree with an empty root
// bin. Both record one error naming the path (BE/EffectsPresetFile.h).
Ref<IBinTree> LoadTree(const PlatformString& path);
// A bin when content is empty, an item otherwise.
Ref<IBinTreeItem> CreateTreeItem(const PlatformString& name, const Ref<>& content = {});
// An entry of an explicit kind (an item without object, an empty bin).
Ref<IBinTreeItem> CreateTreeItemOfKind(TreeItemKind kind, const PlatformString& name, const Ref<>& content = {});
Ref<IBinTree> CreateTree(const Ref<IBinTreeItem>& root);
}  // namespace TreeFactory

namespace Testing {
// The preset files of this stand-in: LoadTree answers the tree for the
// path (compared as given); an empty tree removes the entry.
void SetPresetTree(const PlatformString& path, const Ref<IBinTree>& tree);
void ResetPresetTrees();
}  // namespace Testing

}  // namespace BE
