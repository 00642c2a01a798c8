#pragma once
// Messages of the titler's side panels.
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace Tesk {

// On Dravo::kStation_TitlerRightPanel: the title properties panel wants this height.
class TitlerRightPanelHeightChanged : public qelcore::messaging::MessageImpl<TitlerRightPanelHeightChanged> {
public:
    explicit TitlerRightPanelHeightChanged(std::int32_t height) : mHeight(height) {}
    std::int32_t GetHeight() const { return mHeight; }

private:
    std::int32_t mHeight;
};

}  // namespace Tesk
