#pragma once
// The platform's application object: one per process, made by the start-up
// code. Knows the main window and runs the UI loop.
#include "Tuvex/Types.h"
#include "Tuvex/WeakRef.h"

namespace Tuvex {

class OSWindow;

class Application {
public:
    Application(const PlatformString& name, int flags);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object, or null while there is none.
    static Application* Instance();

    const PlatformString& GetName() const { return mName; }
    int GetFlags() const { return mFlags; }

    void SetMainWindow(OSWindow* window);
    // A window object going away (called by its destructor): the main window
    // is forgotten and no longer roots the command chain.
    void WindowDying(OSWindow* window);
    // Null once the main window is gone (a dying main window tells us).
    OSWindow* GetMainWindow() const { return mMainWindow.Get(); }
    HWND GetMainWindowHandle() const;
    // Screen rectangles: the main window, and its content area (the client
    // area below the title bar).
    virtual Rect GetApplicationWindowRect() const;
    virtual Rect GetContentAreaRect() const;

    // Feature modes; the editor's application object answers them.
    virtual bool IsQuickMode() const { return false; }
    virtual bool IsTilecastMode() const { return false; }
    virtual bool IsTalecutMode() const { return false; }
    virtual bool SkipsTalecutIntroduction() const { return false; }
    virtual bool AutoClearsGlimsaNewContent() const { return false; }
    // The story-template and collage modes under the names the export
    // destinations ask them by.
    bool IsInTalecutMode() const { return IsTalecutMode(); }
    bool IsInTilecastMode() const { return IsTilecastMode(); }
    virtual void ApplicationActivated(bool) {}
    // Whether a script drives the application (panels then take their
    // settings from the automation data).
    bool IsAutomationEnabled() const { return mAutomation; }
    // The user's choice whether views show tool tips.
    bool ShowsToolTips() const { return mShowToolTips; }
    void SetShowsToolTips(bool show) { mShowToolTips = show; }
    void SetAutomationEnabled(bool enabled) { mAutomation = enabled; }

    // The screen area floating panels must stay inside: the content area
    // unless one was set.
    virtual Rect GetPanelArea() const;
    void SetPanelArea(const Rect& area) { mPanelArea = area; mHasPanelArea = true; }
    // True while panels must be left as they are (hiding them does nothing).
    virtual bool IsPanelHidingSuppressed() const { return mPanelHidingSuppressed; }
    void SetPanelHidingSuppressed(bool suppressed) { mPanelHidingSuppressed = suppressed; }

    // The user asked to close a top-level window. Closing the main window,
    // or the last one while there is none, ends the UI loop.
    virtual void WindowCloseRequested(OSWindow& window);

    int Run();
    std::size_t RunUntilIdle();
    void Quit(int exitCode = 0);

private:
    PlatformString mName;
    int mFlags;
    WeakRef<OSWindow> mMainWindow;
    Rect mPanelArea;
    bool mHasPanelArea = false;
    bool mPanelHidingSuppressed = false;
    bool mAutomation = false;
    bool mShowToolTips = true;
};

}  // namespace Tuvex
