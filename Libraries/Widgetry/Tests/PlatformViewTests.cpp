// The platform view host with injected events: clicks, capture, right clicks,
// registration, destruction mid-press and painting.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Src/PlatformViewImpl.h"
#include "ControlFixture.h"
#include "Pell/PlatformWindowManager.h"
#include "Tuvex/DC.h"
#include "Tuvex/Geometry.h"
#include "Widgetry/PlatformView.h"
#include "qelcore/messaging/Messaging.h"

namespace {

using Tuvex::Point;
using Tuvex::Testing::EventDriver;
namespace msg = qelcore::messaging;

class RecordingView : public Tuvex::PlatformView {
public:
    using PlatformView::PlatformView;
    std::vector<std::string> calls;
    bool captureOnPress = false;
    std::function<void()> onPress;
    void Deactivate() { DeactivateView(); }

protected:
    void PaintSelf(Tuvex::DC& dc) override { dc.FillRect(ClientRect(), Tuvex::Color(200, 40, 40)); }
    void DidShow() override { calls.push_back("DidShow"); }
    void DidHide() override { calls.push_back("DidHide"); }
    void DidMoveToNewParentWindow() override { calls.push_back("DidMove"); }
    bool LeftButtonDownSelf(const Point&, Tuvex::KeyModifiers) override {
        calls.push_back("LeftDown");
        if (captureOnPress) CaptureMouse();
        if (onPress) onPress();
        return true;
    }
    bool LeftButtonUpSelf(const Point& p, Tuvex::KeyModifiers) override {
        calls.push_back("LeftUp " + std::to_string(p.x) + "," + std::to_string(p.y));
        return true;
    }
    bool LeftButtonDoubleClickSelf(const Point&, Tuvex::KeyModifiers) override {
        calls.push_back("LeftDouble");
        return true;
    }
    bool RightButtonDownSelf(const Point&, Tuvex::KeyModifiers) override {
        calls.push_back("RightDown");
        return true;
    }
    bool MouseMoveSelf(const Point& p, Tuvex::KeyModifiers) override {
        calls.push_back("Move " + std::to_string(p.x) + "," + std::to_string(p.y));
        return true;
    }
};

class PlatformViewTest : public WidgetryTest::ControlFixture {
protected:
    static constexpr int kX = 40, kY = 30, kW = 120, kH = 60;
    void SetUp() override {
        ControlFixture::SetUp();
        Pell::PlatformWindowManager::Reset();
        msg::AddListener(Tuvex::kStation_SubViewMouseDown, &listener);
        view = std::make_unique<RecordingView>(&window);
        view->Create(&window, Tuvex::Rect(kX, kY, kW, kH));
        callsOnCreate = std::exchange(view->calls, {});
    }
    void TearDown() override {
        view.reset();
        msg::RemoveListener(Tuvex::kStation_SubViewMouseDown, &listener);
        ControlFixture::TearDown();
    }
    static Point At(int x, int y) { return Screen(kX + x, kY + y); }

    int clicks = 0;
    msg::ScopedListener listener{[this](const msg::Message& m) { clicks += m.Is<Tuvex::SubViewMouseDownMessage>(); }};
    std::unique_ptr<RecordingView> view;
    std::vector<std::string> callsOnCreate;
};

TEST_F(PlatformViewTest, ASingleClickCapturesUntilTheRelease) {
    EXPECT_TRUE(Pell::PlatformWindowManager::IsRegistered(view->GetPlatformViewPtr()));
    EventDriver::MouseDown(At(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(view->IsLeftMouseDown());
    // Outside the view without CaptureMouse: no move reaches it.
    EventDriver::MouseMove(At(kW + 20, 10));
    EventDriver::MouseMove(At(20, 12));
    EventDriver::MouseUp(At(kW + 30, 15));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"LeftDown", "Move 20,12", "LeftUp 150,15"}));
    EXPECT_FALSE(view->IsLeftMouseDown());
    EXPECT_EQ(view->MouseUpPoint(), Point(kW + 30, 15));
    EXPECT_EQ(view->MouseDownPoint(), Point(10, 10));
}

TEST_F(PlatformViewTest, CaptureMouseReportsMovesOutside) {
    view->captureOnPress = true;
    EventDriver::MouseDown(At(10, 10));
    EventDriver::MouseMove(At(kW + 20, 10));
    EventDriver::MouseUp(At(kW + 20, 10));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"LeftDown", "Move 140,10", "LeftUp 140,10"}));
}

TEST_F(PlatformViewTest, ADoubleClickNeitherCapturesNorAnnounces) {
    EventDriver::MouseDown(At(10, 10), Tuvex::MouseButton::kLeft, Tuvex::kKeyModNone, 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(view->IsLeftMouseDown());
    EventDriver::MouseUp(At(10, 10));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"LeftDouble"}));
}

TEST_F(PlatformViewTest, UnwantedRightClicksAreSwallowedUntilDeactivated) {
    view->WantsRightClickEvents(false);
    EventDriver::Click(At(10, 10), Tuvex::MouseButton::kRight);
    EXPECT_TRUE(view->calls.empty());
    EXPECT_EQ(clicks, 0);
    view->Deactivate();
    EventDriver::Reset();
    EventDriver::Click(At(10, 10), Tuvex::MouseButton::kRight);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"RightDown"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PlatformViewTest, AViewUnderABareNodeIsNotRegistered) {
    RecordingView bare(nullptr);
    bare.Create(window.GetQELNode().Get(), Tuvex::Rect(200, 10, 50, 50));
    EXPECT_NE(bare.GetPlatformViewPtr(), nullptr);
    EXPECT_FALSE(Pell::PlatformWindowManager::IsRegistered(bare.GetPlatformViewPtr()));
    EXPECT_EQ(bare.GetParent(), nullptr);
    // A second Create makes no second node.
    const auto node = bare.GetQELNode();
    bare.Create(&window, Tuvex::Rect(0, 0, 5, 5));
    EXPECT_EQ(bare.GetQELNode().Get(), node.Get());
    EXPECT_EQ(bare.GetParent(), &window);
}

TEST_F(PlatformViewTest, DestroyingItMidPressIsClean) {
    const void* handle = view->GetPlatformViewPtr();
    view->onPress = [this] { view->Destroy(); };
    EventDriver::MouseDown(At(10, 10));
    EXPECT_FALSE(Pell::PlatformWindowManager::IsRegistered(const_cast<void*>(handle)));
    EventDriver::MouseMove(At(12, 10));
    EventDriver::MouseUp(At(12, 10));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"LeftDown"}));
    // Deleted mid-press without Destroy.
    auto other = std::make_unique<RecordingView>(&window);
    other->Create(&window, Tuvex::Rect(kX, kY, kW, kH));
    EventDriver::Reset();
    EventDriver::MouseDown(At(10, 10));
    other.reset();
    EventDriver::MouseMove(At(14, 10));
    EventDriver::MouseUp(At(14, 10));
}

TEST_F(PlatformViewTest, PaintSelfReachesTheWindow) {
    Settle();
    const auto shot = Snapshot("platform_view.png");
    EXPECT_EQ(PixelAt(shot, kX + 5, kY + 5), Tuvex::Color(200, 40, 40));
    EXPECT_EQ(PixelAt(shot, kX - 5, kY + 5), Tuvex::Color(255, 255, 255));
}

Tuvex::PlatformViewImpl& ImplOf(const Tuvex::PlatformView& view) {
    return *dynamic_cast<Tuvex::PlatformViewImpl*>(view.GetQELNode().Get());
}

TEST_F(PlatformViewTest, PlacingItInAWindowTellsTheOwner) {
    EXPECT_EQ(callsOnCreate, (std::vector<std::string>{"DidMove"}));
}

TEST_F(PlatformViewTest, TheWindowLayersNotesReachTheOwner) {
    auto& impl = ImplOf(*view);
    impl.DidShow();
    impl.DidHide();
    impl.DidMoveToNewParentWindow();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"DidShow", "DidHide", "DidMove"}));
}

// A view straight in the window clips the window's OS controls by its part
// on screen (in screen coordinates); a view inside another view clips nothing.
TEST_F(PlatformViewTest, OnlyAViewInTheWindowClipsOSControlsByItsVisiblePart) {
    using ClipEntry = qelui::ui::UI_SubWindowView::ClipEntry;
    std::vector<ClipEntry> clips;
    ImplOf(*view).UI_GetOSControlClipRects(clips);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].owner, nullptr);
    EXPECT_EQ(Tuvex::QELConversionUtilities::QELRectFToRect(clips[0].rect), Tuvex::Rect(At(0, 0).x, At(0, 0).y, kW, kH));

    RecordingView overhanging(&window);
    overhanging.Create(&window, Tuvex::Rect(380, 100, 120, 60));  // the window is 420 x 140
    clips.clear();
    ImplOf(overhanging).UI_GetOSControlClipRects(clips);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(Tuvex::QELConversionUtilities::QELRectFToRect(clips[0].rect),
              Tuvex::Rect(Screen(380, 100).x, Screen(380, 100).y, 40, 40));

    RecordingView nested(view.get());
    nested.Create(view.get(), Tuvex::Rect(5, 5, 20, 20));
    clips.clear();
    ImplOf(nested).UI_GetOSControlClipRects(clips);
    EXPECT_TRUE(clips.empty());
    view->SetOSControlClipping(false);
    clips.clear();
    ImplOf(*view).UI_GetOSControlClipRects(clips);
    EXPECT_TRUE(clips.empty());
}

}  // namespace
