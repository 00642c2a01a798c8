#pragma once
// Messages around the titler's tools.
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"

namespace Dravo {

// On kStation_ToolBE: the back end named by the Guid changed its title.
class ToolBEChangedMessage : public qelcore::messaging::MessageImpl<ToolBEChangedMessage> {
public:
    explicit ToolBEChangedMessage(const qelcore::utility::Guid& toolBE) : mToolBE(toolBE) {}
    const qelcore::utility::Guid& GetToolBEGuid() const { return mToolBE; }

private:
    qelcore::utility::Guid mToolBE;
};

// From the titler: text or style properties of the title changed.
class TitlerTextAndStylePropertyChangedMessage
    : public qelcore::messaging::MessageImpl<TitlerTextAndStylePropertyChangedMessage> {
public:
    explicit TitlerTextAndStylePropertyChangedMessage(qelcore::utility::PlatformString text = {})
        : mText(std::move(text)) {}
    const qelcore::utility::PlatformString& GetText() const { return mText; }

private:
    qelcore::utility::PlatformString mText;
};

// From the titler: the user clicked a style.
class TitlerStyleClickedMessage : public qelcore::messaging::MessageImpl<TitlerStyleClickedMessage> {
public:
    explicit TitlerStyleClickedMessage(qelcore::utility::PlatformString text = {}) : mText(std::move(text)) {}
    const qelcore::utility::PlatformString& GetText() const { return mText; }

private:
    qelcore::utility::PlatformString mText;
};

}  // namespace Dravo
