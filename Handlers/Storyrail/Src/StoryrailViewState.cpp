/*
 * Holds the view state and tells its listeners when a value changes. The setters compare, store
 * and then notify, so a listener reads the new value and setting an equal value is silent.
 * Listeners run synchronously inside the setter and may call back into this object. The state owns
 * the listener list, and a subscription refers to the list and its entry weakly, so it may outlive
 * the state.
 */
#include "StoryrailBay/StoryrailViewState.h"

#include <algorithm>

namespace StoryrailBay {

// Gives each subscription an identity of its own: entries are found and removed by pointer, so
// listeners need not be comparable.
struct StoryrailViewState::Subscription::Entry {
    Listener listener;
};

StoryrailViewState::Subscription& StoryrailViewState::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The old entry must leave its list before the pointers are overwritten, or nothing could
        // remove it any more. The check above stops a self-move from unsubscribing.
        Reset();
        mListeners = std::move(other.mListeners);
        mEntry = std::move(other.mEntry);
    }
    return *this;
}

void StoryrailViewState::Subscription::Reset() {
    const auto listeners = mListeners.lock();
    const auto entry = mEntry.lock();
    // Nothing is left to erase when the state or the entry has gone. Both pointers are cleared
    // below, so a second Reset does nothing.
    if (listeners && entry) std::erase(*listeners, entry);
    mListeners.reset();
    mEntry.reset();
}

StoryrailViewState::StoryrailViewState() : mListeners(std::make_shared<Entries>()) {}

StoryrailViewState::Subscription StoryrailViewState::Subscribe(Listener listener) {
    // An empty listener never enters the list, so Notify can call each entry without a check.
    if (!listener) return {};
    auto entry = std::make_shared<Subscription::Entry>(Subscription::Entry{std::move(listener)});
    mListeners->push_back(entry);
    return Subscription(mListeners, entry);
}

void StoryrailViewState::Notify(ViewStateChange change) {
    // A listener may subscribe or unsubscribe while it is told: walk a copy,
    // and skip entries that left the list meanwhile.
    const Entries snapshot = *mListeners;
    // The copy shares ownership, so a listener that unsubscribes itself stays alive until its call
    // returns. One added during the walk first hears the next change.
    for (const auto& entry : snapshot) {
        if (std::find(mListeners->begin(), mListeners->end(), entry) == mListeners->end()) continue;
        entry->listener(change);
    }
}

template <class T>
void StoryrailViewState::Assign(T& field, const T& value, ViewStateChange change) {
    if (field == value) return;
    // Stored before notifying, since listeners may read the field. Going from 0 to 40 notifies
    // once; setting 40 again returns above.
    field = value;
    Notify(change);
}

// Goes through the setters, so listeners hear of the values that really change. During an early
// notice the later fields still hold their old values.
void StoryrailViewState::Reset() {
    SetCurrentTime(qelmediatypes::kTime_Zero);
    SetSequenceOpen(false);
    SetSelectedCellRect({});
    SetGuidingCellRect({});
    SetTitleDropShown(false);
    SetTitleDropRect({});
    SetTransitionRect({});
    SetSelectedItemCount(0);
    SetPlayer(nullptr);
    SetEndDropZone(false, {});
    SetItemDragActive(false);
    SetDragOverActive(false);
    SetObjectTrackingMode(false);
    SetScrollOffset(0);
}

void StoryrailViewState::SetCurrentTime(qelmediatypes::TickTime time) {
    Assign(mCurrentTime, time, ViewStateChange::kCurrentTime);
}
void StoryrailViewState::SetSequenceOpen(bool open) { Assign(mSequenceOpen, open, ViewStateChange::kSequenceOpen); }
void StoryrailViewState::SetSelectedCellRect(const Rect& rect) {
    Assign(mSelectedCellRect, rect, ViewStateChange::kSelectedCellRect);
}
void StoryrailViewState::SetGuidingCellRect(const Rect& rect) {
    Assign(mGuidingCellRect, rect, ViewStateChange::kGuidingCellRect);
}
void StoryrailViewState::SetTitleDropShown(bool shown) { Assign(mTitleDropShown, shown, ViewStateChange::kTitleDrop); }
// Shares its change kind with SetTitleDropShown, so a listener has to read both the flag and the
// rectangle.
void StoryrailViewState::SetTitleDropRect(const Rect& rect) {
    Assign(mTitleDropRect, rect, ViewStateChange::kTitleDrop);
}
void StoryrailViewState::SetSelectedItemCount(int count) {
    Assign(mSelectedItemCount, count, ViewStateChange::kSelectedItemCount);
}

void StoryrailViewState::SetPlayer(const std::shared_ptr<Tesk::Player>& player) {
    // Compared by owner: a player that went counts as none.
    const auto current = mPlayer.lock();
    if (current == player) return;
    // Only a weak reference is kept: whoever owns the player must keep it alive.
    mPlayer = player;
    Notify(ViewStateChange::kPlayer);
}

void StoryrailViewState::SetEndDropZone(bool shown, const Rect& rect) {
    // Flag and rectangle are compared and stored as a pair, so showing the zone at a new place
    // sends one notice and no listener sees half of the change.
    if (mEndDropZoneShown == shown && mEndDropZoneRect == rect) return;
    mEndDropZoneShown = shown;
    mEndDropZoneRect = rect;
    Notify(ViewStateChange::kEndDropZone);
}

void StoryrailViewState::SetItemDragActive(bool on) { Assign(mItemDragActive, on, ViewStateChange::kItemDrag); }
void StoryrailViewState::SetDragOverActive(bool on) { Assign(mDragOverActive, on, ViewStateChange::kDragOver); }
void StoryrailViewState::SetObjectTrackingMode(bool on) {
    Assign(mObjectTracking, on, ViewStateChange::kObjectTracking);
}
void StoryrailViewState::SetScrollOffset(std::int32_t offset) {
    Assign(mScrollOffset, offset, ViewStateChange::kScrollOffset);
}

}  // namespace StoryrailBay
