#pragma once
// What the storyboard's views share while they show the model: the current
// time, the player, the scroll offset, the drag flags and the rectangles the
// video row records while it paints. Every setter tells the subscribers what
// changed (only when the value changes), so a view repaints because the state
// changed rather than because its writer remembered to invalidate it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "qelmediatypes/TickTime.h"

namespace Tesk {
class Player;
}

namespace StoryrailBay {

// One bit per part of the state.
enum class ViewStateChange : std::uint32_t {
    kCurrentTime = 1u << 0,
    kSequenceOpen = 1u << 1,
    kSelectedCellRect = 1u << 2,
    kGuidingCellRect = 1u << 3,
    kSelectedItemCount = 1u << 4,
    kPlayer = 1u << 5,
    kEndDropZone = 1u << 6,
    kItemDrag = 1u << 7,
    kDragOver = 1u << 8,
    kObjectTracking = 1u << 9,
    kScrollOffset = 1u << 10,
    kTitleDrop = 1u << 11,
};

class StoryrailViewState {
public:
    using Listener = std::function<void(ViewStateChange)>;

    // Ends the subscription when it goes; it may outlive the state.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();
        explicit operator bool() const { return !mListeners.expired(); }

    private:
        friend class StoryrailViewState;
        struct Entry;
        Subscription(std::weak_ptr<std::vector<std::shared_ptr<Entry>>> listeners, std::weak_ptr<Entry> entry)
            : mListeners(std::move(listeners)), mEntry(std::move(entry)) {}
        std::weak_ptr<std::vector<std::shared_ptr<Entry>>> mListeners;
        std::weak_ptr<Entry> mEntry;
    };

    StoryrailViewState();
    StoryrailViewState(const StoryrailViewState&) = delete;
    StoryrailViewState& operator=(const StoryrailViewState&) = delete;

    // Listeners are called in subscription order; one that ends its own or
    // another's subscription while being told is not called again.
    [[nodiscard]] Subscription Subscribe(Listener listener);
    std::size_t GetSubscriberCount() const { return mListeners->size(); }

    // Everything back to its initial value (subscribers told of what changed).
    void Reset();

    // The sequence time of the current-time indicator.
    qelmediatypes::TickTime GetCurrentTime() const { return mCurrentTime; }
    void SetCurrentTime(qelmediatypes::TickTime time);
    bool IsSequenceOpen() const { return mSequenceOpen; }
    void SetSequenceOpen(bool open);
    // The last selected cell the video row painted (row coordinates).
    const Rect& GetSelectedCellRect() const { return mSelectedCellRect; }
    void SetSelectedCellRect(const Rect& rect);
    // The guiding box after the last cell (row coordinates); all zero when it
    // starts right of the visible range.
    const Rect& GetGuidingCellRect() const { return mGuidingCellRect; }
    void SetGuidingCellRect(const Rect& rect);
    // The title drop cell after the last clip cell (content pixels), the
    // drop target of titles while shown.
    bool IsTitleDropShown() const { return mTitleDropShown; }
    void SetTitleDropShown(bool shown);
    const Rect& GetTitleDropRect() const { return mTitleDropRect; }
    void SetTitleDropRect(const Rect& rect);
    // The junction of the transition clicked last (content pixels); no view
    // draws from it, so setting it tells nobody.
    const Rect& GetTransitionRect() const { return mTransitionRect; }
    void SetTransitionRect(const Rect& rect) { mTransitionRect = rect; }
    int GetSelectedItemCount() const { return mSelectedItemCount; }
    void SetSelectedItemCount(int count);
    // The storyboard's player, held weakly: whoever made it owns it.
    std::shared_ptr<Tesk::Player> GetPlayer() const { return mPlayer.lock(); }
    void SetPlayer(const std::shared_ptr<Tesk::Player>& player);
    // The drop zone after the last cell, in content pixels, while it is shown.
    bool IsEndDropZoneShown() const { return mEndDropZoneShown; }
    const Rect& GetEndDropZoneRect() const { return mEndDropZoneRect; }
    void SetEndDropZone(bool shown, const Rect& rect);
    void SetEndDropZoneShown(bool shown) { SetEndDropZone(shown, mEndDropZoneRect); }
    bool IsItemDragActive() const { return mItemDragActive; }
    void SetItemDragActive(bool on);
    bool IsDragOverActive() const { return mDragOverActive; }
    void SetDragOverActive(bool on);
    bool IsObjectTrackingMode() const { return mObjectTracking; }
    void SetObjectTrackingMode(bool on);
    // A view x is the content x plus this (zero or negative).
    std::int32_t GetScrollOffset() const { return mScrollOffset; }
    void SetScrollOffset(std::int32_t offset);

private:
    void Notify(ViewStateChange change);
    template <class T>
    void Assign(T& field, const T& value, ViewStateChange change);

    using Entries = std::vector<std::shared_ptr<Subscription::Entry>>;
    std::shared_ptr<Entries> mListeners;
    qelmediatypes::TickTime mCurrentTime = qelmediatypes::kTime_Zero;
    bool mSequenceOpen = false;
    Rect mSelectedCellRect;
    Rect mGuidingCellRect;
    bool mTitleDropShown = false;
    Rect mTitleDropRect;
    Rect mTransitionRect;
    int mSelectedItemCount = 0;
    std::weak_ptr<Tesk::Player> mPlayer;
    bool mEndDropZoneShown = false;
    Rect mEndDropZoneRect;
    bool mItemDragActive = false;
    bool mDragOverActive = false;
    bool mObjectTracking = false;
    std::int32_t mScrollOffset = 0;
};

}  // namespace StoryrailBay
