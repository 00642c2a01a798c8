/*
 * Lets a test drive real views and then read from public vectors what arrived, in order of
 * arrival. Input hooks append to one list, while timers, sizes and obeyed commands have lists of
 * their own. Nothing here empties them, so a test that counts from some point on clears them
 * itself. For commands the test fills the owned list beforehand, and the ids that were taken turn
 * up in the obeyed list.
 */
#pragma once
// Small views that record what reaches their hooks.
#include <string>
#include <vector>

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/SubView.h"
#include "Tuvex/WindowImpl.h"

namespace tuvex_test {

inline const Tuvex::Color kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// A bitmap of one colour.
inline Tuvex::Bitmap Solid(const Tuvex::Color& c, int w = 10, int h = 10) {
    // Packed as alpha, red, green, blue from the top byte down, so kRed becomes 0xFFFF0000. The
    // colour's own alpha is ignored and the bitmap is opaque.
    const std::uint32_t raw = 0xFF000000u | (std::uint32_t(c.red) << 16) | (std::uint32_t(c.green) << 8) | c.blue;
    return Tuvex::Bitmap(std::make_shared<Tuvex::PixelBuffer>(w, h, raw));
}

struct HookCall {
    std::string hook;
    Tuvex::Point point;
    Tuvex::KeyModifiers mods = 0;
};

class RecordingView : public Tuvex::SubView {
public:
    std::vector<HookCall> calls;
    std::vector<std::string> paints;  // what PaintSelf saw, for paint-order checks
    std::vector<int> timers;
    // Alpha 0 means the view paints no background at all.
    Tuvex::Color fill{0, 0, 0, 0};
    // Not owned, and null turns logging off. Several views can point at one vector, which then
    // shows the order they painted in; it must outlive their painting.
    std::vector<std::string>* paintLog = nullptr;
    std::vector<Tuvex::CommandID> owned;
    std::vector<Tuvex::CommandID> obeyed;

    using Tuvex::SubView::SubView;

protected:
    bool LeftButtonDownSelf(const Tuvex::Point& p, Tuvex::KeyModifiers m) override {
        calls.push_back({"LeftDown", p, m});
        return true;
    }
    bool LeftButtonUpSelf(const Tuvex::Point& p, Tuvex::KeyModifiers m) override {
        calls.push_back({"LeftUp", p, m});
        return true;
    }
    bool LeftButtonDoubleClickSelf(const Tuvex::Point& p, Tuvex::KeyModifiers m) override {
        calls.push_back({"LeftDouble", p, m});
        return true;
    }
    bool RightButtonDownSelf(const Tuvex::Point& p, Tuvex::KeyModifiers m) override {
        calls.push_back({"RightDown", p, m});
        return true;
    }
    bool MouseMoveSelf(const Tuvex::Point& p, Tuvex::KeyModifiers m) override {
        calls.push_back({"Move", p, m});
        return true;
    }
    void MouseLeaveSelf() override { calls.push_back({"Leave", {}, 0}); }
    // The wheel amount is dropped, so the record tells only where it turned and with which
    // modifiers.
    bool MouseWheelSelf(const Tuvex::Point& p, Tuvex::KeyModifiers m, int) override {
        calls.push_back({"Wheel", p, m});
        return true;
    }
    bool TimerNotifySelf(int id) override {
        timers.push_back(id);
        return true;
    }
    void PaintSelf(Tuvex::DC& dc) override {
        // Logged before the fill and whether or not there is one, so a transparent view still
        // shows up in the order.
        if (paintLog) paintLog->push_back(GetName());
        if (fill.alpha) dc.FillRect(ClientRect(), fill);
    }
    bool ObeyCommand(const Tuvex::Command& c) override {
        // The first match ends the search, so an id listed twice is recorded once per command. An
        // id not listed returns false and leaves no trace.
        for (auto id : owned)
            if (id == c.GetID()) {
                obeyed.push_back(id);
                return true;
            }
        return false;
    }
};

class TestWindow : public Tuvex::WindowImpl {
public:
    using Tuvex::WindowImpl::WindowImpl;
    std::vector<std::pair<int, int>> sizes;
    Tuvex::Point createdAt;
    std::vector<Tuvex::CommandID> owned;
    std::vector<Tuvex::CommandID> obeyed;

protected:
    void FinishCreateSelf(const Tuvex::Point& p, const Tuvex::Extent&) override { createdAt = p; }
    // Each call is kept, repeats included, so a test can also count how often the size was set.
    void SetSizeSelf(int w, int h) override { sizes.emplace_back(w, h); }
    // Follows the same rule as RecordingView, so a test can give an id to the window or to a view
    // and see which of them took it.
    bool ObeyCommand(const Tuvex::Command& c) override {
        for (auto id : owned)
            if (id == c.GetID()) {
                obeyed.push_back(id);
                return true;
            }
        return false;
    }
};

}  // namespace tuvex_test
