#pragma once
// A rich tool tip: a bold header over wrapped text, in a top-level pop-up
// (kind kToolTip) owned by the main window, with a small pointer at the
// screen point it explains. It goes away by itself after a while, when its
// owner hides it, or when the user clicks it.
//
//   auto tip = std::make_shared<Tuvex::ToolTipWindow>(app->GetMainWindow(), this, 1, 0, 60, 220, 9, 4000);
//   tip->SetToolTipHeader(u"Render");
//   tip->SetToolTipText(u"For smooth playback, render your timeline.");
//   tip->ShowToolTipWindow(screenPoint);
#include <memory>

#include "Tuvex/Types.h"
#include "Tuvex/WeakRef.h"

namespace Tuvex {

class Commander;
class OSWindow;

class ToolTipWindow {
public:
    // Which side of the point the tip stands on; its pointer touches the point.
    enum Placement : int { kBelowPoint = 0, kAbovePoint = 1 };
    // Where a launched tip's pointer sits, as the tool-tip launcher takes it:
    // on the tip's top edge (the tip hangs below its point), on its bottom
    // edge (the tip stands above its point), or in the middle of its bottom
    // edge.
    enum PointerPosition : int { kPointerTop = 1, kPointerBottom = 2, kPointerBottomCenter = 4 };

    // owner: the window the tip stays above and goes with (null: none);
    // commander: who the tip speaks for (held weakly); showDelay and
    // hideAfter in milliseconds on the UI loop's clock (0: at once, never);
    // minWidth, maxWidth (the text wraps there) and margin are design sizes,
    // scaled by the view scale.
    ToolTipWindow(OSWindow* owner, Commander* commander, int placement, int showDelay, int minWidth, int maxWidth,
                  int margin, int hideAfter);
    ~ToolTipWindow();
    ToolTipWindow(const ToolTipWindow&) = delete;
    ToolTipWindow& operator=(const ToolTipWindow&) = delete;

    void SetToolTipHeader(const PlatformString& header);
    const PlatformString& GetToolTipHeader() const { return mHeader; }
    void SetToolTipText(const PlatformString& text);
    const PlatformString& GetToolTipText() const { return mText; }
    Commander* GetCommander() const { return mCommander.Get(); }

    // Places the tip at the screen point (kept on the screen) and shows it,
    // after the show delay; a tip without header and text stays hidden.
    void ShowToolTipWindow(const Point& screenPoint);
    // True when a shown (or pending) tip was taken down.
    bool HideToolTipWindow();
    bool IsToolTipWindowVisible() const;
    // Whether the pop-up exists on the screen (shown or not).
    bool IsWindow() const;
    // Takes the pop-up off the screen; a later show makes it again.
    void Destroy();
    // The pop-up while it exists (tests, snapshots).
    OSWindow* GetWindow() const;

private:
    class Popup;
    void Layout(const Point& screenPoint);
    void Reveal();

    WeakRef<OSWindow> mOwner;
    WeakRef<Commander> mCommander;
    int mPlacement;
    int mShowDelay;
    int mMinWidth;
    int mMaxWidth;
    int mMargin;
    int mHideAfter;
    PlatformString mHeader;
    PlatformString mText;
    bool mPending = false;  // waiting out the show delay
    std::unique_ptr<Popup> mPopup;
};

}  // namespace Tuvex
