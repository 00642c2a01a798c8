#pragma once
// The fixture of the storyboard's drag-and-drop tests: an open storyboard
// window, outside drags run through the platform's drag loop, item drags of
// the rows' cells, and the answers the view gave.
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailTestSupport.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Tesk/Import.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "qelcore/testing/FakeClock.h"

namespace StoryrailBay::Testing {

using Tuvex::Testing::DragScript;
using Tuvex::Testing::EventDriver;

inline BE::MediaDescription Media(bool video, bool audio, double seconds = 2, const char16_t* name = u"new") {
    BE::MediaDescription d;
    d.name = name;
    d.hasVideo = video;
    d.hasAudio = audio;
    d.content = video ? BE::ContentType::kMovie : BE::ContentType::kAudio;
    d.duration = Seconds(seconds);
    return d;
}

class StoryrailDragDrop : public StoryrailWindowTest {
protected:
    void SetUp() override {
        StoryrailWindowTest::SetUp();
        EventDriver::Reset();
        DragScript::Clear();
        DragScript::ClearRecords();
        Tesk::Testing::ResetImport();
        Glimmet::Testing::ClearRecords();
        Glimmet::Testing::SetRecording(true);
    }
    void TearDown() override {
        StoryrailWindowTest::TearDown();
        Glimmet::Testing::SetRecording(false);
        DragScript::Clear();
        Tesk::Testing::ResetImport();
        EventDriver::Reset();
    }
    // The storyboard at its size at scale 1 (1200 by 300) grown by the view
    // scale, as the editor's window grows: the same cells in view.
    StoryrailView& OpenView(ProjectBuilder& b) {
        const float s = float(Tuvex::GetViewScaleFactor());
        return *OpenHandler(b, Rect(0, 0, ScaledSize(1200, s), ScaledSize(300, s))).GetStoryrailView();
    }
    StoryrailView& View() { return *mHandler->GetStoryrailView(); }
    static Point ScreenOf(const Tuvex::ViewBase& view, Point p) {
        view.ClientToScreen(p);
        return p;
    }
    static Rect CellRect(std::size_t i) { return (*GetCommonInfo()->GetVideoItems())[i]->GetRect(); }
    // A point of the row in view coordinates: x within the row, y from its top.
    Point RowPoint(RowKind kind, std::int32_t x, std::int32_t y) {
        const Rect r = View().GetRowView(kind)->ClientRect(true);
        return Point(r.x + x, r.y + y);
    }
    Point Screen(const Point& viewPoint) { return ScreenOf(View(), viewPoint); }
    // A point of video cell i in view coordinates, (dx, dy) from its corner.
    Point CellPoint(std::size_t i, std::int32_t dx, std::int32_t dy) {
        const Rect r = CellRect(i);
        return RowPoint(kRowVideo, GetCommonInfo()->ContentToViewX(r.x + dx), r.y + dy);
    }
    // An outside drag over the storyboard ending at the view point with a drop.
    std::int32_t DropAt(const qelui::datatransfer::OS_ReceiveData& data, const Point& viewPoint) {
        return DragScript::RunOutsideDrag(data, DragScript().MoveTo(Screen(viewPoint)).Drop());
    }
    // The answer of the last drag-over the storyboard view got.
    static std::int32_t LastOverAnswer() {
        const auto records = DragScript::GetRecords();
        if (records.empty()) return -1;
        std::int32_t answer = -1;
        for (const auto& call : records.back().calls)
            if (call.kind == Tuvex::Testing::DragCall::kOver || call.kind == Tuvex::Testing::DragCall::kEnter)
                answer = call.answer;
        return answer;
    }
    // An item drag of the video row's cell i, dropped at the view point.
    void DragCellTo(std::size_t i, const Point& viewPoint, Tuvex::KeyModifiers mods = Tuvex::kKeyModNone) {
        auto& row = *View().GetVideoRow();
        const Rect r = CellRect(i);
        const Point p(GetCommonInfo()->ContentToViewX(r.x + r.width / 2), r.y + r.height / 3);
        EventDriver::MouseDown(ScreenOf(row, p), Tuvex::MouseButton::kLeft, mods);
        DragScript::Push(DragScript().MoveTo(Screen(viewPoint)).Drop());
        EventDriver::MouseMove(ScreenOf(row, Point(p.x + 8, p.y)), Tuvex::kKeyModLeftButton | mods);
        EventDriver::MouseUp(ScreenOf(row, Point(p.x + 8, p.y)), Tuvex::MouseButton::kLeft, mods);
        mClock.AdvanceMilliseconds(1000);
    }

    // An item drag of the audio row's block i, dropped at the view point.
    void DragBlockTo(std::size_t i, const Point& viewPoint) {
        auto& row = *View().GetAudioRow();
        const Rect r = (*GetCommonInfo()->GetAudioItems())[i]->GetRect();
        const Point p(r.x + r.width / 3, r.y + r.height / 2);
        EventDriver::MouseDown(ScreenOf(row, p));
        DragScript::Push(DragScript().MoveTo(Screen(viewPoint)).Drop());
        EventDriver::MouseMove(ScreenOf(row, Point(p.x + 8, p.y)), Tuvex::kKeyModLeftButton);
        EventDriver::MouseUp(ScreenOf(row, Point(p.x + 8, p.y)));
        mClock.AdvanceMilliseconds(1000);
    }

    qelcore::testing::FakeClock mClock;
};

}  // namespace StoryrailBay::Testing
