// The model object: its lifetime, readiness and the sequence it mirrors.
#include "StoryrailBay/StoryrailCommonInfo.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/Stations.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailResources.h"
#include "Tuvex/BitmapDB.h"

namespace StoryrailBay {

std::recursive_mutex& GetCommonInfoMutex();

namespace {

// The model lives while a reference does; the count and the object are
// guarded by the model's mutex for construction and destruction.
struct Singleton {
    std::atomic<std::uint32_t> count{0};
    std::unique_ptr<StoryrailCommonInfo> object;
};

Singleton& TheSingleton() {
    static Singleton singleton;
    return singleton;
}

BE::Ref<StoryrailCommonInfo>& CachedReference() {
    // The mutex and the object's storage are made first, so that at exit
    // they are destroyed after the cached reference that releases into them.
    GetCommonInfoMutex();
    TheSingleton();
    static BE::Ref<StoryrailCommonInfo> cached;
    return cached;
}

}  // namespace

struct CommonInfoAccess {
    static std::unique_ptr<StoryrailCommonInfo> Make() {
        return std::unique_ptr<StoryrailCommonInfo>(new StoryrailCommonInfo());
    }
};

// Recursive, so a thread that already holds it may enter Instance() or the locked part of
// Release() again.
std::recursive_mutex& GetCommonInfoMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

const qelcore::utility::Guid& StoryrailCommonInfo::GetIID() {
    static const qelcore::utility::Guid iid = qelcore::utility::Guid("{CA0BC85D-D06D-489B-AFE8-FEB878294B0F}");
    return iid;
}

// Creates the model on first use and again after the last reference has destroyed it. The returned
// reference is made while the lock is held, so Release() cannot destroy the object in between.
BE::Ref<StoryrailCommonInfo> StoryrailCommonInfo::Instance() {
    std::lock_guard lock(GetCommonInfoMutex());
    Singleton& s = TheSingleton();
    if (!s.object) s.object = CommonInfoAccess::Make();
    return BE::Ref<StoryrailCommonInfo>(s.object.get());
}

std::uint32_t StoryrailCommonInfo::AddRef() { return TheSingleton().count.fetch_add(1) + 1; }

// Drops one reference and destroys the model when the count reaches zero. The count changes
// outside the mutex, so another thread can take a new reference between the decrement and the
// lock; the second test of the count then keeps the object.
std::uint32_t StoryrailCommonInfo::Release() {
    Singleton& s = TheSingleton();
    const std::uint32_t left = s.count.fetch_sub(1) - 1;
    if (left == 0) {
        // Declared outside the locked block so that the destructor, which runs Uninitialize,
        // executes after this lock has been let go.
        std::unique_ptr<StoryrailCommonInfo> dying;
        {
            std::lock_guard lock(GetCommonInfoMutex());
            if (s.count.load() == 0) dying = std::move(s.object);
        }
    }
    return left;
}

qelcore::classref::ResultCode StoryrailCommonInfo::QueryInterface(const qelcore::utility::Guid& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == GetIID()) {
        *out = this;
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

BE::Ref<StoryrailCommonInfo> GetCommonInfo() {
    AcquireCommonInfo();
    return CachedReference();
}

// Takes the cached reference only when there is none, so a single ReleaseCommonInfo undoes any
// number of calls.
void AcquireCommonInfo() {
    if (!CachedReference()) CachedReference() = StoryrailCommonInfo::Instance();
}

// Drops the cached reference only; the model lives on while others hold references.
void ReleaseCommonInfo() { CachedReference().Reset(); }

StoryrailCommonInfo::StoryrailCommonInfo() {
    mRelinkListener.Listen(Dravo::kStation_MediaRelinking);
    mHistoryListener.Listen(Dravo::GetUndoStation());
    // Building the model never fails over the effect layout: without it the
    // effect flags are computed against no names.
    try {
        LoadWorkspaceEffectNames();
    } catch (const std::exception&) {
        // A load that failed halfway may have filled some of the lists, so all three are emptied.
        mQuickEffectNames.clear();
        mExpertEffectNames.clear();
        mAllEffectNames.clear();
    }
}

StoryrailCommonInfo::~StoryrailCommonInfo() { Uninitialize(); }

// Does nothing when already ready. Setting mReady is what lets RebuildTrackItems work; the items
// themselves are built later, through SetBounds or a rebuild.
void StoryrailCommonInfo::Initialize() {
    if (mReady) return;
    mLayout.MakeCellLists();
    mReady = true;
    mViewState.SetSequenceOpen(false);
    mViewState.SetScrollOffset(0);
    mViewState.SetSelectedCellRect({});
    mViewState.SetGuidingCellRect({});
    mViewState.SetPlayer(nullptr);
    mAutoScroll.reset();
    mViewState.SetDragOverActive(false);
    mViewState.SetEndDropZoneShown(false);
    mMusicItemsReported = 0;
    mAnalytics = std::make_unique<Glimmet::GlimmetWorkflowDataGroup>("QuickViewOverhaul", 1, true);
    const auto pictures = {Tuvex::kSplitClipNormalImage,           Tuvex::kSplitClipRolloverImage,
                           Tuvex::kSplitClipSelectedImage,         Tuvex::kInvertedSplitClipNormalImage,
                           Tuvex::kInvertedSplitClipRolloverImage, Tuvex::kInvertedSplitClipSelectedImage};
    std::size_t i = 0;
    // The order of the list fixes the indices the getters use: 0 to 2 for the normal, rollover and
    // selected picture, 3 to 5 for the inverted ones.
    for (const char* name : pictures) mSplitClipBitmaps[i++] = Tuvex::BitmapDB::Get(name);
    i = 0;
    // Left before right and large before small: GetTrimHandleBitmaps picks 0 and 1 or, for small
    // handles, 2 and 3.
    for (const char* name : {"E_Trimhandle_Left.png", "E_Trimhandle_Right.png", "E_Trimhandle_Small_Left.png",
                             "E_Trimhandle_Small_Right.png"})
        mTrimHandleBitmaps[i++] = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string(name));
    // The framework draws the time bar's thumb; the storyboard uses the same picture.
    mCurrentTimeThumbBitmap = Tuvex::BitmapDB::Get("TimeBarRulerTimeThumb_N.png");
}

// Undoes Initialize and may be called twice, as happens when the destructor follows an explicit
// call. Afterwards Initialize can be run again.
void StoryrailCommonInfo::Uninitialize() {
    if (!mReady) return;
    if (mLayout.cells.video) {
        mAutoScroll.reset();
        mViewState.SetEndDropZoneShown(false);
    }
    mLayout.ResetCells();
    ForgetTitleRowAnswers();
    if (mAnalytics) mAnalytics->EndWorkflow(true);
    mAnalytics.reset();
    for (auto& bitmap : mSplitClipBitmaps) bitmap = {};
    for (auto& bitmap : mTrimHandleBitmaps) bitmap = {};
    mCurrentTimeThumbBitmap = {};
    mReady = false;
}

void StoryrailCommonInfo::GetTrimHandleBitmaps(bool small, Tuvex::Bitmap& left, Tuvex::Bitmap& right) const {
    left = mTrimHandleBitmaps[small ? 2 : 0];
    right = mTrimHandleBitmaps[small ? 3 : 1];
}
void StoryrailCommonInfo::GetCurrentTimeThumbBitmap(Tuvex::Bitmap& out) const { out = mCurrentTimeThumbBitmap; }
void StoryrailCommonInfo::GetSplitClipNormalBitmap(Tuvex::Bitmap& out) const { out = mSplitClipBitmaps[0]; }
void StoryrailCommonInfo::GetSplitClipRolloverBitmap(Tuvex::Bitmap& out) const { out = mSplitClipBitmaps[1]; }
void StoryrailCommonInfo::GetSplitClipSelectedBitmap(Tuvex::Bitmap& out) const { out = mSplitClipBitmaps[2]; }
void StoryrailCommonInfo::GetInvertedSplitClipNormalBitmap(Tuvex::Bitmap& out) const { out = mSplitClipBitmaps[3]; }
void StoryrailCommonInfo::GetInvertedSplitClipRolloverBitmap(Tuvex::Bitmap& out) const { out = mSplitClipBitmaps[4]; }
void StoryrailCommonInfo::GetInvertedSplitClipSelectedBitmap(Tuvex::Bitmap& out) const { out = mSplitClipBitmaps[5]; }

// Marks the cells stale without rebuilding them; UpdateCellsIfOutOfDate does that later, so
// several undo changes in a row cost one rebuild.
void StoryrailCommonInfo::NoteHistoryMessage(const qelcore::messaging::Message& message) {
    if (message.Is<Dravo::UndoStackChangedMessage>()) mCellsOutOfDate = true;
}

// Passes the message on to each cell. A list may be null, and the extra video cell lives outside
// the lists, so it needs a call of its own.
void StoryrailCommonInfo::ForwardRelinkMessage(const qelcore::messaging::Message& message) {
    const auto forward = [&](const auto& list) {
        if (list)
            for (const auto& item : *list) item->ListenToMessage(message);
    };
    const StoryrailCells& cells = mLayout.cells;
    forward(cells.video);
    forward(cells.audio);
    forward(cells.titles);
    forward(cells.transitions);
    if (cells.extraVideo) cells.extraVideo->ListenToMessage(message);
}

void StoryrailCommonInfo::ClearItemLists() {
    mLayout.ClearCells();
    ForgetTitleRowAnswers();
}

ItemList<StoryrailTransitionTrackItem> StoryrailCommonInfo::GetTransitionItems(int emptyFlag) const {
    return emptyFlag == 0 ? mLayout.cells.transitions : nullptr;
}

GenericItemList StoryrailCommonInfo::GetItemsOfKind(RowKind kind) const { return mLayout.GetItemsOfKind(kind); }

BE::Ref<BE::ISequence> StoryrailCommonInfo::GetActiveSequence() const { return Dravo::GetActiveSequence(); }
BE::Ref<BE::IProject> StoryrailCommonInfo::GetProject() const { return Dravo::GetProject(); }

// Maps a row to its track: video to the first video track, titles to the third, audio to the one
// Dravo names. The result is null without a sequence, for other kinds, and when there are too few
// video tracks.
BE::Ref<BE::IClipTrack> StoryrailCommonInfo::GetBackgroundTrack(RowKind kind) const {
    const auto sequence = GetActiveSequence();
    if (!sequence) return {};
    if (kind == kRowAudio) return Dravo::SequenceActions::GetBackgroundTrack(sequence);
    if (kind != kRowVideo && kind != kRowTitle) return {};
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    if (!group) return {};
    if (kind == kRowVideo) return group->GetTrackCount() > 0 ? group->GetTrack(0) : nullptr;
    return group->GetTrackCount() > 2 ? group->GetTrack(2) : nullptr;
}

bool StoryrailCommonInfo::IsTrackItemInSelection(const BE::Ref<BE::ISequence>& sequence,
                                                 const BE::Ref<BE::ITrackItem>& item) const {
    if (!sequence || !item) return false;
    const BE::Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    return group && group->GetItemCount() > 0 && group->Contains(item);
}

// Reports only the increase over the highest count so far: with 2 reported, a count of 5 sends
// three usages and a later 4 sends none. The counter advances even without an analytics object.
void StoryrailCommonInfo::SendMusicAnalytics(int musicItemCount) {
    if (mMusicItemsReported >= musicItemCount) return;
    if (mAnalytics) mAnalytics->SetDataValue("Target", "StoryrailMusic");
    while (mMusicItemsReported < musicItemCount) {
        ++mMusicItemsReported;
        if (mAnalytics) mAnalytics->AddDataUsage("NumberOfMusicOnStoryrail");
    }
}

void StoryrailCommonInfo::GetAccentColor(unsigned char rgb[3]) const { rgb[0] = rgb[1] = rgb[2] = 0xDB; }

// The target is held weakly, so one that has gone away simply reads as not scrolling.
bool StoryrailCommonInfo::IsInAutoScrollMode() const {
    const auto target = mAutoScroll.lock();
    return target && target->IsInAutoScrollMode();
}

void StoryrailCommonInfo::StopAutoScroll() {
    if (const auto target = mAutoScroll.lock()) target->StopAutoScroll();
}

// Starts, adjusts or stops scrolling from the position x in a strip of width w. Here d is the
// signed distance past the inner edge of a zone, negative at the left and positive at the right;
// zero means the middle and stops a running scroll. During a drag it returns false and leaves a
// running scroll alone.
bool StoryrailCommonInfo::UpdateAutoScroll(std::int32_t x, std::int32_t w) {
    if (IsDragOverActive()) return false;
    int d = 0;
    bool leftward = false;
    if (x < kAutoScrollZone) {
        d = x - kAutoScrollZone;
        leftward = true;
    } else if (x > w - kAutoScrollZone) {
        d = x - (w - kAutoScrollZone);
    }
    if (const auto target = mAutoScroll.lock()) {
        // Widened before negating, since the smallest 32-bit int has no positive counterpart.
        const float distance = static_cast<float>(d < 0 ? -static_cast<std::int64_t>(d) : d);
        const float zone = static_cast<float>(kAutoScrollZone);
        if (d != 0 && target->IsInAutoScrollMode()) {
            // The delay shrinks as the position goes deeper: half way into the zone it is half of
            // kAutoScrollDelayFactor. At or beyond the outer edge it would be zero or negative,
            // which the lower limit of 1 keeps out of the unsigned cast.
            const float delay = (zone - distance) / zone * kAutoScrollDelayFactor;
            target->ChangeAutoScrollDelay(static_cast<unsigned>(std::max(1.0f, std::trunc(delay))));
        } else if (d != 0) {
            const float delay = std::min(distance / zone * kAutoScrollDelayFactor, 1000.0f);
            target->StartAutoScroll(leftward, static_cast<unsigned>(std::max(1.0f, std::trunc(delay))));
        } else if (target->IsInAutoScrollMode()) {
            target->StopAutoScroll();
        }
    }
    return IsInAutoScrollMode();
}

}  // namespace StoryrailBay
