/*
 * Builds trees of named items and hands out preset trees by path. TreeFactory makes the nodes and
 * the tree around a root, while its LoadTree looks first in a process-wide map that the Testing
 * functions fill, then turns to LoadEffectsPresetTree. The map is shared, so its mutex is held
 * wherever it is read or changed.
 */
#include "BE/BinTree.h"

#include "EffectsPresetTree.h"

#include <map>
#include <mutex>

namespace BE {

using qelcore::classref::MakeRef;
using qelcore::classref::UnknownImpl;

namespace {

class TreeItem final : public UnknownImpl<IBinTreeItem> {
public:
    TreeItem(TreeItemKind kind, PlatformString name, Ref<> content)
        : mKind(kind), mName(std::move(name)), mContent(std::move(content)) {}
    qelcore::classref::ResultCode QueryInterface(const qelcore::utility::Guid& iid, void** out) override {
        if (out && iid == ITreeItem::GetIID()) {
            *out = static_cast<ITreeItem*>(this);
            return qelcore::classref::kResult_OK;
        }
        return UnknownImpl<IBinTreeItem>::QueryInterface(iid, out);
    }
    PlatformString GetName() const override { return mName; }
    TreeItemKind GetKind() const override { return mKind; }
    Ref<> GetObject() const override { return mContent; }
    // Returns a copy of the list, so a caller may add children while it walks the result.
    std::vector<Ref<IBinTreeItem>> GetChildren() const override { return mChildren; }
    Ref<IBinTreeItem> GetFirstChild() const override { return mChildren.empty() ? Ref<IBinTreeItem>() : mChildren[0]; }
    Ref<> GetContent() const override { return mContent; }
    void AddChild(const Ref<IBinTreeItem>& child) override {
        // An item is not made its own child, because a walk down the tree would then never end.
        // Null is ignored, so GetChildren holds no empty entries.
        if (child && child.get() != this) mChildren.push_back(child);
    }

private:
    TreeItemKind mKind;
    PlatformString mName;
    Ref<> mContent;
    std::vector<Ref<IBinTreeItem>> mChildren;
};

class Tree final : public UnknownImpl<IBinTree> {
public:
    explicit Tree(Ref<IBinTreeItem> root) : mRoot(std::move(root)) {}
    Ref<IBinTreeItem> GetRoot() const override { return mRoot; }

private:
    Ref<IBinTreeItem> mRoot;
};

struct PresetFiles {
    std::mutex mutex;
    std::map<PlatformString, Ref<IBinTree>> trees;
};

// Made on first use, so it is ready even when another file's static initialiser asks for it.
PresetFiles& Files() {
    static PresetFiles files;
    return files;
}

}  // namespace

const qelcore::utility::Guid& IBinTreeItem::GetIID() {
    static const qelcore::utility::Guid id("{0B7E3C52-94A1-4D6F-8E20-5A1C7D3B9E64}");
    return id;
}
const qelcore::utility::Guid& ITreeItem::GetIID() {
    static const qelcore::utility::Guid id("{5E2B8C14-6A3F-4D91-B07C-2F8E4A6D1C35}");
    return id;
}
const qelcore::utility::Guid& ITreeItemObject::GetIID() {
    static const qelcore::utility::Guid id("{83991886-73DC-48D9-9315-0B98212600B7}");
    return id;
}
const qelcore::utility::Guid& IBinTree::GetIID() {
    static const qelcore::utility::Guid id("{3D9A61F0-27C8-4B35-A1E4-6F0B2C8D5E17}");
    return id;
}

// The lock lasts until the return, so it also covers LoadEffectsPresetTree: loads through here run
// one at a time, and the loader must not come back into LoadTree, as the mutex is not recursive.
// What it loads is not put in the map.
Ref<IBinTree> TreeFactory::LoadTree(const PlatformString& path) {
    auto& files = Files();
    std::lock_guard lock(files.mutex);
    auto it = files.trees.find(path);
    if (it != files.trees.end()) return it->second;
    return LoadEffectsPresetTree(path);
}

// The kind follows from the content: with an object it is an item, without one a bin. Use
// CreateTreeItemOfKind where that does not hold.
Ref<IBinTreeItem> TreeFactory::CreateTreeItem(const PlatformString& name, const Ref<>& content) {
    return CreateTreeItemOfKind(content ? kTreeItemKind_Item : kTreeItemKind_Bin, name, content);
}

Ref<IBinTreeItem> TreeFactory::CreateTreeItemOfKind(TreeItemKind kind, const PlatformString& name, const Ref<>& content) {
    return Ref<IBinTreeItem>(MakeRef<TreeItem>(kind, name, content).get());
}

Ref<IBinTree> TreeFactory::CreateTree(const Ref<IBinTreeItem>& root) {
    return Ref<IBinTree>(MakeRef<Tree>(root).get());
}

void Testing::SetPresetTree(const PlatformString& path, const Ref<IBinTree>& tree) {
    auto& files = Files();
    std::lock_guard lock(files.mutex);
    // A null tree takes the entry out, so LoadTree turns to the loader for that path again instead
    // of returning null.
    if (tree) files.trees[path] = tree;
    else files.trees.erase(path);
}

void Testing::ResetPresetTrees() {
    auto& files = Files();
    std::lock_guard lock(files.mutex);
    files.trees.clear();
}

}  // namespace BE
