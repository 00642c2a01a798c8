// The pointer's router through the window system's way in, with the nested
// loops of drags and modal windows running: however a gesture ends, nothing
// is left holding the pointer, the view that took the press hears of its end
// exactly once (its release, or that it lost the pointer), a plain move
// after it starts no drag and the next click goes where it points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>

#include "Tuvex/ActiveView.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Input.h"
#include "Tuvex/Keys.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/PopupMenu.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/ScriptedUser.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/WindowBackend.h"
#include "Tuvex/WindowImpl.h"
#include "qelui/utility/OS_Menu.h"

namespace Tuvex {
namespace {

using Testing::ControlOnScreen;

constexpr int kTake = 301;

// Holds its press as the storyboard's rows do: captures the pointer, starts
// a drag once the pointer has gone more than 5 pixels from the press, and
// from a press of the right button (or of the left one when asked) opens a
// menu or a box while it holds the capture.
class HoldingView : public SubView {
public:
    int releases = 0, lost = 0, drags = 0;
    int picked = -1;
    bool boxOnPress = false;
    MBResult::Type answer = MBResult::kNone;

protected:
    bool LeftButtonDownSelf(const Point& point, KeyModifiers) override {
        Press(point);
        if (boxOnPress) answer = MessageBoxW(u"Go on?", u"Holding", MBFlag::kOKCancel, MBIcon::kQuestion, MBResult::kCancel);
        return true;
    }
    bool RightButtonDownSelf(const Point& point, KeyModifiers) override {
        Press(point);
        auto menu = qelui::utility::OS_Menu::Create();
        menu->AppendItem(kTake, u"Take");
        Point screen = point;
        ClientToScreen(screen);
        picked = TrackPopupMenu(menu, screen, GetTopLevelWindow());
        return true;
    }
    bool LeftButtonUpSelf(const Point&, KeyModifiers) override { return Release(); }
    bool RightButtonUpSelf(const Point&, KeyModifiers) override { return Release(); }
    bool MouseMoveSelf(const Point& point, KeyModifiers) override {
        if (!IsMouseCaptured() || (std::abs(point.x - mDown.x) <= 5 && std::abs(point.y - mDown.y) <= 5)) return true;
        ++drags;
        const std::uint64_t item = 7;
        DataSource source = GetDataSource();
        source.AddItem(kDataTypeName_Transition, &item, sizeof item);
        source.DoDragAndDrop(kDropEffectCopy);
        return true;
    }
    void CaptureLostSelf() override {
        if (mPressed) ++lost;
        mPressed = false;
    }

private:
    void Press(const Point& point) {
        mDown = point;
        mPressed = true;
        CaptureMouse();
    }
    // Frees the capture first, as the storyboard's rows do, and counts every
    // release that reaches it.
    bool Release() {
        ReleaseMouse();
        ++releases;
        mPressed = false;
        return true;
    }
    Point mDown;
    bool mPressed = false;
};

class DropTarget : public SubView {
public:
    int drops = 0;

protected:
    std::int32_t DragEnterSelf(const DataObject&, KeyModifiers, const Point&) override { return kDropEffectCopy; }
    std::int32_t DragOverSelf(const DataObject&, KeyModifiers, const Point&) override { return kDropEffectCopy; }
    bool DropSelf(const DataObject&, std::int32_t, const Point&) override { return ++drops, true; }
};

// Takes its presses without capturing the pointer, as a button does.
class Probe : public SubView {
public:
    int presses = 0, releases = 0, lost = 0;

protected:
    bool LeftButtonDownSelf(const Point&, KeyModifiers) override { return ++presses, true; }
    bool LeftButtonUpSelf(const Point&, KeyModifiers) override { return ++releases, true; }
    bool RightButtonUpSelf(const Point&, KeyModifiers) override { return ++releases, true; }
    void CaptureLostSelf() override { ++lost; }
};

// The editor's window with a drop target and a probe, and a palette window
// beside it whose view holds the presses.
struct Scene {
    Scene() {
        editor.CreateTopLevel("Editor", Rect(0, 0, 1280, 800));
        editor.Show();
        target.Create(&editor, Rect(400, 100, 300, 200));
        target.WantsDragAndDropEvents(true);
        target.Show();
        probe.Create(&editor, Rect(800, 100, 200, 200));
        probe.Show();
        palette.CreateTopLevel("Palette", Rect(50, 400, 300, 300), &editor);
        palette.Show();
        holder.SetName("Holder");
        holder.Create(&palette, Rect(0, 0, 300, 300));
        holder.Show();
    }
    ~Scene() {
        if (cover.IsCreated()) cover.Destroy();
        if (palette.IsCreated()) palette.Destroy();
        editor.Destroy();
    }
    WindowImpl editor, palette, cover;
    HoldingView holder;
    DropTarget target;
    Probe probe;
};

class PointerRouting : public ::testing::Test {
protected:
    void SetUp() override {
        Desktop::Get().SetScreenSize({1280, 800});
        SetWindowBackend(std::make_unique<Testing::ScriptedUser>(acts));
        Testing::EventDriver::Reset();
    }
    void TearDown() override {
        SetWindowBackend(nullptr);
        Testing::Loop::ResetQuit();
        ActiveView::ClearActiveViews();
    }
    std::deque<std::function<void()>> acts;
};

const Point kHeld(150, 500);        // on the holder, in the palette
const Point kPastThreshold(162, 500);
const Point kOverTarget(550, 200);
const Point kOverProbe(900, 200);

void Down(std::deque<std::function<void()>>& acts, Point at, MouseButton button = MouseButton::kLeft) {
    acts.push_back([at, button] { InputEvents::MouseDown(at, button, kKeyModNone); });
}
void Up(std::deque<std::function<void()>>& acts, Point at, MouseButton button = MouseButton::kLeft) {
    acts.push_back([at, button] { InputEvents::MouseUp(at, button, kKeyModNone); });
}
void Move(std::deque<std::function<void()>>& acts, Point at) {
    acts.push_back([at] { InputEvents::MouseMove(at, kKeyModNone); });
}
void Escape(std::deque<std::function<void()>>& acts) {
    acts.push_back([] { InputEvents::KeyDown(VK::kEscape, kKeyModNone, false); });
}
// A drag from the holder to the target.
void DragToTarget(std::deque<std::function<void()>>& acts) {
    Down(acts, kHeld);
    Move(acts, kPastThreshold);
    Move(acts, kOverTarget);
}

TEST_F(PointerRouting, EveryWayAGestureEndsLeavesThePointerFree) {
    struct Case {
        const char* name;
        std::function<void(Scene&, std::deque<std::function<void()>>&)> gesture;
        int releases, lost, drags, drops;
        int picked = -1;
    };
    const Case cases[] = {
        {"a click", [](Scene&, auto& a) { Down(a, kHeld), Up(a, kHeld); }, 1, 0, 0, 0},
        {"a drag dropped", [](Scene&, auto& a) { DragToTarget(a), Up(a, kOverTarget); }, 0, 1, 1, 1},
        {"a drag cancelled by Escape, the button let go after",
         [](Scene&, auto& a) { DragToTarget(a), Escape(a), Up(a, kOverTarget); }, 0, 1, 1, 0},
        {"Escape and the release in one round",
         [](Scene&, auto& a) {
             DragToTarget(a);
             a.push_back([] {
                 InputEvents::KeyDown(VK::kEscape, kKeyModNone, false);
                 InputEvents::MouseUp(kOverTarget, MouseButton::kLeft, kKeyModNone);
             });
         },
         0, 1, 1, 0},
        {"the source's window closed mid-drag",
         [](Scene& s, auto& a) {
             DragToTarget(a);
             a.push_back([&s] { s.palette.Destroy(); });
             Up(a, kOverTarget);
         },
         0, 1, 1, 0},
        {"the editor quits mid-drag",
         [](Scene&, auto& a) { DragToTarget(a), a.push_back([] { UILoop::Quit(); }), Up(a, kOverTarget); }, 0, 1, 1, 0},
        {"a menu opened from a capturing press",
         [](Scene&, auto& a) {
             Down(a, kHeld, MouseButton::kRight);
             Up(a, kHeld, MouseButton::kRight);
             a.push_back([] { Testing::ClickAt(ControlOnScreen("Take", {kHeld.x + 10, kHeld.y + 10})); });
         },
         0, 1, 0, 0, kTake},
        {"a box opened from a capturing press",
         [](Scene& s, auto& a) {
             s.holder.boxOnPress = true;
             Down(a, kHeld);
             Up(a, kHeld);
             a.push_back([] { Testing::ClickAt(ControlOnScreen("OK", {640, 400})); });
         },
         0, 1, 0, 0},
        {"an active set declared mid-press without the holder",
         [](Scene& s, auto& a) {
             Down(a, kHeld);
             a.push_back([&s] { ActiveView::AddActiveView(&s.target); });
             Up(a, kHeld);
             a.push_back([] { ActiveView::ClearActiveViews(); });
         },
         0, 1, 0, 0},
        {"the holder hidden mid-press",
         [](Scene& s, auto& a) {
             Down(a, kHeld);
             a.push_back([&s] { s.holder.Hide(); });
             Up(a, kHeld);
         },
         0, 1, 0, 0},
        {"a right click during a left drag goes nowhere; the left release drops",
         [](Scene&, auto& a) {
             Down(a, kHeld);
             Move(a, kPastThreshold);
             Down(a, kPastThreshold, MouseButton::kRight);
             Up(a, kPastThreshold, MouseButton::kRight);
             Move(a, kOverTarget);
             Up(a, kOverTarget);
         },
         0, 1, 1, 1},
        {"a window shown under the pointer mid-press",
         [](Scene& s, auto& a) {
             Down(a, kHeld);
             a.push_back([&s] {
                 s.cover.CreateTopLevel("Cover", Rect(kHeld.x - 20, kHeld.y - 20, 100, 100), &s.editor,
                                        WindowKind::kPopup);
                 s.cover.Show();
             });
             Up(a, kHeld);
         },
         1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        acts.clear();
        Scene scene;
        c.gesture(scene, acts);
        // Then a plain move across the holder's old press point to the probe,
        // and a click there.
        Move(acts, kHeld);
        Move(acts, kPastThreshold);
        Move(acts, kOverProbe);
        Down(acts, kOverProbe);
        Up(acts, kOverProbe);
        while (!acts.empty()) {
            UILoop::Run();
            Testing::Loop::ResetQuit();
        }
        EXPECT_EQ(ViewBase::GetCapturedView(), nullptr);
        EXPECT_EQ(Testing::EventDriver::GetCurrentModifiers() & ~kKeyModKeysMask, kKeyModNone) << "a button is held";
        EXPECT_EQ(scene.holder.releases, c.releases);
        EXPECT_EQ(scene.holder.lost, c.lost);
        EXPECT_EQ(scene.holder.drags, c.drags);
        EXPECT_EQ(scene.target.drops, c.drops);
        EXPECT_EQ(scene.holder.picked, c.picked);
        EXPECT_EQ(scene.probe.presses, 1);
        EXPECT_EQ(scene.probe.releases, 1);
        Testing::EventDriver::Reset();
    }
}

// A press nothing captured ends as a button's does: released over its view it
// is a click; released elsewhere the view hears only that the press ended,
// and the other buttons' releases of that press go nowhere.
TEST_F(PointerRouting, AnUncapturedPressReleasedElsewhereEndsWithoutAClick) {
    const Point kOnProbeChild(850, 150);
    struct Case {
        const char* name;
        std::function<void(std::deque<std::function<void()>>&)> gesture;
        int releases, lost;
    };
    const Case cases[] = {
        {"released over it", [](auto& a) { Down(a, kOverProbe), Up(a, kOverProbe); }, 1, 0},
        {"released over a view inside it", [&](auto& a) { Down(a, kOverProbe), Move(a, kOnProbeChild), Up(a, kOnProbeChild); },
         1, 0},
        {"released over another view", [](auto& a) { Down(a, kOverProbe), Move(a, kOverTarget), Up(a, kOverTarget); },
         0, 1},
        {"released over another window", [](auto& a) { Down(a, kOverProbe), Move(a, kHeld), Up(a, kHeld); }, 0, 1},
        {"a right button held on: its release comes back over the view",
         [](auto& a) {
             Down(a, kOverProbe);
             Down(a, kOverProbe, MouseButton::kRight);
             Move(a, kOverTarget);
             Up(a, kOverTarget);
             Move(a, kOverProbe);
             Up(a, kOverProbe, MouseButton::kRight);
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        acts.clear();
        Scene scene;
        SubView child;
        child.Create(&scene.probe, Rect(40, 40, 20, 20));
        child.Show();
        c.gesture(acts);
        while (!acts.empty()) {
            UILoop::Run();
            Testing::Loop::ResetQuit();
        }
        EXPECT_EQ(scene.probe.presses, 1);
        EXPECT_EQ(scene.probe.releases, c.releases);
        EXPECT_EQ(scene.probe.lost, c.lost);
        EXPECT_EQ(scene.holder.releases, 0);
        child.Destroy();
        Testing::EventDriver::Reset();
    }
}

}  // namespace
}  // namespace Tuvex
