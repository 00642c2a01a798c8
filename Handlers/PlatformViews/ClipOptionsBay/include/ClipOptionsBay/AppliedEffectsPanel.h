#pragma once
// The Applied Effects panel's Motion section, for the selected video clip:
// Position X and Y (the clip's centre, in percent of the frame) and Scale,
// each a slider; Toggle Animation puts a keyframe of each at the playhead
// (or, when they are animated, takes their keyframes away), Add Keyframe
// puts a position keyframe there, and a slider of an animated parameter
// sets its keyframe at the playhead. Keyframe Controls shows a mini
// timeline of the clip whose slider moves the playhead. Each change is one
// undo step; the effects the clip carries are listed above by the view.
// A clip carrying the Track Matte Key shows its settings first.
// A clip keyed with Zentrix Key gets a Key Color row over Motion: its eye
// dropper asks the monitor for the colour of the next point pressed on its
// picture, which becomes the key colour (one undo step, reported to the
// guided step that waits for it), then the sliders of the clip's effects
// that guided steps point at (EffectSliders). A clip carrying Crimson Mono
// shows its hue/saturation/lightness tuner (HslTuner) above Motion.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "ClipOptionsBay/EffectSliders.h"
#include "ClipOptionsBay/HslTuner.h"
#include "ClipOptionsBay/PanelBody.h"
#include "ClipOptionsBay/TrackMatteSettings.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelmediatypes/TickTime.h"

namespace ClipOptionsBay {

inline constexpr char kControl_KeyframeControls[] = "Keyframe Controls";
inline constexpr char kControl_ToggleAnimation[] = "Toggle Animation";
inline constexpr char kControl_AddKeyframe[] = "Add Keyframe";
inline constexpr char kControl_PositionX[] = "Position X";
inline constexpr char kControl_PositionY[] = "Position Y";
inline constexpr char kControl_Scale[] = "Scale";
inline constexpr char kControl_MiniTimeline[] = "Mini Timeline";
inline constexpr char kControl_KeyColor[] = "Key Color";

class AppliedEffectsPanel : public PanelBody {
public:
    AppliedEffectsPanel();
    ~AppliedEffectsPanel() override;
    AppliedEffectsPanel(const AppliedEffectsPanel&) = delete;
    AppliedEffectsPanel& operator=(const AppliedEffectsPanel&) = delete;

    Panel GetPanel() const override { return Panel::kAppliedEffects; }
    void Refresh() override;
    // A step pointing here finds the rows of the clip as it is now (the key
    // dropped on it a moment ago), the tuner open where it points into it.
    void RevealControl(std::string_view control) override;
    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

private:
    struct Slider {
        std::unique_ptr<Tuvex::Static> label;
        std::unique_ptr<Tuvex::FloatSliderControl> control;
        std::u16string_view param;  // empty: the mini timeline
    };

    void OnMessage(const qelcore::messaging::Message& message);
    void SliderChanged(std::int32_t id, float value);
    void ToggleAnimation();
    // The selected clip's Motion has keyframes.
    bool IsAnimated();
    void AddKeyframe();
    void StartKeyColourPick();
    void KeyColourPicked(std::uint32_t rgb);
    void Layout();
    // The selected clip's Motion component, and the playhead in its time.
    BE::Ref<BE::IComponent> Motion() const;
    // The selected clip's Zentrix Key (null when it has none).
    BE::Ref<BE::IComponent> ColourKey() const;
    qelmediatypes::TickTime ClipTime() const;

    qelcore::utility::ImmutableString mStation;
    BE::Ref<BE::ITrackItem> mClip;
    bool mShowKeyframes = false;
    TrackMatteSettings mTrackMatte;
    Tuvex::Static mHeading;
    Tuvex::TextButton mKeyframeButton;
    Tuvex::TextButton mToggleButton;
    Tuvex::TextButton mAddKeyframeButton;
    std::vector<Slider> mSliders;
    Tuvex::Static mKeyHeading;
    Tuvex::TextButton mKeyColorButton;
    EffectSliders mEffectSliders;
    HslTuner mTuner;
    bool mPicking = false;
    qelcore::messaging::ScopedListener mListener{[this](const qelcore::messaging::Message& m) { OnMessage(m); }};
};

}  // namespace ClipOptionsBay
