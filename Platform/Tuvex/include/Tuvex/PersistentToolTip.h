#pragma once
// A tool tip that stays up until its owner takes it down: a top-level pop-up
// of kind kToolTip at a screen point (moved onto the screen where it would
// reach past an edge), one line or several (lines end with endOfLine).
#include <memory>

#include "Tuvex/Types.h"

namespace Tuvex {

class ViewBase;
class OSWindow;

class PersistentToolTip {
public:
    static constexpr char16_t endOfLine[] = u"\r\n";

    explicit PersistentToolTip(ViewBase* parent = nullptr);
    ~PersistentToolTip();
    PersistentToolTip(const PersistentToolTip&) = delete;
    PersistentToolTip& operator=(const PersistentToolTip&) = delete;

    // Makes the pop-up (hidden until it has a text) for the owner's window.
    void Create(ViewBase* owner);
    void SetLocation(const Point& screenPoint);
    void SetMultiLine(bool multiLine);
    bool IsMultiLine() const { return mMultiLine; }
    // Shows the pop-up sized to the text.
    void SetText(const PlatformString& text);
    const PlatformString& GetText() const { return mText; }
    void Destroy();
    bool IsCreated() const;
    // The pop-up while it exists (tests, snapshots).
    OSWindow* GetWindow() const;

private:
    class Popup;
    void Layout();

    std::unique_ptr<Popup> mPopup;
    Point mLocation{0, 0};
    bool mMultiLine = false;
    PlatformString mText;
};

}  // namespace Tuvex
