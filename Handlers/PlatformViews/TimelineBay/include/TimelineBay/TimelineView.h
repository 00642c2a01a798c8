#pragma once
// The expert timeline: the time bar across the top (ruler, playhead and zoom
// thumbs), then the active sequence's tracks with their clips, titles and
// transitions drawn to the bar's scale and the playhead over them. Clicks
// select (Shift adds, Control toggles), Delete removes the selection and a
// drag moves it in time and across tracks of its kind; each edit is one undo
// step of the editing layer.
#include <cstdint>
#include <memory>
#include <optional>

#include "BE/ISequence.h"
#include "CoachMarks/GEWorkflowMove.h"
#include "CoachMarks/GuidedLight.h"
#include "Tesk/ZoomLimiter.h"
#include "TimelineBay/TimelineGuidedSteps.h"
#include "TimelineBay/TimelineLayout.h"
#include "Tuvex/Command.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/SubView.h"
#include "Widgetry/TimeBarControl.h"
#include "qelcore/messaging/Message.h"

namespace Tesk {
class Player;
}

namespace TimelineBay {

class TimelineView : public Tuvex::SubView, public GE::GuidedLight {
public:
    TimelineView();
    ~TimelineView() override;

    const TimelineLayout& GetLayout() const { return mLayout; }
    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }
    Tuvex::TimeBarControl& GetTimeBar() { return mBar; }
    // The visible span of the track area.
    TickTime GetZoomIn() const { return mZoomIn; }
    TickTime GetZoomOut() const { return mZoomOut; }
    // Shows [zoomIn, zoomOut) across the track area, as the bar's zoom does.
    void SetVisibleRange(TickTime zoomIn, TickTime zoomOut);
    // The playhead's time (the shared player's, zero without one).
    TickTime GetPlayheadTime() const;
    // Where the track area starts below the time bar.
    int GetTracksTop() const;
    // The track area scrolls down when its rows do not fit: how far it is
    // scrolled (0 at the top), and a scroll to that many pixels (clamped to
    // the rows' reach). The ruler stays; the headers move with their rows.
    int GetTracksScroll() const { return mTracksScroll; }
    void ScrollTracksTo(int pixels);
    // The track area's scroll bar, shown while the rows do not fit.
    const Tuvex::ScrollBar& GetTracksScrollBar() const { return mTracksBar; }

    // Clear (Delete through a shortcut context) removes the selection; with
    // none it is not obeyed.
    bool ObeyCommand(const Tuvex::Command& command) override;
    // Rotate Right is enabled while the selection holds a clip to turn,
    // Render while the sequence has its player.
    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;
    // Carries out an item of the clip menu (TimelineCommandIDs.h) on the
    // selection; false when nothing changed.
    bool RunClipCommand(Tuvex::CommandID id);
    // The header's zoom slider at position of range: the track area shows
    // the seconds per pixel the shared zoom rule gives it, from its left edge.
    void ApplyZoomSlider(std::uint32_t position, std::uint32_t range);
    // The scissors on the playhead (client coordinates; empty when the
    // playhead is out of view).
    std::optional<Tuvex::Rect> GetScissorsRect() const;

    // The guided-edit calls of the workspace view.
    void SetCoachMarksState(std::uint32_t step);
    void ProcessCoachMarksState(std::uint32_t step, GE::GEWorkflowMove move);
    void UpdateCoachMarksHighlight(std::uint32_t step);
    void EndCoachMarksState();
    // The framed target goes when its step ends.
    void PutOutGuidedLight() override;
    // The step of the table showing now (0 when none).
    std::uint32_t GetGuidedStep() const { return mGuidedStep; }
    // The lit target in client coordinates (empty when none is shown).
    std::optional<Tuvex::Rect> GetGuidedTargetRect() const;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    // A title double-clicked opens in the titler; a transition's or a
    // score's settings open in their pop-up beside the click.
    bool LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    // Over the track area the wheel scrolls it a row a notch.
    bool MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool RightButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    std::int32_t DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& point) override;
    std::int32_t DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& point) override;
    bool DropSelf(const Tuvex::DataObject& data, std::int32_t effect, const Tuvex::Point& point) override;
    void CaptureLostSelf() override;
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override;

private:
    enum class DragKind { kMove, kTrimStart, kTrimEnd };
    struct Drag {
        Tuvex::Point start;
        Tuvex::Point now;
        int row = -1;
        bool moving = false;
        DragKind kind = DragKind::kMove;
        BE::Ref<BE::ITrackItem> item;
    };

    void Attach(const BE::Ref<BE::ISequence>& sequence);
    void AttachPlayer();
    void Rebuild();
    // The scroll bar placed and sized for rows of that height, shown while
    // they do not fit.
    void FitTracksBar(int contentHeight);
    // The height of the track area below the time bar.
    int TrackAreaHeight() const;
    // Where the track area ends on the right, left of its scroll bar.
    int TrackAreaRight() const;
    // Scrolls the track's row fully into view; true when it scrolled.
    bool RevealTrack(GuidedTrack track);
    void FitBar();
    void OnMessage(const qelcore::messaging::Message& message);
    // A zoom done on the time bar itself: the sequence keeps its seconds per
    // pixel, and the header's zoom slider, which reads them, is told to follow.
    void ShareZoomWithSlider();
    // The drag's shifts: time and tracks of the starting row's kind.
    TickTime DragTimeShift() const;
    std::int32_t DragTrackShift() const;
    void PaintRows(Tuvex::DC& dc) const;
    void PaintRecorder(Tuvex::DC& dc, const Tuvex::Rect& r) const;
    void PaintItems(Tuvex::DC& dc) const;
    void PaintDrag(Tuvex::DC& dc) const;
    void PaintPlayhead(Tuvex::DC& dc) const;
    void PaintGuidedTarget(Tuvex::DC& dc) const;
    // The clip edge within grabbing distance of the point, if any.
    std::optional<Drag> EdgeAt(const Tuvex::Point& point) const;
    // The guided step's target lit and the arrow pointed at it again
    // (always, or only when the target moved).
    void PointGuidedTarget(bool always = false);
    // The user did what the step may wait for (on the track, when given):
    // reported to the guided edit when the current step waits for it.
    bool ReportGuidedUse(GuidedUse use, std::optional<GuidedTrack> on = std::nullopt) const;
    bool DropEffect(const Tuvex::DataObject& data, const Tuvex::Point& point);
    // Titles of the Titles panel on a video track, music of the audio panel
    // on an audio track, from the time under the pointer.
    bool DropFromPanel(const Tuvex::DataObject& data, const TrackRow& track, const Tuvex::Point& point);
    // Scores (the Music panel's online ones fetched first) on an audio
    // track, from the time under the pointer.
    bool DropScores(const Tuvex::DataObject& data, const TrackRow& track, const Tuvex::Point& point);
    bool DropTransition(const Tuvex::DataObject& data, const Tuvex::Point& point);

    Tesk::SequenceZoomLimiter mLimiter;
    Tuvex::TimeBarControl mBar;
    Tuvex::ScrollBar mTracksBar;
    int mTracksScroll = 0;
    int mNaviWidth = 0;
    BE::Ref<BE::ISequence> mSequence;
    qelcore::utility::ImmutableString mSequenceStation;
    std::weak_ptr<Tesk::Player> mPlayer;
    qelcore::utility::ImmutableString mPlayerStation;
    TimelineLayout mLayout;
    TickTime mZoomIn = qelmediatypes::kTime_Zero;
    TickTime mZoomOut;
    bool mZoomChosen = false;
    std::optional<Drag> mDrag;
    std::uint32_t mGuidedStep = 0;
    std::optional<Tuvex::Rect> mGuidedRect;
    // The clip a step that means "the next clip" found, for that step.
    struct GuidedPin {
        std::uint32_t step = 0;
        BE::Ref<BE::ITrackItem> item;
    } mGuidedPin;
    qelcore::messaging::ScopedListener mListener{[this](const qelcore::messaging::Message& m) { OnMessage(m); }};
};

}  // namespace TimelineBay
