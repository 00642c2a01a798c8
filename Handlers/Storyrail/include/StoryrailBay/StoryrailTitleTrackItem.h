#pragma once
// A title of the title row: over its clip, or after the last clip.
#include <cstdint>

#include "StoryrailBay/StoryrailGenericTrackItem.h"

namespace StoryrailBay {

// Title kinds: 0 the empty title place over a clip, 1 a title of exactly one
// clip, 2 a title the storyboard treats as read-only.
class StoryrailTitleTrackItem : public StoryrailGenericTrackItem {
public:
    StoryrailTitleTrackItem(const BE::Ref<BE::ITrackItem>& title, const Rect& rect, bool overClip,
                            const BE::Ref<BE::ITrackItem>& clip, std::int32_t titleKind);
    std::int32_t GetTitleKind() const { return mTitleKind; }
    void SetTitleKind(std::int32_t kind);
    // Counts every change of any title's kind: what is worked out from the
    // kinds of a row stays true while it stands still.
    static std::uint64_t KindChanges();
    bool IsOverClip() const { return mOverClip; }
    // Empty for a title after the last clip.
    BE::Ref<BE::ITrackItem> GetClipTrackItem() const { return mClip; }

    // Which of the caption's icons the pointer is over (0 or 1 each); the
    // title row's hover test writes them, its painter picks the images.
    struct HoverFlags {
        std::int32_t addText = 0;
        std::int32_t edit = 0;
        std::int32_t duration = 0;
        std::int32_t menu = 0;
    };
    HoverFlags& Hover() { return mHover; }
    const HoverFlags& Hover() const { return mHover; }

private:
    HoverFlags mHover;
    bool mOverClip;
    BE::Ref<BE::ITrackItem> mClip;
    std::int32_t mTitleKind;
};

}  // namespace StoryrailBay
