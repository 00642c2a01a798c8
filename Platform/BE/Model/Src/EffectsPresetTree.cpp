/*
 * Loads an effects preset file as a bin tree for the editor and keeps a list of what failed to
 * load. LoadEffectsPresetTree tells a path that names nothing from a file that does not read, then
 * hands the parsed nodes to Build. Build asks the registered content class, if there is one, for
 * the object behind each effect and preset item. The error list is shared by the whole process,
 * and its users take its mutex.
 */
#include "EffectsPresetTree.h"

#include <deque>
#include <mutex>

#include <sys/stat.h>

#include "BE/EffectsPresetFile.h"
#include "qelcore/utility/UTF.h"
#include "qelcore/classref/ClassFactory.h"

namespace BE {

const qelcore::utility::Guid kEffectsPresetContentClassID(kEffectsPresetContentClassIDText);

const qelcore::utility::Guid& IEffectsPresetContent::GetIID() {
    static const qelcore::utility::Guid id("{1C8F4E27-B6A3-4D90-95E1-3A72D0F8C615}");
    return id;
}

namespace {

// Once full, each new error pushes out the oldest, so repeated failures cannot grow the list.
constexpr std::size_t kMaxErrorsKept = 100;

struct Errors {
    std::mutex mutex;
    std::deque<TreeFactory::LoadError> list;
};

Errors& TheErrors() {
    static Errors errors;
    return errors;
}

void Record(const PlatformString& path, std::string reason) {
    auto& errors = TheErrors();
    std::lock_guard lock(errors.mutex);
    if (errors.list.size() == kMaxErrorsKept) errors.list.pop_front();
    errors.list.push_back({path, std::move(reason)});
}

// Without a registered content class the result is empty, and Build then makes the same items with
// no object behind them.
Ref<IEffectsPresetContent> ContentMaker() {
    if (!qelcore::classref::ClassFactory::IsRegistered(kEffectsPresetContentClassID)) return {};
    return qelcore::classref::CreateClassInstanceRef<IEffectsPresetContent>(kEffectsPresetContentClassID);
}

// Depth-first with an explicit stack: the file's depth is bounded by the
// reader, but the tree is built without recursion all the same.
Ref<IBinTreeItem> Build(const EffectsPresetFile::Node& top, const Ref<IEffectsPresetContent>& maker) {
    using Node = EffectsPresetFile::Node;
    auto root = TreeFactory::CreateTreeItemOfKind(kTreeItemKind_Bin, top.name);
    struct Step {
        const Node* node;
        Ref<IBinTreeItem> item;
    };
    // The steps hold plain pointers into the parsed nodes, so top must stay alive until the loop
    // ends.
    std::vector<Step> stack{{&top, root}};
    while (!stack.empty()) {
        // Moved out before the pop and the pushes below, which destroy or relocate the stack's
        // entries.
        Step step = std::move(stack.back());
        stack.pop_back();
        for (const auto& child : step.node->children) {
            Ref<IBinTreeItem> item;
            switch (child->kind) {
            case Node::Kind::kBin:
                item = TreeFactory::CreateTreeItemOfKind(kTreeItemKind_Bin, child->name);
                // The same item goes on the stack and into its parent, so a bin is filled after it
                // has been attached. Children keep their file order; the stack only decides which
                // bin is filled next.
                stack.push_back({child.get(), item});
                break;
            case Node::Kind::kEffect:
                item = TreeFactory::CreateTreeItemOfKind(
                    kTreeItemKind_Item, child->name, maker ? maker->CreateEffectObject(child->matchName) : Ref<>());
                break;
            case Node::Kind::kPresetItem:
                item = TreeFactory::CreateTreeItemOfKind(
                    kTreeItemKind_Item, child->name, maker ? maker->CreatePresetObject(child->presets) : Ref<>());
                break;
            }
            step.item->AddChild(item);
        }
    }
    return root;
}

}  // namespace

Ref<IBinTree> LoadEffectsPresetTree(const PlatformString& path) {
    std::string error;
    // A path that names nothing gives no tree, as it always has; a file that
    // is there but does not read gives an empty one.
    struct stat info {};
    const std::string utf8 = qelcore::utility::UTF16to8(path);
    if (utf8.empty() || utf8.find('\0') != std::string::npos || ::stat(utf8.c_str(), &info) != 0) {
        Record(path, "the file does not exist");
        return {};
    }
    auto top = EffectsPresetFile::Read(path, &error);
    if (!top) {
        // Also reached when the file disappears between the stat and the read: the caller then
        // gets an empty tree, not none.
        Record(path, error);
        return TreeFactory::CreateTree(TreeFactory::CreateTreeItemOfKind(kTreeItemKind_Bin, {}));
    }
    return TreeFactory::CreateTree(Build(*top, ContentMaker()));
}

std::vector<TreeFactory::LoadError> TreeFactory::GetLoadErrors() {
    auto& errors = TheErrors();
    std::lock_guard lock(errors.mutex);
    // Copied while the lock is held, so the caller's list is unaffected by later loads.
    return {errors.list.begin(), errors.list.end()};
}

void TreeFactory::ClearLoadErrors() {
    auto& errors = TheErrors();
    std::lock_guard lock(errors.mutex);
    errors.list.clear();
}

}  // namespace BE
