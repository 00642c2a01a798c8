// The rows' button handlers: selection and the current time on a click,
// clicks on the items' icons, transitions, caption spots and the guiding
// box, the double-click that opens an item, and the right-button menus.
#include <algorithm>
#include <utility>

#include "BE/IClip.h"
#include "BE/IProject.h"
#include "CTL/Remix.h"
#include "Captionsmith/TCTitler.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Project.h"
#include "Dravo/RichTitles.h"
#include "Dravo/ScoreAssets.h"
#include "Dravo/Stations.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "GuidedStepReactions.h"
#include "Kasp/PathUtils.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTitleTrackItem.h"
#include "StoryrailBay/StoryrailTitleTrackView.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "StoryrailBay/StoryrailTrimmer.h"
#include "StoryrailBay/StoryrailTrimwise.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tesk/Resources.h"
#include "Tesk/ViewMessages.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Command.h"
#include "Tuvex/MenuUtils.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/PlayerControl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

namespace {

using internal::Localize;

// A caption added from an empty spot lasts at most this long (ticks).
constexpr std::int64_t kMaxCaptionDurationTicks = 1270080000000LL;  // not-an-id: ticks
// With this many keyframes or more in a clip's time remapping, a double-click asks for the time
// remapping command. Two or fewer leave the clip to OpenClipMedia or, for an MT item, to moment
// trimming.
constexpr std::size_t kTimeRemappingKeyframesForTool = 3;

constexpr char kRemixSelectionInfo[] =
    "$$$/Handlers/Timeline/RemixSelectionInfo=Please select a single remixed clip for editing.";
constexpr char kRemixTitle[] = "$$$Libraries/Tesk/ContextualControlLauncher/RemixContextualControlsTitle=Remix";

// Also serves the callers as their null check: a null item, an item without a track item and an
// empty stretch of track all answer false.
bool IsClip(const std::shared_ptr<StoryrailGenericTrackItem>& item) {
    return item && item->PeekTrackItem() && item->PeekTrackItem()->GetType() == BE::kTrackItemType_Clip;
}

// The left and top edges belong to the rectangle, the right and bottom edges do not: with x 10 and
// width 5, 10 to 14 are inside and 15 is outside. A rectangle without width or height holds no
// point, so an unset guiding box can't be hit. The sums are made in 64 bits so that a rectangle
// near the end of the 32-bit range doesn't wrap round.
bool HoldsPoint(const Rect& r, const Point& p) {
    return r.width > 0 && r.height > 0 && r.x <= p.x && p.x < std::int64_t(r.x) + r.width && r.y <= p.y &&
           p.y < std::int64_t(r.y) + r.height;
}

// Gives the manager only while a guided edit is running, so callers can test the result alone. An
// existing but inactive manager counts as none.
GE::CoachMarksManager::Ref GuidedEdit() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager && manager->IsActive() ? manager : GE::CoachMarksManager::Ref();
}

void RecordToolOpened(const char* tool) {
    Glimmet::GlimmetDataGroup group("QuickViewOverhaul");
    group.SetDataValue("Target", "StoryrailThumbTools");
    group.SetDataValue("Tool Opened", tool);
}

// Goes from the track item to its child clip and on to the clip. A track item that is no clip
// item, or that has no child clip, gives null, which callers have to test.
BE::Ref<BE::IClip> ClipOf(const BE::Ref<BE::ITrackItem>& trackItem) {
    const BE::Ref<BE::IClipTrackItem> clipItem{trackItem};
    const auto child = clipItem ? clipItem->GetChildClip() : nullptr;
    return child ? child->GetClip() : nullptr;
}

// Takes the same path as ClipOf but ends at the master clip, and gives null under the same
// conditions.
BE::Ref<BE::IMasterClip> MasterOf(const BE::Ref<BE::ITrackItem>& trackItem) {
    const BE::Ref<BE::IClipTrackItem> clipItem{trackItem};
    const auto child = clipItem ? clipItem->GetChildClip() : nullptr;
    return child ? child->GetMasterClip() : nullptr;
}

// The keyframes of the clip's time remapping; none without a clip or list.
std::size_t TimeRemappingKeyframes(const BE::Ref<BE::ITrackItem>& trackItem, bool& hasList) {
    // Cleared before the early return, so the caller's flag is right even when there is no clip or
    // no remapping.
    hasList = false;
    const auto clip = ClipOf(trackItem);
    const auto remapping = clip ? clip->GetTimeRemapping() : nullptr;
    if (!remapping) return 0;
    // Set before counting: a remapping with no keyframes returns 0 with hasList true, while a clip
    // without a remapping returns 0 with hasList false.
    hasList = true;
    // The widest time range is asked for, so keyframes outside the clip's visible part are counted
    // too.
    return remapping->GetKeyframes(qelmediatypes::kTime_Min, qelmediatypes::kTime_Max).size();
}

// A title's media: only titles open during the title steps of a guided edit.
bool HasTitleMedia(const BE::Ref<BE::IMasterClip>& master) {
    // The content type is asked only once the master clip is known to exist and to have media, so
    // a null master is a plain false.
    return master && master->GetMedia(0) && master->GetContentType() == BE::ContentType::kTitle;
}

// What a double-click may open while a guided edit runs: nothing, or titles
// only, at the steps that say so; at any other step it is ignored.
bool OpensOnlyTitlesAt(std::uint32_t step) {
    return internal::ReactionAt(step).doubleClick == internal::DoubleClickOpens::kTitles;
}

// Transitions still open at the steps that let a double-click through.
bool TransitionsOpenAt(std::uint32_t step) {
    return internal::ReactionAt(step).doubleClick != internal::DoubleClickOpens::kIgnored;
}

}  // namespace

// Turns a point of the row's window into the coordinates in which items are hit-tested. Handlers
// keep both points: the converted one for items and icons, the original for HitTestTransition, for
// menus and for the conversion to screen coordinates.
Point StoryrailGenericTrackView::ModelPoint(const Point& point) const {
    const auto model = GetCommonInfo();
    // The audio row takes its points as they are; converting them here would shift its hit tests.
    // Without a model there is nothing to convert with, and the point also comes back unchanged.
    if (mRowKind == kRowAudio || !model) return point;
    return model->ViewToContentPoint(point);
}

// Marks the owner view for refresh even when this row has no window yet; only the repaint of the
// row itself needs the window.
void StoryrailGenericTrackView::Refresh() {
    if (auto* owner = GetOwnerView()) owner->SetRefreshState(3);
    if (IsCreated()) Invalidate();
}

// Sets the current time in the view state, redraws the marker and then moves the player. Without a
// player nothing changes, not even the view state. Callers rely on kTime_Invalid doing nothing:
// HandleItemClick passes it when a click is to leave the time alone.
void StoryrailGenericTrackView::MoveCurrentTime(qelmediatypes::TickTime time) {
    const auto model = GetCommonInfo();
    const auto player = model ? model->GetPlayer() : nullptr;
    // A time right of the last cell leaves the current time and the player alone.
    if (!player || time == qelmediatypes::kTime_Invalid) return;
    // Read before the time changes, because afterwards the model gives the new place. Both places
    // are invalidated below, otherwise the old marker would stay on the screen.
    const std::int32_t oldX = model->GetCurrentTimeX();
    model->ViewState().SetCurrentTime(time);
    if (auto* owner = GetOwnerView()) {
        owner->InvalidateTimeMarkerAt(oldX);
        owner->InvalidateTimeMarkerAt(model->GetCurrentTimeX());
    }
    player->SetPosition(time);
}

// The press only prepares: it closes tips and pop-ups, notes where a drag could start and may
// capture the mouse or begin a scrub. Selecting, moving the time and opening controls wait for
// LeftButtonUpSelf, so that a press that turns into a drag isn't taken for a click.
bool StoryrailGenericTrackView::LeftButtonDownSelf(const Point& point, Tuvex::KeyModifiers) {
    // A click puts the storyboard on duty: its keys and commands come to it.
    if (StoryrailView* board = GetOwnerView(); board && !board->HasFocus()) board->SetFocus();
    if (const auto tips = Tesk::ToolTipWindowLauncher::Instance()) tips->CloseToolTipWindow();
    // The tip of what was pressed goes, and the rest it waits for ends, as a
    // right press ends it: the menu or pop-up the press opens shows where
    // the pointer is, and a tip shown while the button is held would lie
    // under the release.
    HideToolTips(true);
    DisarmTimer(kTrimwiseTooltipTimer, mTrimwiseTooltipTimerArmed);
    DisarmTimer(kNormalTooltipTimer, mNormalTooltipTimerArmed);
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    const Point p = ModelPoint(point);
    // The guiding box is kept in screen coordinates, so it is compared with the converted window
    // point and not with the model point.
    Point screen = point;
    ClientToScreen(screen);
    // Cleared on each press before the test, so a press elsewhere can't inherit the pressed look
    // of an earlier one.
    mGuidingBoxPressed = false;
    if (HoldsPoint(mGuidingBoxScreenRect, screen)) {
        mGuidingBoxPressed = true;
        Refresh();
    }
    const auto model = GetCommonInfo();
    if (!model) return true;
    const auto sequence = model->GetActiveSequence();
    // A guided edit switches off the icons, the mouse capture and the scrub of this press.
    // LeftButtonUpSelf checks for it again before it tries the icons.
    const bool guided = bool(GuidedEdit());
    if (sequence && !guided)
        if (const auto items = model->GetItemsOfKind(mRowKind)) {
            const PartPass pass(*this);
            for (const auto& item : *items) {
                std::int32_t part = 0;
                // A press on an icon belongs to the release.
                if (IsClip(item) && HitTestItemPart(p, item, kHitModePress, part, false)) return true;
            }
        }
    // Reached only when no icon was pressed. An icon press has returned above, so it sets no
    // starting point for a drag and captures nothing.
    mMouseDownPoint = p;
    mLeftGesture = true;
    mItemDragStarted = false;
    std::int32_t edge = 0;
    StoryrailTrimmer::CanStartTrim(p, mRowKind, edge);
    std::shared_ptr<StoryrailGenericTrackItem> item;
    // Without an active sequence the model isn't asked at all, and hit stays false.
    const bool hit = sequence && model->HitTestItem(p, mRowKind, item) && item;
    // Only a clip captures the mouse, so that its release arrives here even when the pointer has
    // left the row. A press on an item while the player is playing starts a scrub, which
    // LeftButtonUpSelf ends, or CaptureLostSelf if the release never comes.
    if (!guided && hit) {
        if (IsClip(item)) CaptureMouse();
        if (model->IsPlayerPlaying()) {
            mScrubbing = true;
            if (const auto player = model->GetPlayer()) player->EnterScrubMode();
        }
    } else if (!hit && sequence) {
        // Holds from a press on an empty spot until LeftButtonUpSelf or CaptureLostSelf takes it
        // back.
        model->SetPointerOverEmptySpace(true);
    }
    return true;
}

// Decides what the finished gesture was, and the first match ends it: the end of a scrub, a click
// on an icon, and, if no item was dragged, a click on a transition, an item or an empty spot. The
// order matters, because an icon lies on an item and would otherwise be taken for a click on the
// item.
bool StoryrailGenericTrackView::LeftButtonUpSelf(const Point& point, Tuvex::KeyModifiers mods) {
    mLeftGesture = false;
    const bool captured = IsMouseCaptured();
    // Let go before the icon test below, which is skipped while the mouse is still captured.
    if (captured) ReleaseMouse();
    Point screen = point;
    ClientToScreen(screen);
    // The pressed look ends wherever the button is released, but a repaint is asked for here only
    // when the pointer is still on the box.
    mGuidingBoxPressed = false;
    if (HoldsPoint(mGuidingBoxScreenRect, screen)) Refresh();
    const auto model = GetCommonInfo();
    if (!model) return true;
    const Point p = ModelPoint(point);
    const auto selection = GetSelectionHandler();
    if (mScrubbing) {
        // No click: the clip under the pointer is selected, and the time stays
        // where the scrub took it.
        std::shared_ptr<StoryrailGenericTrackItem> item;
        if (model->HitTestItem(p, mRowKind, item) && item && selection)
            selection->SelectTrackItem(item, mods, StoryrailSelectionHandler::PlayerOnPick::kStays);
        mScrubbing = false;
        // Scrub mode is left only if the player is still in it, as it may have ended by other
        // means since the press.
        if (const auto player = model->GetPlayer(); player && player->IsScrubbing()) player->LeaveScrubMode();
        return true;
    }
    model->SetPointerOverEmptySpace(false);
    const auto sequence = model->GetActiveSequence();
    const bool gesture = HasMouseEventHandler() && GetMouseEventHandler()->IsDragActive();
    // Icons count only when no drag is active and no guided edit runs. When HandleIconClick
    // answers true the click is used up, and neither the selection by item nor the time logic
    // below runs.
    if (!gesture && !IsMouseCaptured() && !GuidedEdit() && sequence && HandleIconClick(p, point)) return true;
    // After an item drag the release is not a click, so all the click steps are passed over and
    // only the flag is reset.
    if (!mItemDragStarted) {
        // A click on a clip's empty caption place asks for a new caption. It doesn't return
        // afterwards: the click goes on to HandleItemClick, which selects the place and sends the
        // time to the same clip's start.
        if (mRowKind == kRowTitle && model->DeselectReadOnlyTitleItems()) {
            std::shared_ptr<StoryrailGenericTrackItem> item;
            if (model->HitTestItem(p, mRowKind, item) && item && item->PeekTrackItem() &&
                item->PeekTrackItem()->GetType() == BE::kTrackItemType_Empty) {
                const auto title = std::dynamic_pointer_cast<StoryrailTitleTrackItem>(item);
                const auto clip = title ? title->GetClipTrackItem() : nullptr;
                if (clip) {
                    Glimmet::GlimmetDataGroup group("QuickViewOverhaul");
                    group.SetDataValue("Target", "StoryrailCaption");
                    group.SetDataValue("CaptionStatus", "Applied");
                    // The time moves before the message goes out, because the message carries a
                    // duration but no start.
                    MoveCurrentTime(clip->GetStart());
                    // The caption gets the clip's length up to the limit: a clip of 500000000000
                    // ticks gives a caption just as long, while one of 2000000000000 ticks gives
                    // 1270080000000.
                    const auto duration =
                        std::min(clip->GetDuration().GetTicks(), std::int64_t(kMaxCaptionDurationTicks));
                    qelcore::messaging::BroadcastMessage(
                        Dravo::kStation_TitleActivation,
                        Dravo::AddCaptionInStoryrailWithDuration(BE::TickTime(duration)));
                }
                item->SetEnabled(true);
                Refresh();
            }
        }
        if (mRowKind == kRowVideo) {
            std::shared_ptr<StoryrailGenericTrackItem> item;
            if (model->HitTestItem(p, mRowKind, item) && item) Refresh();
            // Tried before the item, so a click that both a transition and a clip could claim goes
            // to the transition.
            if (HandleTransitionClick(point, false)) {
                mItemDragStarted = false;
                return true;
            }
        }
        std::shared_ptr<StoryrailGenericTrackItem> item;
        // The hit test here is what HandleItemClick builds on: it repeats the test at the same
        // point and uses the result without checking it for null.
        if (sequence && model->HitTestItem(p, mRowKind, item) && item)
            HandleItemClick(p, mods);
        else
            HandleEmptyClick(point, mods);
    }
    mItemDragStarted = false;
    return true;
}

void StoryrailGenericTrackView::CaptureLostSelf() {
    // The release will not come: what the press began ends here, and no
    // click follows. The next move is a plain move.
    mItemDragStarted = false;
    mLeftGesture = false;
    // Reads and clears the flag in one step, so the row is redrawn only if the box was really
    // shown pressed.
    if (std::exchange(mGuidingBoxPressed, false)) Refresh();
    if (const auto model = GetCommonInfo()) model->SetPointerOverEmptySpace(false);
    // A right press's menu gesture ends without its menu.
    if (HasMouseEventHandler())
        if (const auto handler = GetMouseEventHandler();
            handler->IsDragActive() && handler->GetDragRecord().dragAction == kDragActionContextMenu)
            handler->CancelDrag();
    if (!mScrubbing) return;
    // Cleared even if the model or the player is gone by now, so that the next release isn't taken
    // for the end of this scrub.
    mScrubbing = false;
    if (const auto model = GetCommonInfo())
        if (const auto player = model->GetPlayer(); player && player->IsScrubbing()) player->LeaveScrubMode();
}

// Works in two stages: first it goes through the row's items to find which icon lies under the
// point and narrows its kind by the item's content, then it acts on that kind. True means the
// click is used up, even when the action finds nothing to open. The caller has already checked the
// model and the sequence. The first point is in model coordinates, the second in the window's, for
// menus and screen positions.
bool StoryrailGenericTrackView::HandleIconClick(const Point& p, const Point& point) {
    const auto model = GetCommonInfo();
    const auto items = model->GetItemsOfKind(mRowKind);
    if (!items) return false;
    std::int32_t clicked = 0;
    BE::Ref<BE::ITrackItem> trackItem;
    BE::Ref<BE::ITrackItem> captionClip;
    bool mediaDuration = false, richTitleDuration = false;
    const PartPass pass(*this);
    // The loop doesn't stop at the first hit, so if icons of several items lie under the point the
    // last item in the list wins.
    for (const auto& item : *items) {
        std::int32_t part = 0;
        if (!IsClip(item) || !HitTestItemPart(p, item, kHitModeHover, part, true)) continue;
        const auto t = item->GetTrackItem();
        const bool richTitle = Dravo::RichTitles::IsRichTitlesTrackItem(t);
        const bool media = StoryrailBackend::HasMediaInterface(t);
        const bool still = StoryrailBackend::IsStillItem(t);
        // Reset at each hit, so that the two flags describe the same item as clicked and trackItem
        // do.
        mediaDuration = richTitleDuration = false;
        switch (part) {
            case kItemPartMediaIcon:
                // The order of the tests decides: a still without a media interface is an image in
                // any row, then the audio row has its own kind, then what is neither rich title
                // nor media counts as video. What remains keeps the plain kind, for which no
                // branch below acts: the click is used up without effect.
                part = still && !media         ? kItemPartMediaIconImage
                       : mRowKind == kRowAudio ? kItemPartMediaIconAudio
                       : !richTitle && !media  ? kItemPartMediaIconVideo
                                               : kItemPartMediaIcon;
                break;
            case kItemPartDurationIcon:
                // A media item leads to the image control below, and a rich title is only
                // selected. Of the rest, a still becomes the image kind and opens that same
                // control, and a video becomes the video kind and gets the trim menu.
                mediaDuration = media;
                richTitleDuration = !media && richTitle;
                if (!media && !richTitle) part = still ? kItemPartDurationIconImage : kItemPartDurationIconVideo;
                break;
            case kItemPartCaptionDurationIcon:
                if (const auto title = std::dynamic_pointer_cast<StoryrailTitleTrackItem>(item))
                    captionClip = title->GetClipTrackItem();
                break;
            default: break;
        }
        clicked = part;
        trackItem = t;
    }
    // No icon was hit: the caller carries on with the click as one on an item or an empty spot.
    if (clicked == 0 && !mediaDuration && !richTitleDuration) return false;
    std::shared_ptr<StoryrailGenericTrackItem> under;
    // The item is looked up again by its whole area. It may come back null, so the branches test
    // it before they open a control for it.
    model->HitTestItem(p, mRowKind, under);
    const auto selection = GetSelectionHandler();
    auto selectUnder = [&] {
        // Without modifier keys: the badges' own actions have already
        // selected the item alone with the keys held, and a second pick with
        // Ctrl would take it out of the selection again.
        if (under && selection) selection->SelectTrackItem(under, 0);
    };
    Point screen = point;
    ClientToScreen(screen);
    if (clicked == kItemPartMediaIconVideo || clicked == kItemPartMediaIconImage ||
        clicked == kItemPartDurationIconVideo) {
        selectUnder();
        // Read after selectUnder, since the menu depends on what is selected now. With only audio
        // or nothing selected no menu opens, but the click is still used up.
        const auto kind = selection ? selection->GetSelectionKind() : SelectionKind::kNothing;
        if (kind == SelectionKind::kPictureOnly || kind == SelectionKind::kPictureAndAudio) {
            // The image kind is tested first, so a still gets the pan menu even if it is also an
            // MT item.
            const char16_t* name = clicked == kItemPartMediaIconImage         ? u"kResStoryrailImagePanContextMenu"
                                   : Dravo::MTUtils::IsMTTrackItem(trackItem) ? u"kResStoryrailFMTMediaTrimContextMenu"
                                                                              : u"kResStoryrailMediaTrimContextMenu";
            // Only the thumb's own menu counts as opening a tool from the thumb.
            const int picked = TrackMenu(name, false, point, nullptr, {});
            if (picked == WSP::kCmdMomentTrimming) RecordToolOpened("Trimwise");
            if (picked == WSP::kCmdClipSpeed) RecordToolOpened("Time Stretch");
            if (picked == kCmdRandomPanAndZoom) RecordToolOpened("Auto Pan and Zoom");
        }
        return true;
    }
    // These icons do no more here than select the item beneath them.
    if (clicked == kItemPartAdjustmentsIcon || clicked == kItemPartAppliedEffectsIcon || richTitleDuration) {
        selectUnder();
        return true;
    }
    if (clicked == kItemPartFadeMenuIcon) {
        selectUnder();
        if (under && IsClip(under))
            Tesk::ContextualControlLauncher::LaunchStoryrailVideoContextualControl(this, screen, under->GetTrackItem());
        return true;
    }
    // The control opens only if the click has left audio alone selected. It gets the item whose
    // icon was hit, not the one found by the second hit test.
    if (clicked == kItemPartMediaIconAudio) {
        selectUnder();
        if (selection && selection->GetSelectionKind() == SelectionKind::kAudioOnly)
            Tesk::ContextualControlLauncher::LaunchStoryrailMusicContextualControl(this, screen, trackItem);
        return true;
    }
    if (mediaDuration || clicked == kItemPartDurationIconImage) {
        selectUnder();
        if (under && IsClip(under))
            Tesk::ContextualControlLauncher::LaunchImageThumbContextualControl(this, screen, under->GetTrackItem());
        return true;
    }
    if (clicked == kItemPartCaptionEditIcon || clicked == kItemPartCaptionMenuIcon ||
        clicked == kItemPartCaptionDurationIcon) {
        // If the model answers false, or no item lies under the point, the click ends here with
        // the selection and the current time untouched.
        if (!model->DeselectReadOnlyTitleItems() || !under) return true;
        selectUnder();
        // An item without a track item passes kTime_Invalid, which MoveCurrentTime ignores.
        MoveCurrentTime(under->PeekTrackItem() ? under->PeekTrackItem()->GetStart() : qelmediatypes::kTime_Invalid);
        const auto master = MasterOf(under->GetTrackItem());
        if (clicked == kItemPartCaptionEditIcon && IsClip(under) && HasTitleMedia(master)) {
            const auto sequence = model->GetActiveSequence();
            // The sequence's own station first hears which clip to select, and only then is the
            // title opened. A sequence that offers no notification interface skips the first
            // message but still gets the second.
            if (const BE::Ref<BE::INotification> notification{sequence})
                qelcore::messaging::BroadcastMessage(
                    notification->GetStationID(), Dravo::SelectClipInSequenceMessage(sequence, under->GetTrackItem()));
            qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                                 Dravo::TitleTrackItemOpenedMessage(sequence, under->GetTrackItem()));
        } else if (clicked == kItemPartCaptionMenuIcon) {
            Tesk::ContextualControlLauncher::LaunchCaptionContextualMenuControl(this, screen, under->GetTrackItem());
        } else if (clicked == kItemPartCaptionDurationIcon && captionClip) {
            Tesk::ContextualControlLauncher::LaunchCaptionDurationDialogControl(this, screen, under->GetTrackItem(),
                                                                                captionClip);
        }
        return true;
    }
    return true;
}

// Takes the window point, not the model point. False means that there was no transition to click,
// and the caller goes on with other targets; true means the click is used up. A double-click runs
// the same path, but skips finishing a motion title and selecting the transition again.
bool StoryrailGenericTrackView::HandleTransitionClick(const Point& point, bool fromDoubleClick) {
    std::shared_ptr<StoryrailTransitionTrackItem> transition;
    if (mRowKind != kRowVideo || !HitTestTransition(point, transition) || !transition) return false;
    const auto model = GetCommonInfo();
    const auto selection = GetSelectionHandler();
    Tuvex::PlayerControl::StopAllPlayers();
    // Cleared before the transition is looked at, so that clips selected earlier don't stay
    // selected beside it, even at a cut without a transition.
    if (selection) selection->ClearSelection();
    Refresh();
    const Rect left = transition->GetLeftRect();
    const Rect right = transition->GetRightRect();
    // The stored rectangle runs from the left edge of the left half to the right edge of the right
    // half, moved by the scroll offset. With left.x 100, right.x 140, right.width 40 and an offset
    // of 300, x becomes 400 and the width 140 + 40 - 100 = 80. The sums are made in 64 bits and
    // then clamped, so that they can't overflow.
    model->ViewState().SetTransitionRect(Rect(ClampCoordinate(std::int64_t(left.x) + model->scrollOffset()), left.y,
                                              ClampCoordinate(std::int64_t(right.x) + right.width - left.x),
                                              left.height));
    Point screen = point;
    ClientToScreen(screen);
    // A cut that has no transition yet has nothing to edit: the transitions view is opened
    // instead, and nothing is selected.
    if (transition->HasNoTransition()) {
        Tuvex::PlayerControl::StopAllPlayers();
        Captionsmith::TCTitler titler;
        // With an interactive titler, the titler's panel is told first. Otherwise a single click
        // asks for a motion title still being edited to be finished before the transitions view is
        // opened.
        if (titler.GetInteractiveUI()) {
            qelcore::messaging::BroadcastMessage(Dravo::kStation_TitlerRightPanel, Dravo::TitlerRightPanelOpened());
        } else if (!fromDoubleClick) {
            const auto titles = Dravo::RichTitles::RichTitleEditManager::Instance();
            if (titles && titles->IsEditingInProgres())
                Tuvex::PostCommand(Tuvex::Command(WSP::kCmdFinishMotionTitle), false);
        }
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kTransitionViewID));
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace,
                                             WSP::ShowCustomToolTipInRightPanel(WSP::kCmdTransitionsPanel));
        return true;
    }
    // Without the click's keys: a transition is always selected alone (the
    // selection handler clears the selection for one, and Shift or Ctrl
    // choose nothing for it), so the keys could change nothing.
    if (!fromDoubleClick && selection) selection->SelectTrackItem(transition, 0);
    Tesk::ContextualControlLauncher::LaunchTransitionsContextualControl(this, screen, transition->GetTrackItem());
    // During a guided edit the control just launched is also added to the active views, so this
    // has to follow the launch.
    if (GuidedEdit()) Tuvex::ActiveView::AddActiveView(Tesk::ContextualControlLauncher::GetContextualControlsView(1));
    return true;
}

// Selects the item and decides where the current time goes. The caller must have found an item at
// this very point, because the item is used below without a null check.
void StoryrailGenericTrackView::HandleItemClick(const Point& p, Tuvex::KeyModifiers mods) {
    const auto model = GetCommonInfo();
    const auto selection = GetSelectionHandler();
    std::shared_ptr<StoryrailGenericTrackItem> item;
    model->HitTestItem(p, mRowKind, item);
    qelmediatypes::TickTime t;
    model->PixelToTime(t, p.x);
    // Asked before the selection changes; afterwards the answer would no longer tell a first click
    // from a second one.
    const bool wasSelected = selection && selection->IsTrackItemSelected(item);
    Tuvex::PlayerControl::StopAllPlayers();
    if (selection) selection->SelectTrackItem(item, mods);
    // Stays invalid unless a branch below chooses a time, and MoveCurrentTime then leaves the time
    // and the player where they are.
    qelmediatypes::TickTime target = qelmediatypes::kTime_Invalid;
    const auto& trackItem = item->PeekTrackItem();
    if (mRowKind == kRowTitle && model->DeselectReadOnlyTitleItems()) {
        // A clip's empty place is the part over that clip of an empty stretch
        // of the title track, which may start clips earlier: the time goes to
        // the clip's start, where the caption a click there asks for goes.
        const auto title = std::dynamic_pointer_cast<StoryrailTitleTrackItem>(item);
        const auto clip = title && trackItem && trackItem->GetType() == BE::kTrackItemType_Empty
                              ? title->GetClipTrackItem()
                              : nullptr;
        if (clip)
            target = clip->GetStart();
        else if (trackItem)
            target = trackItem->GetStart();
    } else if (mRowKind == kRowVideo) {
        const Rect r = item->GetRect();
        const std::int32_t x = model->GetCurrentTimeX();
        // A first click on a clip that already holds the current time leaves the time alone; a
        // click on a selected clip, or on one without the marker, goes to its start. With a clip
        // at x 100 and width 50, a marker at 120 stays on the first click and moves on the second,
        // while a marker at 150 is outside and moves at once.
        const bool currentInside = r.x <= x && x < std::int64_t(r.x) + r.width;
        if (wasSelected || !currentInside) target = trackItem ? trackItem->GetStart() : t;
    }
    // A click in the audio row only selects; the current time stays.
    if (mRowKind != kRowAudio) MoveCurrentTime(target);
    Refresh();
}

// Splits a click that hit no item into one on the guiding box, which starts what the box offers,
// and one on empty space, which stops the players and passes no item to the selection.
void StoryrailGenericTrackView::HandleEmptyClick(const Point& point, Tuvex::KeyModifiers mods) {
    const auto model = GetCommonInfo();
    const auto selection = GetSelectionHandler();
    Point screen = point;
    ClientToScreen(screen);
    // During a guided edit the box doesn't react, and a click on it is handled like any other
    // click on empty space.
    if (!GuidedEdit() && mGuidingBoxScreenRect.width > 0 && HoldsPoint(mGuidingBoxScreenRect, screen)) {
        if (selection) selection->ClearSelection();
        model->ViewState().SetTransitionRect({});
        Refresh();
        // The row may handle the click on the box itself. Only if it declines is the general
        // command posted, after the owner view has been told that the monitor was clicked.
        if (!HandleGuidingBoxClick(point)) {
            if (auto* owner = GetOwnerView()) owner->ListenToMessage(Tesk::MonitorViewClicked());
            PostCommand(Tuvex::Command(mGuidingCommand));
            if (mRowKind == kRowAudio)
                qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace,
                                                     WSP::ShowCustomToolTipInRightPanel(WSP::kCmdMusicPanel));
        }
        return;
    }
    Tuvex::PlayerControl::StopAllPlayers();
    if (selection) selection->SelectTrackItem(nullptr, mods);
    // Comes after the change of selection, so that the title items are updated for the selection
    // as it now stands.
    model->UpdateTitleItemsEnabled();
    if (IsCreated()) Invalidate();
}

// Tries a transition first, then the item, then the guiding box. The item step gives no answer
// back, so the guiding box is tested even after an item has been opened.
bool StoryrailGenericTrackView::LeftButtonDoubleClickSelf(const Point& point, Tuvex::KeyModifiers) {
    const auto manager = GuidedEdit();
    // Step 0 only stands in when no guided edit runs; the tests that use the step look at the
    // manager or the guided flag first.
    const std::uint32_t step = manager ? manager->GetWorkflowStepID() : 0;
    const auto model = GetCommonInfo();
    if (!model) return true;
    const Point p = ModelPoint(point);
    // A guided step that ignores double-clicks stops here, before transitions and items are tried.
    if (manager && !TransitionsOpenAt(step)) return true;
    if (HandleTransitionClick(point, true)) return true;
    if (model->GetActiveSequence()) HandleDoubleClickOpen(p, step, bool(manager));
    Point screen = point;
    ClientToScreen(screen);
    if (!manager && mGuidingBoxScreenRect.width > 0 && HoldsPoint(mGuidingBoxScreenRect, screen)) {
        if (auto* owner = GetOwnerView()) owner->ListenToMessage(Tesk::MonitorViewClicked());
        PostCommand(Tuvex::Command(mGuidingCommand));
    }
    return true;
}

// Picks what opens for the clip under the point: a remix control for audio, then titles, time
// remapping or offline media for a clip with media of its own, then scores, MT items and motion
// titles for a clip without. Each case ends the method, so the order of the tests sets which one
// wins for a clip that fits several.
void StoryrailGenericTrackView::HandleDoubleClickOpen(const Point& p, std::uint32_t step, bool guided) {
    const auto model = GetCommonInfo();
    std::shared_ptr<StoryrailGenericTrackItem> item;
    if (!model->HitTestItem(p, mRowKind, item) || !IsClip(item)) return;
    const auto trackItem = item->GetTrackItem();
    const auto master = MasterOf(trackItem);
    // A guided edit lets only clips with title media through, and only at the steps that open
    // titles.
    if (guided && (!OpensOnlyTitlesAt(step) || !HasTitleMedia(master))) return;
    const auto projectItem = master ? master->GetProjectItem() : nullptr;
    // A clip of a nested sequence (a Trimwise result) has no media of its own;
    // a score's sound file is only what the score made of its assets, so a
    // score opens as one (and says when its assets are missing).
    const bool ownMedia =
        master && master->GetContentType() != BE::ContentType::kSequence && !Dravo::IsSoundScore(projectItem);
    // Left null for sequences and scores even if the master clip could give a media, which sends
    // them past the media branch to the cases further down.
    const auto media = ownMedia ? master->GetMedia(0) : nullptr;
    const auto sequence = model->GetActiveSequence();
    if (mRowKind == kRowAudio && !Dravo::IsSoundScore(projectItem) && master && CTL::Remix::IsRemixItem(master)) {
        // The remix control works on one clip; with any other selection a message asks the user to
        // pick a single one.
        if (StoryrailBackend::IsSingleClipSelection(sequence)) {
            // This branch runs only in the audio row, where ModelPoint returns the window point
            // unchanged, so p can be converted to screen coordinates directly.
            Point screen = p;
            ClientToScreen(screen);
            Tesk::ContextualControlLauncher::LaunchRemixContextualControl(this, screen, trackItem, false);
        } else {
            Tuvex::MessageBoxW(Localize(kRemixSelectionInfo), Localize(kRemixTitle), Tuvex::MBFlag::kOK,
                               Tuvex::MBIcon::kInformation, Tuvex::MBResult::Type(0));
        }
        return;
    }
    bool hasList = false;
    if (media) {
        if (model->DeselectReadOnlyTitleItems() && HasTitleMedia(master)) {
            Captionsmith::TCTitler titler;
            // While the titler has its interactive UI no second title is opened, and the
            // double-click ends here without effect.
            if (!titler.GetInteractiveUI())
                qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                                     Dravo::TitleTrackItemOpenedMessage(sequence, trackItem));
            return;
        }
        // Neither time remapping nor the offline message is tried while the master clip's state is
        // blocking.
        if (Dravo::MasterClipState::IsBlocking(master)) return;
        if (TimeRemappingKeyframes(trackItem, hasList) >= kTimeRemappingKeyframesForTool) {
            Tuvex::PostCommand(Tuvex::Command(WSP::kCmdTimeRemapping), false);
            return;
        }
        OpenClipMedia(trackItem);
        return;
    }
    const bool richTitle =
        Dravo::RichTitles::IsRichTitlesProjectItem(projectItem) || Dravo::RichTitles::IsRichTitlesMasterClip(master);
    // Handles what is neither a rich title nor a Tilecast item. A score with missing assets brings
    // up its message, an MT item gets a command, and the rest does nothing.
    if (!richTitle && !Dravo::Tilecast::IsTilecastProjectItem(projectItem)) {
        if (Dravo::IsSoundScore(projectItem) && !Dravo::SoundScoreUtils::GetMasterClipForScore(projectItem))
            Dravo::SoundScoreUtils::OnlineAssetsMissingForScoreMessage(Kasp::PathUtils::GetFilePart(
                master ? Dravo::ProjectItemHelpers::GetFilePath(master) : qelcore::utility::PlatformString()));
        if (Dravo::MTUtils::IsMTTrackItem(trackItem)) {
            const std::size_t keyframes = TimeRemappingKeyframes(trackItem, hasList);
            // An MT item with two keyframes gets moment trimming and one with three gets time
            // remapping; one without a remapping also gets moment trimming.
            Tuvex::PostCommand(
                Tuvex::Command(hasList && keyframes >= kTimeRemappingKeyframesForTool ? WSP::kCmdTimeRemapping
                                                                                      : WSP::kCmdMomentTrimming),
                false);
        }
        return;
    }
    // A Tilecast item that isn't a rich title gets this far and nothing opens for it.
    if (richTitle) {
        const auto titles = Dravo::RichTitles::RichTitleEditManager::Instance();
        if (titles) titles->AddDataUsageRT("Edit Motion Title Double Click");
        // At guided steps with this reaction, an edit in progress is asked to finish first; the
        // command to edit the clicked title is posted after it.
        if (guided && internal::ReactsAt(step, internal::kFinishMotionTitleOnEdit) &&
            titles && titles->IsEditingInProgres() && sequence)
            Tuvex::PostCommand(Tuvex::Command(WSP::kCmdFinishMotionTitle), false);
        Tuvex::PostCommand(Tuvex::Command(WSP::kCmdEditMotionTitle), false);
    }
}

// Sends a message only for a clip whose media is offline. For a clip with its media present, or
// without a master clip, a double-click that ends here changes nothing.
void StoryrailGenericTrackView::OpenClipMedia(const BE::Ref<BE::ITrackItem>& trackItem) {
    const auto master = MasterOf(trackItem);
    if (!master || !Dravo::ProjectItemHelpers::IsMediaOffline(master)) return;
    qelcore::messaging::BroadcastMessage(Dravo::kStation_MasterClipActivation, Dravo::OfflineClipOpenedMessage(master));
}

// Settles the selection and begins a menu gesture; the menu itself waits for the release in
// RightButtonUpSelf. As the menu concerns what is selected, the selection has to be in place
// before the gesture starts.
bool StoryrailGenericTrackView::RightButtonDownSelf(const Point& point, Tuvex::KeyModifiers mods) {
    // A right press begins a gesture of its own: the last left press's point
    // no longer starts a drag.
    mLeftGesture = false;
    if (const auto tips = Tesk::ToolTipWindowLauncher::Instance()) tips->CloseToolTipWindow();
    HideToolTips(true);
    DisarmTimer(kTrimwiseTooltipTimer, mTrimwiseTooltipTimerArmed);
    DisarmTimer(kNormalTooltipTimer, mNormalTooltipTimerArmed);
    const auto model = GetCommonInfo();
    if (!model || !model->GetActiveSequence()) return true;
    const Point p = ModelPoint(point);
    std::shared_ptr<StoryrailTransitionTrackItem> transition;
    // The title row and transitions begin no gesture here: the selection stays and the mouse isn't
    // captured.
    if (mRowKind == kRowTitle || HitTestTransition(point, transition)) return true;
    const auto selection = GetSelectionHandler();
    std::shared_ptr<StoryrailGenericTrackItem> item;
    const bool hit = model->HitTestItem(p, mRowKind, item) && item;
    if (selection) {
        // A press on an item that is already selected leaves the selection as it is, so that a
        // menu can apply to several selected items. A press on another item selects it, and one on
        // empty space passes no item.
        if (!hit)
            selection->SelectTrackItem(nullptr, mods);
        else if (!selection->IsTrackItemSelected(item))
            selection->SelectTrackItem(item, mods);
    }
    StoryrailItemDragRecord record;
    // The press is recorded in model coordinates, like the point FinishRightClick later hands to
    // the same handler.
    record.pressX = p.x;
    record.pressY = p.y;
    record.rowKind = mRowKind;
    record.dragAction = kDragActionContextMenu;
    record.button = 1;
    record.grabOffset = 0;
    const auto handler = GetMouseEventHandler();
    handler->BeginDrag(record);
    // The row holds the gesture wherever the pointer goes, so that a release
    // over another row of the storyboard finishes it there.
    if (handler->IsDragActive() && handler->GetDragRecord().dragAction == kDragActionContextMenu) CaptureMouse();
    return true;
}

// Works from a screen point because each row has its own window coordinates. Rows that are
// missing, not created or hidden are passed over; null means that the point lies on none of them
// or that there is no owner view.
StoryrailGenericTrackView* StoryrailGenericTrackView::RowAtScreenPoint(const Point& screen) const {
    StoryrailView* board = GetOwnerView();
    if (!board) return nullptr;
    StoryrailGenericTrackView* rows[] = {board->GetVideoRow(), board->GetTitleRow(), board->GetAudioRow()};
    for (StoryrailGenericTrackView* row : rows) {
        if (!row || !row->IsCreated() || !row->IsShown()) continue;
        // A fresh copy for each row, as ScreenToClient changes the point in place and the next row
        // needs the screen point again.
        Point local = screen;
        row->ScreenToClient(local);
        if (row->ClientRect().Contains(local)) return row;
    }
    return nullptr;
}

// The press's row gets the release because it captured the mouse, but the menu belongs to the row
// under the pointer. So the gesture ends in this row, in another one, or without a menu when the
// pointer is on no row.
bool StoryrailGenericTrackView::RightButtonUpSelf(const Point& point, Tuvex::KeyModifiers) {
    if (!IsMouseCaptured()) return FinishRightClick(point);
    ReleaseMouse();
    // Converted through the screen because the point is in this row's coordinates and may lie
    // outside its window.
    Point screen = point;
    ClientToScreen(screen);
    StoryrailGenericTrackView* row = RowAtScreenPoint(screen);
    if (!row) {
        // Let go off the storyboard's rows: the gesture ends without a menu.
        if (HasMouseEventHandler()) GetMouseEventHandler()->CancelDrag();
        return true;
    }
    if (row == this) return FinishRightClick(point);
    // FinishRightClick expects a point in the coordinates of the row it is called on, so the
    // screen point is converted for the other row first.
    Point local = screen;
    row->ScreenToClient(local);
    return row->FinishRightClick(local);
}

// Hands the handler the release point in model coordinates and shows the menu it names. An empty
// name means no menu. A section in the answer means the menu is loaded from Tesk's resources
// instead of this module's.
bool StoryrailGenericTrackView::FinishRightClick(const Point& point) {
    const Point p = ModelPoint(point);
    StoryrailDropTarget click;
    click.rowKind = mRowKind;
    click.x = p.x;
    click.y = p.y;
    const auto answer = GetMouseEventHandler()->ShowItemContextMenu(click);
    if (!answer.menuName.empty()) TrackMenu(answer.menuName, bool(answer.section), point, answer.item, answer.section);
    return true;
}

// Loads the named menu, shows it at the window point and returns the picked command, so that the
// caller can act on it. It returns 0 if the menu can't be created.
int StoryrailGenericTrackView::TrackMenu(const std::u16string& name, bool fromTesk, const Point& point,
                                          const std::shared_ptr<StoryrailGenericTrackItem>& item,
                                          const qelcore::classref::InterfaceRef<>& section) {
    // Each 16-bit unit is cut down to one char, so menu names have to be plain ASCII.
    const std::string file(name.begin(), name.end());
    const auto menu =
        Tuvex::CreateNewMenuFromFile(fromTesk ? Tesk::GetResourceCollection() : GetResourceCollection(), file, "Menus");
    if (!menu) return 0;
    const int picked = Tuvex::MenuUtils::TrackContextMenu(menu, this, point, false);
    // The one command handled here, as it needs the item and section the menu was opened for. The
    // thumb's menu in HandleIconClick passes no item, so this step is passed over there.
    if (picked == kCmdTrimwiseModeStatus && item)
        SelectTrimwiseSection(
            item, BE::Ref<Dravo::Trimwise::TrimmableSection>(
                      qelcore::classref::QueryInterfaceRef<Dravo::Trimwise::TrimmableSection>(section.get())));
    return picked;
}

}  // namespace StoryrailBay
