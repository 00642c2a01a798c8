// The timeline header: its bands at each width, zoom commands and the slider
// refresh, disc markers, help and the freeze button during object tracking.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "BE/IDVDMarkers.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/Preferences/IProperties.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/BarMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "SharedPanes/FilterView.h"
#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "SharedPanes/SharedPanesModule.h"
#include "SharedPanes/TransportView.h"
#include "Tesk/MarkerMessages.h"
#include "Tesk/Player.h"
#include "Tesk/SequenceMarkers.h"
#include "Tesk/ViewMessages.h"
#include "Tesk/ZoomLimiter.h"
#include "Tuvex/Application.h"
#include "Tuvex/Menu.h"
#include "Tuvex/Scale.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"
#include "Tuvex/WindowImpl.h"
#include "Tuvex/ZoomControl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/Workspace.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

namespace WCV {
namespace {

using Tuvex::MakeCommandID;

class TestApplication : public Tuvex::Application {
public:
    explicit TestApplication(bool quick) : Tuvex::Application(u"Cutwright", 0), mQuick(quick) {}
    bool IsQuickMode() const override { return mQuick; }

private:
    bool mQuick;
};

class ZoomLog : public qelcore::messaging::Listener {
public:
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        if (const auto* z = m.As<Tesk::FilterViewZoomSliderChanged>())
            sent.push_back({z->GetValue(), z->GetPosition(), z->GetRange()});
        if (m.Is<Tesk::FitToVisibleTimelineMessage>()) ++fits;
    }
    struct Sent {
        std::int32_t value;
        std::uint32_t position, range;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;
    int fits = 0;
};

class FilterViewTestBase : public ::testing::Test {
protected:
    void Open(bool quick, int width = 1300) {
        application = std::make_unique<TestApplication>(quick);
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
        host.CreateTopLevel("Host", Tuvex::Rect(0, 0, width, 60));
        host.Show();
        header = std::make_unique<FilterView>(nullptr);
        header->Create(&host, Tuvex::Rect(0, 0, width, 44));
        header->Show();
        qelcore::messaging::AddListener(kStation_FilterView, &zooms);
    }
    void TearDown() override {
        header.reset();
        host.Destroy();
        Dravo::SetActiveSequence({});
        Dravo::SetProject({});
        Tesk::SequencePlayer::ReleaseAll();
        application.reset();
        // What the header posted goes now, not in a later test under its fake clock.
        qelcore::threads::PumpMainThreadQueueUntilIdle();
    }
    void Width(int width) { header->SetBounds(Tuvex::Rect(0, 0, width, 44)); }
    int TransportWidth() const { return header->GetTransportView()->GetBounds().width; }

    BE::Testing::ProjectBuilder builder{"V1: A[0,4)"};
    std::unique_ptr<TestApplication> application;
    Tuvex::WindowImpl host;
    std::unique_ptr<FilterView> header;
    ZoomLog zooms;
};

class FilterViewLayoutTest : public FilterViewTestBase {
protected:
    void SetUp() override {
        if (Tuvex::GetViewScaleFactor() != 1.0f) GTEST_SKIP() << "the band widths are given at scale 1";
    }
};

TEST_F(FilterViewLayoutTest, ExpertBandsFollowTheWidth) {
    Open(false);
    ASSERT_NE(header->GetTransportView(), nullptr);
    auto& help = header->GetHelpButton();
    help.SetBounds(Tuvex::Rect(help.GetBounds().x, 0, 20, 20));  // e = 594, f = 1204
    struct Row {
        int width;
        int transport;
        bool actions, extras;
        int zoomWidth;
    };
    const Row rows[] = {
        {1204, 680, true, true, 202}, {1203, 759, true, false, 202}, {1000, 556, true, false, 202},
        {500, 150, true, false, 155}, {400, 150, false, false, 155},
    };
    for (const Row& row : rows) {
        Width(row.width);
        EXPECT_EQ(TransportWidth(), row.transport) << row.width;
        EXPECT_EQ(header->GetTransportView()->GetBounds().x, (row.width - row.transport) / 2) << row.width;
        EXPECT_EQ(header->GetDeleteButton().IsShown(), row.actions) << row.width;
        EXPECT_EQ(header->GetZoomControl().IsShown(), row.actions) << row.width;
        EXPECT_EQ(header->GetMarkersButton().IsShown(), row.extras) << row.width;
        EXPECT_EQ(header->GetHelpButton().IsShown(), row.extras) << row.width;
        if (!row.actions) continue;
        // The zoom band: Fit to Visible Timeline at its left, the slider after it.
        const Tuvex::Rect fit = header->GetFitButton().GetBounds();
        const Tuvex::Rect zoom = header->GetZoomControl().GetBounds();
        EXPECT_EQ(header->GetFitButton().IsShown(), row.actions) << row.width;
        EXPECT_LT(fit.x + fit.width, zoom.x) << row.width;
        EXPECT_EQ(zoom.x + zoom.width - fit.x, row.zoomWidth) << row.width;
        const int helpX = row.width - 20 - 10;
        EXPECT_EQ(fit.x, row.extras ? helpX - 20 - row.zoomWidth : row.width - 10 - row.zoomWidth) << row.width;
    }
    // Narrower than the bar itself: the bar starts at the left edge.
    Width(100);
    EXPECT_EQ(header->GetTransportView()->GetBounds().x, 0);
    // The markers menu comes from the library's menu file; a missing file gives none.
    ASSERT_TRUE(header->GetMarkersButton().GetMenu());
    EXPECT_NE(header->GetMarkersButton().GetMenu()->FindItem(WCV::kCmdAddDiscMarker), nullptr);
    EXPECT_FALSE(Tuvex::CreateNewMenuFromFile(GetModule(), "NoSuchMenu", "Menus_Win"));

    Width(1300);
    const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(host);
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) shot.WritePNG(std::string(dir) + "/timeline_header.png");
    // The strip's grey and the separator right of the markers button.
    const Tuvex::Rect markers = header->GetMarkersButton().GetBounds();
    EXPECT_EQ(shot.At(2, 4), Tuvex::Color(219, 219, 219));
    EXPECT_EQ(shot.At(markers.x + markers.width + 20, 30), Tuvex::Color(112, 112, 112));
    // The help button's ground is the strip's grey too.
    const Tuvex::Rect helpRect = header->GetHelpButton().GetBounds();
    EXPECT_EQ(shot.At(helpRect.x, helpRect.y), Tuvex::Color(219, 219, 219));
}

TEST_F(FilterViewLayoutTest, QuickModeHasTheActionsAndTheTransportOnly) {
    Open(true);
    EXPECT_FALSE(header->GetZoomControl().IsCreated());
    EXPECT_FALSE(header->GetHelpButton().IsCreated());
    EXPECT_FALSE(header->GetMarkersButton().IsCreated());
    auto& freeze = header->GetFreezeButton();
    freeze.SetBounds(Tuvex::Rect(freeze.GetBounds().x, 0, 30, 20));  // e = 492, f = 1022
    for (auto [width, transport] : {std::pair{1022, 680}, {1021, 679}, {492, 150}, {491, 150}}) {
        Width(width);
        EXPECT_EQ(TransportWidth(), transport) << width;
        EXPECT_EQ(header->GetRotateButton().IsShown(), width >= 492) << width;
    }
    // Zoom commands are taken and change nothing; help opens the quick page.
    EXPECT_TRUE(header->ObeyCommand(Tuvex::Command(Tuvex::kCmdZoomIn)));
    EXPECT_TRUE(zooms.sent.empty());
    Dravo::Testing::ResetHelpCenter();
    EXPECT_TRUE(header->ObeyCommand(Tuvex::Command(WCV::kCmdFilterViewHelp)));
    EXPECT_EQ(Dravo::Testing::GetOpenedHelpPages(),
              std::vector<qelcore::utility::PlatformString>{Dravo::kHelpVantrelleMirovel130_QuickStoryrailPageID});
}

class FilterViewHeaderTest : public FilterViewTestBase {};

TEST_F(FilterViewHeaderTest, ZoomCommandsStepATenthAndStayInRange) {
    Open(false);
    auto& zoom = header->GetZoomControl();
    struct Case {
        const char* command;
        std::uint32_t range, from, to;
    };
    const Case cases[] = {{"ZmOt", 100, 3, 0}, {"ZmIn", 100, 95, 100}, {"ZmIn", 100, 40, 50}, {"ZmIn", 0, 0, 0},
                          {"ZmOt", 0, 0, 0}};
    for (const Case& c : cases) {
        zoom.SetRange(c.range);
        zoom.SetPosition(c.from);
        zooms.sent.clear();
        EXPECT_TRUE(header->ObeyCommand(Tuvex::Command(MakeCommandID(*reinterpret_cast<const char(*)[5]>(c.command)))));
        std::uint32_t position = 0, range = 0;
        zoom.GetPosition(position, range);
        EXPECT_EQ(position, c.to) << c.command << " from " << c.from;
        EXPECT_EQ(zooms.sent, (std::vector<ZoomLog::Sent>{{0, c.to, c.range}})) << c.command;
    }
    // Fit to Visible Timeline asks the time view for the whole movie; the
    // slider follows what the view then shows.
    zooms.sent.clear();
    EXPECT_TRUE(header->ObeyCommand(Tuvex::Command(kCmdFilterViewFitTimeline)));
    EXPECT_EQ(zooms.fits, 1);
    EXPECT_TRUE(zooms.sent.empty());
    // A slider drag passes its values on; one past the range is never sent.
    zooms.sent.clear();
    qelcore::messaging::BroadcastMessage(zoom.GetStationID(), Tuvex::ZoomSliderChangedMessage(7, 20, 100));
    qelcore::messaging::BroadcastMessage(zoom.GetStationID(), Tuvex::ZoomSliderChangedMessage(7, 120, 100));
    EXPECT_EQ(zooms.sent, (std::vector<ZoomLog::Sent>{{7, 20, 100}}));
}

TEST_F(FilterViewHeaderTest, TheSliderFollowsTheStoryboardZoomWithinItsRange) {
    Open(false);
    auto limiter = Tesk::CommonZoomLimiter::Instance()->GetCommonZoomLimiter();
    limiter->SetSequence(builder.Sequence());
    limiter->SetZoomCurveExponent(1.0);
    BE::Ref<BE::IProperties> properties{builder.Sequence()};
    auto& zoom = header->GetZoomControl();
    zoom.SetRange(100);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double f0, f1, timePerPixel;
        std::uint32_t position;
    };
    const Case cases[] = {
        {1, 11, 0.5, 10},   // (2 - 1) / 10
        {1, 11, 0.01, 100}, // far past the closest zoom: the end
        {1, 11, 10, 0},     // far past the farthest zoom: the start
        {1, 11, -3, 10},    // not positive: read as 0.5
        {1, 11, nan, 10},   // not a number: read as 0.5
        {5, 5, 0.5, 0},     // no span between the factors
    };
    for (const Case& c : cases) {
        limiter->SetZoomFactors(std::pair{c.f0, c.f1});
        properties->SetValue(qelcore::utility::ImmutableString("TL.SQTimePerPixel"), BE::SerializeableValue(c.timePerPixel),
                             false);
        zooms.sent.clear();
        qelcore::messaging::BroadcastMessage(kStation_FilterView, Tesk::RefreshZoomSliderPositionMessage());
        std::uint32_t position = 0, range = 0;
        zoom.GetPosition(position, range);
        EXPECT_EQ(position, c.position) << c.f0 << ".." << c.f1 << " at " << c.timePerPixel;
        EXPECT_TRUE(zooms.sent.empty());
    }
    limiter->SetZoomFactors(std::nullopt);
    limiter->SetZoomCurveExponent(std::nullopt);
    limiter->SetSequence({});
}

TEST_F(FilterViewHeaderTest, DiscMarkers) {
    Open(false);
    const auto markers = BE::Ref<BE::IDVDMarkerOwner>{builder.Sequence()}->GetDVDMarkers();
    ASSERT_TRUE(markers);
    BE::Ref<BE::IExecutor> history{builder.Project()};
    std::shared_ptr<Tesk::Player> player;
    ASSERT_EQ(Tesk::SequencePlayer::Create(builder.Sequence(), builder.Project(), player), 0);
    Tesk::Testing::ResetMarkerEditor();

    // A new marker whose editor is cancelled goes again, history unchanged.
    const auto undoSteps = history->GetUndoStack()->GetUndoCount();
    Tesk::Testing::SetMarkerEditorAnswer(0);
    EXPECT_TRUE(header->ObeyCommand(Tuvex::Command(WCV::kCmdAddDiscMarker)));
    EXPECT_EQ(markers->GetCount(), 0u);
    EXPECT_EQ(history->GetUndoStack()->GetUndoCount(), undoSteps);

    // Confirmed: it stays. Then at the same time: nothing while playing, the
    // editor while stopped.
    Tesk::Testing::SetMarkerEditorAnswer(1);
    Glimmet::Testing::ClearRecords();
    header->ObeyCommand(Tuvex::Command(WCV::kCmdAddDiscMarker));
    EXPECT_EQ(markers->GetCount(), 1u);
    // Usage data: a disc marker, and one use of its type (a scene).
    EXPECT_EQ(Glimmet::Testing::GetValues("Marker"), std::vector<std::string>{"MarkerType=DVD"});
    std::vector<std::string> usages;
    for (const auto& r : Glimmet::Testing::GetRecords())
        if (r.kind == Glimmet::Testing::GlimmetRecord::Kind::kUsage && r.groupName == "Marker") usages.push_back(r.key);
    EXPECT_EQ(usages, std::vector<std::string>{"Scene"});
    const int opened = Tesk::Testing::GetMarkerEditorOpenCount();
    player->Play();
    header->ObeyCommand(Tuvex::Command(WCV::kCmdAddDiscMarker));
    EXPECT_EQ(Tesk::Testing::GetMarkerEditorOpenCount(), opened);
    player->StopPlayback();
    player->SetPosition(player->GetCurrentPosition());
    header->ObeyCommand(Tuvex::Command(WCV::kCmdAddDiscMarker));
    EXPECT_EQ(Tesk::Testing::GetMarkerEditorOpenCount(), opened + 1);
    EXPECT_EQ(markers->GetCount(), 1u);
}

TEST_F(FilterViewHeaderTest, TheHundredthDiscMarkerIsRefused) {
    Open(false);
    const auto markers = BE::Ref<BE::IDVDMarkerOwner>{builder.Sequence()}->GetDVDMarkers();
    for (int i = 1; i <= 99; ++i)
        ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(BE::Ref<BE::IExecutor>{builder.Sequence()},
                                                    markers->CreateAddMarkerAction(
                                                        qelmediatypes::TickTime::FromMilliseconds(i * 20), 0, {}),
                                                    false));
    Tesk::Testing::ResetInvalidDVDMarkersMessages();
    EXPECT_TRUE(header->ObeyCommand(Tuvex::Command(WCV::kCmdAddDiscMarker)));
    EXPECT_EQ(Tesk::Testing::GetInvalidDVDMarkersMessageCount(), 1);
    EXPECT_EQ(markers->GetCount(), 99u);
}

TEST_F(FilterViewHeaderTest, TrackingHidesFreezeAndHelpOpensTheExpertPage) {
    Open(false);
    EXPECT_TRUE(header->GetFreezeButton().IsShown());
    qelcore::messaging::BroadcastMessage(Dravo::kStation_ObjectTrackingActivation,
                                         Dravo::ObjectTrackingModeChangedMessage(true, false));
    EXPECT_FALSE(header->GetFreezeButton().IsShown());
    qelcore::messaging::BroadcastMessage(Dravo::kStation_ObjectTrackingActivation,
                                         Dravo::ObjectTrackingModeChangedMessage(false, false));
    EXPECT_TRUE(header->GetFreezeButton().IsShown());

    Dravo::Testing::ResetHelpCenter();
    Glimmet::Testing::ClearRecords();
    EXPECT_TRUE(header->ObeyCommand(Tuvex::Command(WCV::kCmdFilterViewHelp)));
    EXPECT_EQ(Dravo::Testing::GetOpenedHelpPages(),
              std::vector<qelcore::utility::PlatformString>{Dravo::kHelpVantrelleMirovel130_ExpertTimelinePageID});
    bool recorded = false, flagged = false;
    for (const auto& record : Glimmet::Testing::GetRecords()) {
        recorded |= record.groupName == "HelpHooks" && record.key == "Help Launched";
        flagged |= record.kind == Glimmet::Testing::GlimmetRecord::Kind::kGroup && record.groupName == "HelpHooks" &&
                   record.value == "true";
    }
    EXPECT_TRUE(recorded);
    EXPECT_TRUE(flagged);  // the group is made with the flag
    EXPECT_EQ(header->GetFreezeButton().GetHoverToolTip(), u"Freeze frame");
    EXPECT_FALSE(header->ObeyCommand(Tuvex::Command(WSP::kCmdRotateRight)));  // goes on along the chain

    // Closing the sequence drops the transport bar and disables the slider.
    Dravo::SetActiveSequence({});
    EXPECT_EQ(header->GetTransportView(), nullptr);
    EXPECT_FALSE(header->GetZoomControl().IsEnabled());
}

// The rotate button says, dimmed, that with nothing selected there is
// nothing for it to turn; a clip selected (the views tell the sequence's
// station) lights it, and a click on the dimmed one sends nothing.
TEST_F(FilterViewHeaderTest, TheRotateButtonIsDimmedWhileNothingItTurnsIsSelected) {
    Open(false);
    Tuvex::ThemeButton& rotate = header->GetRotateButton();
    ASSERT_TRUE(rotate.IsShown());
    EXPECT_FALSE(rotate.IsEnabled()) << "nothing is selected";
    EXPECT_TRUE(
        Tuvex::Testing::Desktop::Get().SnapshotWindow(host).WritePNG(::testing::TempDir() + "filter-rotate-dimmed.png"));
    const BE::Ref<BE::INotification> station{builder.Sequence()};
    ASSERT_TRUE(station);
    builder.Sequence()->GetCurrentSelection()->Add(builder.Item("A"));
    qelcore::messaging::BroadcastMessage(station->GetStationID(),
                                         Dravo::SequenceClipSelectionChangedMessage(builder.Sequence()));
    EXPECT_TRUE(rotate.IsEnabled()) << "a clip is selected";
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().SnapshotWindow(host).WritePNG(::testing::TempDir() + "filter-rotate-lit.png"));
    builder.Sequence()->GetCurrentSelection()->Clear();
    qelcore::messaging::BroadcastMessage(station->GetStationID(),
                                         Dravo::SequenceClipSelectionChangedMessage(builder.Sequence()));
    EXPECT_FALSE(rotate.IsEnabled());
}

// A press of the rotate button is one usage record, though its command
// passes the header twice: from the button, and again when the workspace
// offers it to every view.
TEST_F(FilterViewHeaderTest, ARotatePressIsRecordedOnceThoughTheWorkspaceOffersItAgain) {
    builder.Sequence()->GetCurrentSelection()->Add(builder.Item("A"));
    Open(true);
    header->AddRef();  // the test owns the header; the view map only borrows it
    WSP::ViewFactory::GetViewMap()[u"TimelineHeaderUnderTest"] = WSP::IWSPViewRef(header.get());
    WSP::Workspace workspace(nullptr, u"Quick");
    header->SetSuperCommander(&workspace);
    Glimmet::Testing::SetRecording(true);
    Glimmet::Testing::ClearRecords();

    Tuvex::ThemeButton& rotate = header->GetRotateButton();
    ASSERT_TRUE(rotate.IsShown());
    Tuvex::Rect bounds = rotate.GetBounds();
    header->ClientToScreen(bounds);
    Tuvex::Testing::EventDriver::Click(Tuvex::Point(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2));
    int presses = 0;
    for (const auto& record : Glimmet::Testing::GetRecords()) presses += record.key == "RotateButtonClicked";
    EXPECT_EQ(presses, 1);
    // The header lets the command go on to the views that rotate.
    EXPECT_FALSE(header->ObeyCommand(Tuvex::Command(WSP::kCmdRotateRight)));

    header->SetSuperCommander(nullptr);
    WSP::ViewFactory::GetViewMap().erase(u"TimelineHeaderUnderTest");
    Glimmet::Testing::SetRecording(false);
}

}  // namespace
}  // namespace WCV
