/*
 * Shows the clip as a bar on which the playhead and the zone's edges can be dragged. A press
 * chooses what to drag from where it lands, moves write to the shared model through TimeAt, and
 * Update puts the child marks where XOf says the model now is. The owner hears of a drag through
 * its callbacks once it has ended. The + button takes no part in this: it sends the add command.
 */
#include "TimeRemapBay/ZoneStrip.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "TimeRemapBay/TimeRemapCommandIDs.h"
#include "TimeRemapBay/TimeRemapControls.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"

namespace TimeRemapBay {

namespace {
int StripScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kInset = StripScaled(10);
const int kHeadWidth = StripScaled(12);
// How far either side of a zone's edge a press takes its handle.
const int kHandleReach = StripScaled(6);
const int kPlusSize = StripScaled(16);
const Tuvex::Color kZoneColour(240, 160, 40);
const Tuvex::Color kPlayheadColour(230, 40, 40);
}  // namespace

// Mouse events go on to the strip, which does the hit testing for both marks in its own
// coordinates.
ZoneMark::ZoneMark(const char* name) {
    SetName(name);
    DoMigrateMouseEventsToParent(true);
}

void ZoneMark::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect r = ClientRect();
    // The name decides how the mark is drawn as well as how it is found, so changing it changes
    // the drawing.
    if (GetName() == kControl_Playhead) {
        dc.FillRect(Tuvex::Rect(r.width / 2 - 1, 0, 3, r.height), kPlayheadColour);
        dc.FillRect(Tuvex::Rect(0, 0, r.width, kHeadWidth), kPlayheadColour);
        return;
    }
    dc.FillRect(r, kZoneColour, 140);
    // The handles on its sides.
    const int handle = std::min(StripScaled(5), std::max(r.width / 2, 1));
    dc.FillRect(Tuvex::Rect(0, 0, handle, r.height), kZoneColour);
    dc.FillRect(Tuvex::Rect(r.width - handle, 0, handle, r.height), kZoneColour);
}

ZoneStrip::ZoneStrip(ZoneModel& model) : mModel(model), mZone(kControl_Zone), mPlayhead(kControl_Playhead) {
    SetName("clip");
}

int ZoneStrip::GetPreferredHeight() { return StripScaled(64); }

// Nothing is shown here; Update decides from the model which children are visible.
void ZoneStrip::FinishCreateSelf(const Tuvex::Rect&) {
    mZone.Create(this, {});
    mPlayhead.Create(this, {});
    mAddAtPlayhead.Create(this, {}, u"+", kCmdAddTimeZone);
    mAddAtPlayhead.SetName(kControl_PlayheadAdd);
    Update();
}

void ZoneStrip::SetBoundsSelf(const Tuvex::Rect&) { Update(); }

// Maps the clip's span to the width between the insets, rounded to a pixel. At a width of 420 with
// insets of 10, a quarter of the way through the clip is 10 + 100 = 110. An empty span gives the
// left inset and avoids a division by zero.
int ZoneStrip::XOf(TickTime time) const {
    const int width = std::max(ClientRect().width - 2 * kInset, 1);
    const double span = double(mModel.GetClipEnd().GetTicks() - mModel.GetClipStart().GetTicks());
    if (span <= 0) return kInset;
    return kInset + int(double(time.GetTicks() - mModel.GetClipStart().GetTicks()) / span * width + 0.5);
}

// The reverse of XOf. A pointer beyond either inset gives that end of the clip, which keeps drags
// off the strip in range. Snapping to frames is left to the model.
TickTime ZoneStrip::TimeAt(int x) const {
    const int width = std::max(ClientRect().width - 2 * kInset, 1);
    const double span = double(mModel.GetClipEnd().GetTicks() - mModel.GetClipStart().GetTicks());
    const double share = std::clamp(double(x - kInset) / width, 0.0, 1.0);
    return TickTime(mModel.GetClipStart().GetTicks() + std::int64_t(share * span));
}

void ZoneStrip::Update() {
    if (!mZone.IsCreated()) return;
    const int height = ClientRect().height;
    const bool clip = mModel.HasClip();
    const int x = XOf(mModel.GetPlayhead());
    mPlayhead.SetBounds(Tuvex::Rect(x - kHeadWidth / 2, 0, kHeadWidth, height));
    mPlayhead.Show(clip);
    // Right of the head, clear of its drag; left of it at the strip's end.
    const int right = x + kHeadWidth / 2 + 1;
    // With a width of 420 and the playhead at 410, before scaling, the right side would need 417 +
    // 16 = 433, so the button goes to 387 instead.
    const int plusX = right + kPlusSize <= ClientRect().width ? right : x - kHeadWidth / 2 - 1 - kPlusSize;
    mAddAtPlayhead.SetBounds(Tuvex::Rect(plusX, 0, kPlusSize, kPlusSize));
    mAddAtPlayhead.Show(clip);
    if (const auto& zone = mModel.GetZone()) {
        const int left = XOf(zone->start), right = XOf(zone->end);
        // The zone starts below the band of the playhead's head, and stays at least 2 pixels wide
        // so that a short one can still be seen.
        mZone.SetBounds(Tuvex::Rect(left, kHeadWidth, std::max(right - left, 2), std::max(height - kHeadWidth, 1)));
        mZone.Show(true);
    } else {
        mZone.Show(false);
    }
    Invalidate();
}

void ZoneStrip::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect r = ClientRect();
    dc.FillRect(r, Tuvex::ColorManager::GetColor(Tuvex::kColor_Base));
    if (mModel.HasClip())
        dc.FillRect(Tuvex::Rect(kInset, kHeadWidth, std::max(r.width - 2 * kInset, 1), std::max(r.height - kHeadWidth, 1)),
                    Tuvex::Color(70, 110, 170));
    dc.FrameRect(r, Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray));
}

bool ZoneStrip::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!mModel.HasClip()) return false;
    mMoved = false;
    mDrag = Drag::kPlayhead;
    // A press in the top band takes the playhead even above a zone's edge. Lower down the start is
    // tried first, so it wins when both edges are in reach: with edges at 100 and 108 and a reach
    // of 6, a press at 105 takes the start.
    if (const auto& zone = mModel.GetZone(); zone && point.y >= kHeadWidth) {
        if (std::abs(point.x - XOf(zone->start)) <= kHandleReach) mDrag = Drag::kStart;
        else if (std::abs(point.x - XOf(zone->end)) <= kHandleReach) mDrag = Drag::kEnd;
    }
    // The playhead jumps to the press at once and counts as moved, so a plain click is reported
    // like a drag.
    if (mDrag == Drag::kPlayhead) {
        mModel.SetPlayhead(TimeAt(point.x));
        mMoved = true;
        Update();
    }
    // The drag follows the pointer off the strip and ends where it is let go.
    CaptureMouse();
    return true;
}

bool ZoneStrip::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    if (mDrag == Drag::kNone || !(mods & Tuvex::kKeyModLeftButton)) return false;
    if (mDrag == Drag::kPlayhead) mModel.SetPlayhead(TimeAt(point.x));
    else mModel.MoveHandle(mDrag == Drag::kStart ? ZoneHandle::kStart : ZoneHandle::kEnd, TimeAt(point.x));
    mMoved = true;
    Update();
    return true;
}

bool ZoneStrip::LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    ReleaseMouse();
    if (mDrag == Drag::kNone) return false;
    // The released button may be gone from mods, and MouseMoveSelf ignores moves without it, so it
    // is put back to let the final position count.
    MouseMoveSelf(point, mods | Tuvex::kKeyModLeftButton);
    EndDrag();
    return true;
}

// Taken away mid-drag (a box, the strip hidden), the drag ends where the
// pointer was last seen, as a release there would.
void ZoneStrip::CaptureLostSelf() { EndDrag(); }

void ZoneStrip::EndDrag() {
    // The drag is cleared before the callbacks run, so coming back here, as through a lost
    // capture, does not report it twice. A handle whose capture is lost before any move is not
    // reported.
    const Drag ended = std::exchange(mDrag, Drag::kNone);
    if (ended == Drag::kNone || !mMoved) return;
    if (ended == Drag::kPlayhead) {
        if (mOnPlayheadMoved) mOnPlayheadMoved();
    } else if (mOnZoneAdjusted) {
        mOnZoneAdjusted();
    }
}

}  // namespace TimeRemapBay
