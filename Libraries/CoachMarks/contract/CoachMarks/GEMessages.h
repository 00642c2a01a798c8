#pragma once
// The messages of the station "ge.manager". The overlay posts its own to the
// UI thread, so a button's handler returns before the guided edit reacts.
#include <cstdint>

#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace GE {

// Owned by the guided-edit manager: registered by its first Instance and
// disposed by DeInitialize.
inline const qelcore::utility::ImmutableString& GetGEManagerStation() {
    static const qelcore::utility::ImmutableString station("ge.manager");
    return station;
}

using qelcore::messaging::MessageImpl;

// The manager moves the guided edit to its next step.
class GEStepDoneMessage : public MessageImpl<GEStepDoneMessage> {};
// Next pressed: the manager calls OnNext.
class GEMoveToNextStepMessage : public MessageImpl<GEMoveToNextStepMessage> {};
// Back pressed: OnBack, reset of the active views, MoveToPrevStep.
class GEMoveToPrevStepMessage : public MessageImpl<GEMoveToPrevStepMessage> {};
// The link under the step text: ShowMoreInfo.
class GEMoreInfoMessage : public MessageImpl<GEMoreInfoMessage> {};
// The info window's close button: the workspace manager asks and ends the edit.
class GEExitWorkflowMessage : public MessageImpl<GEExitWorkflowMessage> {};
// The last step is finished: the workspace manager ends the edit without asking.
class GEWorkflowCompleteMessage : public MessageImpl<GEWorkflowCompleteMessage> {};
class GEReInitStateMessage : public MessageImpl<GEReInitStateMessage> {};

class GEDragNDropDoneMessage : public MessageImpl<GEDragNDropDoneMessage> {
public:
    explicit GEDragNDropDoneMessage(std::uint32_t value = 0) : mValue(value) {}
    std::uint32_t GetValue() const { return mValue; }

private:
    std::uint32_t mValue;
};

// The command id of a panel the user opened.
class GEUpdateInfoPanelMessage : public MessageImpl<GEUpdateInfoPanelMessage> {
public:
    explicit GEUpdateInfoPanelMessage(std::uint32_t state = 0) : mState(state) {}
    std::uint32_t GetState() const { return mState; }

private:
    std::uint32_t mState;
};

}  // namespace GE
