#pragma once
// Thin framework handles over the window layer's drag data.
#include "qelui/datatransfer/DataTransfer.h"

namespace Tuvex {

// What a drag offers (from a drag that starts in a view).
class DataSource {
public:
    DataSource() = default;
    explicit DataSource(qelui::datatransfer::OS_SendData* data) : mData(data) {}
    bool IsValid() const { return mData != nullptr; }
    qelui::datatransfer::OS_SendData* GetSendData() const { return mData; }

private:
    qelui::datatransfer::OS_SendData* mData = nullptr;
};

// What arrives with a drag.
class DataObject {
public:
    explicit DataObject(const void* receiveData) : mData(receiveData) {}
    const void* GetReceiveData() const { return mData; }

private:
    const void* mData;
};

}  // namespace Tuvex
