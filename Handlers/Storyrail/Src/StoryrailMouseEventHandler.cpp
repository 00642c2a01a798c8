/*
 * Follows one mouse press on the storyboard from start to finish. BeginDrag stores the record of
 * the press, CancelDrag may call it off, and ShowItemContextMenu ends it by naming a menu, making
 * a split or doing nothing. The object is a counted singleton, and the free functions at the end
 * keep one reference to it for the handler window. Moves are announced through the backend when
 * they begin and when they are cancelled.
 */
#include "StoryrailBay/StoryrailMouseEventHandler.h"

#include <atomic>
#include <mutex>
#include <new>

#include "CoachMarks/CoachMarksManager.h"
#include "GuidedEditState.h"
#include "GuidedStepReactions.h"
#include "Dravo/RichTitles.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTrimwise.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Player.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Widgetry/VoskApplication.h"
#include "qelcore/classref/CountedSingleton.h"

namespace StoryrailBay {

namespace {

using Slot = qelcore::classref::CountedSingleton<StoryrailMouseEventHandler>;

// The application state in which the storyboard offers no context menus.
constexpr int kInteractionStateBusy = 3;

// The handler window's reference.
BE::Ref<StoryrailMouseEventHandler>& Kept() {
    static BE::Ref<StoryrailMouseEventHandler> kept;
    return kept;
}

// Context menu and split presses are not moves, so they are not announced.
bool IsMoveEditAction(std::int32_t action) {
    return action == kDragActionItem || action == kDragActionItemModified || action == kDragActionOutside;
}

// During these guided-edit steps a split is the guided edit's to make.
bool SplitBelongsToGuidedEdit() {
    return internal::ReactsAt(internal::ActiveGuidedEditStep(), internal::kGuidedSplit);
}

// The right and bottom edges are outside: x 10 with width 5 holds 10 to 14. An empty rectangle
// holds nothing.
bool Holds(const Rect& r, std::int32_t x, std::int32_t y) {
    return r.width > 0 && r.height > 0 && x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

}  // namespace

const qelcore::utility::Guid& StoryrailMouseEventHandler::GetIID() {
    static const qelcore::utility::Guid id{"{CA0BC85D-D06D-489B-AFE8-FEB878294B0F}"};
    return id;
}

BE::Ref<StoryrailMouseEventHandler> StoryrailMouseEventHandler::Instance() {
    // The slot supplies the storage and the handler is constructed in place there.
    return Slot::Acquire<BE::Ref<StoryrailMouseEventHandler>>([](void* at) { new (at) StoryrailMouseEventHandler(); });
}

StoryrailMouseEventHandler::StoryrailMouseEventHandler() = default;
StoryrailMouseEventHandler::~StoryrailMouseEventHandler() = default;

// The count lives in the slot rather than in the object, so both calls are passed on.
std::uint32_t StoryrailMouseEventHandler::AddRef() { return Slot::AddRef(); }

std::uint32_t StoryrailMouseEventHandler::Release() { return Slot::Release(); }

qelcore::classref::ResultCode StoryrailMouseEventHandler::QueryInterface(const qelcore::utility::Guid& iid,
                                                                         void** out) {
    if (iid == GetIID()) {
        *out = this;
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

BE::Ref<StoryrailMouseEventHandler> StoryrailMouseEventHandler::GetRef() {
    return BE::Ref<StoryrailMouseEventHandler>(static_cast<StoryrailMouseEventHandler*>(GetUnknown()));
}

// Within this class, editKind is 0 when a drag begins and 2 when it is cancelled. The info's
// references are dropped only after the broadcast, which still needs them.
void StoryrailMouseEventHandler::AnnounceMoveEdit(std::int32_t editKind, bool video, std::int64_t value) const {
    const auto model = GetCommonInfo() ? GetCommonInfo() : StoryrailCommonInfo::Instance();
    const auto sequence = model->GetActiveSequence();
    StoryrailEditOccurringInfo info;
    StoryrailBackend::FillEditOccurringInfo(sequence, editKind, video ? BE::kMediaType_Video : BE::kMediaType_Any,
                                            value, nullptr, info);
    StoryrailBackend::BroadcastMoveEditOccurring(sequence, info, false, false);
    DestroyEditOccurringInfo(info);
}

void StoryrailMouseEventHandler::BeginDrag(const StoryrailItemDragRecord& record) {
    // A second press during a drag is ignored, so the first record stays in force until the drag
    // ends or is cancelled.
    if (mDragActive) return;
    mDragActive = true;
    mRecord = record;
    // This copy outlasts the press: ShowItemContextMenu clears mRecord but not mLastRecord.
    mLastRecord = record;
    mCancelled = false;
    const bool itemOrOutside = IsMoveEditAction(record.dragAction);
    if ((record.rowKind == kRowVideo || record.rowKind == kRowKindNone) && itemOrOutside) {
        AnnounceMoveEdit(0, record.rowKind == kRowVideo, record.rowKind);
    } else if (record.rowKind == kRowTitle &&
               (record.dragAction == kDragActionItem || record.dragAction == kDragActionItemModified)) {
        // Captions are not dragged: the title row takes no drops. Music is
        // dragged along its own row (the drop moves it).
        CancelDrag();
    }
}

// mCancelled stays set until the next BeginDrag, which keeps ShowItemContextMenu from acting when
// the button is released. mRecord is left alone here because its action decides whether to
// announce.
void StoryrailMouseEventHandler::CancelDrag() {
    if (!mDragActive) return;
    mCancelled = true;
    mDragActive = false;
    if (IsMoveEditAction(mRecord.dragAction)) AnnounceMoveEdit(2, false, 0);
}

// Shows nothing itself: it returns the menu's name, and any Trimwise section with its item, to the
// caller. An empty name means no menu. Whether the press was a menu click or a split is read from
// the record BeginDrag stored, not from the click.
StoryrailMouseEventResult StoryrailMouseEventHandler::ShowItemContextMenu(const StoryrailDropTarget& click) {
    StoryrailMouseEventResult result;
    if (!click.handledElsewhere && !mCancelled) {
        if (mRecord.button == 1 && mRecord.dragAction == kDragActionContextMenu) {
            bool trimwise = false;
            const auto model = GetCommonInfo() ? GetCommonInfo() : StoryrailCommonInfo::Instance();
            if (IsTrimwiseModeOn())
                if (const auto items = model->GetItemsOfKind(RowKind(click.rowKind)))
                    for (const auto& item : *items) {
                        if (!item || !Holds(item->GetRect(), click.x, click.y)) continue;
                        qelmediatypes::TickTime time;
                        model->PixelToTime(time, click.x);
                        BE::Ref<Dravo::Trimwise::TrimmableSection> section;
                        if (GetTrimwiseSectionAt(time, item, section) && section) {
                            result.section = qelcore::classref::InterfaceRef<>(section.get());
                            result.item = item;
                            trimwise = true;
                        }
                        // The first item under the click settles the matter, whether or not it has
                        // a section there.
                        break;
                    }
            auto* app = Tuvex::VoskApplication::Instance();
            const bool busy = app && app->GetInteractionState() == kInteractionStateBusy;
            // The row tested is the one where the press began. A busy application or a title press
            // leaves the name empty.
            if (!busy && mRecord.rowKind != kRowTitle) result.menuName = GetMenuResourceName(click, trimwise);
            // Remembered only when a menu will be offered, so other clicks do not overwrite the
            // last menu point.
            if (!result.menuName.empty()) mMenuClick = click;
        } else if (mRecord.button != 1 && mRecord.dragAction == kDragActionSplit) {
            // During such a step the split is posted as a command instead of being made directly
            // on the sequence.
            if (SplitBelongsToGuidedEdit()) {
                Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdSplit), false);
            } else {
                const auto titles = Dravo::RichTitles::RichTitleEditManager::Instance();
                const auto model = GetCommonInfo() ? GetCommonInfo() : StoryrailCommonInfo::Instance();
                const auto player = model->GetPlayer();
                // No split is made while a title is being edited, or without a player to give the
                // position.
                if ((!titles || !titles->IsEditingInProgres()) && player) {
                    qelmediatypes::TickTime splitTime;
                    StoryrailBackend::SplitAtCurrentTime(model->GetActiveSequence(), player->GetCurrentPosition(),
                                                         splitTime);
                }
            }
        }
    }
    // Reached on every path, including cancelled presses and those handled elsewhere, so the next
    // BeginDrag is not refused.
    mDragActive = false;
    mRecord = {};
    return result;
}

// A Trimwise section takes precedence over the selection. A missing selection handler or a
// selected transition gives an empty name, hence no menu; selection kinds not listed get the empty
// space menu.
std::u16string StoryrailMouseEventHandler::GetMenuResourceName(const StoryrailDropTarget&, bool trimwiseSection) const {
    if (trimwiseSection) return u"kResTeskTrimwiseContextMenu";
    const auto selection = GetSelectionHandler();
    if (!selection || selection->IsTransitionSelected()) return {};
    switch (selection->GetSelectionKind()) {
        case SelectionKind::kAudioOnly: return u"kResStoryrailAudioOnlyRightClickContextMenu";
        case SelectionKind::kPictureOnly: return u"kResStoryrailVideoOnlyRightClickContextMenu";
        case SelectionKind::kPictureAndAudio: return u"kResStoryrailAudioVideoOnlyRightClickContextMenu";
        case SelectionKind::kEmptyStretch: return u"kResStoryrailEmptyItemRightClickContextMenu";
        default: return u"kResStoryrailEmptySpaceRightClickContextMenu";
    }
}

BE::Ref<StoryrailMouseEventHandler> GetMouseEventHandler() {
    // Creates the handler on demand, so a call after ReleaseMouseEventHandler brings the kept
    // reference back. HasMouseEventHandler tests for it without creating one.
    if (!Kept()) Kept() = StoryrailMouseEventHandler::Instance();
    return Kept();
}

void CreateMouseEventHandler() {
    if (!Kept()) Kept() = StoryrailMouseEventHandler::Instance();
}
void ReleaseMouseEventHandler() { Kept().Reset(); }
bool HasMouseEventHandler() { return static_cast<bool>(Kept()); }

void DestroyEditOccurringInfo(StoryrailEditOccurringInfo& info) {
    info.selection.Reset();
    info.sequence.Reset();
}

}  // namespace StoryrailBay
