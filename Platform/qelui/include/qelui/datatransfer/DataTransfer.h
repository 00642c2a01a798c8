#pragma once
// Data offered by a drag that starts here (send) and data arriving with a
// drag from elsewhere (receive): typed items (a type name and its bytes) and
// file paths. Receivers get the receive side as the `const void*` of the
// window layer's drag calls (an `OS_ReceiveData*`).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qelui/ui/Events.h"

namespace qelui::datatransfer {

struct DragItem {
    std::string type;
    std::vector<std::uint8_t> bytes;
};

// The items and files of one drag, shared by both sides. An item added
// again under a type it already has replaces the earlier bytes.
class DragPayload {
public:
    void AddItem(std::string_view type, const void* bytes, std::size_t size);
    const DragItem* FindItem(std::string_view type) const;
    const std::vector<DragItem>& GetItems() const { return mItems; }
    void AddFile(std::u16string path) { mFiles.push_back(std::move(path)); }
    const std::vector<std::u16string>& GetFiles() const { return mFiles; }

private:
    std::vector<DragItem> mItems;
    std::vector<std::u16string> mFiles;
};

class OS_SendData {
public:
    OS_SendData() = default;
    // A drag starts from the OS event of a pointer move.
    explicit OS_SendData(const ui::OS_Event& event) : mEvent(event) {}
    const ui::OS_Event& GetOSEvent() const { return mEvent; }
    DragPayload& Payload() { return mPayload; }
    const DragPayload& Payload() const { return mPayload; }

private:
    ui::OS_Event mEvent;
    DragPayload mPayload;
};

class OS_ReceiveData {
public:
    OS_ReceiveData() = default;
    // A receive side over a copy of what a source offered.
    OS_ReceiveData(DragPayload payload, bool sameProcess) : mPayload(std::move(payload)), mSameProcess(sameProcess) {}
    virtual ~OS_ReceiveData() = default;

    const DragPayload& Payload() const { return mPayload; }
    // True only for a drag that a view of this process started: only then do
    // its items hold this process's values (pointers included).
    bool IsSameProcess() const { return mSameProcess; }

protected:
    DragPayload& MutablePayload() { return mPayload; }

private:
    DragPayload mPayload;
    bool mSameProcess = false;
};

}  // namespace qelui::datatransfer
