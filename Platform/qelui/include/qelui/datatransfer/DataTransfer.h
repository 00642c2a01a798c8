#pragma once
// Data offered by a drag that starts here (send) and data arriving with a
// drag from elsewhere (receive). Only the carriers: the formats come with the
// storyboard's drag and drop.
#include "qelui/ui/Events.h"

namespace qelui::datatransfer {

class OS_SendData {
public:
    // A drag starts from the OS event of a pointer move.
    explicit OS_SendData(const ui::OS_Event& event) : mEvent(event) {}
    const ui::OS_Event& GetOSEvent() const { return mEvent; }

private:
    ui::OS_Event mEvent;
};

class OS_ReceiveData {
public:
    virtual ~OS_ReceiveData() = default;
};

}  // namespace qelui::datatransfer
