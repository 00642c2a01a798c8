// Floating panels: the container's geometry, the options button, the show
// animation and its registry durations, tear-down, and command routing.
#include <gtest/gtest.h>

#include "Kasp/RegistryKey.h"
#include "LayoutTestSupport.h"
#include "PanelTestSupport.h"
#include "Tuvex/Application.h"
#include "Tuvex/Color.h"
#include "Tuvex/Command.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Tuvex/ThemePopupMenu.h"
#include "Win/Registry.h"
#include "Win/WindowServices.h"
#include "Workspace/FloatingView.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceMetrics.h"

namespace WSP::testing {
namespace {

using IntRect = qelcore::geom::RectT<int>;

// Obeys every command it is offered and keeps their ids.
class RecordingCommander : public Tuvex::Commander {
public:
    // Returning true tells the sender that the command was handled here. Ids are kept in order of
    // arrival, so comparing the whole vector shows a missing, repeated or stray command alike.
    bool ObeyCommand(const Tuvex::Command& command) override {
        obeyed.push_back(static_cast<int>(command.GetID()));
        return true;
    }
    std::vector<int> obeyed;
};

// Gives each test two registered panels, Effects and Mixer, a registry folder of its own, and no
// animations or menu picks left from an earlier test.
class FloatingViewTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Set before anything reads or writes a duration, so SetDuration writes below mFolder and
        // one test's values do not reach another.
        Win::SetRegistryFolder(mFolder.WideFile("registry"));
        // Recorded animations and scripted picks are reached through static calls, so they are not
        // bound to the life of the fixture. What another test left would upset the counts and the
        // menu answers below.
        Win::ClearRecordedAnimations();
        Tuvex::Testing::PopupMenuScript::Clear();
        Register(u"Effects");
        Register(u"Mixer", true);
    }
    void TearDown() override {
        // Runs while mFolder still exists, because a fixture's members are destroyed only after
        // TearDown.
        Win::SetRegistryFolder(u"");
        PanelTest::TearDown();
    }
    // Writes below whichever registry folder is set at the moment, so call it after
    // SetRegistryFolder. The ASSERT needs a void function, and on failure it leaves just this
    // function, not the test that called it.
    static void SetDuration(const char16_t* name, std::uint32_t ms) {
        Kasp::RegistryKey key;
        ASSERT_TRUE(key.Create(0, Kasp::GetRegistryBaseKey() + u"DurationForAnimation", 3));
        key.SetUInt32Value(name, ms);
    }
    // Read from the metrics instead of written as a number, so the geometry checks hold at every
    // display scale.
    static int TitleBar() { return GetWorkspaceMetrics().panelTitleBarHeight; }

    TempFolder mFolder;
    // A fixture member, so it outlives the records made in a test body, whose containers point to
    // it as their super commander.
    RecordingCommander mCommander;
};

// The rectangle asked for describes the view, and the strip is added on top of it. With a strip of
// 25, asking for 300 by 400 gives a window of 300 by 425 and a view that starts at y 25 and keeps
// its 400.
TEST_F(FloatingViewTest, ATitledPanelAddsItsTitleStripAboveTheView) {
    auto record = CreateFloatingView(&mCommander, u"Effects", {200, 150, 300, 400}, kWSPFloatingViewAlignment_Right,
                                     kWSPFloatingViewType_StaysShown, true, u"Effects");
    ASSERT_TRUE(record);
    const int t = TitleBar();
    if (Tuvex::GetViewScaleFactor() == 1.0f) {
        EXPECT_EQ(t, 25);
    }
    // 25 times 1.5 is 37.5, so the expected 37 shows that the fraction is dropped. Comparing
    // floats with == works here because 1.0 and 1.5 have exact binary values.
    if (Tuvex::GetViewScaleFactor() == 1.5f) {
        EXPECT_EQ(t, 37);
    }
    FloatingViewContainer& container = *record->mContainer;
    EXPECT_EQ(container.GetTitleBarHeight(), t);
    EXPECT_EQ(container.GetBounds(), IntRect(0, 0, 300, 400 + t));
    Tuvex::ViewBase* view = PanelOf(u"Effects").GetView();
    EXPECT_TRUE(view->IsCreated());
    EXPECT_EQ(view->GetParent(), &container);
    EXPECT_EQ(view->GetBounds(), IntRect(0, t, 300, 400));
    // The container the panel was given at its set-up must be the same one that became the parent
    // of its view.
    EXPECT_EQ(PanelOf(u"Effects").lastInit, &container);
    EXPECT_EQ(container.GetSuperCommander(), &mCommander);

    // Hidden until shown; a resizable frame at the screen rectangle.
    auto& window = *record->mFloatingWindow;
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.GetBounds(), IntRect(200, 150, 300, 400 + t));
    EXPECT_TRUE(GetWindowLongW(window.GetPlatformWindow(), GWL_STYLE) & WS_THICKFRAME);

    EXPECT_EQ(record->mViewID, u"Effects");
    EXPECT_EQ(record->mView.get(), ViewFactory::Instance()->GetView(u"Effects").get());
    EXPECT_EQ(record->mAlignment, kWSPFloatingViewAlignment_Right);
    EXPECT_EQ(record->mType, kWSPFloatingViewType_StaysShown);
    // Creation leaves the placement fields and the workspace id alone. The rectangle asked for
    // appears in the window's bounds, not in mPlacementRect.
    EXPECT_FALSE(record->mHasPlacement);
    EXPECT_TRUE(record->mWorkspaceID.empty());
    EXPECT_EQ(record->mPlacementRect, IntRect());

    // The user resizes the window: the view follows below the strip.
    window.SetBounds({200, 150, 360, 500});
    // Here 500 is the height of the whole window, so the strip comes off it: 475 remain for the
    // view with a strip of 25. At creation it is the other way round, and the height asked for is
    // the view's own.
    EXPECT_EQ(view->GetBounds(), IntRect(0, t, 360, 500 - t));
    DestroyFloatingView(record);
}

// A strip needs both the flag and a title that is not empty, while the resizable frame follows the
// flag alone. The second case tells them apart: it has a frame but no strip.
TEST_F(FloatingViewTest, TheOptionsButtonShowsOnlyOnATitledPanel) {
    struct Case {
        bool titleBar;
        const char16_t* title;
        bool strip;
    };
    for (const Case c : {Case{true, u"Mixer", true}, Case{true, u"", false}, Case{false, u"Mixer", false}}) {
        SCOPED_TRACE(c.titleBar);
        auto record = CreateFloatingView(nullptr, u"Mixer", {0, 0, 300, 400}, kWSPFloatingViewAlignment_None,
                                         kWSPFloatingViewType_Normal, c.titleBar, c.title);
        ASSERT_TRUE(record);
        FloatingViewContainer& container = *record->mContainer;
        EXPECT_EQ(container.GetTitleBarHeight(), c.strip ? TitleBar() : 0);
        // Without a strip the view starts at y 0, and its height is 400 in either case.
        EXPECT_EQ(PanelOf(u"Mixer").GetView()->GetBounds(), IntRect(0, c.strip ? TitleBar() : 0, 300, 400));
        EXPECT_FALSE(container.GetPanelOptionsButton().IsShown());  // never at creation
        container.ShowPanelOptionsButton(true);
        // Asking for the button on a panel without a strip has no effect, so a caller may ask
        // without checking first.
        EXPECT_EQ(container.GetPanelOptionsButton().IsShown(), c.strip);
        container.ShowPanelOptionsButton(false);
        EXPECT_FALSE(container.GetPanelOptionsButton().IsShown());
        // The masked style is turned into a bool because the mask yields the bit's own value,
        // which would not compare equal to true.
        EXPECT_EQ(bool(GetWindowLongW(record->mFloatingWindow->GetPlatformWindow(), GWL_STYLE) & WS_THICKFRAME),
                  c.titleBar);
        // All three cases use the one registered Mixer view, so it has to be released before the
        // next pass can host it again.
        DestroyFloatingView(record);
    }
}

// Follows a pick along its whole way: a click on the button opens the menu given to the container,
// the script answers in place of a user, and the chosen id arrives at the container's super
// commander as a command.
TEST_F(FloatingViewTest, TheOptionsButtonOpensThePanelMenuAndSendsThePick) {
    auto record = CreateFloatingView(&mCommander, u"Effects", {100, 100, 300, 400}, kWSPFloatingViewAlignment_None,
                                     kWSPFloatingViewType_Normal, true, u"Effects");
    ASSERT_TRUE(record);
    auto menu = qelui::utility::OS_Menu::Create();
    menu->AppendItem(5101, u"Close Panel");
    record->mContainer->SetPanelMenu(menu);
    record->mContainer->ShowPanelOptionsButton(true);
    ShowFloatingWindow(record->mFloatingWindow, true, true);
    const auto& button = record->mContainer->GetPanelOptionsButton();
    EXPECT_EQ(button.GetMenu(), menu);
    // Top right corner of the strip.
    const int inset = GetWorkspaceMetrics().panelInset;
    // Button bounds are relative to its parent. With an inset of 7 the right edge lies at 293 and
    // the top at 7.
    const IntRect b = button.GetBounds();
    EXPECT_EQ(b.x + b.width, 300 - inset);
    EXPECT_EQ(b.y, inset);

    Tuvex::Point centre(b.x + b.width / 2, b.y + b.height / 2);
    // The conversion goes through the button's parent, because that is the view its bounds are
    // measured in, whereas the click needs a point on the screen.
    button.GetParent()->ClientToScreen(centre);
    // Queues one answer. The first click uses it up, so the second finds none and the menu closes
    // without a choice.
    Tuvex::Testing::PopupMenuScript::Push(5101);
    Tuvex::Testing::EventDriver::Click(centre);
    EXPECT_EQ(mCommander.obeyed, std::vector<int>{5101});
    Tuvex::Testing::EventDriver::Click(centre);  // dismissed: nothing sent
    EXPECT_EQ(mCommander.obeyed, std::vector<int>{5101});
    DestroyFloatingView(record);
}

// Titled panels fade in and untitled ones slide down, each with its own duration. A missing value
// gives 200 ms, larger ones are cut to 2000, and 0 is kept.
TEST_F(FloatingViewTest, ShowingAnimatesWithTheRegistryDurations) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::uint32_t fade, slide;
    };
    const Case cases[] = {
        {"none", [] {}, 200, 200},
        {"fade only", [] { SetDuration(u"TimeforFadeIn", 500); }, 500, 200},
        {"zero and huge",
         [] {
             // Zero counts as a stored value, not as a missing one, so the fade takes 0 ms instead
             // of the usual 200.
             SetDuration(u"TimeforFadeIn", 0);
             // The largest 32-bit value is brought down to 2000.
             SetDuration(u"TimeforSlideDown", 0xFFFFFFFFu);
         },
         0, 2000},
        {"wrong type",
         [] {
             Kasp::RegistryKey key;
             key.Create(0, Kasp::GetRegistryBaseKey() + u"DurationForAnimation", 3);
             // Text where a number belongs is ignored: the slide stays at 200 and does not become
             // 300. The fade written next to it is still used, so one bad value does not spoil the
             // other.
             key.SetStringValue(u"TimeforSlideDown", u"300");
             // Exactly the upper limit, which passes unchanged.
             key.SetUInt32Value(u"TimeforFadeIn", 2000);
         },
         2000, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so the 500 from "fade only" cannot reach a later one. It has to
        // be set before c.setUp(), which writes into the current folder.
        Win::SetRegistryFolder(mFolder.WideFile(std::string("registry-") + c.name));
        c.setUp();
        auto titled = CreateFloatingView(nullptr, u"Effects", {0, 0, 200, 100}, kWSPFloatingViewAlignment_None,
                                         kWSPFloatingViewType_Normal, true, u"Effects");
        auto untitled = CreateFloatingView(nullptr, u"Mixer", {0, 0, 200, 100}, kWSPFloatingViewAlignment_None,
                                           kWSPFloatingViewType_Normal, false, u"");
        // Cleared after both windows are made, so the two calls below account for everything
        // recorded.
        Win::ClearRecordedAnimations();
        ShowFloatingWindow(titled->mFloatingWindow, true, false);
        ShowFloatingWindow(untitled->mFloatingWindow, true, false);
        EXPECT_TRUE(titled->mFloatingWindow->IsVisible());
        EXPECT_TRUE(untitled->mFloatingWindow->IsVisible());
        const auto animations = Win::GetRecordedAnimations();
        // Stops the test here if the count is off, since the next lines index both entries. Their
        // order is that of the two show calls: titled first, then untitled.
        ASSERT_EQ(animations.size(), 2u);
        EXPECT_EQ(animations[0].flags, AW_BLEND);
        EXPECT_EQ(animations[0].milliseconds, c.fade);
        // AW_VER_POSITIVE makes the slide run from top to bottom. The flags are compared whole, so
        // an additional one would fail as well.
        EXPECT_EQ(animations[1].flags, AW_SLIDE | AW_VER_POSITIVE);
        EXPECT_EQ(animations[1].milliseconds, c.slide);

        // Hiding is at once, without an animation.
        ShowFloatingWindow(titled->mFloatingWindow, false, true);
        EXPECT_FALSE(titled->mFloatingWindow->IsVisible());
        EXPECT_EQ(Win::GetRecordedAnimations().size(), 2u);
        DestroyFloatingView(titled);
        DestroyFloatingView(untitled);
    }
    ShowFloatingWindow({}, true, true);  // no window: nothing
}

// What a panel holds belongs to its registered view, not to the floating record. The handled ids
// set before creation must therefore still be there after the teardown.
TEST_F(FloatingViewTest, DestroyingLeavesTheViewRegisteredWithItsState) {
    PanelOf(u"Effects").Handled() = {31};
    auto record = CreateFloatingView(nullptr, u"Effects", {0, 0, 200, 100}, kWSPFloatingViewAlignment_None,
                                     kWSPFloatingViewType_Normal, true, u"Effects");
    ASSERT_TRUE(record);
    // Taken while the window exists. After the teardown the pointer is only compared with those of
    // the remaining windows and not followed.
    Tuvex::OSWindow* frame = &record->mFloatingWindow->GetWindow();
    DestroyFloatingView(record);
    // The caller's reference keeps the record itself alive, but its members are emptied. That is
    // what makes the second call below harmless.
    EXPECT_FALSE(record->mContainer);
    EXPECT_FALSE(record->mView);
    EXPECT_FALSE(record->mFloatingWindow);
    for (Tuvex::OSWindow* w : Tuvex::Testing::Desktop::Get().GetTopLevelWindows()) EXPECT_NE(w, frame);
    EXPECT_FALSE(PanelOf(u"Effects").GetView()->IsCreated());
    EXPECT_EQ(PanelOf(u"Effects").Handled(), std::set<int>{31});
    DestroyFloatingView(record);  // twice: nothing more
    DestroyFloatingView({});

    // The same view can float again.
    auto again = CreateFloatingView(nullptr, u"Effects", {0, 0, 200, 100}, kWSPFloatingViewAlignment_None,
                                    kWSPFloatingViewType_Normal, true, u"Effects");
    ASSERT_TRUE(again);
    EXPECT_TRUE(PanelOf(u"Effects").GetView()->IsCreated());
    DestroyFloatingView(again);
}

// Negative sizes count as zero while a negative position is kept. With a strip of 25, both small
// cases give a window 0 wide and 25 high. The huge one is cut to the screen, although adding the
// strip to INT32_MAX would not even fit an int.
TEST_F(FloatingViewTest, ZeroAndHugeRectanglesStayWithinTheScreen) {
    const Tuvex::Extent screen = Tuvex::Testing::Desktop::Get().GetScreenSize();
    const int t = TitleBar();
    struct Case {
        IntRect asked;
        IntRect window;
    };
    const Case cases[] = {
        {{10, 20, 0, 0}, {10, 20, 0, t}},
        {{-50, -60, -5, -7}, {-50, -60, 0, t}},
        {{0, 0, INT32_MAX, INT32_MAX}, {0, 0, screen.width, screen.height}},
    };
    for (const Case& c : cases) {
        auto record = CreateFloatingView(nullptr, u"Effects", c.asked, kWSPFloatingViewAlignment_None,
                                         kWSPFloatingViewType_Normal, true, u"Effects");
        ASSERT_TRUE(record);
        ShowFloatingWindow(record->mFloatingWindow, true, false);
        EXPECT_EQ(record->mFloatingWindow->GetBounds(), c.window);
        const IntRect view = PanelOf(u"Effects").GetView()->GetBounds();
        // In the two small cases the window is just as high as the strip, so the view gets a
        // height of 0.
        EXPECT_EQ(view, IntRect(0, t, c.window.width, std::max(0, c.window.height - t)));
        // Run while the window is up, so that windows with no width and with the full screen size
        // go through an update too.
        Tuvex::Testing::Desktop::Get().UpdateAll();
        DestroyFloatingView(record);
    }
}

TEST_F(FloatingViewTest, AnUnknownViewMakesNoWindow) {
    // The count also catches a window that was made and left behind although the call returned
    // nothing.
    const auto before = Tuvex::Testing::Desktop::Get().GetTopLevelWindows().size();
    EXPECT_FALSE(CreateFloatingView(nullptr, u"Nobody", {0, 0, 200, 100}, kWSPFloatingViewAlignment_None,
                                    kWSPFloatingViewType_Normal, true, u"Nobody"));
    EXPECT_EQ(Tuvex::Testing::Desktop::Get().GetTopLevelWindows().size(), before);
}

// Handled() lists the ids the panel accepts, here only 44. The command reaches it by two ways,
// from a workspace and straight from the container.
TEST_F(FloatingViewTest, CommandsReachAFloatingPanelsView) {
    PanelOf(u"Effects").Handled() = {44};
    auto record = CreateFloatingView(&mCommander, u"Effects", {0, 0, 200, 100}, kWSPFloatingViewAlignment_None,
                                     kWSPFloatingViewType_Normal, true, u"Effects");
    // Made after the panel began to float and never given the record, yet a command it receives
    // still arrives at the floating view.
    Workspace ws(nullptr, u"Expert");
    EXPECT_TRUE(ws.ObeyCommand(Tuvex::Command(44)));
    EXPECT_EQ(PanelOf(u"Effects").Obeyed(), std::vector<int>{44});
    // The container hands what it is offered to the view.
    EXPECT_TRUE(record->mContainer->ObeyCommand(Tuvex::Command(44)));
    // mCommander would accept any id, so false here also shows that the container does not pass a
    // refused command up to it.
    EXPECT_FALSE(record->mContainer->ObeyCommand(Tuvex::Command(45)));
    bool enabled = false, checked = false;
    Tuvex::MenuMark mark{};
    Tuvex::PlatformString text;
    // enabled starts as false, so a true result must have been set by this call.
    EXPECT_TRUE(record->mContainer->FindCommandStatus(44, enabled, checked, mark, text));
    EXPECT_TRUE(enabled);
    DestroyFloatingView(record);
}

TEST_F(FloatingViewTest, ClosingTheWindowTakesThePanelDown) {
    auto record = CreateFloatingView(nullptr, u"Effects", {0, 0, 200, 100}, kWSPFloatingViewAlignment_None,
                                     kWSPFloatingViewType_Normal, true, u"Effects");
    ShowFloatingWindow(record->mFloatingWindow, true, false);
    // Closing takes down the panel and the window but does not empty the record: its members are
    // still used below, and DestroyFloatingView remains the caller's job.
    record->mFloatingWindow->GetWindow().RequestClose();
    EXPECT_FALSE(record->mContainer->IsCreated());
    EXPECT_FALSE(PanelOf(u"Effects").GetView()->IsCreated());
    EXPECT_FALSE(record->mFloatingWindow->IsVisible());
    DestroyFloatingView(record);
}

TEST_F(FloatingViewTest, TheTitleStripHasTheBaseColour) {
    PanelOf(u"Effects").SetLook(Tuvex::Color(60, 120, 70), u"Effects");
    auto record = CreateFloatingView(nullptr, u"Effects", {0, 0, 300, 200}, kWSPFloatingViewAlignment_None,
                                     kWSPFloatingViewType_Normal, true, u"Effects");
    ShowFloatingWindow(record->mFloatingWindow, true, false);
    const Tuvex::PixelBuffer pixels =
        Tuvex::Testing::Desktop::Get().SnapshotWindow(record->mFloatingWindow->GetWindow());
    // Turns layout positions into pixels of the snapshot, which is taken at the display scale.
    const float s = Tuvex::GetScaleFactor();
    const Tuvex::Color base = Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID("colors.wsp.base"));
    EXPECT_EQ(pixels.At(int(2 * s), int(2 * s)), base);
    // Far right and lowest row of the strip: at scale 1 with a strip of 25 this is pixel (299,
    // 24). The next check reads row 26, which already belongs to the view.
    EXPECT_EQ(pixels.At(int(299 * s), int((TitleBar() - 1) * s)), base);
    EXPECT_EQ(pixels.At(int(2 * s), int((TitleBar() + 1) * s)), Tuvex::Color(60, 120, 70));
    DestroyFloatingView(record);
}

}  // namespace
}  // namespace WSP::testing
