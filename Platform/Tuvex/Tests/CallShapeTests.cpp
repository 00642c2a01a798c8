// Compile-only: the framework's calls written the way the libraries built on
// it write them. A wrong argument order, type or return type fails to build.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "Tuvex/ActiveView.h"
#include "Tuvex/Application.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/Color.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/GDIObjectID.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/Initializer.h"
#include "Tuvex/Input.h"
#include "Tuvex/Menu.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/ResourceCollection.h"
#include "Tuvex/Scale.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Types.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WeakRef.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelui/ui/Node.h"

namespace {

using namespace Tuvex;
using qelcore::utility::ImmutableString;

// The hooks the libraries override, with the return types they give them.
class PartsView : public SubView {
protected:
    // The override keyword does the checking in this class: if a parameter, a const or a return
    // type in SubView changes, the matching line no longer overrides anything and the build stops
    // here. The bodies return any constant of the right type, since the test below only constructs
    // the view.
    void FinishCreateSelf(const Rect&) override {}
    void DestroySelf() override {}
    void SetBoundsSelf(const Rect&) override {}
    void PaintSelf(DC&) override {}
    void AddendumPaintSelf(DC&) override {}
    void PaintHighlight(DC&) override {}
    DC* GetOffscreenSelf() override { return nullptr; }
    bool LeftButtonDownSelf(const Point&, KeyModifiers) override { return true; }
    bool LeftButtonUpSelf(const Point&, KeyModifiers) override { return false; }
    bool LeftButtonDoubleClickSelf(const Point&, KeyModifiers) override { return true; }
    bool RightButtonDownSelf(const Point&, KeyModifiers) override { return true; }
    bool RightButtonUpSelf(const Point&, KeyModifiers) override { return true; }
    bool RightButtonDoubleClickSelf(const Point&, KeyModifiers) override { return true; }
    bool MouseMoveSelf(const Point&, KeyModifiers) override { return true; }
    void MouseLeaveSelf() override {}
    bool MouseWheelSelf(const Point&, KeyModifiers, int) override { return false; }
    bool SetCursorSelf(const Point&, KeyModifiers) override { return false; }
    bool TimerNotifySelf(int) override { return true; }
    PlatformString GetToolTipTextSelf(const Point&) override { return {}; }
    bool ObeyCommand(const Command&) override { return false; }
    bool FindCommandStatus(int, bool&, bool&, MenuMark&, PlatformString&) override { return false; }
    void NowOnDuty() override {}

public:
    // These three are overridden in public and pass on to SubView, so the base must keep them
    // virtual and give them bodies that a subclass may call. The SubView:: in front matters:
    // without it each would call itself without end.
    void SetPaintHighlight(bool on) override { SubView::SetPaintHighlight(on); }
    void EnableMouseEventsIfNonActive(bool on) override { SubView::EnableMouseEventsIfNonActive(on); }
    RefreshState_t SetRefreshState(RefreshState_t s) override { return SubView::SetRefreshState(s); }
};

// Unlike the view above, whose creation and bounds hooks take a Rect, a window's creation hook
// gets a Point and an Extent, and its size hook two ints.
class PartsWindow : public WindowImpl {
public:
    // A bare nullptr has to select one constructor. Were a second, equally good pointer
    // constructor added to WindowImpl, this call would become ambiguous and fail to build.
    PartsWindow() : WindowImpl(nullptr) {}

protected:
    void FinishCreateSelf(const Point&, const Extent&) override {}
    void SetSizeSelf(int, int) override {}
    void PaintSelf(DC&) override {}
};

// Never run: only compiled.
[[maybe_unused]] void Calls(ViewBase& view, OSWindow& window, DC& dc, const std::shared_ptr<Module>& module,
                            HINSTANCE instance) {
    // ResourceCollection.h
    std::shared_ptr<Module> holder;
    // The holder is passed as a plain shared_ptr variable, and the result must convert to bool.
    // The maybe_unused marks here and below only keep unused results from raising warnings.
    [[maybe_unused]] bool made = Module::Create(instance, holder);
    [[maybe_unused]] ResourceCollection* own = GetResourceCollection();
    // Bitmap.h: narrow, wide and interned names.
    static const ImmutableString kPicture = ImmutableString::CreateStatic("E_Done.png");
    // Three spellings of a name go to the same function: a narrow literal, an ImmutableString and
    // a char16_t literal. Each must find its own overload or conversion, so dropping one breaks
    // just its line.
    Bitmap b1 = Bitmap::LoadBitmapW(own, "monitorBackground.png");
    Bitmap b2 = Bitmap::LoadBitmapW(own, kPicture);
    Bitmap b3 = Bitmap::LoadBitmapW(own, u"GuidingRectLeft_N.png");
    Bitmap b4 = Bitmap::LoadDimmedBitmap(own, "E_MarkerTools.png");
    ImageList list;
    list.Add(b1);
    list.Draw(dc, 0, 1, 2);
    // GDIObjectID.h / Color.h / Font.h
    const GDIObjectID c1("colors.kasp.light.blue");
    const GDIObjectID c2(u"colors.wsp.base");
    const GDIObjectID c3(ImmutableString::CreateStatic("colors.kasp.coachmarksbackground.rollover"));
    [[maybe_unused]] Color color = ColorManager::GetColor(kColor_VornHighlight);
    const Font font = Font::GetFont(GDIObjectID("fonts.app.normal"));
    // The nested call checks that what GetFontID returns is something GetFont takes, without
    // naming the type in between.
    [[maybe_unused]] const Font sized = Font::GetFont(FontManager::GetFontID(3, 2));
    // The cast takes any arithmetic result, so this line holds the argument type in place rather
    // than the exact return type.
    [[maybe_unused]] int width = int(font.StringWidth(u"Markers"));
    [[maybe_unused]] double height = font.FontHeight();
    // Menu.h: module, name, folder type.
    std::shared_ptr<Menu> m1 = CreateNewMenuFromFile(module, "kResWCVFilterViewMarkesPopupMenu", "Menus_Win");
    // The module goes in once as a shared_ptr and once dereferenced, so both forms of the first
    // parameter have to stay.
    std::shared_ptr<Menu> m2 = CreateNewMenuFromFile(*module, "kResStoryrailImagePanContextMenu", "Menus");
    // DC.h
    dc.FillRect(Rect(0, 0, 1, 1), color);
    dc.DrawString(font, Rect(0, 0, 10, 10), u"T", color, Align::kCenter, VerticalAlignment::kCenter);
    [[maybe_unused]] double h = dc.MeasureMultilineStringHeight(font, 100, u"T");
    // The scale passes through int before float, which drops its fraction: 1.5 would reach the DC
    // as 1.0f.
    DC onNode(qelui::pennik::Pennik{}, float(int(GetScaleFactor())));
    // ViewBase.h: nodes, highlight, input.
    qelui::RefPtr<qelui::ui::UI_Container> node = view.GetQELNode();
    node->UI_Hide(true);
    // When one arm of a conditional is void() the other must be void too, so this compiles only
    // while UI_Hide returns void. The condition also covers a window with no parent.
    window.GetParentWindow() ? window.GetParentWindow()->GetQELNode()->UI_Hide(true) : void();
    view.SetPaintHighlight(true);
    view.SetPaintHighlightColor(ColorManager::GetColor(kColor_VornHighlight));
    view.EnableMouseEventsIfNonActive(true);
    view.SetTimer(200, 70);
    view.RemoveTimer(200);
    // WindowImpl.h: no parent, a parent view, a commander.
    WindowImpl none(nullptr);
    WindowImpl under(&view);
    Commander commander;
    WindowImpl commanded(&commander);
    // Types.h / Input.h / Cursor.h / Scale.h
    [[maybe_unused]] KeyModifiers mods = kKeyModShift | kKeyModControl | kKeyModAlt;
    OS_MoveCursor(GetGlobalMousePosition());
    Cursor::Set(Cursor::kHandPointSlider);
    [[maybe_unused]] float s = GetViewScaleFactor() * GetScaleFactor();
    // Commander.h / Command.h
    Commander::SwitchTarget(&view);
    [[maybe_unused]] bool posted = PostCommand(Command(MakeCommandID("undo")), false);
    view.GetSuperCommander();
    // MessageBox.h
    bool check = false;
    MessageBoxW(u"T", u"C", MBFlag::kYesNo, window.GetWindowHWND(), u"", u"", u"", true, check);
    // Geometry.h
    [[maybe_unused]] Rect fitted = FitRectInRect(Rect(0, 0, 16, 9), Rect(0, 0, 4, 3));
    [[maybe_unused]] auto r32 = QELConversionUtilities::RectToQELRect32(fitted);
    // Application.h / UILoop.h / WeakRef.h
    if (Application* app = Application::Instance()) app->GetContentAreaRect();
    UILoop::Quit(0);
    // Initialising with = from a raw pointer needs a WeakRef constructor that is not explicit.
    [[maybe_unused]] WeakRef<OSWindow> weak = &window;
    (void)b2, (void)b3, (void)b4, (void)c1, (void)c2, (void)c3, (void)m1, (void)m2;
}

// This pins the exact return type, where the assignment to node above would also accept anything
// convertible to it. Inside decltype nothing is evaluated, so no view is needed.
static_assert(std::is_same_v<decltype(std::declval<ViewBase&>().GetQELNode()), qelui::RefPtr<qelui::ui::UI_Container>>);
// The three values are separate single bits, so held keys can be or-ed together and told apart
// again.
static_assert(kKeyModShift == 0x02 && kKeyModControl == 0x04 && kKeyModAlt == 0x10);
// Being above 0xFF gives each button a bit outside the low byte, so no button can equal one of the
// key values asserted above or a combination of them.
static_assert(kKeyModLeftButton > 0xFF && kKeyModRightButton > 0xFF && kKeyModMiddleButton > 0xFF);

// Constructing both classes shows that neither is abstract, so a pure virtual added to a base
// fails here until it is overridden. The one check made at run time is that a view constructed
// without Create does not count as created.
TEST(CallShapes, CompileAsTheLibrariesWriteThem) {
    PartsView view;
    PartsWindow window;
    EXPECT_FALSE(view.IsCreated());
}

}  // namespace
