/*
 * Stores a drag's data as byte items looked up by type name.
 */
#include "qelui/datatransfer/DataTransfer.h"

#include <algorithm>

namespace qelui::datatransfer {

void DragPayload::AddItem(std::string_view type, const void* bytes, std::size_t size) {
    std::vector<std::uint8_t> copy;
    // Null or zero-sized input still adds an item, with no bytes.
    if (bytes && size) {
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        copy.assign(first, first + size);
    }
    auto it = std::find_if(mItems.begin(), mItems.end(), [&](const DragItem& item) { return item.type == type; });
    // A repeated type replaces the bytes and keeps its place in the list.
    if (it != mItems.end())
        it->bytes = std::move(copy);
    else
        mItems.push_back({std::string(type), std::move(copy)});
}

const DragItem* DragPayload::FindItem(std::string_view type) const {
    auto it = std::find_if(mItems.begin(), mItems.end(), [&](const DragItem& item) { return item.type == type; });
    // Points into the payload itself, not at a copy.
    return it == mItems.end() ? nullptr : &*it;
}

}  // namespace qelui::datatransfer
