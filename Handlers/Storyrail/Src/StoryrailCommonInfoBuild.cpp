// The rebuild: row layout and the four item lists from the active sequence.
#include <algorithm>
#include <cmath>
#include <limits>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/IVideoClip.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/SequenceActions.h"
#include "Frix/VideoFrame.h"
#include "LayoutMath.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "TransitionIndex.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/ScrollBar.h"
#include "qelmediatypes/PixelTypes.h"

namespace StoryrailBay {

using internal::NonNegative;

namespace {

std::int32_t Mid(const Rect& r) { return (r.height + 2 * r.y) / 2; }

// Sits to the left of the cell with a gap of s1; used for the first cell, which has no neighbour
// to carry the left half.
Rect GlyphBefore(const Rect& c, const StoryrailMetrics& m) { return {c.x - m.s1 - m.s9, Mid(c) + m.s1, m.s9, m.s18}; }
Rect GlyphRightOn(const Rect& c, const StoryrailMetrics& m) {
    return {c.x + m.s1, Mid(c) + m.s1, std::min(m.s9, c.width - 2 * m.s1), m.s18};
}
// Lies against the right edge of the cell before the edit. The maximum keeps it from starting left
// of that cell's margin when the cell is narrow.
Rect GlyphLeftOn(const Rect& p, const StoryrailMetrics& m) {
    return {std::max(p.x + m.s1, p.x + p.width - m.s9 - m.s1), Mid(p) + m.s1, m.s9, m.s18};
}

}  // namespace

void StoryrailCommonInfo::SetBounds(const Rect& bounds) {
    mLayout.LayoutRows(bounds, Tuvex::ScrollBar::GetDefaultSize());
    RebuildTrackItems();
}

std::uint32_t StoryrailCommonInfo::GetCellWidth() const { return mLayout.GetCellWidth(); }

void StoryrailCommonInfo::EnsureVideoTracks(const BE::Ref<BE::ISequence>& sequence) const {
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    const std::int32_t n = group ? group->GetTrackCount() : 0;
    if (n < 2) Dravo::SequenceActions::AddTracks(sequence, 3 - n, n, 0, 1, 0, 0, 1, 0);
}

// Builds all cells anew from the active sequence. The order matters: the old lists are emptied
// first, the scratch frame is prepared before the video cells use its bounds, titles and
// transitions are derived from the video cells, and the row widths are equalized after the
// builders have set them. While the model is not ready, the stale mark is kept.
void StoryrailCommonInfo::RebuildTrackItems() {
    if (!mReady) return;
    mCellsOutOfDate = false;
    ClearItemLists();
    const auto sequence = GetActiveSequence();
    if (sequence) EnsureVideoTracks(sequence);
    // Starts from the stored bounds again, because the builders overwrite the video and audio row
    // widths and BuildAudioItems reads the audio width as its available room.
    mLayout.LayoutRows(mLayout.rows.overall, mLayout.rows.scrollBar.height);
    if (sequence) {
        PrepareThumbnailFrame();
        BuildItemsOfKind(kRowVideo);
        BuildItemsOfKind(kRowTitle);
        BuildItemsOfKind(kRowAudio);
        CountItemsInActiveSequence();
    }
    mLayout.EqualizeRowWidths();
}

void StoryrailCommonInfo::UpdateCellsIfOutOfDate() {
    if (mCellsOutOfDate) RebuildTrackItems();
}

void StoryrailCommonInfo::BuildItemsOfKind(RowKind kind) {
    if (kind == kRowVideo) {
        BuildVideoItems();
        // Has to follow BuildVideoItems, whose cells supply the edit points and positions.
        BuildTransitionItems();
    } else if (kind == kRowTitle) {
        BuildTitleItems();
    } else if (kind == kRowAudio) {
        BuildAudioItems();
    }
}

// Works out the width g that the project's picture has at thumbnail height e, with the pixel
// aspect ratio taken into account: 720 by 480 with square pixels at height 90 gives 1.5 times 90,
// or 135. Without project settings or a usable size g stays 0 and the scratch frame is dropped.
void StoryrailCommonInfo::PrepareThumbnailFrame() {
    const std::int32_t e = mLayout.GetThumbnailHeight();
    std::int32_t g = 0;
    const auto project = GetProject();
    const auto settings = project ? project->GetSettings() : nullptr;
    const auto video = settings ? settings->GetVideoSettings() : nullptr;
    if (video && video->GetFrameHeight() > 0) {
        const auto par = qelmediatypes::CorrectLegacyPixelAspectRatio(video->GetPixelAspectRatio());
        const double denominator = double(video->GetFrameHeight()) * par.denominator;
        if (denominator != 0) {
            const double raw = double(video->GetFrameWidth()) * par.numerator / denominator * e;
            if (raw > 0 && raw < 1e6) g = static_cast<std::int32_t>(std::trunc(std::trunc(raw) + 0.5));
        }
    }
    if (g == 0 || e == 0) {
        mScratchFrame = {};
        return;
    }
    // Every edit rebuilds the items: a frame of the right size is kept
    // rather than allocated and cleared again.
    if (mScratchFrame && mScratchFrame->GetBounds().width == g && mScratchFrame->GetBounds().height == g) return;
    mScratchFrame = {};
    Frix::CreateVideoFrame(mScratchFrame, qelmediatypes::kPixelFormat_BGRA_4444_8u, g, g, {}, true, false);
}

// Fits the picture of the master clip's first video clip into the cell width and thumbnail height
// and centres it. The result is measured from 0, not from the cell's place in the row, and is
// empty for gaps and for clips without video.
Rect StoryrailCommonInfo::ComputeThumbnailRect(const BE::Ref<BE::ITrackItem>& item) const {
    const BE::Ref<BE::IClipTrackItem> clipItem{item};
    const auto child = clipItem ? clipItem->GetChildClip() : nullptr;
    const auto master = child ? child->GetMasterClip() : nullptr;
    const BE::Ref<BE::IVideoClip> video{master ? master->GetClip(BE::kMediaType_Video, 0) : nullptr};
    if (!video) return {};
    // Thumbnails show the picture as it plays: non-square pixels are
    // widened or narrowed to square ones first.
    const Rect square =
        qelmediatypes::AdjustPixelAspectRectToSquarePixelRect(video->GetFrameRect(), video->GetPixelAspectRatio());
    if (square.width <= 0 || square.height <= 0) return {};
    const std::int32_t cell = NonNegative(GetCellWidth());
    const std::int32_t height = mLayout.GetThumbnailHeight();
    Rect r = Tuvex::FitRectInRect(Rect(0, 0, square.width, square.height), Rect(0, 0, cell, height));
    // Very thin pictures may be scaled to nothing, hence the minimum sizes; centring comes after
    // them so that it uses the corrected size.
    r.width = std::max(r.width, 1);
    r.height = std::max(r.height, 2);
    r.x = (cell - r.width) / 2;
    r.y = (height - r.height) / 2;
    return r;
}

// Lays out one cell for each clip and gap of the video track, left to right. Width does not follow
// duration: a clip takes c, a gap c times kEmptyCellFactor. Audio that runs past the last of them
// gets a separate extra cell.
void StoryrailCommonInfo::BuildVideoItems() {
    const StoryrailMetrics& m = mLayout.metrics;
    mLayout.cells.video->clear();
    mLayout.cells.extraVideo.reset();
    const auto track = GetBackgroundTrack(kRowVideo);
    std::int32_t x = m.rowStart;
    const std::int32_t height = NonNegative(std::int64_t(mLayout.rows.video.height) - m.s0 - m.s1);
    const std::uint32_t c = GetCellWidth();
    const auto sequence = GetActiveSequence();
    if (sequence && track) {
        std::int64_t p = TicksPerPixel(GetTimePerPixel());
        // p becomes the length of a frame further down, so zero is replaced by the default scale.
        if (p == 0) p = TicksPerPixel(kDefaultTimePerPixel);
        const auto items = track->GetTrackItems(BE::kListClipsAndGaps, true);
        // The last item of the listing is taken to be the open stretch after the final clip, so
        // the one before it marks where the video ends. The loop leaves out the same last item.
        TickTime lastVideoEnd = items.size() >= 2 ? items[items.size() - 2]->GetEnd() : qelmediatypes::kTime_Zero;
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            const auto& item = items[i];
            const auto type = item->GetType();
            if (type != BE::kTrackItemType_Empty && type != BE::kTrackItemType_Clip) continue;
            const std::int32_t width = type == BE::kTrackItemType_Clip
                                           ? static_cast<std::int32_t>(c)
                                           : static_cast<std::int32_t>(std::trunc(c * kEmptyCellFactor));
            auto cell = std::make_shared<StoryrailVideoTrackItem>(
                item, Rect(x, m.s0, width, height), ComputeThumbnailRect(item), qelmediatypes::kTime_Zero);
            if (type == BE::kTrackItemType_Clip) {
                auto& flags = cell->Flags();
                flags.trimmed = StoryrailBackend::IsClipTrimmed(item);
                StoryrailBackend::ClassifyItemEffects(item, mAllEffectNames, flags.hasOtherEffects,
                                                      flags.hasListedEffects);
                flags.motionTitle = Dravo::MTUtils::IsMTTrackItem(item);
                flags.autoMovie = false;  // no automatic-movie tool here
            }
            mLayout.cells.video->push_back(std::move(cell));
            x += width + m.s4;
        }
        // Audio under the video track that runs on past the last cell.
        const auto audioGroup = sequence->GetTrackGroup(BE::kMediaType_Audio);
        const BE::Ref<BE::ITrack> videoTrack{track};
        const std::int32_t index = videoTrack ? videoTrack->GetIndex() : 0;
        const auto audioTrack =
            audioGroup && index < audioGroup->GetTrackCount() ? audioGroup->GetTrack(index) : nullptr;
        const auto audioItems = audioTrack ? audioTrack->GetTrackItems(BE::kListClipsAndGaps, true)
                                           : std::vector<BE::Ref<BE::ITrackItem>>{};
        if (audioItems.size() >= 2 && lastVideoEnd < audioItems[audioItems.size() - 2]->GetEnd()) {
            const TickTime audioEnd = audioItems[audioItems.size() - 2]->GetEnd();
            // With p ticks per pixel as the frame length, a frame number is a pixel count: an
            // overhang of 200 times p ticks gives a width of 200. Unlike the other cells this one
            // is to scale, and the clamp bounds very long overhangs.
            const std::int32_t width =
                ClampCoordinate((audioEnd - lastVideoEnd).ToFrame64(qelmediatypes::FrameRate(p)));
            // Without a scratch frame (no room for a thumbnail) the cell has an empty thumbnail.
            const Rect thumbnail = mScratchFrame ? mScratchFrame->GetBounds() : Rect();
            TickTime thumbnailTime;
            PixelToTime(thumbnailTime, thumbnail.width);
            // Has no track item, and is kept out of cells.video because BuildTransitionItems and
            // BuildTitleItems call through each cell's item untested.
            mLayout.cells.extraVideo = std::make_shared<StoryrailVideoTrackItem>(nullptr, Rect(x, m.s0, width, height),
                                                                                 thumbnail, thumbnailTime);
            mLayout.cells.overhangStart = lastVideoEnd;
            mLayout.cells.overhangEnd = audioEnd;
            x = ClampCoordinate(std::int64_t(x) + width + m.s4);
        }
    }
    // Leaves room after the last cell for two more of width c plus s20; summed in 64 bits so that
    // the clamp sees the true value.
    mLayout.rows.video.width = ClampCoordinate(std::int64_t(x) + 2 * (std::int64_t(c) + m.s20));
}

// Makes one entry for each edit point: the start of each video cell and the end of the last, so
// three clips give four entries. An edit without a transition still gets an entry, with a null
// item and the last argument true.
void StoryrailCommonInfo::BuildTransitionItems() {
    const StoryrailMetrics& m = mLayout.metrics;
    mLayout.cells.transitions->clear();
    const internal::TransitionIndex transitions(GetBackgroundTrack(kRowVideo));
    const auto& cells = *mLayout.cells.video;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto item = cells[i]->GetTrackItem();
        // A gap at the very beginning has no clip before it, hence no edit at its start.
        if (i == 0 && item->GetType() == BE::kTrackItemType_Empty) continue;
        const auto transition = internal::FindTransitionAtEdit(transitions, item->GetStart(), false);
        const std::int32_t alignment = transition ? StoryrailBackend::GetTransitionAlignmentKind(transition) : 1;
        const Rect c = cells[i]->GetRect();
        const Rect left = i == 0 ? GlyphBefore(c, m) : GlyphLeftOn(cells[i - 1]->GetRect(), m);
        mLayout.cells.transitions->push_back(std::make_shared<StoryrailTransitionTrackItem>(
            transition, left, GlyphRightOn(c, m), kRowVideo, alignment, !transition));
    }
    if (!cells.empty()) {
        const auto& last = cells.back();
        const Rect z = last->GetRect();
        // The end of the last cell has no right neighbour, so both parts are placed around its
        // edge e, with a fixed alignment of 2.
        const std::int32_t e = z.x + z.width;
        const auto transition = internal::FindTransitionAtEdit(transitions, last->GetTrackItem()->GetEnd(), false);
        mLayout.cells.transitions->push_back(std::make_shared<StoryrailTransitionTrackItem>(
            transition, Rect(e + 3 * m.s1 - m.s18, Mid(z) + m.s1, m.s18, m.s18),
            Rect(e + m.s1, Mid(z) + m.s1, m.s18, m.s18), kRowVideo, 2, !transition));
    }
}

namespace {

// The title track's clips, the empty stretches between them and the one
// after the last (to the end of time: an empty track is one such stretch),
// which is where a clip without a caption gets its add-text place.
std::vector<BE::Ref<BE::ITrackItem>> TitleTrackListing(const BE::Ref<BE::IClipTrack>& track) {
    if (!track) return {};
    return track->GetTrackItems(BE::kListClipsAndGaps | BE::kListTransitions, true);
}

// The items of a start-ordered listing that overlap [start, end): clips and
// gaps do not overlap one another, transitions are bounded by the longest;
// the stretch after the last clip, which the longest leaves out, is looked
// at on its own.
std::vector<BE::Ref<BE::ITrackItem>> Overlapping(const std::vector<BE::Ref<BE::ITrackItem>>& listing, TickTime start,
                                                 TickTime end, TickTime longest) {
    const auto byStart = [](const BE::Ref<BE::ITrackItem>& item, TickTime t) { return item->GetStart() < t; };
    const auto last = std::lower_bound(listing.begin(), listing.end(), end, byStart);
    // Apart from the open stretch, an item that starts more than longest before start also ends
    // before it. For a range from 100 to 120 and a longest of 30, items starting before 70 are
    // skipped. Both searches rely on the listing being ordered by start.
    const auto first = std::lower_bound(listing.begin(), last, start - longest, byStart);
    std::vector<BE::Ref<BE::ITrackItem>> out;
    for (auto it = first; it != last; ++it)
        if ((*it)->GetStart() < end && start < (*it)->GetEnd()) out.push_back(*it);
    const auto trailing = std::find_if(listing.rbegin(), listing.rend(), [](const BE::Ref<BE::ITrackItem>& item) {
        return item->GetEnd() == qelmediatypes::kTime_Max;
    });
    // The open stretch may start far earlier than the window searched, since Longest ignores it;
    // the test against out prevents a second entry.
    if (trailing != listing.rend() && (*trailing)->GetStart() < end &&
        std::find(out.begin(), out.end(), *trailing) == out.end())
        out.push_back(*trailing);
    return out;
}

// Leaves out stretches that reach the end of time; counting one would extend the search in
// Overlapping back over the whole listing.
TickTime Longest(const std::vector<BE::Ref<BE::ITrackItem>>& listing) {
    TickTime longest = qelmediatypes::kTime_Zero;
    for (const auto& item : listing)
        if (item->GetEnd() != qelmediatypes::kTime_Max) longest = std::max(longest, item->GetDuration());
    return longest;
}

}  // namespace

// The result can hold gaps and transitions as well as captions, so callers have to look at the
// type.
std::vector<BE::Ref<BE::ITrackItem>> StoryrailCommonInfo::GetTitleTrackItemsInRange(TickTime start,
                                                                                    TickTime end) const {
    const auto listing = TitleTrackListing(GetBackgroundTrack(kRowTitle));
    return Overlapping(listing, start, end, Longest(listing));
}

// Fetches the listing for a single question; BuildTitleItems passes its own to the other overload,
// so the track is not listed again for each clip.
BE::Ref<BE::ITrackItem>& StoryrailCommonInfo::FindTitleForClip(BE::Ref<BE::ITrackItem>& title,
                                                               const BE::Ref<BE::ITrackItem>& clip,
                                                               std::int32_t& kind) const {
    const auto listing = TitleTrackListing(GetBackgroundTrack(kRowTitle));
    FindTitleForClip(title, clip, kind, listing, Longest(listing));
    return title;
}

// Finds the caption of a clip and grades it: 1 for a single caption inside the clip, 2 for several
// or one that sticks out, 0 when only a gap or transition is there. For a clip from 10 to 20, a
// caption from 12 to 18 gives 1 and one from 12 to 22 gives 2. When nothing overlaps, title is
// null and kind keeps the caller's value.
void StoryrailCommonInfo::FindTitleForClip(BE::Ref<BE::ITrackItem>& title, const BE::Ref<BE::ITrackItem>& clip,
                                           std::int32_t& kind, const std::vector<BE::Ref<BE::ITrackItem>>& listing,
                                           TickTime longest) const {
    title.Reset();
    if (!clip || clip->GetType() != BE::kTrackItemType_Clip) return;
    const TickTime start = clip->GetStart(), end = clip->GetEnd(), duration = clip->GetDuration();
    const auto overlapping = Overlapping(listing, start, end, longest);
    std::vector<BE::Ref<BE::ITrackItem>> titles;
    for (const auto& item : overlapping)
        if (item->GetType() == BE::kTrackItemType_Clip) titles.push_back(item);
    if (titles.size() >= 2) {
        title = titles.front();
        kind = 2;
    } else if (titles.size() == 1) {
        title = titles.front();
        const TickTime ts = title->GetStart(), te = title->GetEnd();
        const bool inside = title->GetDuration() <= duration && ts >= start && ts <= end && te >= ts && te <= end;
        kind = inside ? 1 : 2;
    } else if (!overlapping.empty()) {
        title = overlapping.front();
        kind = 0;
    }
}

// Gives each video clip the title item found for its time range, then adds captions that lie after
// the last clip, and finally sets the enabled flags. It reads the video cells, so those have to be
// built first.
void StoryrailCommonInfo::BuildTitleItems() {
    const auto sequence = GetActiveSequence();
    if (!sequence) throw qelcore::classref::NullInterfaceException();
    EnsureVideoTracks(sequence);
    ++mTitleRowChanges;
    mLayout.cells.titles->clear();
    TickTime lastClipEnd = qelmediatypes::kTime_Zero;
    const auto listing = TitleTrackListing(GetBackgroundTrack(kRowTitle));
    const TickTime longest = Longest(listing);
    for (const auto& cell : *mLayout.cells.video) {
        const auto clip = cell->GetTrackItem();
        const Rect cr = cell->GetRect();
        const Rect rect(cr.x, 0, cr.width, mLayout.rows.title.height);
        if (clip->GetType() != BE::kTrackItemType_Clip) continue;
        std::int32_t kind = 0;
        BE::Ref<BE::ITrackItem> title;
        FindTitleForClip(title, clip, kind, listing, longest);
        if (title) {
            auto item = std::make_shared<StoryrailTitleTrackItem>(title, rect, true, clip, kind);
            // Kind 1 survives only if the caption's source offers ITitleSource and the clip is
            // neither such a title nor a rich-titles item; otherwise it becomes 2. The corrected
            // value replaces the one given to the constructor.
            if (kind != 0 &&
                (StoryrailBackend::HasMediaInterface(clip) || Dravo::RichTitles::IsRichTitlesTrackItem(clip) ||
                 !StoryrailBackend::HasMediaInterface(title)))
                kind = 2;
            item->SetTitleKind(kind);
            mLayout.cells.titles->push_back(item);
            item->SetSecondFlag(false);
            item->SetEnabled(false);
        }
        lastClipEnd = clip->GetEnd();
    }
    if (const auto titleTrack = GetBackgroundTrack(kRowTitle)) {
        for (const auto& item : titleTrack->GetTrackItems(BE::kListClipsAndGaps, false)) {
            // Only captions starting at or after the end of the last video clip are handled here;
            // they belong to no clip and get kind 2.
            if (item->GetType() != BE::kTrackItemType_Clip || item->GetStart() < lastClipEnd) continue;
            auto title = std::make_shared<StoryrailTitleTrackItem>(
                item, Rect(0, 0, mLayout.rows.title.width, mLayout.rows.title.height), false, nullptr, 2);
            title->SetTitleKind(2);
            mLayout.cells.titles->push_back(std::move(title));
        }
    }
    UpdateTitleItemsEnabled();
}

// Depends on the current selection as well as the kind: a title is enabled when its kind is 1 or
// its clip is selected. Captions without a clip have kind 2 and so stay disabled.
void StoryrailCommonInfo::UpdateTitleItemsEnabled() {
    ++mTitleRowChanges;
    if (!mLayout.cells.titles) return;
    const auto sequence = GetActiveSequence();
    for (const auto& title : *mLayout.cells.titles) {
        const auto clip = title->GetClipTrackItem();
        const bool enabled = title->GetTitleKind() == 1 || (clip && IsTrackItemInSelection(sequence, clip));
        title->SetEnabled(enabled);
        title->SetSecondFlag(enabled);
    }
}

// Lays audio clips side by side at one common width; gaps take no space. The width is derived from
// the video row's height and reduced when the items would not fit.
void StoryrailCommonInfo::BuildAudioItems() {
    const StoryrailMetrics& m = mLayout.metrics;
    mLayout.cells.audio->clear();
    const auto track = GetBackgroundTrack(kRowAudio);
    std::int32_t x = m.rowStart;
    const std::int32_t height = NonNegative(std::int64_t(mLayout.rows.audio.height) - 2 * m.s8);
    const auto sequence = GetActiveSequence();
    if (sequence && track) {
        const auto items = track->GetTrackItems(BE::kListClipsAndGaps, false);
        const double nominal =
            m.s126 > 0 ? std::trunc(double(NonNegative(mLayout.rows.video.height)) * m.s166 * kWideCellFactor / m.s126)
                       : 0;
        std::uint32_t width = static_cast<std::uint32_t>(nominal);
        if (!items.empty()) {
            const std::uint32_t available =
                static_cast<std::uint32_t>(NonNegative(std::int64_t(mLayout.rows.audio.width) - m.s300));
            // The test for zero protects the division. With 1000 available and a width of 150 only
            // 6 fit, so 10 items get 100 each.
            if (width == 0 || available / width < items.size())
                width = static_cast<std::uint32_t>(available / items.size());
        }
        for (const auto& item : items) {
            if (item->GetType() != BE::kTrackItemType_Clip) continue;
            auto cell = std::make_shared<StoryrailAudioTrackItem>(
                item, Rect(x, m.s8, static_cast<std::int32_t>(width), height));
            const BE::Ref<BE::IClipTrackItem> clipItem{item};
            const auto child = clipItem ? clipItem->GetChildClip() : nullptr;
            const auto master = child ? child->GetMasterClip() : nullptr;
            if (master && Dravo::IsSoundScore(master->GetProjectItem()))
                cell->SetColors({0x4E, 0x8E, 0x6C}, {0x1C, 0x62, 0x52}, {0x6C, 0xC0, 0x91});
            mLayout.cells.audio->push_back(std::move(cell));
            x = ClampCoordinate(std::int64_t(x) + width + m.s3);
        }
    }
    mLayout.rows.audio.width = ClampCoordinate(std::int64_t(x) + m.s30);
}

// Counts selected cells over the video, audio and title rows. Titles of kind 0 are left out
// because their item is a gap or transition, not a caption.
void StoryrailCommonInfo::CountItemsInActiveSequence() {
    int count = 0;
    if (const auto sequence = GetActiveSequence()) {
        for (const auto& item : *mLayout.cells.video)
            if (IsTrackItemInSelection(sequence, item->GetTrackItem())) ++count;
        for (const auto& item : *mLayout.cells.audio)
            if (IsTrackItemInSelection(sequence, item->GetTrackItem())) ++count;
        for (const auto& item : *mLayout.cells.titles)
            if (item->GetTitleKind() != 0 && IsTrackItemInSelection(sequence, item->GetTrackItem())) ++count;
    }
    mViewState.SetSelectedItemCount(count);
}

}  // namespace StoryrailBay
