#pragma once
// Messages of the quick and expert workspaces' bottom bar.
#include "qelcore/messaging/Message.h"

namespace WCV {

// Asks the bar to show itself; it shows whatever the flag says.
class WCVShowActionBar : public qelcore::messaging::MessageImpl<WCVShowActionBar> {
public:
    explicit WCVShowActionBar(bool show) : mShow(show) {}
    bool GetShow() const { return mShow; }

private:
    bool mShow;
};

}  // namespace WCV
