#pragma once
// The editor's application-object base. The concrete object belongs to the
// platform's start-up code; the editor's libraries reach it through Instance.
#include "Tuvex/Application.h"

namespace Tuvex {

class UpdateNotifier {
public:
    virtual ~UpdateNotifier() = default;
    virtual void Reserved() {}
    // True when an update is available.
    virtual bool IsUpdateAvailable() const = 0;
};

class VoskApplication : public Application {
public:
    VoskApplication(const PlatformString& name, int flags);
    ~VoskApplication() override;

    // The platform's application object, as this class; null while none exists.
    static VoskApplication* Instance();

    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual UpdateNotifier* GetUpdateNotifier() = 0;
    virtual void Reserved4() = 0;
    virtual void NotifyStoryboardDragEntered() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    // 3: the user is busy elsewhere; the storyboard takes no drags and shows no tips.
    virtual int GetInteractionState() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void SetGuideOverlayState(bool shown, bool hidden) = 0;
    virtual void SetOnlineContentMode(bool on) = 0;
};

}  // namespace Tuvex
