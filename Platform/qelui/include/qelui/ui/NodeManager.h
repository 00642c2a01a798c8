#pragma once
// Routes pointer events through the node tree, holds the input capture and
// the keyboard focus.
#include <functional>

#include "qelui/ui/Node.h"

namespace qelui::ui {

class InputCapture : public RefCounted {
public:
    // The capture ends: committed (normal end) or cancelled.
    virtual void UI_EndCapture(bool commit) {}
};

class PointerCapture {
public:
    virtual ~PointerCapture() = default;
    virtual bool UI_HandlePointerEvent(MouseEvent& event) = 0;
    virtual bool UI_SetCursor(const PointF& screenPosition, ModKeys mods) { return false; }
};

// Runs calls on the UI loop. Post may be called from any thread; the calls
// run on the UI thread in the order they were posted.
class UI_Executor {
public:
    void Post(std::function<void()> call);
};

class UI_NodeManager {
public:
    static UI_NodeManager& Get();
    // The node manager; with create false, null until it was made. Any thread.
    static UI_NodeManager* Get(bool create);
    UI_Executor& GetExecutor() { return mExecutor; }

    void BeginInputCapture(const RefPtr<InputCapture>& capture);
    // Ends the capture (UI_EndCapture runs with commit), if any.
    void EndInputCapture(bool commit);
    bool HasInputCapture() const { return static_cast<bool>(mCapture); }

    // A mouse event at a root's client position: to the capture when there
    // is one (position in screen coordinates), else to the deepest node there
    // and up its parents until one handles it. Returns whether handled; the
    // node that handled it goes to handledBy (null: the capture, or none),
    // held while it was still alive.
    bool DispatchMouseEvent(UI_Container& root, MouseEvent event, RefPtr<UI_Node>* handledBy = nullptr);
    // A mouse event at a root's client position, to that node (which took
    // the press of the buttons held) wherever the point lies; to the capture
    // when there is one. A node no longer in the root's tree gets nothing.
    bool DeliverMouseEvent(UI_Container& root, UI_Node& node, MouseEvent event);
    bool QueryCursor(UI_Container& root, const PointF& clientPoint, ModKeys mods);

    UI_Node* GetKeyboardFocus() const { return mFocus; }
    void SetKeyboardFocus(UI_Node* node);
    // A node going away is forgotten.
    void Forget(UI_Node* node);

    // True while a message box, menu or dialog runs its own loop.
    bool HasModalWindow() const { return mModalDepth > 0; }
    void BeginModal() { ++mModalDepth; }
    void EndModal() {
        if (mModalDepth > 0) --mModalDepth;
    }

private:
    UI_NodeManager();
    UI_Executor mExecutor;
    RefPtr<InputCapture> mCapture;
    UI_Node* mFocus = nullptr;
    int mModalDepth = 0;
};

// Marks a modal loop for its scope.
class ModalScope {
public:
    ModalScope() { UI_NodeManager::Get().BeginModal(); }
    ~ModalScope() { UI_NodeManager::Get().EndModal(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace qelui::ui
