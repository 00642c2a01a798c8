#pragma once
// The window of a handler module's view. It keeps the name of its
// keyboard-shortcut context and makes that context current when the view is
// activated (it joins the focus path).
#include <string>
#include <vector>

#include "Tuvex/WindowImpl.h"

namespace Tesk {

class HandlerViewBase {
public:
    explicit HandlerViewBase(std::string contextName) : mContextName(std::move(contextName)) {}
    virtual ~HandlerViewBase() = default;

    const std::string& GetKeyboardShortcutContextName() const { return mContextName; }
    // Makes the context current through the shortcut service, if one is
    // installed (the context's shortcuts then take the keys).
    void ApplyKeyboardShortcutContext();

private:
    std::string mContextName;
};

class HandlerView : public Tuvex::WindowImpl, public HandlerViewBase {
public:
    HandlerView(Tuvex::ViewBase* parent, std::string contextName)
        : Tuvex::WindowImpl(parent), HandlerViewBase(std::move(contextName)) {}

protected:
    void NowOnDuty() override { ApplyKeyboardShortcutContext(); }
};

namespace Testing {
// The contexts made current by handler views, oldest first (a ring unless
// recording is on).
std::vector<std::string> GetAppliedShortcutContexts();
void ClearAppliedShortcutContexts();
}  // namespace Testing

}  // namespace Tesk
