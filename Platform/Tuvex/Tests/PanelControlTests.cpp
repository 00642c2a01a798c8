// The check box, the pop-up's entries, the slider's range and stops and the
// zoom slider's ends: a user's action is announced on the control's station,
// a call is not.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestViews.h"
#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"
#include "Tuvex/ZoomControl.h"
#include "qelcore/messaging/Messaging.h"

using namespace Tuvex;
using namespace Tuvex::Testing;

namespace {

// Turns the messages on a station into strings that tests compare whole. It listens from
// construction to destruction, so it must go before its station does; as a local of the test body
// it is gone before TearDown runs.
class Heard final : public qelcore::messaging::Listener {
public:
    explicit Heard(const qelcore::utility::ImmutableString& station) : mStation(station) {
        qelcore::messaging::AddListener(station, this);
    }
    ~Heard() override { qelcore::messaging::RemoveListener(mStation, this); }
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        // As gives null for a message of another type, so the checks can simply follow one
        // another.
        if (const auto* box = m.As<CheckBoxControlChangedMessage>()) said.push_back("box " + std::to_string(box->state) + " " + std::to_string(box->id));
        if (const auto* pick = m.As<SelectionChangedMessage>()) said.push_back("pick " + std::to_string(pick->controlID) + " " + std::to_string(pick->value));
        // to_string writes a float with six decimals, which is why the slider test expects texts
        // such as "slide 2.000000".
        if (const auto* slide = m.As<FloatSliderControlChangedMessage>()) said.push_back("slide " + std::to_string(slide->value));
        if (const auto* zoom = m.As<ZoomSliderChangedMessage>())
            said.push_back("zoom " + std::to_string(zoom->GetPosition()) + "/" + std::to_string(zoom->GetRange()));
    }
    std::vector<std::string> said;

private:
    qelcore::utility::ImmutableString mStation;
};

class PanelControls : public ::testing::Test {
protected:
    void SetUp() override {
        EventDriver::Reset();
        PopupMenuScript::Clear();
        window.CreateTopLevel("Main", Rect(100, 100, 300, 100));
        window.Show(true);
    }
    void TearDown() override {
        window.Destroy();
        // The station goes last, after the window and after the controls and listeners local to
        // the test.
        qelcore::messaging::DisposeStation(station);
    }
    // The fixture is built anew for each test, so each gets a station of its own and hears nothing
    // from another test's controls.
    qelcore::utility::ImmutableString station = qelcore::messaging::RegisterUniqueStation();
    tuvex_test::TestWindow window;
};

TEST_F(PanelControls, ACheckBoxClickTogglesAndTellsSetCheckDoesNot) {
    Heard heard(station);
    CheckBoxControl box(&window, 105, station);
    box.Create(&window, Rect(10, 10, 150, 20));
    box.SetTitle(u"Share WorkArea Bar Only");
    box.Show();
    box.SetCheck(true);
    EXPECT_TRUE(heard.said.empty());
    // Window point (15, 20), inside the box. It starts ticked, so two clicks give 0 and then 1:
    // the message carries the state after the change.
    EventDriver::Click({100 + 15, 100 + 20});
    EventDriver::Click({100 + 15, 100 + 20});
    EXPECT_TRUE(box.GetCheck());
    EXPECT_EQ(heard.said, (std::vector<std::string>{"box 0 105", "box 1 105"}));
    box.Enable(false);
    EventDriver::Click({100 + 15, 100 + 20});
    EXPECT_EQ(heard.said.size(), 2u);
}

TEST_F(PanelControls, APopupOfEntriesReportsOnlyTheUsersPick) {
    Heard heard(station);
    ThemeCapsulePopupMenu popup(&window, 0, false, station);
    // 11115 is the control id that the pick message carries further down.
    ThemeButton::Info info(nullptr, Rect(10, 10, 120, 25), 11115, {}, u"", u"");
    ASSERT_TRUE(ThemeCapsulePopupMenu::CreateThemeCapsulePopupMenu(&window, popup, info));
    popup.SetCaption(u"Format");
    EXPECT_EQ(popup.GetTitle(), u"Format");
    popup.RemoveAllEntries();
    popup.AppendEntry(1, u"JPEG");
    popup.AppendEntry(2, u"PNG");
    // Selecting by call changes the title from the caption to the entry's text but announces
    // nothing.
    popup.SelectEntryAtPosition(0, true, {});
    popup.SetMenuItemCheck(2, true);
    EXPECT_EQ(popup.GetTitle(), u"JPEG");
    EXPECT_EQ(popup.GetCurrentPosition(), 0);
    // There are two entries, so position 5 does not exist; the call is ignored and the earlier
    // selection stays.
    popup.SelectEntryAtPosition(5, true, {});
    EXPECT_EQ(popup.GetCurrentPosition(), 0);
    EXPECT_TRUE(heard.said.empty());
    PopupMenuScript::Push(2);  // the menu's second item
    EventDriver::Click({100 + 40, 100 + 20});
    // Positions count from zero, so the menu's second item is position 1, while the message
    // reports it as 2.
    EXPECT_EQ(popup.GetCurrentPosition(), 1);
    EXPECT_EQ(popup.GetTitle(), u"PNG");
    EXPECT_EQ(heard.said, (std::vector<std::string>{"pick 11115 2"}));
    // The check mark stays where the owner put it.
    EXPECT_TRUE(popup.IsMenuItemChecked(2));
    EXPECT_FALSE(popup.IsMenuItemChecked(3));
    popup.RemoveAllEntries();
    // With no entries the position is -1 and the title falls back to the caption set at the start.
    EXPECT_EQ(popup.GetCurrentPosition(), -1);
    EXPECT_EQ(popup.GetTitle(), u"Format");
}

TEST_F(PanelControls, ASliderRangeIsSetEndByEndAndDragsSnapToItsStops) {
    Heard heard(station);
    FloatSliderControl slider(&window, station, 11116);
    slider.Create(&window, Rect(0, 0, 206, 20));
    slider.Show();
    slider.SetMinimumValue(1.0f);
    // Minimum and maximum are equal for a moment here; an empty range has to be accepted, since
    // the ends are set one at a time.
    slider.SetMaximumValue(1.0f);
    slider.SetMaximumValue(3.0f);
    // Three stops over 1 to 3 lie at 1, 2 and 3.
    slider.SetStepCount(3, true);
    EXPECT_EQ(slider.GetMinimumValue(), 1.0f);
    EXPECT_EQ(slider.GetMaximumValue(), 3.0f);
    slider.SetValue(2.0f);
    EXPECT_TRUE(heard.said.empty());
    // 206 pixels less the thumb leave 200; a third of the way snaps to the middle stop.
    EventDriver::Click({100 + 3 + 70, 100 + 10});
    // 70 of 200 pixels is 0.35 of the range, or 1.7, which snaps to 2. The slider already stood at
    // 2, yet the click is still announced, as the list below shows.
    EXPECT_EQ(slider.GetValue(), 2.0f);
    // 160 of 200 pixels is 0.8 of the range, or 2.6, which snaps to 3.
    EventDriver::Click({100 + 3 + 160, 100 + 10});
    EXPECT_EQ(slider.GetValue(), 3.0f);
    EXPECT_EQ(heard.said, (std::vector<std::string>{"slide 2.000000", "slide 3.000000"}));
    // A minimum above the maximum carries it along.
    slider.SetMinimumValue(5.0f);
    EXPECT_EQ(slider.GetMaximumValue(), 5.0f);
    // The value was 3, below the new minimum, so it is pulled up to 5 as well.
    EXPECT_EQ(slider.GetValue(), 5.0f);
}

// The zoom slider's ends are buttons: a click is one step, a tenth of the
// range, toward that end, so ten clicks walk it end to end; a click on the
// track still goes where it points.
TEST_F(PanelControls, AZoomSlidersEndsStepATenthAndItsTrackGoesWhereClicked) {
    ZoomControl zoom(&window);
    zoom.Create(&window, Rect(0, 0, 202, 20), 0, false, false);
    zoom.Show();
    zoom.SetRange(100);
    // The zoom control brings its own station, so the listener joins that one and not the
    // fixture's. Declared after the control, it also leaves before the control is destructed.
    Heard heard(zoom.GetStationID());
    // The control is 202 wide with 14 pixels at either side for the ends, so x = 6 falls on the
    // minus and x = 195 on the plus.
    const Point minus(100 + 6, 110), plus(100 + 195, 110);
    struct Case {
        const char* what;
        std::uint32_t from;
        Point at;
        std::uint32_t to;
    };
    // One step is 10 of 100. Near an end the step is cut short: 95 goes to 100, and 3 goes to 0
    // instead of wrapping around, as the positions are unsigned.
    const Case cases[] = {
        {"+ from the start", 0, plus, 10},    {"+ near the end", 95, plus, 100}, {"+ at the end", 100, plus, 100},
        {"- from the middle", 45, minus, 35}, {"- near the start", 3, minus, 0}, {"- at the start", 0, minus, 0},
    };
    for (const Case& c : cases) {
        zoom.SetPosition(c.from);
        heard.said.clear();
        EventDriver::Reset();
        EventDriver::Click(c.at);
        std::uint32_t position = 0, range = 0;
        zoom.GetPosition(position, range);
        EXPECT_EQ(position, c.to) << c.what;
        // A click that cannot move the position announces nothing, unlike the float slider above.
        EXPECT_EQ(heard.said, c.to == c.from ? std::vector<std::string>{}
                                             : std::vector<std::string>{"zoom " + std::to_string(c.to) + "/100"})
            << c.what;
    }
    // Two quick clicks on an end are two steps.
    zoom.SetPosition(20);
    heard.said.clear();
    EventDriver::Reset();
    EventDriver::Click(plus);
    // No Reset between the two, so the second click may count as part of a double click and must
    // still step.
    EventDriver::Click(plus);
    EXPECT_EQ(heard.said, (std::vector<std::string>{"zoom 30/100", "zoom 40/100"}));
    // The track runs between the ends, 174 pixels: its middle is the middle position.
    heard.said.clear();
    EventDriver::Reset();
    // The track starts 14 pixels in, and 87 is half of its 174, so the position is 50.
    EventDriver::Click({100 + 14 + 87, 110});
    EXPECT_EQ(heard.said, std::vector<std::string>{"zoom 50/100"});
}

}  // namespace
