#pragma once
// A rich tool tip that a view shows at a point of a window: a header over the
// text, in a ToolTipWindow owned by that window, placed at once, staying until
// hidden.
#include <memory>

#include "Tuvex/Types.h"

namespace Tuvex {

class OSWindow;
class ToolTipWindow;

class ToolTipView {
public:
    explicit ToolTipView(OSWindow* window);
    ~ToolTipView();
    ToolTipView(const ToolTipView&) = delete;
    ToolTipView& operator=(const ToolTipView&) = delete;

    void SetToolTipHeader(const PlatformString& header);
    void SetToolTipText(const PlatformString& text);
    // At a point in the window's client coordinates.
    void ShowToolTipWindow(const Point& clientPoint);
    // True when a shown tip was taken down.
    bool HideToolTipWindow();
    bool IsShown() const;
    void DestroyToolTipWindow();

private:
    OSWindow* mWindow;
    std::unique_ptr<ToolTipWindow> mTip;
};

}  // namespace Tuvex
