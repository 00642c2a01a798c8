#pragma once
// The storyboard view under the handler window. It owns the current-time
// strip and the title, video and audio rows and stacks them as the model
// lays them out; it paints what spans the rows (background, the separator
// under the audio row, the current-time indicator, the guided-edit pulse and
// arrow), keeps the model's current time in step with the sequence player,
// asks the handler window to scroll when that time nears an edge, and answers
// the storyboard's messages. Horizontal positions: view x = model x minus the
// scroll position.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "StoryrailBay/ModelStatusCache.h"
#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/DC.h"
#include "Tuvex/SubView.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/messaging/Message.h"
#include "qelmediatypes/TickTime.h"

namespace Tesk {
class Player;
}

namespace StoryrailBay {

class StoryrailGenericTrackView;
class StoryrailVideoTrackView;
class StoryrailTitleTrackView;
class StoryrailAudioTrackView;
class StoryrailDVDMarkersView;

class StoryrailView : public Tuvex::SubView, public qelcore::messaging::Listener {
public:
    static constexpr int kHighlightTimerId = 3000;
    static constexpr int kHighlightPeriodMilliseconds = 70;
    static constexpr int kPulsePhases = 12;
    // The highlight frame's opacity at each phase of one pulse.
    static constexpr float kPulse[kPulsePhases] = {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.7f,
                                                   0.6f, 0.7f, 0.8f, 1.0f, 1.0f, 1.0f};
    // A player position this close to an edge scrolls the storyboard.
    static constexpr std::int32_t kAutoScrollMargin = 80;
    static constexpr std::int32_t kInViewMargin = 5;
    // What a click on the audio and title rows' guiding boxes posts: the
    // action bar's music and titles panels.
    static constexpr std::int32_t kMusicPanelCommand = WSP::kCmdMusicPanel;
    static constexpr std::int32_t kTitlesPanelCommand = WSP::kCmdTitlesPanel;

    explicit StoryrailView(Tuvex::ViewBase* parent);
    ~StoryrailView() override;

    // The handler window's calls.
    void OnSequenceOpened();
    void OnSequenceClosed();
    void OnSequenceChanged();
    void RelayoutTitleTrackView();
    void LayoutTrackViews();
    void SetTrackViewsFlag(bool flag);
    // The scroll that brings the current time back: true with delta when it
    // lies within 5 pixels of the left edge or right of the middle.
    bool GetCenteringScrollOffset(std::int32_t& delta) const;
    bool IsCurrentTimeInView() const;
    // Pan events while the pointer is over empty row space and nothing plays.
    virtual bool WantsPanEvents() const;

    RefreshState_t SetRefreshState(RefreshState_t state) override;
    void SetPaintHighlight(bool on) override;

    // The rows' and the strip's calls.
    void InvalidateTimeMarkerAt(std::int32_t modelX);
    void OnPlayerPositionChanged(qelmediatypes::TickTime time, std::int32_t flag);
    // A guided step that points at the current time loses its highlight and
    // arrow once the user moves that time.
    void DropCurrentTimeHighlight();
    void AttachToPlayer(const std::shared_ptr<Tesk::Player>& player);
    std::shared_ptr<StoryrailGenericTrackView> GetRowView(RowKind kind) const;
    std::shared_ptr<StoryrailGenericTrackView> FindRowViewAt(const Point& modelPoint) const;
    void OnUpdateCaptionDurationForImage(double seconds, const qelcore::classref::InterfaceRef<>& compoundAction,
                                         bool allImages);
    void MoveCurrentTimeToLastImportedItem();

    // Message handlers (the dispatcher's targets).
    void OnPlayerIsPlaying();
    void OnPlayerIsStopped();
    void OnSequenceClipSelectionChanged();
    void OnTitleTrackDurationChanged(std::uint32_t seconds);
    void OnSelectClipInSequence(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip);
    void OnMonitorViewClicked();
    void OnHideMusicDropZone();
    void OnShowRemoveFadesForDurationChange(const Point& screenPoint);
    void FullRefresh();

    void ListenToMessage(const qelcore::messaging::Message& message) override;

    // Commands (StoryrailCommandIDs.h lists the ids). FindCommandStatus
    // answers only the status ids and never asks the platform base;
    // GetCommandStatus (which shadows the chain's query of the same name:
    // call that one through a Tuvex::Commander) writes the rule of an id and
    // answers false, writing nothing, without an active sequence.
    // ObeyCommand runs the view's own ids through OnCommand and hands every
    // other id, and one OnCommand declines, along the chain.
    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           qelcore::utility::PlatformString& menuText) override;
    virtual bool GetCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                  qelcore::utility::PlatformString& menuText);
    bool ObeyCommand(const Tuvex::Command& command) override;
    bool OnCommand(const Tuvex::Command& command);
    // The actions OnCommand delegates to.
    bool DeleteSelectedItems(const Tuvex::Command& command);
    void ApplyRandomPanAndZoomPreset(const Tuvex::Command& command);
    bool ChangeClipSpeed(const Tuvex::Command& command);
    bool DeleteAllPreviewFiles(const Tuvex::Command& command);
    bool DeleteProjectPreviewFiles(const Tuvex::Command& command);
    bool OnPreviewCommand(const Tuvex::Command& command);

    // Read by tests and the command part.
    std::int32_t GetBlinkPhase() const { return mBlinkPhase; }
    bool IsHighlightTimerOn() const { return mHighlightTimerOn; }
    const Point& GetArrowPoint() const { return mArrowPoint; }
    bool IsObjectTrackingActive() const { return mObjectTrackingActive; }
    void SetObjectTrackingActive(bool on) { mObjectTrackingActive = on; }
    StoryrailVideoTrackView* GetVideoRow() const { return mVideoRow.get(); }
    StoryrailTitleTrackView* GetTitleRow() const { return mTitleRow.get(); }
    StoryrailAudioTrackView* GetAudioRow() const { return mAudioRow.get(); }
    StoryrailDVDMarkersView* GetDiscMarkerStrip() const { return mDiscMarkerStrip.get(); }

    // Drawing, also for the drag pictures.
    void PaintBody(Tuvex::DC& dc);
    void PaintCurrentTimeIndicator(Tuvex::DC& dc);

    // Drags: the row a drag aims at (of the rows its data may go to, the
    // nearest to the view point; none beside the rows), and the frozen
    // picture of the whole view the feedback is drawn on.
    std::shared_ptr<StoryrailGenericTrackView> FindDropTargetRow(const Tuvex::DataObject& data, const Point& point,
                                                                 std::int32_t draggedRowKind) const;
    std::shared_ptr<StoryrailGenericTrackView> PickNearestRow(
        const Point& point, const std::vector<std::shared_ptr<StoryrailGenericTrackView>>& candidates) const;
    // The whole frozen picture, into a new context.
    void ComposeDragBase(std::unique_ptr<Tuvex::DC>& dc);
    // The frozen picture's pixels within an area of a context of the view's
    // size; the rest stays as it was.
    void ComposeDragBase(Tuvex::DC& dc, const Rect& area);
    const Point& GetLastDropPoint() const { return mLastDropPoint; }
    // How often the dragged items' picture became the cursor (once per drag).
    std::uint32_t GetDragCursorImageCount() const { return mDragCursorImageCount; }
    // The dragged items' picture is this opaque over the frozen view.
    static constexpr float kDraggedItemsOpacity = 0.3f;

protected:
    void NowOnDuty() override;
    void FinishCreateSelf(const Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override { PaintBody(dc); }
    void AddendumPaintSelf(Tuvex::DC& dc) override { PaintCurrentTimeIndicator(dc); }
    void PaintHighlight(Tuvex::DC& dc) override;
    Tuvex::DC* GetOffscreenSelf() override { return mOffscreen.get(); }
    bool TimerNotifySelf(int timerID) override;
    std::int32_t DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Point& point) override;
    std::int32_t DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Point& point) override;
    void DragLeaveSelf() override;
    bool DropSelf(const Tuvex::DataObject& data, std::int32_t effect, const Point& point) override;

private:
    // The command actions that are more than one call (StoryrailViewCommands.cpp,
    // StoryrailViewDelete.cpp, StoryrailViewClipCommands.cpp).
    bool RunDelete(const Tuvex::Command& command);
    bool PasteAtEnd(const BE::Ref<BE::ISequence>& sequence);
    bool PasteAtMenuPoint(const BE::Ref<BE::ISequence>& sequence);
    qelmediatypes::TickTime MenuPointPasteTime() const;
    bool ToggleFadeInOut(const BE::Ref<BE::ISequence>& sequence);
    void ToggleObjectTracking(const BE::Ref<BE::ISequence>& sequence);
    void ShowOrHideTitleDropCell(bool show);
    void CancelCommand();
    void ClearEffects(const BE::Ref<BE::ISequence>& sequence, bool video, bool audio);
    bool GetDeleteStatus(const BE::Ref<BE::ISequence>& sequence, int commandID, bool& enabled,
                         qelcore::utility::PlatformString& menuText) const;

    std::int32_t ToViewX(std::int32_t modelX) const;
    bool AreDraggedFilesAudioOnly(const Tuvex::DataObject& data) const;
    // What an accepted drop shows over the frozen picture, and the area it
    // covers, decided before anything is drawn: only that area of the
    // picture need be composed.
    struct DropFeedback {
        enum class Kind : std::uint8_t { kHighlight, kActiveHighlights, kMusicZone };
        Kind kind = Kind::kHighlight;
        std::vector<Rect> marks;  // the highlighted rectangles, or the music zone
        bool transition = false;
        Rect area;
    };
    DropFeedback PlanDropFeedback(const Tuvex::DataObject& data, const StoryrailGenericTrackView& target,
                                  const Rect& marker);
    void PaintDropFeedback(Tuvex::DC& frame, const DropFeedback& feedback);
    void PresentDragFrame(const Tuvex::DC* frame, const Rect& feedback);
    // The frozen picture the drag's feedback is drawn over, composed as far
    // as feedback reads it (at least the area asked for); Drop forgets what
    // it (and the frame drawn from it) held, keeping their surfaces for the
    // next drag; Release lets the surfaces go (the view resized or gone).
    const Tuvex::DC& DragBase(const Rect& area);
    void DropDragBase();
    void ReleaseDragSurfaces();
    void EndDragFeedback();
    void UpdateGuidedEditArrow();
    void SwitchHighlightOffOnMove(std::int32_t oldX, std::int32_t newX);
    void ScrollToCurrentTimeIfHidden();
    void AddListeners();
    void RemoveListeners();

    std::shared_ptr<StoryrailVideoTrackView> mVideoRow;
    std::shared_ptr<StoryrailAudioTrackView> mAudioRow;
    std::shared_ptr<StoryrailTitleTrackView> mTitleRow;
    std::shared_ptr<StoryrailDVDMarkersView> mDiscMarkerStrip;
    // The drag pictures and the view's off-screen. The dragged items' picture
    // is empty while no drag runs; the frozen picture and the frame keep
    // their surfaces between drags while the view's size stays.
    std::unique_ptr<Tuvex::DC> mDragImage;
    std::unique_ptr<Tuvex::DC> mDragBase;
    std::vector<Rect> mDragBaseAreas;  // the parts of mDragBase composed so far
    // A double-buffered row's picture while mDragBase is composed.
    std::unique_ptr<Tuvex::DC> mDragRow;
    // The frozen picture with the feedback drawn on it, kept from one
    // drag-over to the next: only the feedback's area changes.
    std::unique_ptr<Tuvex::DC> mDragFrame;
    // Where mDragFrame differs from mDragBase. Only the areas copied from
    // mDragBase are ever read; the rest of mDragFrame may hold anything.
    Rect mFrameFeedback;
    Tuvex::Bitmap mReorderBitmap;
    bool mDragCursorShown = false;
    Point mLastDropPoint;
    // Files of the drag in progress are all sound (decided once, at entry;
    // unset while no drag runs).
    std::optional<bool> mDraggedFilesAudioOnly;
    // The area of the feedback last shown, restored from the frozen picture next.
    Rect mLastFeedback;
    std::uint32_t mDragCursorImageCount = 0;
    std::unique_ptr<Tuvex::DC> mOffscreen;
    bool mHighlightTimerOn = false;
    std::int32_t mBlinkPhase = 0;
    Point mArrowPoint;
    bool mObjectTrackingActive = false;
    // The status answers read from the model alone, kept until it changes.
    ModelStatusCache mModelStatus;
    // The player the view listens to, and the stations it joined for it.
    std::shared_ptr<Tesk::Player> mPlayer;
    qelcore::utility::ImmutableString mPlayerStation;
    qelcore::utility::ImmutableString mSequenceStation;
    bool mListening = false;
};

}  // namespace StoryrailBay
