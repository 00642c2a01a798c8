#pragma once
// Announcements the bottom bars of the workspaces follow: the tool modes, the
// additional-buttons window closing itself and the home-screen launch.
#include "qelcore/classref/Unknown.h"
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
// Broadcast on kStation_Trimwise: the sections of the clips must be read again.
class TrimwiseSectionsInvalidated : public qelcore::messaging::MessageImpl<TrimwiseSectionsInvalidated> {};
// Broadcast on kStation_Trimwise: the sections of a clip changed (the
// reference keeps what changed alive while the message is handled).
class TrimwiseSectionsChanged : public qelcore::messaging::MessageImpl<TrimwiseSectionsChanged> {
public:
    explicit TrimwiseSectionsChanged(qelcore::classref::InterfaceRef<> changed = {}) : mChanged(std::move(changed)) {}
    const qelcore::classref::InterfaceRef<>& GetChanged() const { return mChanged; }

private:
    qelcore::classref::InterfaceRef<> mChanged;
};
}  // namespace Trimwise

}  // namespace Dravo
