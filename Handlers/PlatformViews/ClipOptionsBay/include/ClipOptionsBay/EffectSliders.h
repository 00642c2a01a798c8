#pragma once
// The sliders of the selected clip's effects that the guided edits ask the
// user to move, in Applied Effects: Fast Blur's Blurriness, Zentrix Key's
// Similarity and Blend, Lens Distortion's Curvature. Each shows the clip's
// value; a drag sets it on release, one undo step named after the
// parameter. Only the rows of effects the clip carries show. While a guided
// step points at a slider, its change is reported to the edit as an
// info-panel state and the arrow moves on to the step's next setting.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/SubView.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace ClipOptionsBay {

inline constexpr char kControl_Blurriness[] = "Blurriness";
inline constexpr char kControl_Similarity[] = "Similarity";
inline constexpr char kControl_Blend[] = "Blend";
inline constexpr char kControl_Curvature[] = "Curvature";

class EffectSliders : public Tuvex::SubView {
public:
    EffectSliders();
    ~EffectSliders() override;
    EffectSliders(const EffectSliders&) = delete;
    EffectSliders& operator=(const EffectSliders&) = delete;

    // Shows the rows of the clip's effects at its values; the number of
    // rows shown (0: the section is hidden).
    int Refresh(const BE::Ref<BE::ITrackItem>& clip);
    // The height the rows shown take.
    int Height() const;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

private:
    struct Row {
        std::unique_ptr<Tuvex::Static> label;
        std::unique_ptr<Tuvex::FloatSliderControl> slider;
        std::unique_ptr<Tuvex::Static> value;
        bool shown = false;
    };

    // The clip's effect of the match name (null when it carries none).
    BE::Ref<BE::IComponent> EffectOf(std::span<const std::u16string_view> matchNames) const;
    void OnMessage(const qelcore::messaging::Message& message);
    void SliderChanged(std::int32_t id, float value);

    BE::Ref<BE::ITrackItem> mClip;
    std::vector<Row> mRows;
    int mShown = 0;
    qelcore::utility::ImmutableString mStation;
    qelcore::messaging::ScopedListener mListener{[this](const qelcore::messaging::Message& m) { OnMessage(m); }};
};

}  // namespace ClipOptionsBay
