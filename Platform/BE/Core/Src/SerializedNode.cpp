/*
 * Adds a child to a node: lists append, other kinds keep one entry per key.
 */
#include "SerializedNode.h"

namespace BE::detail {

Node* Node::Put(std::unique_ptr<Node> child, bool replace) {
    Node* raw = child.get();
    if (kind == kNodeList) {
        children.push_back(std::move(child));
        return raw;
    }
    auto it = positions.find(raw->key);
    if (it != positions.end()) {
        if (!replace) return nullptr;
        // The slot is reused, so the key's stored position stays right.
        children[it->second] = std::move(child);
        return raw;
    }
    positions.emplace(raw->key, children.size());
    children.push_back(std::move(child));
    return raw;
}

}  // namespace BE::detail
