// The text panel: the properties panel it hosts, the titler's messages it
// relays, its height and its guided-edit steps.
#include <gtest/gtest.h>

#include "Captionsmith/Captionsmith.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/RichTitleTemplates.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolBEMessages.h"
#include "KitPanel/KitPanelMessages.h"
#include "KitPanel/TextKitPanel.h"
#include "KitPanelTestSupport.h"
#include "Quillpane/QuillpaneMessages.h"
#include "Tesk/TitlePropertiesPanel.h"
#include "Tesk/TitlerMessages.h"
#include "Tuvex/Scale.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace kitpanel_test {
namespace {

using KitPanel::TextKitPanel;
using qelcore::classref::MakeRef;
using qelcore::messaging::BroadcastMessage;
using qelcore::utility::ImmutableString;

// The name the panel is initialised with, which is also the station where it announces its size
// changes.
const ImmutableString kName("titler.textPanel");

// Records what the panel announces into the call log, in order with the
// calls it makes.
class Announcements : public qelcore::messaging::Listener {
public:
    // Besides the two stations the relays announce on, this listens to the panel's own name and to
    // the empty name, where size changes go once the panel is uninitialised.
    Announcements() {
        qelcore::messaging::AddListener(Dravo::kStation_ToolBE, this);
        qelcore::messaging::AddListener(Captionsmith::kStation_TCMonitor, this);
        qelcore::messaging::AddListener(kName, this);
        qelcore::messaging::AddListener(ImmutableString(), this);
    }
    // Without leaving, a later broadcast would reach a destroyed listener.
    ~Announcements() override { LeaveAllStations(); }
    // The first two kinds become text in the shared call log, so a test can check that an
    // announcement came after the call it belongs to. Size changes are only counted and never show
    // up in Log().
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        if (const auto* changed = m.As<Dravo::ToolBEChangedMessage>())
            Dravo::Testing::RecordCall("ToolBEChangedMessage(" + changed->GetToolBEGuid().ToString() + ")");
        else if (m.Is<Captionsmith::TitlerPropertyChangedMessage>())
            Dravo::Testing::RecordCall("TitlerPropertyChangedMessage");
        else if (m.Is<KitPanel::KitPanelSizeChangedMessage>())
            ++sizeChanges;
    }
    int sizeChanges = 0;
};

// Holds an initialised text panel without a window; tests that need the window call Create
// themselves, which lets others check the state before it. The listener is a member, so it is in
// place before SetUp and outlasts TearDown.
class TextPanelTest : public KitPanelTest {
protected:
    void SetUp() override {
        KitPanelTest::SetUp();
        backEnd = MakeBackEnd(Dravo::kTextToolBEClassID);
        // The lists and the identifier are in place before Initialize hands the back end to the
        // panel.
        State(backEnd).animations = {u"Fade In", u"Typewriter"};
        State(backEnd).styles = {u"Bold Yellow", u"Outline"};
        State(backEnd).guid = qelcore::utility::Guid("{11111111-2222-3333-4444-555555555555}");
        panelRef = InterfaceRef<KitPanel::IKitPanel>(MakeRef<TextKitPanel>().get());
        // A plain pointer to the object that panelRef keeps alive, not to be used after panelRef
        // is reset.
        panel = static_cast<TextKitPanel*>(panelRef.get());
        ASSERT_TRUE(panel->Initialize(&host, backEnd, kName));
    }
    // The window goes first, while the panel still has its back end, and the host, its parent,
    // goes last. A test may have destroyed the window or uninitialised the panel already, so
    // Uninitialize can run a second time here.
    void TearDown() override {
        if (panel->IsCreated()) panel->Destroy();
        panel->Uninitialize();
        panelRef.Reset();
        KitPanelTest::TearDown();
    }
    void Create() {
        CreatePanelWindow(*panel, host, Tuvex::Rect(0, 0, 260, 420));
        // Drops what creation itself recorded, so the log starts with what the test does next.
        Dravo::Testing::ClearCalls();
    }
    // Keeps only calls that start with one of five prefixes, since rfind at position 0 matches
    // nowhere else. The tests compare whole logs, and calls of other kinds would upset them.
    std::vector<std::string> Log() {
        std::vector<std::string> log;
        for (const auto& call : Dravo::Testing::GetCalls())
            if (call.rfind("Captionsmith::", 0) == 0 || call.rfind("TextToolBE::", 0) == 0 ||
                call.rfind("ToolBEChanged", 0) == 0 || call.rfind("TitlerProperty", 0) == 0 ||
                call.rfind("TitlePropertiesPanel::", 0) == 0)
                log.push_back(call);
        return log;
    }

    InterfaceRef<Dravo::IToolBE> backEnd;
    InterfaceRef<KitPanel::IKitPanel> panelRef;
    TextKitPanel* panel = nullptr;
    Announcements announcements;
};

TEST_F(TextPanelTest, HostsThePropertiesPanelWithTheBackEndsLists) {
    Create();
    auto* properties = panel->GetPropertiesPanel();
    ASSERT_NE(properties, nullptr);
    EXPECT_TRUE(properties->IsCreated());
    EXPECT_EQ(properties->GetName(), "Title Properties");
    EXPECT_EQ(properties->GetParent(), panel->GetView());
    EXPECT_EQ(properties->GetTitle(), u"Text Tool");
    EXPECT_EQ(properties->GetMode(), Tesk::kTitlePanelMode_Text);
    EXPECT_TRUE(properties->IsShowingAnimations());
    EXPECT_TRUE(properties->IsShowingStyles());
    EXPECT_EQ(properties->GetAnimations(), State(backEnd).animations);
    EXPECT_EQ(properties->GetStyles(), State(backEnd).styles);
    // The panel must share the one undo stack of the tool back ends, so identity is checked here.
    EXPECT_TRUE(properties->GetUndoStack() == Dravo::ToolBECommonInfo::Instance()->GetUndoStack());
    EXPECT_EQ(properties->GetBounds(), Tuvex::Rect(0, 0, 260, 420));

    // The properties panel has to fill its parent after a size change too, not just at creation.
    panel->GetView()->SetBounds(Tuvex::Rect(0, 0, 300, 500));
    EXPECT_EQ(properties->GetBounds(), Tuvex::Rect(0, 0, 300, 500));
}

TEST_F(TextPanelTest, RelaysTheTitlersChangesInOrder) {
    Create();
    // Carries the identifier SetUp gave the back end, which shows on whose behalf the change is
    // announced.
    const std::string announced = "ToolBEChangedMessage({11111111-2222-3333-4444-555555555555})";
    const struct {
        const char* what;
        std::function<void()> send;
        std::vector<std::string> log;
    } cases[] = {
        {"colour", [] { BroadcastMessage(Dravo::kStation_TitlerRightPanel, Quillpane::ColorPropertiesChangingMessage()); },
         {"Captionsmith::SaveTitleIfActive(Color Properties, true, true, none)", announced}},
        {"text", [] { BroadcastMessage(Dravo::kStation_TitleActivation, Dravo::TitlerTextAndStylePropertyChangedMessage(u"x")); },
         {"TextToolBE::RefreshCachedStructures()", announced}},
        {"style", [] { BroadcastMessage(Dravo::kStation_TitlerRightPanel, Dravo::TitlerStyleClickedMessage(u"y")); },
         {"TextToolBE::RefreshCachedStructures()", announced}},
    };
    // The work comes before the announcement in each case: a colour change saves the title, a text
    // or style change refreshes the cached structures, and only then are listeners told.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dravo::Testing::ClearCalls();
        c.send();
        EXPECT_EQ(Log(), c.log);
    }
    // No save of an inactive title is still announced.
    Captionsmith::Testing::SetTitleActive(false);
    Dravo::Testing::ClearCalls();
    // Sent to the other station than in the table, so this also shows that colour changes are
    // heard on both.
    BroadcastMessage(Dravo::kStation_TitleActivation, Quillpane::ColorPropertiesChangingMessage());
    // The active flag is kept outside the fixture, so it is put back for the tests that follow.
    Captionsmith::Testing::SetTitleActive(true);
    EXPECT_EQ(Log().back(), announced);
}

TEST_F(TextPanelTest, TakesTheHeightThePropertiesPanelAsksFor) {
    // Without a window there is no properties panel to ask, so the height is a scaled default.
    EXPECT_EQ(panel->GetPanelHeight(), int(350 * Tuvex::GetViewScaleFactor()));
    Create();
    const struct {
        std::int32_t announced, height;
    } cases[] = {{412, 412}, {0, 0}, {-40, 0}, {1 << 30, 1 << 30}};
    // Negative heights become 0, and large ones pass unchanged. Each announcement sends one
    // message even when the height stays the same, as from 0 to -40, where it is 0 both times.
    int expectedMessages = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announced);
        panel->GetPropertiesPanel()->AnnounceHeight(c.announced);
        EXPECT_EQ(panel->GetPanelHeight(), c.height);
        EXPECT_EQ(announcements.sizeChanges, ++expectedMessages);
    }
}

TEST_F(TextPanelTest, RefreshUpdatesTheTextWhenThereIsAPanel) {
    // Without a properties panel there is no text to update, but the change is still broadcast.
    // Create then clears the log, so the second check sees only its own refresh, with the text
    // updated before the broadcast.
    panel->Refresh();
    EXPECT_EQ(Log(), std::vector<std::string>{"TitlerPropertyChangedMessage"});
    Create();
    panel->Refresh();
    EXPECT_EQ(Log(), (std::vector<std::string>{"TitlePropertiesPanel::UpdateText()", "TitlerPropertyChangedMessage"}));
}

TEST_F(TextPanelTest, PassesFourGuidedEditStepsOn) {
    panel->SetCoachMarksState(GE::Steps::SocialPostable::kDragDropTitle);  // no properties panel yet: nothing happens
    Create();
    for (std::uint32_t step :
         {GE::Steps::MTFreezeFrame::kSelectFreezeFrame, GE::Steps::MTFreezeFrame::kDragDropTitle,
          GE::Steps::MTFreezeFrame::kCustomizeText, GE::Steps::SocialPostable::kDragDropTitle,
          GE::Steps::SocialPostable::kSelectTransparentBackground, GE::Steps::SocialPostable::kCustomizeText, 0u})
        panel->SetCoachMarksState(step);
    // Seven steps go in and four come out, in the order sent: the two select steps and 0 are
    // dropped. The call made before Create is not replayed later, or its step would stand first
    // here.
    EXPECT_EQ(panel->GetPropertiesPanel()->GetCoachMarksSteps(),
              (std::vector<std::uint32_t>{
                  GE::Steps::MTFreezeFrame::kDragDropTitle, GE::Steps::MTFreezeFrame::kCustomizeText,
                  GE::Steps::SocialPostable::kDragDropTitle, GE::Steps::SocialPostable::kCustomizeText}));
}

TEST_F(TextPanelTest, ListensOnlyWhileItsWindowExists) {
    Create();
    panel->GetView()->Destroy();
    EXPECT_EQ(panel->GetPropertiesPanel(), nullptr);
    Dravo::Testing::ClearCalls();
    BroadcastMessage(Dravo::kStation_TitleActivation, Dravo::TitlerStyleClickedMessage());
    // An unrelated, temporary properties panel announces 99. Heights travel as broadcasts, so a
    // panel that still listened would take this one for its own.
    Tesk::TitlePropertiesPanel(nullptr, u"", Tesk::kTitlePanelMode_Text, true, {}, true, {}, {}).AnnounceHeight(99);
    EXPECT_TRUE(Log().empty());
    EXPECT_NE(panel->GetPanelHeight(), 99);
}

TEST_F(TextPanelTest, AfterUninitializeSizeChangesGoToTheEmptyName) {
    Create();
    ASSERT_TRUE(panel->Uninitialize());
    // The window is still there after Uninitialize, so the panel goes on listening and takes the
    // height. Its name is gone, though, and the size change reaches the counter through the empty
    // name.
    panel->GetPropertiesPanel()->AnnounceHeight(300);
    EXPECT_EQ(panel->GetPanelHeight(), 300);
    EXPECT_EQ(announcements.sizeChanges, 1);
    // The relays need the back end.
    EXPECT_THROW(BroadcastMessage(Dravo::kStation_TitleActivation, Dravo::TitlerStyleClickedMessage()),
                 qelcore::classref::NullInterfaceException);
}

}  // namespace
}  // namespace kitpanel_test
