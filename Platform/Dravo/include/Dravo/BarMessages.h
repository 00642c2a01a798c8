#pragma once
// Announcements the bottom bars of the workspaces follow: the tool modes, the
// additional-buttons window closing itself and the home-screen launch.
#include "qelcore/messaging/Message.h"

namespace Dravo {

// Broadcast on "WCV ActionBar" when the additional-buttons window hid itself.
class ButtonsViewHiddenMessage : public qelcore::messaging::MessageImpl<ButtonsViewHiddenMessage> {};

// Broadcast on kStation_ObjectTrackingActivation when object tracking starts
// (tracking true) or ends; the second flag is the tracker's own.
class ObjectTrackingModeChangedMessage : public qelcore::messaging::MessageImpl<ObjectTrackingModeChangedMessage> {
public:
    ObjectTrackingModeChangedMessage(bool tracking, bool flag) : mTracking(tracking), mFlag(flag) {}
    bool IsTracking() const { return mTracking; }
    bool GetFlag() const { return mFlag; }

private:
    bool mTracking;
    bool mFlag;
};

// Broadcast on kStation_ScriptManager: open the home screen.
class LaunchVoskWelcomeScreen : public qelcore::messaging::MessageImpl<LaunchVoskWelcomeScreen> {};

namespace Trimwise {
// Broadcast on kStation_Trimwise when the Trimwise mode goes on or off.
class TrimwiseModeChanged : public qelcore::messaging::MessageImpl<TrimwiseModeChanged> {
public:
    explicit TrimwiseModeChanged(bool on) : mOn(on) {}
    bool IsOn() const { return mOn; }

private:
    bool mOn;
};
}  // namespace Trimwise

}  // namespace Dravo
