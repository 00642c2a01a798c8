// The marked span (joined, or split into video and audio points), the work
// area, and the visibility of their items.
#include "TimeBarNumbers.h"
#include "Widgetry/TimeBarControlAppearance.h"

namespace Tuvex {

using qelmediatypes::kTime_Invalid;

using timebar::Valid;

// Derives the visibility of the ruler's mark items from their times, the split flags and the
// disabled flags. It sees the state at the moment of the call: setters that store their time later
// have to show or hide their items themselves afterwards. Apart from hiding partValue_NaviTime it
// leaves the navigation items alone.
void TimeBarControlAppearance::UpdateMarkVisibility() {
    const auto v = [&](std::int32_t part) { return Valid(GetPartTime(part)); };
    const bool si = mInSplit, so = mOutSplit, di = mMarkInThumbDisabled, dout = mMarkOutThumbDisabled;
    SetItemVisible(partValue_MarkIn, v(partValue_MarkIn) && !si && !di);
    SetItemVisible(partValue_VideoMarkIn, v(partValue_VideoMarkIn) && si && !di);
    SetItemVisible(partValue_AudioMarkIn, v(partValue_AudioMarkIn) && si && !di);
    SetItemVisible(partValue_MarkOut, v(partValue_MarkOut) && !so && !dout);
    SetItemVisible(partValue_VideoMarkOut, v(partValue_VideoMarkOut) && so && !dout);
    SetItemVisible(partValue_AudioMarkOut, v(partValue_AudioMarkOut) && so && !dout);
    // The joined center needs both ends joined. As soon as one end is split, the video and audio
    // centers take its place.
    SetItemVisible(partValue_MarkCenter, v(partValue_MarkCenter) && !si && !so);
    SetItemVisible(partValue_VideoMarkCenter, v(partValue_VideoMarkCenter) && (si || so));
    SetItemVisible(partValue_AudioMarkCenter, v(partValue_AudioMarkCenter) && (si || so));
    SetItemVisible(partValue_NaviTime, false);
    // Reads the visibility set just above, so it has to follow those lines. Whether the gripper
    // has room is decided later by UpdateMarkGripperFit.
    SetItemVisible(partValue_MarkGripper, !si && !so && IsItemVisible(partValue_MarkIn) &&
                                              IsItemVisible(partValue_MarkOut) && IsItemVisible(partValue_MarkCenter));
    // Shown on the split flags alone; the two fit methods then hide a gripper whose thumbs are
    // missing or too close.
    SetItemVisible(partValue_VideoMarkGripper, si || so);
    SetItemVisible(partValue_AudioMarkGripper, si || so);
}

// Whether the gripper fits between its left edge and the right thumb's
// picture (64-bit: offsets of far-away times saturate at the 32-bit ends).
bool TimeBarControlAppearance::FitsBetween(std::int32_t item, std::int32_t right) const {
    // Distance from the gripper's left edge to the left edge of the right thumb. With the gripper
    // at 100 and bias -6, and the thumb at 120 and bias -2, the room is 120 - 2 + 6 - 100 = 24.
    const std::int64_t room = std::int64_t(GetUnbiasedPartOffset(right)) + GetItemBias(right) - GetItemBias(item) -
                              GetUnbiasedPartOffset(item);
    // Strictly less: with a room of 24 a gripper 23 wide fits and one 24 wide does not.
    return GetItemExtent(item).width < room;
}

// Has to run after the times of the gripper and the out point are stored, because the fit is
// measured from their positions.
void TimeBarControlAppearance::UpdateMarkGripperFit() {
    SetItemVisible(partValue_MarkGripper, !mInSplit && !mOutSplit && IsItemVisible(partValue_MarkIn) &&
                                              IsItemVisible(partValue_MarkOut) &&
                                              FitsBetween(partValue_MarkGripper, partValue_MarkOut));
}

// Needs no test of the split flags, since UpdateMarkVisibility shows the video thumbs in the split
// state alone.
void TimeBarControlAppearance::UpdateVideoMarkGripperFit() {
    SetItemVisible(partValue_VideoMarkGripper, IsItemVisible(partValue_VideoMarkIn) &&
                                                   IsItemVisible(partValue_VideoMarkOut) &&
                                                   FitsBetween(partValue_VideoMarkGripper, partValue_VideoMarkOut));
}

void TimeBarControlAppearance::UpdateAudioMarkGripperFit() {
    SetItemVisible(partValue_AudioMarkGripper, IsItemVisible(partValue_AudioMarkIn) &&
                                                   IsItemVisible(partValue_AudioMarkOut) &&
                                                   FitsBetween(partValue_AudioMarkGripper, partValue_AudioMarkOut));
}

// The same test for the work area, which does not depend on the mark flags.
void TimeBarControlAppearance::UpdateWorkGripperFit() {
    SetItemVisible(partValue_WorkCenter, IsItemVisible(partValue_WorkIn) && IsItemVisible(partValue_WorkOut) &&
                                             FitsBetween(partValue_WorkCenter, partValue_WorkOut));
}

// Joined points.

void TimeBarControlAppearance::SetMarkIn(TickTime t) {
    // An invalid time means that the point is removed.
    if (!Valid(t)) return ClearMarkIn();
    mBackgroundValid = false;
    // Must be cleared before UpdateMarkVisibility reads it. The out point keeps its own flag and
    // may stay split.
    mInSplit = false;
    UpdateMarkVisibility();
    if (!mMarkInThumbDisabled) {
        // The new time is stored further down, so the call above still judged the old one. A point
        // set for the first time has to be shown here.
        SetItemVisible(partValue_MarkIn, true);
        SetItemVisible(partValue_NaviMarkIn, true);
    }
    SetItemVisible(partValue_MarkCenter, true);
    SetItemVisible(partValue_NaviMarkCenter, true);
    // The video and audio in points follow the joined one, so a later split finds both filled and
    // the split setters have a time to compare with.
    for (std::int32_t part : timebar::Ids{partValue_MarkIn, partValue_NaviMarkIn, partValue_VideoMarkIn,
                                          partValue_VideoMarkCenter, partValue_AudioMarkIn, partValue_AudioMarkCenter})
        SetPartTime(part, t);
    // With no joined out thumb on show, the out time goes to the end of the range unless that
    // thumb is disabled, and the span runs from t onward.
    if (!IsItemVisible(partValue_MarkOut)) {
        if (!mMarkOutThumbDisabled) {
            SetPartTime(partValue_MarkOut, GetTimeMax());
            SetPartTime(partValue_NaviMarkOut, GetTimeMax());
        }
        SetPartTime(partValue_MarkCenter, t);
        SetPartTime(partValue_NaviMarkCenter, t);
    } else if (!mMarkInThumbDisabled) {
        SetItemVisible(partValue_NaviMarkOut, true);
        SetPartTime(partValue_NaviMarkCenter, t);
        SetPartTime(partValue_MarkCenter, t);
        // Puts the gripper halfway: in 100 and out 300 give 100 + 200 / 2 = 200. Halving the
        // difference avoids the large sum of two tick times.
        SetPartTime(partValue_MarkGripper, t + (GetMarkOut() - t) / 2);
        UpdateMarkGripperFit();
    }
    Refresh();
}

// The counterpart of SetMarkIn. The center items get a new time just when no in thumb is shown,
// since they hold the start of the span and a new end does not move it.
void TimeBarControlAppearance::SetMarkOut(TickTime t) {
    if (!Valid(t)) return ClearMarkOut();
    mBackgroundValid = false;
    mOutSplit = false;
    UpdateMarkVisibility();
    if (!mMarkOutThumbDisabled) {
        SetItemVisible(partValue_MarkOut, true);
        SetItemVisible(partValue_NaviMarkOut, true);
    }
    SetItemVisible(partValue_MarkCenter, true);
    SetItemVisible(partValue_NaviMarkCenter, true);
    for (std::int32_t part :
         timebar::Ids{partValue_MarkOut, partValue_NaviMarkOut, partValue_VideoMarkOut, partValue_AudioMarkOut})
        SetPartTime(part, t);
    // Without an in thumb the span starts at the beginning of the range. If that thumb is
    // disabled, its stored time is kept and the centers start there.
    if (!IsItemVisible(partValue_MarkIn)) {
        if (!mMarkInThumbDisabled) {
            SetPartTime(partValue_MarkIn, GetTimeMin());
            SetPartTime(partValue_NaviMarkIn, GetTimeMin());
        }
        SetPartTime(partValue_MarkCenter, GetMarkIn());
        SetPartTime(partValue_NaviMarkCenter, GetMarkIn());
    } else if (!mMarkOutThumbDisabled) {
        const TickTime in = GetMarkIn();
        SetPartTime(partValue_MarkGripper, in + (t - in) / 2);
        UpdateMarkGripperFit();
    }
    Refresh();
}

// Removes the in point and rejoins that end. The visibility is computed while the old time is
// still stored, which is why the thumb, its navigation mark and the gripper are hidden by hand
// right after.
void TimeBarControlAppearance::ClearMarkIn() {
    mBackgroundValid = false;
    mInSplit = false;
    UpdateMarkVisibility();
    for (std::int32_t item : timebar::Ids{partValue_MarkIn, partValue_NaviMarkIn, partValue_MarkGripper})
        SetItemVisible(item, false);
    // The center goes away only when the out thumb is not visible either.
    if (!IsItemVisible(partValue_MarkOut)) {
        SetItemVisible(partValue_MarkCenter, false);
        SetItemVisible(partValue_NaviMarkCenter, false);
    }
    for (std::int32_t part : timebar::Ids{partValue_MarkIn, partValue_NaviMarkIn, partValue_MarkCenter,
                                          partValue_NaviMarkCenter, partValue_VideoMarkIn, partValue_AudioMarkIn})
        SetPartTime(part, kTime_Invalid);
    Refresh();
}

// Mirrors ClearMarkIn, except that the center times are kept: they hold the in point, which may
// still be set.
void TimeBarControlAppearance::ClearMarkOut() {
    mBackgroundValid = false;
    mOutSplit = false;
    UpdateMarkVisibility();
    for (std::int32_t item : timebar::Ids{partValue_MarkOut, partValue_NaviMarkOut, partValue_MarkGripper})
        SetItemVisible(item, false);
    if (!IsItemVisible(partValue_MarkIn)) {
        SetItemVisible(partValue_MarkCenter, false);
        SetItemVisible(partValue_NaviMarkCenter, false);
    }
    for (std::int32_t part :
         timebar::Ids{partValue_MarkOut, partValue_NaviMarkOut, partValue_VideoMarkOut, partValue_AudioMarkOut})
        SetPartTime(part, kTime_Invalid);
    Refresh();
}

// Split points.

void TimeBarControlAppearance::SetVideoMarkIn(TickTime t) {
    if (!Valid(t)) return ClearVideoMarkIn();
    // Equal video and audio points are one joined point again, so the work passes to SetMarkIn.
    if (t == GetAudioMarkIn()) {
        mInSplit = false;
        return SetMarkIn(t);
    }
    mBackgroundValid = false;
    // Splitting the in end puts the out end into the split state too, so that video and audio each
    // have a full pair of points.
    mInSplit = mOutSplit = true;
    // The out end may have been joined until now. Its time is copied to the split points before
    // UpdateMarkVisibility, which would otherwise find them invalid and hide their thumbs.
    if (!Valid(GetVideoMarkOut())) SetPartTime(partValue_VideoMarkOut, GetMarkOut());
    if (!Valid(GetAudioMarkOut())) SetPartTime(partValue_AudioMarkOut, GetMarkOut());
    UpdateMarkVisibility();
    // Shown by hand because the new time is stored after the visibility update.
    for (std::int32_t item : timebar::Ids{partValue_VideoMarkIn, partValue_NaviVideoMarkIn, partValue_VideoMarkCenter,
                                          partValue_NaviVideoMarkCenter})
        SetItemVisible(item, true);
    SetPartTime(partValue_VideoMarkIn, t);
    SetPartTime(partValue_NaviVideoMarkIn, t);
    // True when the video out point has a time and the out thumbs are not disabled.
    if (IsItemVisible(partValue_VideoMarkOut)) {
        SetItemVisible(partValue_NaviVideoMarkOut, true);
        SetItemVisible(partValue_VideoMarkGripper, true);
        SetPartTime(partValue_NaviVideoMarkCenter, t);
        SetPartTime(partValue_VideoMarkCenter, t);
        const TickTime vin = GetVideoMarkIn(), vout = GetVideoMarkOut();
        SetPartTime(partValue_VideoMarkGripper, vin + (vout - vin) / 2);
        // Can hide the gripper again that was shown a few lines above, once its time is known.
        UpdateVideoMarkGripperFit();
        // The audio side is refreshed as well: the split may have just brought it up, and its
        // center and gripper have no current times yet.
        SetItemVisible(partValue_NaviAudioMarkOut, true);
        SetItemVisible(partValue_AudioMarkGripper, true);
        const TickTime ain = GetAudioMarkIn(), aout = GetAudioMarkOut();
        SetPartTime(partValue_NaviAudioMarkCenter, ain);
        SetPartTime(partValue_AudioMarkCenter, ain);
        SetPartTime(partValue_AudioMarkGripper, ain + (aout - ain) / 2);
        UpdateAudioMarkGripperFit();
    } else {
        // With no video out thumb the video span is extended to the end of the range.
        SetPartTime(partValue_VideoMarkOut, GetTimeMax());
        SetPartTime(partValue_NaviVideoMarkOut, GetTimeMax());
        SetPartTime(partValue_VideoMarkCenter, t);
        SetPartTime(partValue_NaviVideoMarkCenter, t);
    }
    Refresh();
}

// The audio twin of SetVideoMarkIn. Here the time is stored before UpdateMarkVisibility, so that
// call already judges the new in point.
void TimeBarControlAppearance::SetAudioMarkIn(TickTime t) {
    if (!Valid(t)) return ClearAudioMarkIn();
    if (t == GetVideoMarkIn()) {
        mInSplit = false;
        return SetMarkIn(t);
    }
    mBackgroundValid = false;
    mInSplit = mOutSplit = true;
    for (std::int32_t item : timebar::Ids{partValue_AudioMarkIn, partValue_NaviAudioMarkIn, partValue_AudioMarkCenter,
                                          partValue_NaviAudioMarkCenter})
        SetItemVisible(item, true);
    SetPartTime(partValue_AudioMarkIn, t);
    SetPartTime(partValue_NaviAudioMarkIn, t);
    if (!Valid(GetVideoMarkOut())) SetPartTime(partValue_VideoMarkOut, GetMarkOut());
    if (!Valid(GetAudioMarkOut())) SetPartTime(partValue_AudioMarkOut, GetMarkOut());
    UpdateMarkVisibility();
    // Both sides are refreshed here too: the centers move to their own in points and each gripper
    // to the middle of its own span.
    if (IsItemVisible(partValue_AudioMarkOut)) {
        SetItemVisible(partValue_NaviVideoMarkOut, true);
        SetItemVisible(partValue_VideoMarkGripper, true);
        const TickTime vin = GetVideoMarkIn(), vout = GetVideoMarkOut();
        SetPartTime(partValue_NaviVideoMarkCenter, vin);
        SetPartTime(partValue_VideoMarkCenter, vin);
        SetPartTime(partValue_VideoMarkGripper, vin + (vout - vin) / 2);
        UpdateVideoMarkGripperFit();
        SetItemVisible(partValue_NaviAudioMarkOut, true);
        SetItemVisible(partValue_AudioMarkGripper, true);
        SetPartTime(partValue_NaviAudioMarkCenter, t);
        SetPartTime(partValue_AudioMarkCenter, t);
        const TickTime ain = GetAudioMarkIn(), aout = GetAudioMarkOut();
        SetPartTime(partValue_AudioMarkGripper, ain + (aout - ain) / 2);
        UpdateAudioMarkGripperFit();
    } else {
        SetPartTime(partValue_AudioMarkOut, GetTimeMax());
        SetPartTime(partValue_NaviAudioMarkOut, GetTimeMax());
        SetPartTime(partValue_AudioMarkCenter, t);
        SetPartTime(partValue_NaviAudioMarkCenter, t);
    }
    Refresh();
}

// Sets the video end of the span. A time equal to the audio out point rejoins the out end through
// SetMarkOut; otherwise both ends become split, and in points without a time inherit the joined
// one together with their centers.
void TimeBarControlAppearance::SetVideoMarkOut(TickTime t) {
    if (!Valid(t)) return ClearVideoMarkOut();
    if (t == GetAudioMarkOut()) {
        mOutSplit = false;
        return SetMarkOut(t);
    }
    mBackgroundValid = false;
    mInSplit = mOutSplit = true;
    for (std::int32_t item : timebar::Ids{partValue_VideoMarkOut, partValue_NaviVideoMarkOut, partValue_VideoMarkCenter,
                                          partValue_NaviVideoMarkCenter})
        SetItemVisible(item, true);
    SetPartTime(partValue_VideoMarkOut, t);
    SetPartTime(partValue_NaviVideoMarkOut, t);
    if (!Valid(GetVideoMarkIn())) {
        SetPartTime(partValue_VideoMarkIn, GetMarkIn());
        SetPartTime(partValue_VideoMarkCenter, GetMarkIn());
    }
    if (!Valid(GetAudioMarkIn())) {
        SetPartTime(partValue_AudioMarkIn, GetMarkIn());
        SetPartTime(partValue_AudioMarkCenter, GetMarkIn());
    }
    // Comes after the in times are filled, because the choice of start points below depends on
    // which thumbs it shows.
    UpdateMarkVisibility();
    // When the video in thumb is not shown, for example because in thumbs are disabled, the joined
    // in point serves as the start for the gripper's middle.
    const TickTime a = IsItemVisible(partValue_VideoMarkIn) ? GetVideoMarkIn() : GetMarkIn();
    SetPartTime(partValue_VideoMarkGripper, a + (GetVideoMarkOut() - a) / 2);
    UpdateVideoMarkGripperFit();
    const TickTime b = IsItemVisible(partValue_AudioMarkIn) ? GetAudioMarkIn() : GetMarkIn();
    // The audio gripper is placed again although its out point did not change, since the split may
    // have just given it its times.
    SetPartTime(partValue_AudioMarkGripper, b + (GetAudioMarkOut() - b) / 2);
    UpdateAudioMarkGripperFit();
    Refresh();
}

// Same steps as SetVideoMarkOut with the roles of video and audio exchanged; a change to one
// normally belongs in the other.
void TimeBarControlAppearance::SetAudioMarkOut(TickTime t) {
    if (!Valid(t)) return ClearAudioMarkOut();
    if (t == GetVideoMarkOut()) {
        mOutSplit = false;
        return SetMarkOut(t);
    }
    mBackgroundValid = false;
    mInSplit = mOutSplit = true;
    for (std::int32_t item : timebar::Ids{partValue_AudioMarkOut, partValue_NaviAudioMarkOut, partValue_AudioMarkCenter,
                                          partValue_NaviAudioMarkCenter})
        SetItemVisible(item, true);
    SetPartTime(partValue_AudioMarkOut, t);
    SetPartTime(partValue_NaviAudioMarkOut, t);
    if (!Valid(GetAudioMarkIn())) {
        SetPartTime(partValue_AudioMarkIn, GetMarkIn());
        SetPartTime(partValue_AudioMarkCenter, GetMarkIn());
    }
    if (!Valid(GetVideoMarkIn())) {
        SetPartTime(partValue_VideoMarkIn, GetMarkIn());
        SetPartTime(partValue_VideoMarkCenter, GetMarkIn());
    }
    UpdateMarkVisibility();
    const TickTime a = IsItemVisible(partValue_VideoMarkIn) ? GetVideoMarkIn() : GetMarkIn();
    SetPartTime(partValue_VideoMarkGripper, a + (GetVideoMarkOut() - a) / 2);
    UpdateVideoMarkGripperFit();
    const TickTime b = IsItemVisible(partValue_AudioMarkIn) ? GetAudioMarkIn() : GetMarkIn();
    SetPartTime(partValue_AudioMarkGripper, b + (GetAudioMarkOut() - b) / 2);
    UpdateAudioMarkGripperFit();
    Refresh();
}

void TimeBarControlAppearance::ClearVideoMarkIn() {
    // With the audio in point missing as well, nothing of the in end would remain, so the joined
    // clear runs and also resets the split flag. Otherwise the end stays split with audio alone.
    if (!Valid(GetAudioMarkIn())) return ClearMarkIn();
    mBackgroundValid = false;
    UpdateMarkVisibility();
    for (std::int32_t item : timebar::Ids{partValue_VideoMarkIn, partValue_NaviVideoMarkIn, partValue_VideoMarkGripper})
        SetItemVisible(item, false);
    // The video center stays while the video out thumb is still on show.
    if (!IsItemVisible(partValue_VideoMarkOut)) {
        SetItemVisible(partValue_VideoMarkCenter, false);
        SetItemVisible(partValue_NaviVideoMarkCenter, false);
    }
    for (std::int32_t part : timebar::Ids{partValue_VideoMarkIn, partValue_NaviVideoMarkIn, partValue_VideoMarkCenter,
                                          partValue_NaviVideoMarkCenter})
        SetPartTime(part, kTime_Invalid);
    Refresh();
}

// Mirrors ClearVideoMarkIn: the video in point decides whether the whole in end is cleared.
void TimeBarControlAppearance::ClearAudioMarkIn() {
    if (!Valid(GetVideoMarkIn())) return ClearMarkIn();
    mBackgroundValid = false;
    UpdateMarkVisibility();
    for (std::int32_t item : timebar::Ids{partValue_AudioMarkIn, partValue_NaviAudioMarkIn, partValue_AudioMarkGripper})
        SetItemVisible(item, false);
    if (!IsItemVisible(partValue_AudioMarkOut)) {
        SetItemVisible(partValue_AudioMarkCenter, false);
        SetItemVisible(partValue_NaviAudioMarkCenter, false);
    }
    for (std::int32_t part : timebar::Ids{partValue_AudioMarkIn, partValue_NaviAudioMarkIn, partValue_AudioMarkCenter,
                                          partValue_NaviAudioMarkCenter})
        SetPartTime(part, kTime_Invalid);
    Refresh();
}

// Clears the video out point, or the whole out end when audio has none either. The center times
// stay, because they hold the in point.
void TimeBarControlAppearance::ClearVideoMarkOut() {
    if (!Valid(GetAudioMarkOut())) return ClearMarkOut();
    mBackgroundValid = false;
    UpdateMarkVisibility();
    for (std::int32_t item :
         timebar::Ids{partValue_VideoMarkOut, partValue_NaviVideoMarkOut, partValue_VideoMarkGripper})
        SetItemVisible(item, false);
    if (!IsItemVisible(partValue_VideoMarkIn)) {
        SetItemVisible(partValue_VideoMarkCenter, false);
        SetItemVisible(partValue_NaviVideoMarkCenter, false);
    }
    SetPartTime(partValue_VideoMarkOut, kTime_Invalid);
    SetPartTime(partValue_NaviVideoMarkOut, kTime_Invalid);
    Refresh();
}

// As ClearVideoMarkOut, with the video out point deciding between the two paths.
void TimeBarControlAppearance::ClearAudioMarkOut() {
    if (!Valid(GetVideoMarkOut())) return ClearMarkOut();
    mBackgroundValid = false;
    UpdateMarkVisibility();
    for (std::int32_t item :
         timebar::Ids{partValue_AudioMarkOut, partValue_NaviAudioMarkOut, partValue_AudioMarkGripper})
        SetItemVisible(item, false);
    if (!IsItemVisible(partValue_AudioMarkIn)) {
        SetItemVisible(partValue_AudioMarkCenter, false);
        SetItemVisible(partValue_NaviAudioMarkCenter, false);
    }
    SetPartTime(partValue_AudioMarkOut, kTime_Invalid);
    SetPartTime(partValue_NaviAudioMarkOut, kTime_Invalid);
    Refresh();
}

// The in point goes first. SetMarkIn may fill a missing out point with the end of the range, and
// the second step then replaces or clears that value; SetMarkOut also needs the new in point to
// place the gripper.
void TimeBarControlAppearance::SetMarkInOutPoints(TickTime in, TickTime out) {
    Valid(in) ? SetMarkIn(in) : ClearMarkIn();
    Valid(out) ? SetMarkOut(out) : ClearMarkOut();
    Refresh();
}

void TimeBarControlAppearance::SetVideoMarkInOutPoints(TickTime in, TickTime out) {
    // The new in is compared with the present audio in: if they are equal, that end is joined
    // again instead of split.
    Valid(in) ? SetVideoMarkIn(in) : ClearVideoMarkIn();
    Valid(out) ? SetVideoMarkOut(out) : ClearVideoMarkOut();
    Refresh();
}

// Called after the video version with the same pair, this finds equal points on both ends and ends
// up with a joined span.
void TimeBarControlAppearance::SetAudioMarkInOutPoints(TickTime in, TickTime out) {
    Valid(in) ? SetAudioMarkIn(in) : ClearAudioMarkIn();
    Valid(out) ? SetAudioMarkOut(out) : ClearAudioMarkOut();
    Refresh();
}

// The work area.

void TimeBarControlAppearance::SetWorkIn(TickTime t) {
    // The work area items start at the in point, so they take its time together with the thumb.
    // The time is stored unchecked; SetWorkInOutPoints is where an invalid one is replaced.
    for (std::int32_t part :
         timebar::Ids{partValue_WorkIn, partValue_NaviWorkIn, partValue_NaviWorkArea, partValue_WorkArea})
        SetPartTime(part, t);
    const TickTime in = GetWorkIn();
    SetPartTime(partValue_WorkCenter, in + (GetWorkOut() - in) / 2);
    // Needs the center's new time, which is why it follows the line above.
    UpdateWorkGripperFit();
    UpdateWorkAreaTooltip();
    // The work area and its grips are drawn into the ruler's cached picture.
    mBackgroundValid = false;
    Refresh();
}

// Moves the end alone: the items that hold the start keep their times, and just the center grip is
// placed again.
void TimeBarControlAppearance::SetWorkOut(TickTime t) {
    SetPartTime(partValue_WorkOut, t);
    SetPartTime(partValue_NaviWorkOut, t);
    const TickTime in = GetWorkIn();
    SetPartTime(partValue_WorkCenter, in + (GetWorkOut() - in) / 2);
    UpdateWorkGripperFit();
    UpdateWorkAreaTooltip();
    // The work area and its grips are drawn into the ruler's cached picture.
    mBackgroundValid = false;
    Refresh();
}

void TimeBarControlAppearance::SetWorkInOutPoints(TickTime in, TickTime out) {
    // An invalid in point becomes zero, while the out point is passed on as given.
    SetWorkIn(Valid(in) ? in : qelmediatypes::kTime_Zero);
    SetWorkOut(out);
    RepaintWhole();
    RedrawNow();
}

// Splitting on grab: the joined point's times go to its video and audio
// points, then every mark item shows by the new split state.

void TimeBarControlAppearance::SplitJoinedIn() {
    // Set before ShowSplitState, which reads it. Unlike SetVideoMarkIn, this leaves the out end's
    // flag alone, so one end can be split while the other stays joined.
    mInSplit = true;
    for (std::int32_t part : timebar::Ids{partValue_VideoMarkIn, partValue_AudioMarkIn})
        SetPartTime(part, GetPartTime(partValue_MarkIn));
    // The navigation marks copy from the joined navigation mark, not from the ruler's mark.
    for (std::int32_t part : timebar::Ids{partValue_NaviVideoMarkIn, partValue_NaviAudioMarkIn})
        SetPartTime(part, GetPartTime(partValue_NaviMarkIn));
    ShowSplitState();
}

// The same for the out end; the in end keeps its state.
void TimeBarControlAppearance::SplitJoinedOut() {
    mOutSplit = true;
    for (std::int32_t part : timebar::Ids{partValue_VideoMarkOut, partValue_AudioMarkOut})
        SetPartTime(part, GetPartTime(partValue_MarkOut));
    for (std::int32_t part : timebar::Ids{partValue_NaviVideoMarkOut, partValue_NaviAudioMarkOut})
        SetPartTime(part, GetPartTime(partValue_NaviMarkOut));
    ShowSplitState();
}

// Sets the items from the split flags alone, without looking at times or disabled thumbs as
// UpdateMarkVisibility does. It does not refresh, so the caller has to see to the redraw.
void TimeBarControlAppearance::ShowSplitState() {
    // Both centers start at their in points. If just the out end is split, SetMarkIn has kept
    // these equal to the joined in point, so the two rows begin together.
    for (std::int32_t part : timebar::Ids{partValue_VideoMarkCenter, partValue_NaviVideoMarkCenter})
        SetPartTime(part, GetPartTime(partValue_VideoMarkIn));
    for (std::int32_t part : timebar::Ids{partValue_AudioMarkCenter, partValue_NaviAudioMarkCenter})
        SetPartTime(part, GetPartTime(partValue_AudioMarkIn));
    const bool si = mInSplit, so = mOutSplit;
    for (std::int32_t part : timebar::Ids{partValue_MarkIn, partValue_NaviMarkIn}) SetItemVisible(part, !si);
    for (std::int32_t part : timebar::Ids{partValue_VideoMarkIn, partValue_AudioMarkIn, partValue_NaviVideoMarkIn,
                                          partValue_NaviAudioMarkIn})
        SetItemVisible(part, si);
    for (std::int32_t part : timebar::Ids{partValue_MarkOut, partValue_NaviMarkOut}) SetItemVisible(part, !so);
    for (std::int32_t part : timebar::Ids{partValue_VideoMarkOut, partValue_AudioMarkOut, partValue_NaviVideoMarkOut,
                                          partValue_NaviAudioMarkOut})
        SetItemVisible(part, so);
    // One split end is enough to replace the joined center and gripper with the video and audio
    // pairs below.
    for (std::int32_t part : timebar::Ids{partValue_MarkCenter, partValue_MarkGripper})
        SetItemVisible(part, !si && !so);
    for (std::int32_t part : timebar::Ids{partValue_VideoMarkCenter, partValue_AudioMarkCenter,
                                          partValue_VideoMarkGripper, partValue_AudioMarkGripper})
        SetItemVisible(part, si || so);
    mBackgroundValid = false;
}

}  // namespace Tuvex
