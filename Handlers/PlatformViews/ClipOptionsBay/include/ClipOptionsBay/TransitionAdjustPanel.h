#pragma once
// The Transition Adjustment panel's controls, for the transition just
// dropped from the Transitions panel: its Duration, half a second at a time
// ("Duration -", the length shown as "Duration", "Duration +"), More, which
// shows its Alignment (Between Clips, Start at Cut, End at Cut), and Apply,
// which gives the transition what the panel shows as one undo step; the
// monitor and exports show it so from then on. The view's Done applies
// what is not applied yet and goes back to the Transitions panel.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "ClipOptionsBay/PanelBody.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "qelmediatypes/TickTime.h"

namespace ClipOptionsBay {

inline constexpr char kControl_TransitionDuration[] = "Duration";
inline constexpr char kControl_TransitionLonger[] = "Duration +";
inline constexpr char kControl_TransitionShorter[] = "Duration -";
inline constexpr char kControl_TransitionMore[] = "More";
inline constexpr char kControl_TransitionAlignment[] = "Alignment";
inline constexpr char kControl_BetweenClips[] = "Between Clips";
inline constexpr char kControl_StartAtCut[] = "Start at Cut";
inline constexpr char kControl_EndAtCut[] = "End at Cut";
inline constexpr char kControl_TransitionApply[] = "Apply";

class TransitionAdjustPanel : public PanelBody {
public:
    TransitionAdjustPanel();
    ~TransitionAdjustPanel() override;
    TransitionAdjustPanel(const TransitionAdjustPanel&) = delete;
    TransitionAdjustPanel& operator=(const TransitionAdjustPanel&) = delete;

    Panel GetPanel() const override { return Panel::kTransitionAdjustment; }
    // Shows the transition's length and alignment as they are.
    void Refresh() override;
    void RevealControl(std::string_view control) override;

    // The transitions there are as a transition drag starts, and the one
    // that is new when it ends (the one the drop put on): the panel's.
    void NoteTransitionsBeforeDrop();
    void TakeDroppedTransition();
    // Gives the transition the length and alignment shown: one undo step;
    // false when nothing was to change (or the clips leave no room).
    bool ApplyShown();
    // The transition the panel adjusts (empty when none).
    BE::Ref<BE::ITrackItem> GetTransition() const;

    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

private:
    void ShowValues();

    std::vector<BE::Ref<BE::ITrackItem>> mBefore;
    BE::Ref<BE::IClipTrack> mTrack;
    qelmediatypes::TickTime mEdit;
    // What the panel shows (applied or not yet).
    qelmediatypes::TickTime mDuration;
    float mAlignment = 0.5f;
    bool mMoreShown = false;

    Tuvex::Static mDurationLabel;
    Tuvex::Static mDurationValue;
    Tuvex::TextButton mShorter;
    Tuvex::TextButton mLonger;
    Tuvex::TextButton mMore;
    Tuvex::Static mAlignmentLabel;
    std::vector<std::unique_ptr<Tuvex::TextButton>> mAlignments;
    Tuvex::TextButton mApply;
};

}  // namespace ClipOptionsBay
