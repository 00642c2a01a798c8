// The four kinds of storyboard cells.
#include <atomic>
#include <cstdint>

#include "CTL/Remix.h"
#include "Dravo/ClipKinds.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailAudioTrackItem.h"
#include "StoryrailBay/StoryrailTitleTrackItem.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"

namespace StoryrailBay {

namespace {

constexpr Color kBlack{0, 0, 0};

// Shared by the four cell constructors, which need the finished record before their base is built.
// A null icon becomes an empty string, and video and transition cells pass no label either.
StoryrailTrackItemRecord Record(const BE::Ref<BE::ITrackItem>& item, const Rect& rect, RowKind kind,
                                const Color& fill, const Color& outer, const Color& inner,
                                const qelcore::utility::PlatformString& label, const char* icon) {
    StoryrailTrackItemRecord record;
    return MakeTrackItemRecord(record, item, rect, kind, true, true, fill, outer, inner, label,
                               icon ? qelcore::utility::ImmutableString(icon) : qelcore::utility::ImmutableString());
}

struct Colors {
    Color fill, outer, inner;
};

// The test for a title over a clip comes first, so a rich title that lies over a clip gets the
// over-clip colours and not the rich-title ones.
Colors TitleColors(const BE::Ref<BE::ITrackItem>& title, bool overClip) {
    if (overClip) return {{0x7E, 0x5E, 0x9D}, {0x6F, 0x44, 0x9C}, {0xAE, 0x97, 0xC4}};
    if (Dravo::RichTitles::IsRichTitlesTrackItem(title))
        return {{0xA5, 0x51, 0x97}, {0x7F, 0x16, 0x88}, {0xDB, 0x84, 0xC8}};
    return {{0x40, 0x6A, 0x94}, {0x1F, 0x47, 0x71}, {0x1F, 0x47, 0x71}};
}

StoryrailTrackItemRecord TitleRecord(const BE::Ref<BE::ITrackItem>& title, const Rect& rect, bool overClip) {
    const Colors c = TitleColors(title, overClip);
    return Record(title, rect, kRowTitle, c.fill, c.outer, c.inner,
                  internal::Localize("$$$/StoryrailBay/StoryrailAudioTrackItem/Title=Title"),
                  "E_TitleTrackItemIcon.png");
}

// Remix items use one colour for fill, outer and inner, so their borders merge with the fill;
// other audio gets three distinct shades.
StoryrailTrackItemRecord AudioRecord(const BE::Ref<BE::ITrackItem>& item, const Rect& rect) {
    const Colors c = CTL::Remix::IsRemixItem(item)
                         ? Colors{{0x3A, 0xB4, 0xA4}, {0x3A, 0xB4, 0xA4}, {0x3A, 0xB4, 0xA4}}
                         : Colors{{0x4E, 0x8E, 0x6C}, {0x1C, 0x62, 0x52}, {0x6C, 0xC0, 0x91}};
    return Record(item, rect, kRowAudio, c.fill, c.outer, c.inner,
                  internal::Localize("$$$/StoryrailBay/StoryrailAudioTrackItem/Music=Music"),
                  "E_AudioTrackItemIcon.png");
}

}  // namespace

// The thumbnail's rectangle and time are stored apart from the base record, which knows just the
// cell.
StoryrailVideoTrackItem::StoryrailVideoTrackItem(const BE::Ref<BE::ITrackItem>& item, const Rect& cell,
                                                 const Rect& thumbnail, BE::TickTime thumbnailTime)
    : StoryrailGenericTrackItem(Record(item, cell, kRowVideo, kBlack, kBlack, kBlack, {}, nullptr)),
      mThumbnailRect(thumbnail),
      mThumbnailTime(thumbnailTime) {}

namespace {
// One count shared by all title cells, whichever cell changed.
std::atomic<std::uint64_t> gTitleKindChanges{0};
}  // namespace

// Setting the kind a cell already has is no change: going from 0 to 1 and then to 1 again adds one
// to the count. Change the kind through this method, because a direct write to the field would go
// unnoticed by those who watch the count.
void StoryrailTitleTrackItem::SetTitleKind(std::int32_t kind) {
    if (kind == mTitleKind) return;
    mTitleKind = kind;
    gTitleKindChanges.fetch_add(1, std::memory_order_relaxed);
}

// Meant for comparison with a value read earlier: a different number says that some title's kind
// has changed since, though not which one. Relaxed order guarantees the count itself and does not
// order other memory between threads.
std::uint64_t StoryrailTitleTrackItem::KindChanges() { return gTitleKindChanges.load(std::memory_order_relaxed); }

// The first kind is set directly, so building a cell does not move the change count. Code that
// relies on the count has to learn of new cells in another way.
StoryrailTitleTrackItem::StoryrailTitleTrackItem(const BE::Ref<BE::ITrackItem>& title, const Rect& rect, bool overClip,
                                                 const BE::Ref<BE::ITrackItem>& clip, std::int32_t titleKind)
    : StoryrailGenericTrackItem(TitleRecord(title, rect, overClip)),
      mOverClip(overClip),
      mClip(clip),
      mTitleKind(titleKind) {}

StoryrailAudioTrackItem::StoryrailAudioTrackItem(const BE::Ref<BE::ITrackItem>& item, const Rect& rect)
    : StoryrailGenericTrackItem(AudioRecord(item, rect)) {}

// The base record gets an empty rectangle, because a transition's place comes from its left and
// right parts; use GetBounds for the whole area. The three glyphs are loaded for each cell.
StoryrailTransitionTrackItem::StoryrailTransitionTrackItem(const BE::Ref<BE::ITrackItem>& transition, const Rect& left,
                                                           const Rect& right, RowKind kind,
                                                           std::int32_t alignmentKind, bool noTransition)
    : StoryrailGenericTrackItem(Record(transition, {}, kind, kBlack, kBlack, kBlack, {}, nullptr)),
      mLeft(left),
      mRight(right),
      mAlignmentKind(alignmentKind),
      mNoTransition(noTransition),
      mGlyphNormal(Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string("E_SR_Transition_N.png"))),
      mGlyphSelected(Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string("E_SR_Transition_S.png"))),
      mGlyphHighlighted(Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string("E_SR_Transition_A.png"))) {}

// Spans from the left part's left edge to the right part's right edge: left x 100 with right x 180
// and width 20 gives a width of 100. The top is the left part's and the height the right part's,
// so the result fits parts that share both.
Rect StoryrailTransitionTrackItem::GetBounds() const {
    return {mLeft.x, mLeft.y, mRight.x + mRight.width - mLeft.x, mRight.height};
}

}  // namespace StoryrailBay
