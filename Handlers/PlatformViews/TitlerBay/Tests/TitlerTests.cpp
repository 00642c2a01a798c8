// The titler inside the editor: a title double-clicked on the timeline opens
// in it; the text typed in the text tool (Enter), a style clicked there and a
// background picked in the background tool each change the title as one undo
// step, which undo takes back; the preview shows the picture under the
// title as the monitor does; the guided steps that work on the title show
// it, point where they ask and go on when the title is clicked; opened from
// the monitor while a guided edit runs it takes input at every step until
// Done or Escape closes it; the text's font, weight, size, colour and
// animation show in the frames the monitor and the exports draw; the
// background tool's freeze-frame text shows above Refresh Frame.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BE/IClip.h"
#include "BE/ISequence.h"
#include "BE/IVideoClip.h"
#include "Captionsmith/TitleTemplates.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/RichTitleTemplates.h"
#include "Dravo/Stations.h"
#include "EditorBench/EditorBench.h"
#include "KitPanel/BackgroundKitPanel.h"
#include "MonitorBay/MonitorControls.h"
#include "Recipebox/SyntheticMedia.h"
#include "Tesk/TitleArt.h"
#include "Tesk/TitlePropertiesPanel.h"
#include "TimelineBay/TimelineEdits.h"
#include "TimelineBay/TimelineView.h"
#include "TitlerBay/TitleCanvas.h"
#include "TitlerBay/TitleLook.h"
#include "TitlerBay/TitlerControls.h"
#include "TitlerBay/TitlerView.h"
#include "Tuvex/CategorySelector.h"
#include "Tuvex/Command.h"
#include "StartupEditor/MainWindowSize.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Static.h"
#include "Tuvex/Keys.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Tuvex/ThemeButton.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using EditorBench::Bench;
using TitlerBay::TitlerView;

Tuvex::Point CentreOf(Tuvex::ViewBase& view) {
    Tuvex::Point p(view.ClientRect().width / 2, view.ClientRect().height / 2);
    view.ClientToScreen(p);
    return p;
}

Tuvex::ViewBase* FindNamed(Tuvex::ViewBase& root, const std::string& name) {
    std::vector<Tuvex::ViewBase*> todo{&root};
    while (!todo.empty()) {
        Tuvex::ViewBase* v = todo.back();
        todo.pop_back();
        if (v->GetName() == name && v->IsVisible()) return v;
        for (Tuvex::ViewBase* child : v->GetChildren()) todo.push_back(child);
    }
    return nullptr;
}

// The title on 'Video 2' (empty when there is none).
BE::Ref<BE::ITrackItem> TitleOnVideo2() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    const auto track = group ? group->GetTrack(1) : BE::Ref<BE::IClipTrack>();
    if (!track) return {};
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false))
        if (TitlerBay::TitleLookOf(item)) return item;
    return {};
}

// The Expert workspace with a white title over the movie's start on
// 'Video 2', and the titler made (not shown).
void PlaceTitle(Bench& bench) {
    EXPECT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    const Captionsmith::TitleTemplate look{u"Your Title Here", 0xFFFFFFFFu, 0x00000000u};
    const auto clip = Captionsmith::CreateTitleMasterClip(look, u"Default Text", Dravo::GetCurrentProjectSettings());
    EXPECT_TRUE(TimelineBay::PlaceClips(Dravo::GetActiveSequence(), {clip}, qelmediatypes::TickTime(), true, 1));
    const auto factory = WSP::ViewFactory::Instance();
    EXPECT_TRUE(factory && factory->GetView(WSP::kRichTitleMainViewID));
    bench.Settle();
}

// The titler, when the editor shows it (null otherwise).
TitlerView* ShownTitler(Bench& bench) {
    bench.Settle();
    return dynamic_cast<TitlerView*>(bench.FindView(WSP::kRichTitleMainViewID));
}

// Double-clicks the title where the timeline draws it.
void DoubleClickTheTitle(Bench& bench) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    ASSERT_NE(timeline, nullptr);
    const auto title = TitleOnVideo2();
    ASSERT_TRUE(title);
    for (const auto& box : timeline->GetLayout().Items()) {
        if (box.item.get() != title.get()) continue;
        Tuvex::Point at(box.rect.x + box.rect.width / 2, box.rect.y + box.rect.height / 2);
        timeline->ClientToScreen(at);
        bench.DoubleClick(at);
        return;
    }
    FAIL() << "the timeline does not show the title";
}

TEST(Titler, ATitleDoubleClickedOnTheTimelineOpensInTheTitler) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    PlaceTitle(bench);
    qelcore::testing::MessageCatcher opened(Dravo::kStation_TitleActivation);
    ASSERT_NO_FATAL_FAILURE(DoubleClickTheTitle(bench));
    EXPECT_EQ(opened.Count<Dravo::TitleTrackItemOpenedMessage>(), 1u);
    TitlerView* titler = ShownTitler(bench);
    ASSERT_NE(titler, nullptr) << "the title opened did not show the titler";
    EXPECT_EQ(titler->GetTitle().get(), TitleOnVideo2().get());
    // The title tools' parent sequence is the title's: the one the titler
    // works on from here.
    EXPECT_EQ(Dravo::ToolBECommonInfo::Instance()->GetParentSequence().get(), Dravo::GetActiveSequence().get());
    EXPECT_EQ(bench.GetSelection(), std::vector<std::string>{"V2:0"});
    ASSERT_TRUE(titler->GetCanvas().GetTitle());
    EXPECT_EQ(titler->GetCanvas().GetTitle()->GetText(), u"Your Title Here");
    // The text tool shows the title's text, ready for typing.
    Tesk::TitlePropertiesPanel* properties = titler->GetTools().PropertiesPanel();
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->GetFieldText(), u"Your Title Here");
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "titler-open.png"));
}

TEST(Titler, TextStyleAndBackgroundEachChangeTheTitleAsOneUndoStep) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    PlaceTitle(bench);
    ASSERT_NO_FATAL_FAILURE(DoubleClickTheTitle(bench));
    TitlerView* titler = ShownTitler(bench);
    ASSERT_NE(titler, nullptr) << "the title opened did not show the titler";
    const auto title = TitleOnVideo2();
    const std::size_t start = bench.GetUndoHistory().undoCount;

    // Typed into the text tool's field, given to the title with Enter.
    Tuvex::ViewBase* field = FindNamed(*titler, Tesk::kControl_TitleText);
    ASSERT_NE(field, nullptr);
    bench.Click(CentreOf(*field));
    for (int i = 0; i < 20; ++i) bench.Key(Tuvex::VK::kBack);
    ASSERT_TRUE(Tuvex::Testing::EventDriver::TypeText(u"Hello"));
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start) << "typing alone changed the title";
    bench.Key(Tuvex::VK::kReturn);
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start + 1);
    ASSERT_TRUE(TitlerBay::TitleLookOf(title));
    EXPECT_EQ(TitlerBay::TitleLookOf(title)->text, u"Hello");
    EXPECT_EQ(titler->GetCanvas().GetTitle()->GetText(), u"Hello");

    // A style: its colour, the text kept.
    Tuvex::ViewBase* mint = FindNamed(*titler, "Mint");
    ASSERT_NE(mint, nullptr);
    bench.Click(CentreOf(*mint));
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start + 2);
    EXPECT_EQ(TitlerBay::TitleLookOf(title)->textColor, 0xFF5CE0B0u);
    EXPECT_EQ(TitlerBay::TitleLookOf(title)->text, u"Hello");

    // The background tool: a colour matte, then the freeze frame.
    Tuvex::ViewBase* tab = FindNamed(*titler, "Background");
    ASSERT_NE(tab, nullptr);
    bench.Click(CentreOf(*tab));
    auto* background =
        dynamic_cast<KitPanel::BackgroundKitPanel*>(titler->GetTools().Panel(TitlerBay::Tool::kBackground));
    ASSERT_TRUE(background && background->GetPresetSelector());
    EXPECT_TRUE(background->IsVisible());
    ASSERT_TRUE(background->GetPresetSelector()->PickCategory(1));
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start + 3);
    EXPECT_EQ(TitlerBay::TitleLookOf(title)->backgroundColor >> 24, 0xFFu);
    ASSERT_TRUE(background->GetPresetSelector()->PickCategory(2));
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, start + 4);
    EXPECT_TRUE(TitlerBay::TitleLookOf(title)->freezeFrame);
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "titler-freeze-frame.png"));

    // Undo takes each back in turn.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    const auto undone = TitlerBay::TitleLookOf(title);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->text, u"Your Title Here");
    EXPECT_EQ(undone->textColor, 0xFFFFFFFFu);
    EXPECT_FALSE(undone->freezeFrame);
    EXPECT_EQ(undone->backgroundColor, 0x00000000u);
}

// The titler's preview draws the picture under the title as the monitor
// does (the media engine's frame at the title's start, the title's
// see-through background letting it show), also when that background holds
// the frame still: no stand-in chequer.
TEST(Titler, ThePreviewShowsThePictureUnderTheTitleAsTheMonitorDoes) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    PlaceTitle(bench);
    ASSERT_NO_FATAL_FAILURE(DoubleClickTheTitle(bench));
    TitlerView* titler = ShownTitler(bench);
    ASSERT_NE(titler, nullptr) << "the title opened did not show the titler";
    const auto title = TitleOnVideo2();
    ASSERT_TRUE(title);
    TitlerBay::TitleCanvas& canvas = titler->GetCanvas();
    // Points clear of the centred text, in tenths of the frame.
    const Tuvex::Point probes[] = {{1, 1}, {1, 9}, {9, 1}, {9, 9}};
    const auto expectThePicture = [&](const char* background) {
        SCOPED_TRACE(background);
        bench.Settle();
        EXPECT_TRUE(canvas.ShowsPictureBelow());
        const Tuvex::Rect frame = canvas.Frame();
        ASSERT_GT(frame.width, 0);
        Recipebox::SyntheticMediaEngine engine(Dravo::GetActiveSequence());
        Recipebox::Picture monitor;
        engine.RenderFrame(title->GetStart(), frame.width, frame.height, monitor);
        ASSERT_EQ(monitor.width, frame.width);
        for (const Tuvex::Point& tenths : probes) {
            const int x = frame.width * tenths.x / 10, y = frame.height * tenths.y / 10;
            Tuvex::Point at(frame.x + x, frame.y + y);
            canvas.ClientToScreen(at);
            const Tuvex::Color shown = bench.PixelAt(at);
            const std::uint8_t* want = monitor.pixels.data() + (std::size_t(y) * std::size_t(frame.width) + x) * 3;
            EXPECT_NEAR(shown.red, want[0], 3) << "at " << x << ", " << y;
            EXPECT_NEAR(shown.green, want[1], 3) << "at " << x << ", " << y;
            EXPECT_NEAR(shown.blue, want[2], 3) << "at " << x << ", " << y;
        }
    };
    expectThePicture("transparent");

    Tuvex::ViewBase* tab = FindNamed(*titler, "Background");
    ASSERT_NE(tab, nullptr);
    bench.Click(CentreOf(*tab));
    auto* background =
        dynamic_cast<KitPanel::BackgroundKitPanel*>(titler->GetTools().Panel(TitlerBay::Tool::kBackground));
    ASSERT_TRUE(background && background->GetPresetSelector());
    ASSERT_TRUE(background->GetPresetSelector()->PickCategory(2));
    bench.Settle();
    ASSERT_TRUE(TitlerBay::TitleLookOf(title)->freezeFrame);
    expectThePicture("freeze frame");
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "titler-picture-under.png"));
}

// At the title-editor steps of the freeze-frame and social-post edits the
// titler shows the tool the step works in, lights what it asks for, and a
// click on the title finishes the steps that wait for it.
TEST(Titler, TheTitleStepsShowTheirToolAndTheTitleClickedMovesOn) {
    namespace Freeze = GE::Steps::MTFreezeFrame;
    namespace Social = GE::Steps::SocialPostable;
    struct Row {
        GE::Steps::StepID step;
        TitlerBay::Tool tool;
        const char* lit;
        bool clickMovesOn;
    };
    const Row rows[] = {
        {Freeze::kDragDropTitle, TitlerBay::Tool::kText, TitlerBay::kControl_TitleArt, true},
        {Freeze::kSelectFreezeFrame, TitlerBay::Tool::kBackground, "", false},
        {Freeze::kCustomizeText, TitlerBay::Tool::kText, Tesk::kControl_TitleText, false},
        {Social::kDragDropTitle, TitlerBay::Tool::kText, TitlerBay::kControl_TitleArt, true},
        {Social::kSelectTransparentBackground, TitlerBay::Tool::kBackground, "", false},
        {Social::kCustomizeText, TitlerBay::Tool::kText, Tesk::kControl_TitleText, false},
    };
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    PlaceTitle(bench);
    ASSERT_EQ(ShownTitler(bench), nullptr);
    ASSERT_TRUE(bench.SelectItem(2, 0));
    const auto factory = WSP::ViewFactory::Instance();
    ASSERT_TRUE(factory);
    const auto view = factory->GetView(WSP::kRichTitleMainViewID);
    ASSERT_TRUE(view);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        view->SetCoachMarksState(row.step);
        TitlerView* titler = ShownTitler(bench);
        ASSERT_NE(titler, nullptr) << "the step did not show the titler";
        EXPECT_EQ(titler->GetTitle().get(), TitleOnVideo2().get());
        EXPECT_EQ(titler->GetTools().Showing(), row.tool);
        EXPECT_EQ(titler->GetGuidedMarks().Marks().GetLit(), row.lit);
        qelcore::testing::MessageCatcher done(GE::GetGEManagerStation());
        bench.Click(CentreOf(titler->GetCanvas()));
        bench.Settle();
        EXPECT_EQ(done.Count<GE::GEStepDoneMessage>(), row.clickMovesOn ? 1u : 0u);
        view->ProcessCoachMarksState(row.step, GE::kGEWorkflowMoveNext);
        // The freeze frame's last step: the edit ends before the next one.
        if (row.step == Freeze::kCustomizeText) view->EndCoachMarksState();
    }
    view->EndCoachMarksState();
}

}  // namespace

namespace {

// The titler is made at its floating size, so its tools' panels are made
// at their real size: the background tool's freeze-frame text, laid out as
// its panel is made, stands between the preset list and Refresh Frame with
// the panel's width, and its words are drawn there.
TEST(Titler, TheFreezeFrameTextShowsAboveRefreshFrame) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    PlaceTitle(bench);
    ASSERT_NO_FATAL_FAILURE(DoubleClickTheTitle(bench));
    TitlerView* titler = ShownTitler(bench);
    ASSERT_NE(titler, nullptr);
    Tuvex::ViewBase* tab = FindNamed(*titler, "Background");
    ASSERT_NE(tab, nullptr);
    bench.Click(CentreOf(*tab));
    auto* background =
        dynamic_cast<KitPanel::BackgroundKitPanel*>(titler->GetTools().Panel(TitlerBay::Tool::kBackground));
    ASSERT_TRUE(background && background->GetPresetSelector());
    ASSERT_TRUE(background->GetPresetSelector()->PickCategory(2));
    bench.Settle();
    const Tuvex::Static& text = background->GetFreezeFrameText();
    ASSERT_TRUE(text.IsVisible());
    const Tuvex::Rect band = text.GetBounds();
    const Tuvex::Rect refresh = background->GetRefreshFrameButton().GetBounds();
    EXPECT_GT(band.width, background->ClientRect().width / 2) << "the text is not as wide as the panel";
    EXPECT_GT(band.height, 0);
    EXPECT_LE(band.y + band.height, refresh.y) << "the text does not stand above Refresh Frame";

    // Its words: dark pixels on the panel's white, inside the band.
    const Tuvex::PixelBuffer panel = Tuvex::Desktop::Get().SnapshotWindow(*background);
    ASSERT_FALSE(panel.IsEmpty());
    EXPECT_TRUE(panel.WritePNG(::testing::TempDir() + "titler-freeze-frame-text.png"));
    const double scale = double(panel.Width()) / std::max(1, background->ClientRect().width);
    int dark = 0;
    for (int y = int(band.y * scale); y < int((band.y + band.height) * scale) && y < panel.Height(); ++y)
        for (int x = std::max(0, int(band.x * scale)); x < int((band.x + band.width) * scale) && x < panel.Width(); ++x)
            if (const Tuvex::Color c = panel.At(x, y); c.red < 100 && c.green < 100 && c.blue < 100) ++dark;
    EXPECT_GT(dark, 200) << "no words in the band above Refresh Frame";
}

// With Freeze Frame chosen the background tool shows its text, Refresh Frame
// and the opacity row below them: all of it inside the tool's panel, and
// the panel inside the titler, on a laptop's screens and at a larger scale.
TEST(Titler, TheFreezeFrameOpacityRowStaysInsideItsPanel) {
    const float scale = Tuvex::GetViewScaleFactor();
    const Tuvex::Extent savedScreen = Tuvex::Desktop::Get().GetScreenSize();
    std::vector<Tuvex::Extent> screens{{1280, 800}, {1366, 768}};  // not-an-id: screen sizes
    // At a larger scale: the smallest screen the start-up allows it on.
    if (scale != 1.0f) screens = {Startup::MainWindowSizeAt(scale)};
    for (const Tuvex::Extent& screen : screens) {
        const std::string name = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "-" +
                                 std::to_string(int(scale * 100));
        SCOPED_TRACE(name);
        Tuvex::Desktop::Get().SetScreenSize(screen);
        Bench bench;
        ASSERT_TRUE(bench.IsReady()) << bench.GetError();
        PlaceTitle(bench);
        ASSERT_NO_FATAL_FAILURE(DoubleClickTheTitle(bench));
        TitlerView* titler = ShownTitler(bench);
        ASSERT_NE(titler, nullptr);
        Tuvex::ViewBase* tab = FindNamed(*titler, "Background");
        ASSERT_NE(tab, nullptr);
        bench.Click(CentreOf(*tab));
        auto* background =
            dynamic_cast<KitPanel::BackgroundKitPanel*>(titler->GetTools().Panel(TitlerBay::Tool::kBackground));
        ASSERT_TRUE(background && background->GetPresetSelector());
        ASSERT_TRUE(background->GetPresetSelector()->PickCategory(2));
        bench.Settle();
        ASSERT_TRUE(TitlerBay::TitleLookOf(TitleOnVideo2())->freezeFrame);
        // The desktop: the titler is a window of its own over the main window.
        EXPECT_TRUE(Tuvex::Desktop::Get().WriteSnapshot(::testing::TempDir() + "titler-freeze-frame-" + name + ".png"));

        // In screen coordinates: the panel in the titler, the titler on the screen.
        const auto onScreen = [](Tuvex::ViewBase& view) {
            Tuvex::Rect r = view.ClientRect();
            view.ClientToScreen(r);
            return r;
        };
        const auto within = [](const Tuvex::Rect& outer, const Tuvex::Rect& inner) {
            return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
                   inner.Bottom() <= outer.Bottom();
        };
        const auto text = [](const Tuvex::Rect& r) {
            return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                   std::to_string(r.height);
        };
        const Tuvex::Rect panel = onScreen(*background);
        const Tuvex::Rect shown = onScreen(*titler);
        EXPECT_TRUE(within(Tuvex::Rect(0, 0, screen.width, screen.height), shown)) << "the titler at " << text(shown);
        EXPECT_TRUE(within(shown, panel)) << "the panel at " << text(panel) << " in the titler at " << text(shown);
        ASSERT_NE(background->GetOpacitySlider(), nullptr);
        Tuvex::ViewBase* row[] = {&background->GetFreezeFrameText(), &background->GetRefreshFrameButton(),
                                  background->GetOpacitySlider(), &background->GetOpacityLabel(),
                                  &background->GetMinusLabel(), &background->GetPlusLabel()};
        for (Tuvex::ViewBase* control : row) {
            ASSERT_TRUE(control->IsVisible());
            const Tuvex::Rect r = onScreen(*control);
            EXPECT_TRUE(within(panel, r)) << control->GetName() << " at " << text(r) << " in the panel at "
                                          << text(panel);
        }
        // Refresh Frame stays below the text, the opacity row below both.
        EXPECT_LE(onScreen(background->GetFreezeFrameText()).Bottom(), onScreen(background->GetRefreshFrameButton()).y);
        EXPECT_LE(onScreen(background->GetRefreshFrameButton()).Bottom(), onScreen(*background->GetOpacitySlider()).y);
    }
    Tuvex::Desktop::Get().SetScreenSize(savedScreen);
}

// The monitor's picture where the title shows, on the screen.
Tuvex::Point OnTheMonitorsTitle(Bench& bench) {
    Tuvex::ViewBase* monitor = bench.FindView(WSP::kMonitorViewID);
    Tuvex::ViewBase* picture = monitor ? FindNamed(*monitor, MonitorBay::kControl_Picture) : nullptr;
    return picture ? CentreOf(*picture) : Tuvex::Point();
}

// A guided edit runs at the step that asks for the title's text (the step
// tells the monitor, as the edit does): a double click on the title in the
// monitor opens the titler, whose text field takes what is typed; the
// titler takes clicks at the next step too, which it does not open; Escape
// closes it, and so does Done once it is opened again, keeping what was
// typed in the field.
TEST(Titler, OpenedFromTheMonitorAtAGuidedStepItTakesInputUntilClosed) {
    namespace VideoTitle = GE::Steps::VideoTitle;
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    PlaceTitle(bench);
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGEVideoTitle));
    // The edit moves on as a step done moves it: the step's lights go out.
    const auto moveTo = [&](GE::Steps::StepID step) {
        GE::Testing::FakeGuidedEdit::step = step;
        qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
        bench.Settle();
    };
    moveTo(VideoTitle::kDragDropTitle);
    ASSERT_EQ(bench.GetCurrentStep(), VideoTitle::kDragDropTitle);
    const auto factory = WSP::ViewFactory::Instance();
    ASSERT_TRUE(factory);
    const auto monitor = factory->GetView(WSP::kMonitorViewID);
    ASSERT_TRUE(monitor);
    monitor->SetCoachMarksState(VideoTitle::kDragDropTitle);
    bench.Settle();

    qelcore::testing::MessageCatcher opened(Dravo::kStation_TitleActivation);
    bench.DoubleClick(OnTheMonitorsTitle(bench));
    EXPECT_EQ(opened.Count<Dravo::TitleTrackItemOpenedMessage>(), 1u);
    TitlerView* titler = ShownTitler(bench);
    ASSERT_NE(titler, nullptr) << "a double click on the title in the monitor did not open the titler";
    EXPECT_EQ(titler->GetTitle().get(), TitleOnVideo2().get());
    EXPECT_EQ(titler->GetGuidedMarks().Marks().GetLit(), Tesk::kControl_TitleText);
    // Typed at once: the field has the keyboard, its text selected.
    ASSERT_TRUE(Tuvex::Testing::EventDriver::TypeText(u"INSIDE"));
    bench.Key(Tuvex::VK::kReturn);
    bench.Settle();
    ASSERT_TRUE(TitlerBay::TitleLookOf(TitleOnVideo2()));
    EXPECT_EQ(TitlerBay::TitleLookOf(TitleOnVideo2())->text, u"INSIDE");

    // The next step tells the titler nothing: it still takes clicks, and
    // points at the settings the step names.
    moveTo(VideoTitle::kApplyTitleTextProperties);
    ASSERT_EQ(bench.GetCurrentStep(), VideoTitle::kApplyTitleTextProperties);
    // The monitor stays in the title's step, as the edit tells it.
    monitor->SetCoachMarksState(VideoTitle::kDragDropTitle);
    bench.Settle();
    EXPECT_EQ(titler->GetGuidedMarks().Marks().GetLit(), Tesk::kControl_TitleFont);
    Tuvex::ViewBase* bold = FindNamed(*titler, Tesk::kControl_TitleBold);
    ASSERT_NE(bold, nullptr);
    bench.Click(CentreOf(*bold));
    bench.Settle();
    EXPECT_FALSE(TitlerBay::TitleLookOf(TitleOnVideo2())->bold) << "a click on Bold at the next step did nothing";

    // Escape closes it; opened again, Done closes it and keeps the typing.
    bench.Key(Tuvex::VK::kEscape);
    EXPECT_EQ(ShownTitler(bench), nullptr) << "Escape did not close the titler";
    bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
    bench.DoubleClick(OnTheMonitorsTitle(bench));
    titler = ShownTitler(bench);
    ASSERT_NE(titler, nullptr);
    ASSERT_TRUE(Tuvex::Testing::EventDriver::TypeText(u"LETTERS"));
    Tuvex::ViewBase* done = FindNamed(*titler, TitlerBay::kControl_Done);
    ASSERT_NE(done, nullptr);
    bench.Click(CentreOf(*done));
    EXPECT_EQ(ShownTitler(bench), nullptr) << "Done did not close the titler";
    EXPECT_EQ(TitlerBay::TitleLookOf(TitleOnVideo2())->text, u"LETTERS");
    EXPECT_EQ(bench.GetCurrentStep(), VideoTitle::kApplyTitleTextProperties) << "closing the titler moved the edit";
    bench.EndGuidedEdit();
}

// The frame the monitor and the exports draw of the title at a time into
// it, at 320 x 180.
Recipebox::Picture FrameOfTheTitle(double seconds) {
    Recipebox::SyntheticMediaEngine engine(Dravo::GetActiveSequence());
    Recipebox::Picture picture;
    engine.RenderFrame(qelmediatypes::TickTime::FromSeconds(seconds), 320, 180, picture);
    return picture;
}

// The mean column of the frame's near-white pixels (the title's white
// text over the demo's clip): -1 when it shows none.
double TextColumn(const Recipebox::Picture& picture) {
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.pixels.data() + (std::size_t(y) * picture.width + x) * 3;
            if (p[0] > 240 && p[1] > 240 && p[2] > 240) {
                sum += x;
                ++count;
            }
        }
    return count > 50 ? sum / count : -1.0;
}

// Each setting of the text tool, picked from its list or ticked, changes
// the title as one undo step and the frames drawn of it; an animation only
// once applied, and then the text comes in from its side before it rests
// where it stood.
TEST(Titler, TheTextSettingsShowInTheFramesAndTheAnimationMovesTheTitle) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    PlaceTitle(bench);
    ASSERT_NO_FATAL_FAILURE(DoubleClickTheTitle(bench));
    TitlerView* titler = ShownTitler(bench);
    ASSERT_NE(titler, nullptr);
    const auto title = TitleOnVideo2();
    const auto click = [&](const char* control) {
        Tuvex::ViewBase* view = FindNamed(*titler, control);
        ASSERT_NE(view, nullptr) << control;
        bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
        bench.Click(CentreOf(*view));
        bench.Settle();
    };
    using Tuvex::Testing::PopupMenuScript;
    struct Setting {
        const char* control;
        int item;  // the list's item picked (0: a tick)
    };
    const Setting settings[] = {
        {Tesk::kControl_TitleFont, 3},   // DejaVu Serif
        {Tesk::kControl_TitleBold, 0},   // off
        {Tesk::kControl_TitleSize, 11},  // 36 %
        {Tesk::kControl_TitleColor, 3},  // Yellow
    };
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.control);
        const Recipebox::Picture before = FrameOfTheTitle(2.0);
        const std::size_t undo = bench.GetUndoHistory().undoCount;
        if (setting.item) PopupMenuScript::Push(setting.item);
        click(setting.control);
        EXPECT_EQ(bench.GetUndoHistory().undoCount, undo + 1);
        EXPECT_NE(FrameOfTheTitle(2.0).pixels, before.pixels) << "the frame did not change";
    }
    const auto look = TitlerBay::TitleLookOf(title);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->font, u"DejaVu Serif");
    EXPECT_FALSE(look->bold);
    EXPECT_EQ(look->size, 36);
    EXPECT_EQ(look->textColor, 0xFFFFE14Du);
    EXPECT_EQ(PopupMenuScript::Pending(), 0u);
    // The font the title steps name heads the list.
    PopupMenuScript::Push(1);
    click(Tesk::kControl_TitleFont);
    EXPECT_EQ(TitlerBay::TitleLookOf(title)->font, u"Arial");

    // Back to white for the text's place; then an animation picked, applied.
    PopupMenuScript::Push(1);
    click(Tesk::kControl_TitleColor);
    const double resting = TextColumn(FrameOfTheTitle(2.0));
    ASSERT_GT(resting, 0.0) << "no white text in the frame";
    PopupMenuScript::Push(1);  // Fly In from Left
    click(Tesk::kControl_TitleAnimation);
    EXPECT_TRUE(TitlerBay::TitleLookOf(title)->animation.empty()) << "picked only, the animation was applied";
    const std::size_t undo = bench.GetUndoHistory().undoCount;
    click(Tesk::kControl_TitleApply);
    EXPECT_EQ(bench.GetUndoHistory().undoCount, undo + 1);
    EXPECT_EQ(TitlerBay::TitleLookOf(title)->animation, Tesk::TitleAnimations()[0].name);
    const double early = TextColumn(FrameOfTheTitle(0.3));
    EXPECT_TRUE(early < 0.0 || early < resting - 30.0) << "the text is not on its way in from the left";
    EXPECT_NEAR(TextColumn(FrameOfTheTitle(2.0)), resting, 1.0) << "the text does not rest where it stood";
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "titler-settings.png"));
}

}  // namespace
