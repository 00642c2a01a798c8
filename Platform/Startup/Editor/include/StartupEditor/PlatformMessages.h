#pragma once
// The editing layer's messages to the user shown as the platform's message
// boxes: the layer links no UI framework, so the editor joins them here.

#include "qelcore/messaging/Message.h"
#include "qelcore/messaging/Messaging.h"

namespace Startup {

// Installs the caution boxes for the editing layer's notices (a score's
// missing assets, what is not available here) and, on a window system, the
// desktop's opener for Edit Original; the editor does so when it is made.
// Calling it again changes nothing.
void InstallPlatformMessages();

// The organiser and the home screen are applications of their own elsewhere
// and not part of this editor: the buttons that would start them say
// so in a box instead of doing nothing. Listens while it lives.
class SeparateApplications : public qelcore::messaging::Listener {
public:
    SeparateApplications();
    ~SeparateApplications() override;
    SeparateApplications(const SeparateApplications&) = delete;
    SeparateApplications& operator=(const SeparateApplications&) = delete;

    void ListenToMessage(const qelcore::messaging::Message& message) override;
};

// A file of the user's that could not be used and was set aside (the
// preferences, the registry: qelcore/filesupport/SetAside.h) is told in a
// box, once: which file, why, and where the old one is kept. Standard error
// has said so already; this is for the user at the desktop. Listens while it
// lives; a notice posted before the editor was made waits in the UI queue.
class SetAsideFiles {
public:
    SetAsideFiles();
    SetAsideFiles(const SetAsideFiles&) = delete;
    SetAsideFiles& operator=(const SetAsideFiles&) = delete;

private:
    qelcore::messaging::ScopedListener mListener;
};

// The title bar's gear opens the project's settings: a box shows those of
// the open project (its frame, frame rate and sound rate) and says that
// changing them is not part of this editor.
void ShowProjectSettings();

}  // namespace Startup
