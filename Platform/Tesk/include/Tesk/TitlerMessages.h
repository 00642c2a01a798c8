#pragma once
// Messages of the titler's side panels.
#include <cstdint>
#include <utility>

#include "Dravo/RichTitleTemplates.h"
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

// On Dravo::kStation_TitleActivation: the user set the edited title's text
// anew in the properties panel (a font, the weight, a size, a colour, or an
// animation applied), for the titler to give the title.
class TitlerTextFormatChangedMessage : public qelcore::messaging::MessageImpl<TitlerTextFormatChangedMessage> {
public:
    explicit TitlerTextFormatChangedMessage(Dravo::TitleTextFormat format) : mFormat(std::move(format)) {}
    const Dravo::TitleTextFormat& GetFormat() const { return mFormat; }

private:
    Dravo::TitleTextFormat mFormat;
};

}  // namespace Tesk
