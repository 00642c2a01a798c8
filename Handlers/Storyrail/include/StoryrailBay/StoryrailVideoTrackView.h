#pragma once
// The storyboard's video row: one cell per clip with its thumbnail, badges,
// time text and type icon, the transition junctions between the cells, and
// after the last cell the title drop cell (when shown) and the Add Media box.
// Thumbnails come from the platform's generator without ever blocking a
// paint: a frame not at hand is drawn grey and its request waits (once per
// cell and frame time) for a completion on the row's own station.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailThumbnailRequests.h"
#include "Tesk/ThumbnailGenerator.h"
#include "Tuvex/Bitmap.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

class StoryrailVideoTrackItem;

class StoryrailVideoTrackView : public StoryrailGenericTrackView {
public:
    using ImageTriple = std::array<Tuvex::Bitmap, 3>;
    static constexpr int kPulseTimer = 200;
    static constexpr int kPulseMilliseconds = 70;
    // Completions repaint at most this often, except the one that empties the list.
    static constexpr double kCompletionRepaintSeconds = 0.4;

    explicit StoryrailVideoTrackView(Tuvex::ViewBase* parent);
    ~StoryrailVideoTrackView() override;

    void PaintItems(Tuvex::DC& dc, bool fillBackground, bool selectedOnly, bool alignToFirstSelected,
                    bool dimSelected) override;
    bool HitTestItemPart(const Point& modelPoint, std::shared_ptr<StoryrailGenericTrackItem> item,
                         StoryrailHitMode mode, std::int32_t& part, bool activate) override;
    void RefreshAfterScroll() override;
    bool HandleGuidingBoxClick(const Point& point) override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;
    void SetPaintHighlight(bool on) override;

    // Shows or hides the cell a title would drop into; while a gesture is
    // active only a forced call changes it.
    void ShowTitleDropCell(bool show, bool force);
    bool IsTitleDropCellShown() const { return mTitleDropCellShown; }
    // The model rectangle of the index-th clip (0, 0, 0, 0 when none).
    void GetClipRect(Rect& out, std::size_t index) const;
    bool GetClipEdgeTime(BE::TickTime& out, std::size_t index, bool end) const;
    // A target 24u wide across an edge of the index-th clip's cell, 10 px
    // beyond it above and below (row coordinates); whether it overlaps the
    // row; false, out untouched, without that clip.
    bool GetClipEdgeRect(Rect& out, std::size_t index, bool rightEdge) const;
    // The union of the clips wholly inside [a, b] (row coordinates).
    bool GetTimeSpanRect(Rect& out, BE::TickTime a, BE::TickTime b) const;

    const StoryrailThumbnailRequests& ThumbnailRequests() const { return mRequests; }
    const qelcore::utility::ImmutableString& GetRowStation() const { return mRowStation; }
    std::int32_t GetPulseStep() const { return mPulseStep; }

protected:
    void FinishCreateSelf(const Rect& bounds) override;
    void DestroySelf() override;
    bool TimerNotifySelf(int timerID) override;
    void PaintHighlight(Tuvex::DC& dc) override;
    void AddendumPaintSelf(Tuvex::DC& dc) override { PaintCurrentTimeLine(dc); }

private:
    void PaintAll(Tuvex::DC& dc, bool fillBackground, bool selectedOnly, bool alignToFirstSelected, bool dimSelected);
    void PaintClipCell(Tuvex::DC& dc, const std::shared_ptr<StoryrailVideoTrackItem>& item, std::int32_t q, bool dimmed,
                       bool selected);
    void PaintClipOverlay(Tuvex::DC& dc, const StoryrailVideoTrackItem& item, const Rect& r, bool selected);
    void PaintTransitionJunction(Tuvex::DC& dc, const std::shared_ptr<StoryrailTransitionTrackItem>& item,
                                 std::int32_t q, bool dimmed, bool selected, bool hover);
    void PaintEndCells(Tuvex::DC& dc, const Rect& client, Rect last, bool anyItems, std::int32_t q,
                       const Rect& lastSelected);
    // The frame scaled to the thumbnail's size, made once per frame and size:
    // scaling a frame costs far more than drawing the picture.
    const Tuvex::Bitmap* ScaledThumbnail(const Frix::VideoFrameRef& frame, const Rect& t);
    Frix::VideoFrameRef RequestThumbnail(const BE::Ref<BE::ITrackItem>& trackItem, BE::TickTime t, const Rect& cell);
    void BlitThumbnail(Tuvex::DC& dc, const Rect& t, const Frix::VideoFrameRef& frame, bool leftEdge, float a);
    void OnThumbnailGenerated(const Tesk::ThumbnailGenerationCompleted& message);
    void PaintPulseFrame(Tuvex::DC& dc, const Rect& rect);
    void RefreshPart(const Rect& modelRect);
    Rect ClipCellRect(std::size_t index, bool& found) const;

    qelcore::classref::InterfaceRef<Tesk::IThumbnailGenerator> mGenerator;
    qelcore::utility::ImmutableString mRowStation;
    ImageTriple mAdjustImages;
    ImageTriple mAppliedEffectsImages;
    ImageTriple mReadyreelImages;
    ImageTriple mDropDownImages;
    ImageTriple mVideoIconImages;
    ImageTriple mVideoTrimIconImages;
    ImageTriple mStillIconImages;
    ImageTriple mPanIconImages;
    Tuvex::ImageList mGuidingBoxImages;
    std::int64_t mLastPaintTime = 0;
    std::int32_t mPulseStep = 0;
    bool mPulseTimerOn = false;
    // The span framed at the guided step that asks for one; nothing sets it,
    // so it stays empty and no frame shows.
    BE::TickTime mHighlightSpanStart;
    BE::TickTime mHighlightSpanEnd;
    bool mTitleDropCellShown = false;
    StoryrailThumbnailRequests mRequests;
    struct ScaledPicture {
        Frix::VideoFrameRef frame;  // held, so that its address names no other frame
        std::int32_t width = 0;
        std::int32_t height = 0;
        Tuvex::Bitmap picture;
    };
    // The newest last; a few more than a wide row shows.
    std::vector<ScaledPicture> mScaledPictures;
    // Last: leaves the row's station before the requests go, so a completion
    // posted after the row is gone reaches nobody.
    std::unique_ptr<qelcore::messaging::ScopedListener> mStationListener;
};

}  // namespace StoryrailBay
