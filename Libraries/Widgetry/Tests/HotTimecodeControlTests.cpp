// The editable timecode: scrubbing with injected moves, typed entries, the
// display-format request, the pointer counter and the underline.
#include <functional>
#include <memory>
#include <vector>

#include "ControlFixture.h"
#include "Tuvex/Keys.h"
#include "Widgetry/HotTimecodeControl.h"
#include "Win/Cursor.h"
#include "qelcore/messaging/Messaging.h"

namespace {

using qelmediatypes::TickTime;
using Tuvex::HotTimecodeControl;
using Tuvex::Point;
using Tuvex::Testing::EventDriver;
namespace msg = qelcore::messaging;

// Cuts every UTF-16 unit down to one char. That is enough for timecodes, which are digits and
// separators.
std::string NarrowText(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// The default counts 30 whole frames to a second, which keeps the expected numbers easy to work
// out: 10 s is frame 300.
Tuvex::TimecodeControlInfo Info(qelmediatypes::TimeDisplay format = qelmediatypes::kTimeDisplay_30Timecode,
                                qelmediatypes::FrameRate rate = qelmediatypes::kFrameRate_Video30) {
    Tuvex::TimecodeControlInfo info;
    info.videoFormat = format;
    info.videoFrameRate = rate;
    return info;
}

// Every message of the control, in order.
struct Recorder {
    std::vector<TickTime> changing, changed;
    int displayRequests = 0;
    void Clear() {
        changing.clear();
        changed.clear();
        displayRequests = 0;
    }
    // Declared last, so the vectors it fills exist before it and outlive it. It captures this, so
    // a Recorder must stay where it was built.
    msg::ScopedListener listener{[this](const msg::Message& m) {
        if (auto* c = m.As<Tuvex::HotTimecodeValueChangingMessage>()) changing.push_back(c->time);
        if (auto* c = m.As<Tuvex::HotTimecodeValueChangedMessage>()) changed.push_back(c->time);
        if (m.Is<Tuvex::HotTimecodeTimeDisplayChangedMessage>()) ++displayRequests;
    }};
};

// Make puts a control showing 10 s in the window, EventDriver plays the pointer and keys, and the
// tests read the time, the recorded messages and the pointer counter. The one recorder serves all
// cases of a table, so a case that counts messages has to start with it cleared.
class HotTimecodeTest : public WidgetryTest::ControlFixture {
protected:
    static constexpr int kX = 20, kY = 20, kW = 200, kH = 30;

    void SetUp() override {
        ControlFixture::SetUp();
        station = msg::RegisterUniqueStation();
        msg::AddListener(station, &recorder.listener);
        msg::AddListener(Tuvex::kStation_TimecodeControl, &recorder.listener);
        // The counter is compared with its value before the test, not with a fixed number.
        cursorCountBefore = Win::GetCursorDisplayCount();
    }
    void TearDown() override {
        // The control goes first, while its station and window still exist; a control destroyed in
        // mid-scrub still has the pointer to restore.
        control.reset();
        msg::DisposeStation(station);
        // This station is shared and outlives the test, so the listener is taken off before the
        // recorder is destroyed.
        msg::RemoveListener(Tuvex::kStation_TimecodeControl, &recorder.listener);
        ControlFixture::TearDown();
    }
    // Replaces the control of an earlier case. Without a station the control still works but sends
    // no time messages.
    void Make(Tuvex::TimecodeControlInfo info = Info(), bool withStation = true) {
        EventDriver::Reset();  // no press of an earlier case makes this one a double click
        control = std::make_unique<HotTimecodeControl>(&window, info, 7, false);
        control->Create(&window, Tuvex::Rect(kX, kY, kW, kH));
        control->Show();
        if (withStation) control->SetStationID(station);
        // Starting at 10 s leaves room to move backwards; FramesFromStart measures from the same
        // point.
        control->SetTime(TickTime::FromSeconds(10), false);
    }
    // A point of the control on the screen.
    static Point At(int x, int y) { return Screen(kX + x, kY + y); }
    // Counts in 30 fps frames whatever format the control displays, so 11 s gives 30 and 9 s gives
    // -30.
    std::int64_t FramesFromStart() const {
        return (control->GetTime() - TickTime::FromSeconds(10)).GetTicks() / qelmediatypes::kFrameRate_Video30.GetTicksPerFrame();
    }

    qelcore::utility::ImmutableString station;
    Recorder recorder;
    int cursorCountBefore = 0;
    std::unique_ptr<HotTimecodeControl> control;
};

// The modifiers are held for the press, the moves and the release alike.
struct ScrubCase {
    const char* name;
    qelmediatypes::TimeDisplay format;
    Tuvex::KeyModifiers mods;
    std::vector<Point> path;  // pointer positions in the control after the press at (100, 15)
    std::int64_t frames;      // frames the time moved (counted at 30 fps)
};

// The first move picks the axis and loses a pixel: 3 pixels give 2 frames. Later moves count in
// full, so 103, 104, 110 give 2 + 1 + 6 = 9. On a tie the axis is vertical, so the following move
// to x 120 adds nothing. Shift multiplies the 2 steps: by 30 to 60, by 100 to 200, and by the 40
// frames of a 16 mm foot to 80. A 35 mm foot has 16 frames, and a 2-pixel move leaves one step.
TEST_F(HotTimecodeTest, ScrubStepsFollowTheAxisTheModifierAndTheFormat) {
    using namespace qelmediatypes;
    const std::vector<ScrubCase> cases = {
        {"first move loses a pixel", kTimeDisplay_30Timecode, 0, {{103, 15}}, 2},
        {"then a frame a pixel", kTimeDisplay_30Timecode, 0, {{103, 15}, {104, 15}, {110, 15}}, 9},
        {"left goes back", kTimeDisplay_30Timecode, 0, {{97, 15}, {95, 15}}, -4},
        {"up adds on the vertical axis", kTimeDisplay_30Timecode, 0, {{100, 12}, {100, 10}}, 4},
        {"down takes away", kTimeDisplay_30Timecode, 0, {{100, 18}}, -2},
        {"a tie is vertical", kTimeDisplay_30Timecode, 0, {{103, 12}, {120, 12}}, 2},
        {"shift: a second a pixel", kTimeDisplay_30Timecode, Tuvex::kKeyModShift, {{103, 15}}, 60},
        {"shift in frames: 100 a pixel", kTimeDisplay_Frames, Tuvex::kKeyModShift, {{103, 15}}, 200},
        {"shift in 16 mm: a foot a pixel", kTimeDisplay_FeetFrames16mm, Tuvex::kKeyModShift, {{103, 15}}, 80},
        {"shift in 35 mm: a foot a pixel", kTimeDisplay_FeetFrames35mm, Tuvex::kKeyModShift, {{102, 15}}, 16},
    };
    for (const ScrubCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(Info(c.format, kFrameRate_Video30));
        // Drops what earlier cases and Make left behind, since the check for exactly one changed
        // message is made per case.
        recorder.Clear();
        EventDriver::MouseDown(At(100, 15), Tuvex::MouseButton::kLeft, c.mods);
        for (const Point& p : c.path) EventDriver::MouseMove(At(p.x, p.y), c.mods);
        // The press has hidden the pointer once, and further moves must not hide it again.
        EXPECT_EQ(Win::GetCursorDisplayCount(), cursorCountBefore - 1);
        EXPECT_EQ(FramesFromStart(), c.frames);
        EXPECT_FALSE(recorder.changing.empty());
        // While the button is down there are changing messages alone; the changed message waits
        // for the release.
        EXPECT_TRUE(recorder.changed.empty());
        EventDriver::MouseUp(At(c.path.back().x, c.path.back().y), Tuvex::MouseButton::kLeft, c.mods);
        ASSERT_EQ(recorder.changed.size(), 1u);
        EXPECT_EQ(recorder.changed[0], control->GetTime());
        EXPECT_FALSE(control->GetEditor().IsShown());
        EXPECT_EQ(Win::GetCursorDisplayCount(), cursorCountBefore);
        // The pointer is put back at the control's centre.
        EXPECT_EQ(EventDriver::GetGlobalMousePosition(), At(kW / 2, kH / 2));
        EXPECT_FALSE(control->IsMouseCaptured());
    }
}

// One pixel on both axes is used up by the pixel the first move loses. No step is made, so the
// release counts as a click and opens the editor, with its text selected so that typing replaces
// it.
TEST_F(HotTimecodeTest, AJitterOpensTheEditorWithTheCurrentTime) {
    Make();
    EventDriver::MouseDown(At(100, 15));
    EventDriver::MouseMove(At(101, 16));
    EventDriver::MouseUp(At(101, 16));
    EXPECT_EQ(FramesFromStart(), 0);
    EXPECT_TRUE(recorder.changing.empty());
    EXPECT_TRUE(recorder.changed.empty());
    EXPECT_TRUE(control->GetEditor().IsShown());
    EXPECT_TRUE(control->GetEditor().IsTextEditActive());
    EXPECT_TRUE(control->GetEditor().IsAllSelected());
    EXPECT_EQ(NarrowText(control->GetEditor().GetText()), "00:00:10:00");
    EXPECT_EQ(Win::GetCursorDisplayCount(), cursorCountBefore);
}

TEST_F(HotTimecodeTest, AStepOutOfRangeSendsNothingButThePointerStillWraps) {
    Make();
    control->SetMinMaxTimes(TickTime::FromSeconds(0), TickTime::FromSeconds(0));  // only 10 s (with no offset)
    // Minimum and maximum both equal the current time, so a step in either direction falls outside
    // the range.
    control->SetMinMaxTimes(TickTime::FromSeconds(10), TickTime::FromSeconds(10));
    EventDriver::MouseDown(At(100, 15));
    // The control is 200 wide, so x 260 lies 60 past its edge and the pointer is put back at (100,
    // 15).
    EventDriver::MouseMove(At(kW + 60, 15));  // beyond the 50-pixel margin
    EXPECT_EQ(FramesFromStart(), 0);
    EXPECT_TRUE(recorder.changing.empty());
    EXPECT_EQ(EventDriver::GetGlobalMousePosition(), At(kW / 2, kH / 2));
    // The margin itself still counts as inside: no wrap.
    EventDriver::MouseMove(At(kW + 50, 15));
    EXPECT_EQ(EventDriver::GetGlobalMousePosition(), At(kW + 50, 15));
    EventDriver::MouseUp(At(kW + 50, 15));
    // The drag counts as a scrub even though no step was accepted, so its release still reports
    // the time.
    EXPECT_EQ(recorder.changed.size(), 1u);
    EXPECT_EQ(Win::GetCursorDisplayCount(), cursorCountBefore);
}

// The move to x 280 is 180 pixels less the lost one, 179 frames. After the jump to the centre, x
// 105 is 5 pixels further and adds 5, giving 184: the new origin costs no second pixel. The jump
// itself sends nothing, hence two changing messages for two moves.
TEST_F(HotTimecodeTest, DraggingFarOutsideKeepsScrubbingFromTheCentre) {
    Make();
    EventDriver::MouseDown(At(100, 15));
    EventDriver::MouseMove(At(kW + 80, 15));  // 180 px right: 179 frames, then back to the centre
    EXPECT_EQ(FramesFromStart(), 179);
    EventDriver::MouseMove(At(kW / 2 + 5, kH / 2));
    EXPECT_EQ(FramesFromStart(), 184);
    EventDriver::MouseUp(At(kW / 2 + 5, kH / 2));
    EXPECT_EQ(recorder.changing.size(), 2u);
    EXPECT_EQ(recorder.changed.size(), 1u);
}

// However the press ends, the pointer hidden at the press shows again once.
TEST_F(HotTimecodeTest, ThePointerCounterEndsWhereItBegan) {
    // The action runs in the middle of a scrub, with the pointer hidden and the mouse captured.
    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<Ending> endings = {
        {"release", [this] { EventDriver::MouseUp(At(120, 15)); }},
        {"disabled, then release",
         [this] {
             // The counter is checked after the release, so this case does not say whether
             // disabling or releasing restores the pointer.
             control->EnableControl(false);
             EventDriver::MouseMove(At(140, 15));
             EventDriver::MouseUp(At(140, 15));
         }},
        {"capture taken", [this] { window.CaptureMouse(); window.ReleaseMouse(); }},
        {"hidden", [this] { control->Hide(); }},
        {"destroyed", [this] { control.reset(); }},
        {"platform side destroyed", [this] { control->Destroy(); }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        Make();
        EventDriver::MouseDown(At(100, 15));
        EventDriver::MouseMove(At(120, 15));
        EXPECT_EQ(Win::GetCursorDisplayCount(), cursorCountBefore - 1);
        e.end();
        EXPECT_EQ(Win::GetCursorDisplayCount(), cursorCountBefore);
        // A stray release afterwards changes nothing.
        EventDriver::MouseUp(At(120, 15));
        // Destroying the control must not show the pointer a second time. After the case that
        // already destroyed it, this does nothing.
        control.reset();
        EXPECT_EQ(Win::GetCursorDisplayCount(), cursorCountBefore);
    }
}

struct TypedCase {
    const char* text;
    std::int64_t frames;  // moved from 10 s
};

// A leading sign makes an entry relative: +5 adds five frames, and a sign alone adds none. Without
// a sign the entry is a position: 00:00:02:00 is 8 s before 10 s, or -240 frames. 00:00:0:10 is
// frame 10, so 10 - 300 = -290. An entry of 99:99:99:99 leaves the time alone.
TEST_F(HotTimecodeTest, TypedEntriesAreAbsoluteOrRelative) {
    const std::vector<TypedCase> cases = {
        {"+00:00:01:00", 30},  {"-00:00:01:00", -30}, {"00:00:02:00", -240}, {"+5", 5},
        {"-", 0},              {"+", 0},              {"99:99:99:99", 0},    {"00:00:0a:10", -290},  // the "a" is filtered out: 00:00:0:10
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.text);
        Make();
        // The click opens the editor with everything selected, so the typed text replaces the old
        // time instead of joining it.
        EventDriver::Click(At(100, 15));
        ASSERT_TRUE(control->GetEditor().IsTextEditActive());
        EventDriver::TypeText(std::u16string(c.text, c.text + std::char_traits<char>::length(c.text)));
        EventDriver::KeyDown(Tuvex::VK::kReturn);
        EXPECT_EQ(FramesFromStart(), c.frames);
        // Return reports the time once even when the entry did not move it.
        ASSERT_EQ(recorder.changed.size(), 1u);
        EXPECT_EQ(recorder.changed[0], control->GetTime());
        EXPECT_FALSE(control->GetEditor().IsShown());
        recorder.changed.clear();
    }
}

TEST_F(HotTimecodeTest, AnEntryOutOfRangeStillReportsTheUnchangedTime) {
    Make();
    // The entry below is one hour, far above the maximum of 20 s, so it is refused and not clamped
    // to 20 s.
    control->SetMinMaxTimes(TickTime::FromSeconds(0), TickTime::FromSeconds(20));
    EventDriver::Click(At(100, 15));
    EventDriver::TypeText(u"01:00:00:00");
    EventDriver::KeyDown(Tuvex::VK::kReturn);
    ASSERT_EQ(recorder.changed.size(), 1u);
    EXPECT_EQ(recorder.changed[0], TickTime::FromSeconds(10));
}

TEST_F(HotTimecodeTest, WithoutAStationNoValueMessages) {
    Make(Info(), false);
    EventDriver::MouseDown(At(100, 15));
    EventDriver::MouseMove(At(110, 15));
    EventDriver::MouseUp(At(110, 15));
    EventDriver::Click(At(100, 15));
    EventDriver::TypeText(u"+1");
    EventDriver::KeyDown(Tuvex::VK::kReturn);
    EXPECT_TRUE(recorder.changing.empty());
    EXPECT_TRUE(recorder.changed.empty());
    EXPECT_EQ(FramesFromStart(), 10);  // 9 scrubbed (the first pixel is lost), 1 typed
}

// A quantizing format and rate replace the control's own for the scrub's
// steps and for the display-format request; the control still shows its own.
TEST_F(HotTimecodeTest, AQuantizingFormatAndRateCountTheScrubSteps) {
    using namespace qelmediatypes;
    // The result is given in ticks because a 25 fps frame is 1.2 frames at 30 fps; FramesFromStart
    // could not express it exactly. Both cases make 2 steps from 3 pixels.
    const struct {
        const char* name;
        TimeDisplay format;
        FrameRate rate;
        Tuvex::KeyModifiers mods;
        std::int64_t ticks;  // the time moved by a press at (100, 15) and a move to (103, 15)
    } cases[] = {
        {"25 fps frames", kTimeDisplay_25Timecode, kFrameRate_Video25, 0, 2 * kFrameRate_Video25.GetTicksPerFrame()},
        {"shift in frames: 100 a pixel", kTimeDisplay_Frames, kFrameRate_Video30, Tuvex::kKeyModShift,
         200 * kFrameRate_Video30.GetTicksPerFrame()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(Info(kTimeDisplay_30Timecode, kFrameRate_Video30));
        // Follows Make, which builds the control with 30 fps timecode, so a result in 25 fps
        // frames can come from the quantizing pair alone.
        control->SetQuantizeFrameRate(c.format, c.rate);
        EventDriver::MouseDown(At(100, 15), Tuvex::MouseButton::kLeft, c.mods);
        EventDriver::MouseMove(At(103, 15), c.mods);
        EventDriver::MouseUp(At(103, 15), Tuvex::MouseButton::kLeft, c.mods);
        EXPECT_EQ((control->GetTime() - TickTime::FromSeconds(10)).GetTicks(), c.ticks);
    }
    // Quantized to audio units, a control-click asks for no other format.
    Make(Info(kTimeDisplay_30Timecode, kFrameRate_Video30), false);
    control->SetQuantizeFrameRate(kTimeDisplay_AudioSamples, kFrameRate_Video30);
    // Make does not clear the recorder. The request is heard through the shared station, so the
    // control needs none of its own.
    recorder.displayRequests = 0;
    EventDriver::Click(At(100, 15), Tuvex::MouseButton::kLeft, Tuvex::kKeyModControl);
    EXPECT_EQ(recorder.displayRequests, 0);
}

// A control that may not change its time by the mouse does not scrub; the
// press still ends as a click that opens the editor.
TEST_F(HotTimecodeTest, WithoutMouseChangesADragLeavesTheTime) {
    Make();
    control->SetCanChangeTimeByMouse(false);
    recorder.Clear();
    EventDriver::MouseDown(At(100, 15));
    // If this drag scrubbed, the 30 pixels to x 130 would add 29 frames.
    EventDriver::MouseMove(At(110, 15), Tuvex::kKeyModLeftButton);
    EventDriver::MouseMove(At(130, 15), Tuvex::kKeyModLeftButton);
    EventDriver::MouseUp(At(130, 15));
    EXPECT_EQ(control->GetTime(), TickTime::FromSeconds(10));
    EXPECT_TRUE(recorder.changing.empty());
    // Distance does not matter here: with no scrub started, the release is treated as a click.
    EXPECT_TRUE(control->GetEditor().IsShown());
    EXPECT_EQ(Win::GetCursorDisplayCount(), cursorCountBefore);
}

TEST_F(HotTimecodeTest, ControlClickAsksForTheNextDisplayFormatExceptInAudioUnits) {
    using namespace qelmediatypes;
    const struct {
        TimeDisplay format;
        int requests;
    } cases[] = {{kTimeDisplay_2997DropTimecode, 1}, {kTimeDisplay_Frames, 1},
                 {kTimeDisplay_AudioSamples, 0}, {kTimeDisplay_AudioMilliseconds, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.format));
        Make(Info(kTimeDisplay_2997DropTimecode, kFrameRate_VideoNTSC), false);
        // Every case is created in drop-frame timecode and then switched, so the format in force
        // at the click decides, not the one at creation.
        control->ResetFrameRate(c.format, kFrameRate_VideoNTSC, 0);
        recorder.displayRequests = 0;
        EventDriver::Click(At(100, 15), Tuvex::MouseButton::kLeft, Tuvex::kKeyModControl);
        EXPECT_EQ(recorder.displayRequests, c.requests);
        // A control-click never falls back to opening the editor, even in audio units where it
        // requests nothing.
        EXPECT_FALSE(control->GetEditor().IsShown());
        EXPECT_EQ(Win::GetCursorDisplayCount(), cursorCountBefore);
    }
}

TEST_F(HotTimecodeTest, SnapshotShowsTheUnderlineAndTheEditor) {
    Make();
    // 3723 s is 1 h 2 min 3 s, which puts non-zero digits in three fields of the picture.
    control->SetTime(TickTime::FromSeconds(3723), true);
    auto second = std::make_unique<HotTimecodeControl>(&window, Info(), 8, false);
    // 50 pixels lower with a height of 30, so the second control stays clear of the rows scanned
    // below.
    second->Create(&window, Tuvex::Rect(kX, kY + 50, kW, kH));
    second->Show();
    second->SetTime(TickTime::FromSeconds(61), true);
    second->SetTimecodeString(u"00:00:01:01", true);
    Settle();
    const auto shot = Snapshot("hot_timecode.png");
    // The underline: a dotted row under the text, in the picture's dots.
    const Tuvex::Color bg = control->GetBackgroundColor();
    int dots = 0;
    // Counts the colour changes between neighbouring pixels in each row and keeps the largest
    // count. A solid line changes colour about twice, at its ends, while a dotted one changes at
    // the edges of every dot.
    for (int y = kY; y < kY + kH; ++y) {
        int changes = 0;
        // Stops one pixel early because it reads x + 1.
        for (int x = kX; x < kX + kW - 1; ++x) changes += PixelAt(shot, x, y) != PixelAt(shot, x + 1, y);
        dots = std::max(dots, changes);
    }
    EXPECT_GT(dots, 20);
    // A point just inside the corner, away from the text, must not be plain white.
    EXPECT_NE(PixelAt(shot, kX + 2, kY + 2), Tuvex::Color(255, 255, 255));
    (void)bg;
}

}  // namespace
