#pragma once
// The hue/saturation/lightness tuner of the selected clip's Crimson Mono,
// in Applied Effects: a section whose heading ("HSL Tuner") opens and
// closes it; open, its tabs Hue, Saturation and Lightness each show a slider
// per colour range (Reds, Yellows, Greens, Cyans, Blues, Magentas) of that
// setting. Each slider sets its parameter on release, one undo step. While
// a guided step points at the tuner's sliders, a saturation left lowered
// for every colour but one finishes it: the colour pops out.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "Tuvex/Command.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/SubView.h"
#include "Tuvex/TextButton.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace ClipOptionsBay {

inline constexpr char kControl_HslTuner[] = "HSL Tuner";
// The tabs (shown as "Hue", "Saturation", "Lightness").
inline constexpr char kControl_TunerHue[] = "Tuner Hue";
inline constexpr char kControl_TunerSaturation[] = "Tuner Saturation";
inline constexpr char kControl_TunerLightness[] = "Tuner Lightness";
// The open tab's sliders, together.
inline constexpr char kControl_TunerColors[] = "Tuner Colors";

class HslTuner : public Tuvex::SubView {
public:
    enum class Setting { kHue, kSaturation, kLightness };

    HslTuner();
    ~HslTuner() override;
    HslTuner(const HslTuner&) = delete;
    HslTuner& operator=(const HslTuner&) = delete;

    // Shows the tuner of the clip's Crimson Mono at its values; false when
    // the clip carries none (the tuner is then hidden).
    bool Refresh(const BE::Ref<BE::ITrackItem>& clip);
    // The height the section takes, open or closed.
    int Height() const;
    bool IsOpen() const { return mOpen; }
    Setting GetSetting() const { return mSetting; }
    // Called when the section opens or closes, to lay out what follows it.
    void SetOnResize(std::function<void()> resized) { mResized = std::move(resized); }
    // A guided step points at one of its controls: what it points at is
    // brought into view (the section opened, the Saturation tab shown).
    void RevealControl(std::string_view control);

    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

private:
    struct ColourRow {
        std::unique_ptr<Tuvex::Static> label;
        std::unique_ptr<Tuvex::FloatSliderControl> slider;
    };

    BE::Ref<BE::IComponent> Effect() const;
    void Open(bool open);
    void ShowSetting(Setting setting);
    void Layout();
    void OnMessage(const qelcore::messaging::Message& message);
    void SliderChanged(std::int32_t colour, float value);
    // Every colour's saturation lowered but one's.
    bool OneColourPops() const;

    BE::Ref<BE::ITrackItem> mClip;
    std::function<void()> mResized;
    bool mOpen = false;
    Setting mSetting = Setting::kSaturation;
    Tuvex::TextButton mHeading;
    std::array<Tuvex::TextButton, 3> mTabs;
    Tuvex::SubView mColours;
    std::vector<ColourRow> mRows;
    qelcore::utility::ImmutableString mStation;
    qelcore::messaging::ScopedListener mListener{[this](const qelcore::messaging::Message& m) { OnMessage(m); }};
};

}  // namespace ClipOptionsBay
