/*
 * Runs whole drags without a desktop and compares what the targets were asked with what came out.
 * A script is queued first; then one mouse move over the source view starts the drag, which has
 * run to its end by the time that move returns. The drop views keep the points, keys and data they
 * were given, and the drag's record is flattened into a string such as "Enter:A=1 Drop:A=1" for
 * comparison. Scripts, records, cursor history and input state are shared by the whole process, so
 * each scene clears them before it builds its windows. Drags from outside and dropped files are
 * sent to the same target hooks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestViews.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/FileDrop.h"
#include "Tuvex/Testing/CursorHistory.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/FakeClock.h"
#include "qelui/utility/ModKeys.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::RecordingView;
using tuvex_test::TestWindow;

namespace {

// A drop target that answers a fixed effect and keeps what it was given.
class DropView : public SubView {
public:
    using SubView::SubView;
    std::int32_t answer = kDropEffectCopy;
    bool setsInsertCursor = false;
    // Runs on each DragOver but not on DragEnter, so a script needs a second move or a hold over
    // the view before it fires.
    std::function<void()> onOver;
    std::vector<KeyModifiers> mods;
    std::vector<Point> points;
    // Starts as true, so a false seen by a test must have come from a drag that reached this view.
    bool sameProcess = true;
    std::vector<PlatformString> files;
    std::uint64_t dropped = 0;
    int timers = 0;

protected:
    std::int32_t DragEnterSelf(const DataObject& data, KeyModifiers m, const Point& p) override {
        return Answer(data, m, p);
    }
    std::int32_t DragOverSelf(const DataObject& data, KeyModifiers m, const Point& p) override {
        // The hook comes before the answer is recorded, so an over whose hook throws leaves no
        // point behind.
        if (onOver) onOver();
        return Answer(data, m, p);
    }
    bool DropSelf(const DataObject& data, std::int32_t effect, const Point& p) override {
        files = data.GetFiles();
        // The drop counts as taken when the 8-byte item could be read or at least one file came
        // along. Otherwise it returns false, and dropped keeps its 0.
        return data.GetDragData(kDataTypeName_Transition, &dropped, sizeof dropped) || !files.empty();
    }
    bool TimerNotifySelf(int) override {
        ++timers;
        return true;
    }

private:
    // Enter and over share these lists, so their length is the number of both together; a drop
    // adds nothing to them.
    std::int32_t Answer(const DataObject& data, KeyModifiers m, const Point& p) {
        mods.push_back(m);
        points.push_back(p);
        sameProcess = data.IsSameProcess();
        if (setsInsertCursor) Cursor::Set(Cursor::kTuvexInsert);
        return answer;
    }
};

// Starts a drag of one 8-byte item from its first mouse move.
class SourceView : public RecordingView {
public:
    using RecordingView::RecordingView;
    std::int32_t allowed = kDropEffectCopy | kDropEffectLink;
    std::int32_t result = -1;

protected:
    bool MouseMoveSelf(const Point& p, KeyModifiers m) override {
        RecordingView::MouseMoveSelf(p, m);
        // The value -1 means no drag has finished yet, as a drag's own result is 0 or an effect.
        // Later moves are then only recorded, until a test sets -1 again.
        if (result != -1) return true;
        const std::uint64_t value = 0x1122334455667788ull;
        DataSource source = GetDataSource();
        source.AddItem(kDataTypeName_Transition, &value, sizeof value);
        // The call returns only when the drag is over, so the local value and source outlive it.
        result = source.DoDragAndDrop(allowed);
        return true;
    }
};

std::string Calls(const DragRecord& record) {
    // Indexed by the call's kind, so the order here must match the order of that enumeration.
    static const char* const kKinds[] = {"Enter", "Over", "Leave", "Drop"};
    std::string out;
    for (const auto& c : record.calls) {
        if (!out.empty()) out += ' ';
        out += std::string(kKinds[c.kind]) + ":" + c.target + "=" + std::to_string(c.answer);
    }
    return out;
}

// Two targets (A with a child that takes no drags, B) and a source view.
struct Scene {
    Scene() {
        EventDriver::Reset();
        DragScript::Clear();
        DragScript::ClearRecords();
        ClearCursorHistory();
        window.CreateTopLevel("Main", Rect(100, 100, 400, 200));
        window.Show();
        a.SetName("A");
        b.SetName("B");
        inner.SetName("Inner");
        source.SetName("Source");
        a.Create(&window, Rect(0, 0, 100, 100));
        b.Create(&window, Rect(150, 0, 100, 100));
        inner.Create(&a, Rect(10, 10, 30, 30));
        source.Create(&window, Rect(0, 120, 100, 50));
        // Inner is shown like the rest but never asks for drag events, so a drag above it has to
        // go to its parent A.
        for (ViewBase* v : std::initializer_list<ViewBase*>{&a, &b, &inner, &source}) v->Show();
        a.WantsDragAndDropEvents(true);
        b.WantsDragAndDropEvents(true);
    }
    ~Scene() {
        // One case of the table captures the mouse and never lets go; left in place, the capture
        // would be reported by the next scene's Reset.
        source.ReleaseMouse();
        DragScript::Clear();
        DragScript::ClearRecords();
    }
    // Starts the drag from the source view and answers its record.
    DragRecord StartDrag() {
        // In the window at (100, 100) this is (20, 140), inside the source view, which starts at
        // (0, 120).
        EventDriver::MouseMove({120, 240});
        const auto records = DragScript::GetRecords();
        EXPECT_FALSE(records.empty());
        // A failed EXPECT does not end the test, and back() on an empty vector is undefined, so an
        // empty record is returned instead.
        return records.empty() ? DragRecord{} : records.back();
    }

    TestWindow window;
    DropView a, b;
    RecordingView inner;
    SourceView source;
    TestWindow tip;
};

class DragLoop : public ::testing::Test {
protected:
    // No test names this clock. It lives as long as the fixture, and holds move it forward, so
    // they take no real time.
    qelcore::testing::FakeClock clock;
};

// Less the window's origin this is (30, 30), and Inner covers 10 to 40 both ways. The next point,
// (90, 90), is in A but clear of Inner, while kNowhere, (350, 150), is still inside the window but
// on none of its views.
const Point kOverA{130, 130};  // over A's child Inner, which takes no drags
const Point kOverA2{190, 190};
const Point kOverB{300, 150};
const Point kNowhere{450, 250};

TEST_F(DragLoop, ScriptedDragsFollowTheTableOfPaths) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> setUp;
        std::function<DragScript()> script;  // null: no script queued
        std::string calls;
        std::int32_t result;
        bool report;
    };
    // In the first case kOverA enters A, kOverA2 is an over since the target stays the same, and
    // kOverB leaves A before entering B. An answer outside the allowed effects is recorded as
    // given, 2 for a move, but the drop then becomes a leave. Holding 120 ms asks again at 50 and
    // at 100; the last 20 ms are too short for a third over.
    const std::vector<Case> cases = {
        {"over two views, dropped on the second", nullptr,
         [] { return DragScript().MoveTo(kOverA).MoveTo(kOverA2).MoveTo(kOverB).Drop(); },
         "Enter:A=1 Over:A=1 Leave:A=0 Enter:B=1 Drop:B=1", kDropEffectCopy, false},
        {"refused target: no drop, left", [](Scene& t) { t.b.answer = 0; },
         [] { return DragScript().MoveTo(kOverB).Drop(); }, "Enter:B=0 Leave:B=0", 0, false},
        {"an effect outside the allowed ones is a refusal", [](Scene& t) { t.b.answer = kDropEffectMove; },
         [] { return DragScript().MoveTo(kOverB).Drop(); }, "Enter:B=2 Leave:B=0", 0, false},
        {"cancel leaves the target", nullptr, [] { return DragScript().MoveTo(kOverA).Cancel(); },
         "Enter:A=1 Leave:A=0", 0, false},
        {"moving off every target leaves", nullptr, [] { return DragScript().MoveTo(kOverA).MoveTo(kNowhere).Drop(); },
         "Enter:A=1 Leave:A=0", 0, false},
        {"no script: cancelled at once", nullptr, nullptr, "", 0, false},
        {"a script without an end is cancelled and reported", nullptr, [] { return DragScript().MoveTo(kOverA); },
         "Enter:A=1 Leave:A=0", 0, true},
        {"the source's capture is ignored", [](Scene& t) { t.source.CaptureMouse(); },
         [] { return DragScript().MoveTo(kOverA).Drop(); }, "Enter:A=1 Drop:A=1", kDropEffectCopy, false},
        {"a hidden target takes nothing", [](Scene& t) { t.a.Hide(); },
         [] { return DragScript().MoveTo(kOverA).Drop(); }, "", 0, false},
        {"holding asks again every 50 ms", nullptr, [] { return DragScript().MoveTo(kOverA).Hold(120).Drop(); },
         "Enter:A=1 Over:A=1 Over:A=1 Drop:A=1", kDropEffectCopy, false},
        {"a tool tip shown over the target lets the drag through",
         [](Scene& t) {
             // The tip covers 280 to 340 across and 130 to 170 down, so the drop point lies under
             // it and B is reached only if the tip is passed over.
             t.tip.CreateTopLevel("Tip", Rect(kOverB.x - 20, kOverB.y - 20, 60, 40), &t.window, WindowKind::kToolTip);
             t.tip.Show();
         },
         [] { return DragScript().MoveTo(kOverB).Drop(); }, "Enter:B=1 Drop:B=1", kDropEffectCopy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // Created after the scene, so reports made while the scene clears leftover state are not
        // counted against this case.
        qelcore::testing::ContractRecorder reports;
        if (c.setUp) c.setUp(scene);
        if (c.script) DragScript::Push(c.script());
        const DragRecord record = scene.StartDrag();
        EXPECT_EQ(Calls(record), c.calls);
        EXPECT_EQ(record.result, c.result);
        EXPECT_EQ(scene.source.result, c.result);
        // An empty std::function converts to false, so the case without a script also expects a
        // record that is not marked as scripted.
        EXPECT_EQ(record.scripted, bool(c.script));
        EXPECT_EQ(reports.Count(), c.report ? 1u : 0u);
        EXPECT_EQ(DragScript::Pending(), 0u);
    }
}

TEST_F(DragLoop, TargetsGetTheirOwnPointsTheKeysHeldAndTheItemsBytes) {
    Scene s;
    DragScript::Push(DragScript().MoveTo(kOverB, kKeyModShift).MoveTo({310, 160}, kKeyModControl).Drop());
    s.StartDrag();
    ASSERT_EQ(s.b.points.size(), 2u);
    // B starts at (250, 100) on the screen, so (300, 150) becomes (50, 50) and the second move,
    // (310, 160), becomes (60, 60).
    EXPECT_EQ(s.b.points[0], Point(50, 50));
    EXPECT_EQ(s.b.points[1], Point(60, 60));
    EXPECT_EQ(s.b.mods, (std::vector<KeyModifiers>{kKeyModShift, kKeyModControl}));
    EXPECT_TRUE(s.b.sameProcess);
    EXPECT_EQ(s.b.dropped, 0x1122334455667788ull);
    // The data went with the drag.
    EXPECT_EQ(DragScript::GetRecords().back().types, (std::vector<std::string>{std::string(kDataTypeName_Transition)}));
}

TEST_F(DragLoop, RefusalShowsTheRefusedCursorUnlessTheTargetSetOne) {
    Scene s;
    s.a.answer = 0;
    s.b.answer = 0;
    s.b.setsInsertCursor = true;
    DragScript::Push(DragScript().MoveTo(kOverA).MoveTo(kOverB).Cancel());
    s.StartDrag();
    // After the arrow of the move that started the drag.
    EXPECT_EQ(GetCursorHistory(), (std::vector<Cursor::Kind>{Cursor::kOSArrow, Cursor::kMoveCopyNo, Cursor::kTuvexInsert}));
}

TEST_F(DragLoop, HoldingRunsTheClockAndNoMoveReachesAView) {
    Scene s;
    s.a.SetTimer(7, 40);
    // A move made while the drag runs carries the drag; no view sees it.
    s.a.onOver = [] { EventDriver::MouseMove(kOverB); };
    DragScript::Push(DragScript().MoveTo(kOverA).Hold(200).Drop());
    s.StartDrag();
    // The 40 ms timer falls due at 40, 80, 120, 160 and 200, so it ticks five times although the
    // hold advances in steps of 50.
    EXPECT_EQ(s.a.timers, 5);
    EXPECT_EQ(s.source.calls.size(), 1u);
    EXPECT_FALSE(s.b.points.empty());
    EXPECT_EQ(DragScript::GetRecords().back().result, kDropEffectCopy);
}

TEST_F(DragLoop, ANestedDragAnswersNothing) {
    Scene s;
    std::int32_t nested = -1;
    s.a.onOver = [&] {
        qelui::datatransfer::OS_SendData data;
        // Called from A's over hook, while the outer drag is still in its loop. It returns 0 at
        // once and the outer drag goes on to its drop.
        nested = DataSource(&data).DoDragAndDrop(kDropEffectCopy);
    };
    DragScript::Push(DragScript().MoveTo(kOverA).MoveTo(kOverA2).Drop());
    s.StartDrag();
    EXPECT_EQ(nested, 0);
    const auto records = DragScript::GetRecords();
    ASSERT_EQ(records.size(), 2u);
    // The inner drag ends first, so its record comes before that of the drag around it.
    EXPECT_TRUE(records[0].nested);
    EXPECT_EQ(records[1].result, kDropEffectCopy);
}

TEST_F(DragLoop, ADragEndedByAThrowingTargetLeavesNothingRunning) {
    Scene s;
    s.a.onOver = [] { throw std::runtime_error("target failed"); };
    DragScript::Push(DragScript().MoveTo(kOverA).MoveTo(kOverA2).Drop());
    // The drag runs inside this move, so the exception thrown by A's hook comes out here and must
    // leave neither held keys nor a running drag behind.
    EXPECT_THROW(EventDriver::MouseMove({120, 240}), std::runtime_error);
    EXPECT_EQ(qelui::utility::GetCurrentModKeys(), 0);
    // The next drag runs, and drops.
    s.a.onOver = nullptr;
    s.source.result = -1;
    DragScript::Push(DragScript().MoveTo(kOverB).Drop());
    const DragRecord record = s.StartDrag();
    // Had the failed drag still counted as running, this one would be marked as nested and would
    // answer 0.
    EXPECT_FALSE(record.nested);
    EXPECT_EQ(record.result, kDropEffectCopy);
}

TEST_F(DragLoop, ForeignObjectsAreNotSameProcessAndReadOnlyExactSizes) {
    Scene s;
    qelui::datatransfer::DragPayload payload;
    const std::uint32_t four = 0xAABBCCDD;
    payload.AddItem(kDataTypeName_Transition, &four, sizeof four);
    const qelui::datatransfer::OS_ReceiveData foreign(payload, false);
    // The script is handed over directly, with nothing queued and no source view. A accepts the
    // drag, but its drop finds neither an 8-byte item nor a file and returns false, so the effect
    // is 0.
    EXPECT_EQ(DragScript::RunOutsideDrag(foreign, DragScript().MoveTo(kOverA).Drop()), 0);
    EXPECT_FALSE(s.a.sameProcess);
    // The 4-byte item is not read as the 8 bytes the target asked for.
    EXPECT_EQ(s.a.dropped, 0u);

    const DataObject object(static_cast<const qelui::datatransfer::OS_ReceiveData*>(&foreign));
    // The 7 shows that a read refused for its size leaves the buffer untouched.
    std::uint64_t buffer = 7;
    EXPECT_FALSE(object.GetDragData(kDataTypeName_Transition, &buffer, 8));
    EXPECT_EQ(buffer, 7u);
    std::uint32_t exact = 0;
    EXPECT_TRUE(object.GetDragData(kDataTypeName_Transition, &exact, 4));
    EXPECT_EQ(exact, four);
    EXPECT_TRUE(object.IsDataAvailable(kDataTypeName_Transition));
    EXPECT_FALSE(object.IsDataAvailable(kDataTypeName_Files));
}

TEST_F(DragLoop, DesktopDropsReachTheSameHooksWithTheirFiles) {
    Scene s;
    ASSERT_TRUE(DropFiles(kOverB, {"/tmp/a.mp4", std::string("/tmp/\xff.wav")}));
    EXPECT_FALSE(s.b.sameProcess);
    ASSERT_EQ(s.b.files.size(), 2u);
    EXPECT_EQ(s.b.files[0], u"/tmp/a.mp4");
    // The byte 0xFF is not valid UTF-8, so it arrives as the lone surrogate 0xDC00 + 0xFF =
    // 0xDCFF, which keeps the file name's original byte recoverable.
    EXPECT_EQ(s.b.files[1], std::u16string(u"/tmp/") + char16_t(0xDCFF) + u".wav");
    s.b.answer = 0;
    EXPECT_FALSE(DropFiles(kOverB, {"/tmp/b.mp4"}));
}

TEST(DataTypeNames, AreTheDndPrefixAndTheirSuffix) {
    // Adding or removing a type name fails here until the count is changed too. The prefix
    // compared below is exactly ten characters long.
    EXPECT_EQ(std::size(kAllDataTypeNames), 18u);
    for (const auto name : kAllDataTypeNames) EXPECT_EQ(name.substr(0, 10), "tuvex.dnd.");
    EXPECT_EQ(kDataTypeName_TrackItemSelection, "tuvex.dnd.TrackItemSelection");
}

}  // namespace
