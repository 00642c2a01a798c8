#pragma once
// The storyboard model: the one process-wide picture of the active sequence
// as rows of cells (video with transition glyphs, titles, audio), built into
// a StoryrailLayout that answers time to x, hit tests and drop positions
// (the model forwards with the sequence's time scale, the player and the
// selection), zoom, and the state the storyboard's views share.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "Frix/VideoFrame.h"
#include "StoryrailBay/StoryrailAutoScroll.h"
#include "StoryrailBay/StoryrailLayout.h"
#include "StoryrailBay/StoryrailViewState.h"
#include "Tuvex/Bitmap.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/messaging/Message.h"
#include "qelmediatypes/FrameRate.h"

namespace Glimmet {
class GlimmetWorkflowDataGroup;
}
namespace Tuvex {
class ZoomLimiter;
}

namespace StoryrailBay {

class StoryrailCommonInfo : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // The model, built on first use; it lives while a reference does.
    static BE::Ref<StoryrailCommonInfo> Instance();

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::utility::Guid& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }
    BE::Ref<StoryrailCommonInfo> GetRef() { return BE::Ref<StoryrailCommonInfo>(this); }

    // Lifecycle: Initialize makes the lists (ready), Uninitialize drops them.
    void Initialize();
    void Uninitialize();
    bool IsReady() const { return mReady; }

    // Layout and rebuild.
    void SetBounds(const Rect& bounds);
    void RebuildTrackItems();
    // An edit, undo or redo leaves the cells behind the sequence until the
    // sequence's change notice, a loop turn later, has them rebuilt; the
    // player may be moved to what the edit made before then. Whatever turns
    // a time into a scroll brings them up to date first.
    bool AreCellsOutOfDate() const { return mCellsOutOfDate; }
    void UpdateCellsIfOutOfDate();
    void ClearItemLists();
    std::uint32_t GetCellWidth() const;

    // Lists (the model's own list objects).
    ItemList<StoryrailVideoTrackItem> GetVideoItems() const { return mLayout.cells.video; }
    ItemList<StoryrailAudioTrackItem> GetAudioItems() const { return mLayout.cells.audio; }
    ItemList<StoryrailTitleTrackItem> GetTitleItems() const { return mLayout.cells.titles; }
    // The transition list for 0, empty otherwise.
    ItemList<StoryrailTransitionTrackItem> GetTransitionItems(int emptyFlag) const;
    std::shared_ptr<StoryrailVideoTrackItem> GetExtraVideoItem() const { return mLayout.cells.extraVideo; }
    // A copy of a row's list; empty for a kind that names no row.
    GenericItemList GetItemsOfKind(RowKind kind) const;
    // Takes read-only titles (kind 2) out of the selection and records in the
    // application preferences whether the storyboard holds none; true when
    // it holds none.
    bool DeselectReadOnlyTitleItems();
    // Whether the title cells' enabled states were last set, by a paint of
    // the title row, for the model and cells as they stand: a paint that
    // finds them so need not walk the row again. Building the row and
    // UpdateTitleItemsEnabled set other states, and so clear it.
    bool AreTitlesEnabledForTheSelection() const;
    void NoteTitlesEnabledForTheSelection();

    // Sequence access.
    BE::Ref<BE::ISequence> GetActiveSequence() const;
    BE::Ref<BE::IProject> GetProject() const;
    BE::Ref<BE::IClipTrack> GetBackgroundTrack(RowKind kind) const;
    bool IsTrackItemInSelection(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& item) const;
    BE::Ref<BE::ITrackItem>& FindTitleForClip(BE::Ref<BE::ITrackItem>& title, const BE::Ref<BE::ITrackItem>& clip,
                                              std::int32_t& kind) const;
    std::vector<BE::Ref<BE::ITrackItem>> GetTitleTrackItemsInRange(TickTime start, TickTime end) const;
    void CountItemsInActiveSequence();
    // Adds video tracks up to three when the sequence has fewer than two.
    void EnsureVideoTracks(const BE::Ref<BE::ISequence>& sequence) const;
    void UpdateTitleItemsEnabled();
    void SendMusicAnalytics(int musicItemCount);
    int GetItemCount() const { return mMusicItemsReported; }

    // Time mapping and zoom.
    std::int32_t TimeToPixel(TickTime time, bool atEnd) const;
    TickTime& PixelToTime(TickTime& time, std::int32_t x) const;
    void GetSequenceFrameRate(qelmediatypes::FrameRate& rate) const;
    double GetTimePerPixel() const;
    void SetTimePerPixel(const double& secondsPerPixel);
    void ApplyZoomSliderValue(std::uint32_t value, std::uint32_t maximum, const Tuvex::ZoomLimiter& limiter);
    double GetAppliedTimePerPixel() const { return mAppliedTimePerPixel; }
    std::int32_t GetZoomReservedWidth() const;

    // Coordinates: the one conversion every part of the storyboard uses. The
    // scroll offset is the negated scroll position, so a view x is the content
    // x plus the offset and a content (model) x is the view x minus it.
    Point ContentToViewPoint(const Point& p) const { return {ContentToViewX(p.x), p.y}; }
    Point ViewToContentPoint(const Point& p) const { return {ViewToContentX(p.x), p.y}; }
    Rect ContentToViewRect(const Rect& r) const { return {ContentToViewX(r.x), r.y, r.width, r.height}; }
    Rect ViewToContentRect(const Rect& r) const { return {ViewToContentX(r.x), r.y, r.width, r.height}; }
    std::int32_t ContentToViewX(std::int32_t x) const { return ClampCoordinate(std::int64_t(x) + scrollOffset()); }
    std::int32_t ViewToContentX(std::int32_t x) const { return ClampCoordinate(std::int64_t(x) - scrollOffset()); }

    // Hit tests (content pixels).
    bool HitTestItem(const Point& point, RowKind kind, std::shared_ptr<StoryrailGenericTrackItem>& item) const;
    bool FindItemAtX(std::int32_t x, std::shared_ptr<StoryrailGenericTrackItem>& item) const;
    std::int32_t FindVideoItemAtX(std::int32_t x) const;
    bool GetItemTypeAtCurrentTime() const;
    Rect GetItemMarkerRectAtX(std::int32_t x, bool& flipped) const;

    // Auto-scroll while dragging near an edge, through the target the
    // handler window lends (held weakly; none: no auto-scroll).
    void SetAutoScrollTarget(std::weak_ptr<StoryrailAutoScrollTarget> target) { mAutoScroll = std::move(target); }
    bool IsInAutoScrollMode() const;
    void StopAutoScroll();
    bool UpdateAutoScroll(std::int32_t viewX, std::int32_t viewWidth);

    // Drop positions.
    Rect GetInsertionMarkerRect(const Point& point, TickTime& time, bool nearestJunction, bool ontoClip,
                                bool useEndDropZone) const;
    Rect& GetJunctionMarkerRect(Rect& out, const std::shared_ptr<StoryrailVideoTrackItem>& a,
                                const std::shared_ptr<StoryrailVideoTrackItem>& b, std::int32_t x, TickTime& time,
                                bool useEndDropZone) const;
    Rect& FindNearestEdit(Rect& out, const Point& point, TickTime& time, RowKind kind, bool stopAtSelected,
                          bool appendWhenFar) const;
    Rect& FindNearestAudioEdit(Rect& out, const Point& point, TickTime& time, RowKind kind, bool stopAtSelected,
                               bool appendWhenFar) const;

    // What the views share; its setters tell the subscribed views.
    StoryrailViewState& ViewState() { return mViewState; }
    const StoryrailViewState& ViewState() const { return mViewState; }
    void SetItemDragActive(bool on) { mViewState.SetItemDragActive(on); }
    bool IsItemDragActive() const { return mViewState.IsItemDragActive(); }
    void SetDragOverActive(bool on) { mViewState.SetDragOverActive(on); }
    bool IsDragOverActive() const { return mViewState.IsDragOverActive(); }
    void SetObjectTrackingMode(bool on) { mViewState.SetObjectTrackingMode(on); }
    // Set by the rows while the pointer is over empty row space.
    void SetPointerOverEmptySpace(bool on) { mPointerOverEmptySpace = on; }
    bool IsPointerOverEmptySpace() const { return mPointerOverEmptySpace; }
    // Follows the storyboard player's playing and stopped announcements.
    void SetPlayerPlaying(bool on) { mPlayerPlaying = on; }
    bool IsPlayerPlaying() const { return mPlayerPlaying; }
    std::shared_ptr<Tesk::Player> GetPlayer() const { return mViewState.GetPlayer(); }
    // The model x of the current time.
    std::int32_t GetCurrentTimeX() const { return TimeToPixel(mViewState.GetCurrentTime(), false); }
    bool IsObjectTrackingMode() const { return mViewState.IsObjectTrackingMode(); }
    void GetAccentColor(unsigned char rgb[3]) const;
    // The trim handles (small or large) and the current-time thumb.
    void GetTrimHandleBitmaps(bool small, Tuvex::Bitmap& left, Tuvex::Bitmap& right) const;
    void GetCurrentTimeThumbBitmap(Tuvex::Bitmap& out) const;
    // The split-clip control's pictures (the framework's).
    void GetSplitClipNormalBitmap(Tuvex::Bitmap& out) const;
    void GetSplitClipRolloverBitmap(Tuvex::Bitmap& out) const;
    void GetSplitClipSelectedBitmap(Tuvex::Bitmap& out) const;
    void GetInvertedSplitClipNormalBitmap(Tuvex::Bitmap& out) const;
    void GetInvertedSplitClipRolloverBitmap(Tuvex::Bitmap& out) const;
    void GetInvertedSplitClipSelectedBitmap(Tuvex::Bitmap& out) const;

    std::int32_t scrollOffset() const { return mViewState.GetScrollOffset(); }
    void SetScrollOffset(std::int32_t offset) { mViewState.SetScrollOffset(offset); }

    // Where everything is; the layout's questions answered with the
    // sequence's time scale, the player and the selection.
    const StoryrailLayout& Layout() const { return mLayout; }
    StoryrailTimeScale GetTimeScale() const;
    // Its selection test asks this model: use it while the model lives.
    StoryrailDropInputs GetDropInputs() const;

    const Rect& GetOverallBounds() const { return mLayout.rows.overall; }
    const Rect& GetContentRect() const { return mLayout.rows.content; }
    const Rect& GetScrollBarRect() const { return mLayout.rows.scrollBar; }
    const Rect& GetMarkerStripRect() const { return mLayout.rows.markerStrip; }
    const Rect& GetTitleRowRect() const { return mLayout.rows.title; }
    const Rect& GetVideoRowRect() const { return mLayout.rows.video; }
    const Rect& GetAudioRowRect() const { return mLayout.rows.audio; }
    // The square BGRA frame the extra video cell's thumbnail is drawn into;
    // empty when the row leaves no room for a thumbnail.
    const Frix::VideoFrameRef& GetScratchFrame() const { return mScratchFrame; }
    // The scratch frame's side in pixels (0 when there is none).
    std::int32_t GetScratchFrameSize() const { return mScratchFrame ? mScratchFrame->GetBounds().width : 0; }
    TickTime GetOverhangStart() const { return mLayout.cells.overhangStart; }
    TickTime GetOverhangEnd() const { return mLayout.cells.overhangEnd; }

    // Effect names of the quick and expert workspaces' effect layout.
    const std::vector<qelcore::utility::PlatformString>& GetQuickEffectNames() const { return mQuickEffectNames; }
    const std::vector<qelcore::utility::PlatformString>& GetExpertEffectNames() const { return mExpertEffectNames; }
    const std::vector<qelcore::utility::PlatformString>& GetAllEffectNames() const { return mAllEffectNames; }
    void LoadWorkspaceEffectNames();

    // Ticks per pixel at the time per pixel (largest value when 1/t is 0).
    static std::int64_t TicksPerPixel(double secondsPerPixel) {
        return StoryrailLayout::TicksPerPixel(secondsPerPixel);
    }

    ~StoryrailCommonInfo();

private:
    StoryrailCommonInfo();
    friend struct CommonInfoAccess;

    void PrepareThumbnailFrame();
    Rect ComputeThumbnailRect(const BE::Ref<BE::ITrackItem>& item) const;
    void BuildItemsOfKind(RowKind kind);
    void BuildVideoItems();
    void BuildTransitionItems();
    void BuildTitleItems();
    void BuildAudioItems();
    void ForwardRelinkMessage(const qelcore::messaging::Message& message);
    void NoteHistoryMessage(const qelcore::messaging::Message& message);
    // FindTitleForClip over the title track's items (all kinds, in start order).
    void FindTitleForClip(BE::Ref<BE::ITrackItem>& title, const BE::Ref<BE::ITrackItem>& clip, std::int32_t& kind,
                          const std::vector<BE::Ref<BE::ITrackItem>>& titleTrackItems, TickTime longest) const;

    // The title cells' kinds, as the last read-only question counted them.
    struct TitleKindCounts {
        std::size_t editable = 0;
        std::size_t readOnly = 0;
        bool operator==(const TitleKindCounts&) const = default;
    };
    // What the title row's kept answers were worked out from: the cells,
    // the title cells' own changes, the model and the titles' kinds.
    struct TitleRowKey {
        std::uint64_t cells = 0;
        std::uint64_t titles = 0;
        std::uint64_t model = 0;
        TitleKindCounts kinds;
        bool operator==(const TitleRowKey&) const = default;
    };
    TitleRowKey CurrentTitleRowKey() const;
    void ForgetTitleRowAnswers();

    bool mReady = false;
    bool mCellsOutOfDate = false;
    // Counts each build of the title cells and each reset of their enabled states.
    std::uint64_t mTitleRowChanges = 0;
    TitleKindCounts mTitleKinds;
    struct KindsKey {
        std::uint64_t cells = 0;
        std::uint64_t titles = 0;
        std::uint64_t kinds = 0;
        bool operator==(const KindsKey&) const = default;
    };
    std::optional<KindsKey> mTitleKindsCounted;
    std::optional<TitleRowKey> mTitlesEnabledKey;
    // What stood when a walk last left no read-only title selected (the
    // selected gap is the selection handler's, outside the model).
    std::optional<TitleRowKey> mDeselectedWalk;
    std::weak_ptr<const void> mDeselectedGap;
    BE::Ref<BE::ISequence> mDeselectedSequence;
    double mAppliedTimePerPixel = 0;
    StoryrailLayout mLayout{Metrics()};
    Frix::VideoFrameRef mScratchFrame;
    std::vector<qelcore::utility::PlatformString> mQuickEffectNames;
    std::vector<qelcore::utility::PlatformString> mExpertEffectNames;
    std::vector<qelcore::utility::PlatformString> mAllEffectNames;
    StoryrailViewState mViewState;
    std::weak_ptr<StoryrailAutoScrollTarget> mAutoScroll;
    int mMusicItemsReported = 0;
    bool mPointerOverEmptySpace = false;
    bool mPlayerPlaying = false;
    std::unique_ptr<Glimmet::GlimmetWorkflowDataGroup> mAnalytics;
    Tuvex::Bitmap mSplitClipBitmaps[6];
    Tuvex::Bitmap mTrimHandleBitmaps[4];
    Tuvex::Bitmap mCurrentTimeThumbBitmap;
    // Last: leaves its station before the lists go.
    qelcore::messaging::ScopedListener mRelinkListener{
        [this](const qelcore::messaging::Message& m) { ForwardRelinkMessage(m); }};
    // The project's undo history changes with every edit, undo and redo, as
    // it happens.
    qelcore::messaging::ScopedListener mHistoryListener{
        [this](const qelcore::messaging::Message& m) { NoteHistoryMessage(m); }};
};

// The cached reference the handler window keeps while it exists.
BE::Ref<StoryrailCommonInfo> GetCommonInfo();
void AcquireCommonInfo();
void ReleaseCommonInfo();
std::recursive_mutex& GetCommonInfoMutex();

}  // namespace StoryrailBay
