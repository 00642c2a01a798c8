/*
 * Shows slider rows for the effect parameters a clip carries and writes a settled value back
 * through an action. Refresh takes the clip, finds the parameter for each row, shows the rows that
 * have one and returns how many those are. Sliders report over a message station: a change under
 * way updates just the value text, while a finished one goes through SliderChanged to an action
 * and then to Refresh. The index in kEffectSliderRows is also the index in mRows and the slider's
 * id, so the three must stay in step.
 */
#include "ClipOptionsBay/EffectSliders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "BE/IAction.h"
#include "BE/ISequence.h"
#include "ClipOptionsBay/PanelGuidance.h"
#include "Dravo/Dravo.h"
#include "Pell/ParamValue.h"
#include "Tuvex/Color.h"
#include "Tuvex/Scale.h"
#include "Varn/FilterParams.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/PlatformString.h"
#include "qelcore/utility/UTF.h"

namespace ClipOptionsBay {

namespace {
int EffectSliderScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kSliderRowHeight = EffectSliderScaled(20);
const int kSliderGap = EffectSliderScaled(3);
const int kSliderLabelWidth = EffectSliderScaled(90);
const int kSliderValueWidth = EffectSliderScaled(36);

// effects lists the match names that may carry the parameter, and low and high bound the slider.
// control is the visible label, the slider's name and the name reported when its value settles.
struct EffectSliderRow {
    std::array<std::u16string_view, 2> effects;  // either carries the parameter
    const Varn::FilterParam& param;
    const char* control;
    float low, high;
    const char* undoKey;
};
// In the order they show: an effect's rows together.
constexpr EffectSliderRow kEffectSliderRows[] = {
    {{u"Fast Blur", u"Gaussian Blur"}, Varn::kBlurParams[0], kControl_Blurriness, 0.0f, 100.0f,
     "$$$/ClipOptions/ChangeBlurriness=Change Blurriness"},
    {{u"Zentrix Key"}, Varn::kColourKeyParams[1], kControl_Similarity, 0.0f, 100.0f,
     "$$$/ClipOptions/ChangeSimilarity=Change Similarity"},
    {{u"Zentrix Key"}, Varn::kColourKeyParams[2], kControl_Blend, 0.0f, 100.0f,
     "$$$/ClipOptions/ChangeBlend=Change Blend"},
    {{u"Lens Distortion"}, Varn::kLensParams[0], kControl_Curvature, -100.0f, 100.0f,
     "$$$/ClipOptions/ChangeCurvature=Change Curvature"},
};

// An empty ref comes back when the clip lacks the effect; Refresh then hides the row and
// SliderChanged does nothing.
BE::Ref<BE::IComponentParam> EffectParamOf(const BE::Ref<BE::IComponent>& effect, const EffectSliderRow& row) {
    return effect ? effect->FindParam(qelcore::utility::PlatformString(row.param.name)) : BE::Ref<BE::IComponentParam>();
}

// Rounds to a whole number, with halves going away from zero: 12.5 reads 13 and -12.5 reads -13.
std::u16string SliderValueText(float value) { return qelcore::utility::UTF8to16(std::to_string(std::lround(value))); }
}  // namespace

// Each instance registers a station of its own, so its small row ids can't be confused with those
// of another instance.
EffectSliders::EffectSliders() : mStation(qelcore::messaging::RegisterUniqueStation()) { mListener.Listen(mStation); }

// The sliders go before the station they report to, and listening stops before that station is
// disposed of.
EffectSliders::~EffectSliders() {
    if (IsCreated()) Destroy();
    mListener.StopListening(mStation);
    qelcore::messaging::DisposeStation(mStation);
}

void EffectSliders::FinishCreateSelf(const Tuvex::Rect&) {
    const Tuvex::Rect empty;
    std::int32_t id = 0;
    for (const EffectSliderRow& entry : kEffectSliderRows) {
        Row row{std::make_unique<Tuvex::Static>(), std::make_unique<Tuvex::FloatSliderControl>(this, mStation, id++),
                std::make_unique<Tuvex::Static>()};
        for (Tuvex::Static* text : {row.label.get(), row.value.get()}) {
            text->Create(this, empty, false);
            text->SetTextColorID(Tuvex::kColor_TextDefault);
        }
        row.label->SetString(qelcore::utility::UTF8to16(entry.control));
        row.slider->Create(this, empty);
        row.slider->SetName(entry.control);
        row.slider->SetRange(entry.low, entry.high);
        row.slider->SetIntegerOption(1);
        mRows.push_back(std::move(row));
    }
}

void EffectSliders::DestroySelf() {
    for (Row& row : mRows)
        for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{row.label.get(), row.slider.get(), row.value.get()})
            if (child->IsCreated()) child->Destroy();
    mRows.clear();
}

// Two rows at a scale factor of 1 take 2 * 20 + 3 = 43. With none shown the height is 0, not minus
// a gap.
int EffectSliders::Height() const { return mShown > 0 ? mShown * kSliderRowHeight + (mShown - 1) * kSliderGap : 0; }

void EffectSliders::SetBoundsSelf(const Tuvex::Rect& bounds) {
    const int sliderWidth = std::max(1, bounds.width - kSliderLabelWidth - kSliderValueWidth - 2 * kSliderGap);
    int y = 0;
    for (Row& row : mRows) {
        // Hidden rows take no space, so the shown ones close up and fill just what Height reports.
        if (!row.shown) continue;
        row.label->SetBounds(Tuvex::Rect(0, y, kSliderLabelWidth, kSliderRowHeight));
        row.slider->SetBounds(Tuvex::Rect(kSliderLabelWidth + kSliderGap, y, sliderWidth, kSliderRowHeight));
        row.value->SetBounds(Tuvex::Rect(bounds.width - kSliderValueWidth, y, kSliderValueWidth, kSliderRowHeight));
        y += kSliderRowHeight + kSliderGap;
    }
}

// Intrinsic components are passed over, and the first match in the chain wins, so rows naming the
// same effect read the same component. A missing owner or chain gives an empty ref.
BE::Ref<BE::IComponent> EffectSliders::EffectOf(std::span<const std::u16string_view> matchNames) const {
    const BE::Ref<BE::IComponentOwner> owner{mClip};
    const auto chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    if (!chain) return {};
    for (const auto& component : chain->GetComponents())
        if (component && !component->IsIntrinsic() &&
            std::ranges::find(matchNames, component->GetMatchName()) != matchNames.end())
            return component;
    return {};
}

// Keeps the clip for later slider messages. Before FinishCreateSelf has made the rows there is
// nothing to fill in, and the result is 0.
int EffectSliders::Refresh(const BE::Ref<BE::ITrackItem>& clip) {
    mClip = clip;
    mShown = 0;
    for (std::size_t i = 0; i < mRows.size() && i < std::size(kEffectSliderRows); ++i) {
        const auto param = EffectParamOf(EffectOf(kEffectSliderRows[i].effects), kEffectSliderRows[i]);
        Row& row = mRows[i];
        row.shown = bool(param);
        if (param) {
            const float value = param->GetValueAt(qelmediatypes::kTime_Zero);
            row.slider->SetValue(value);
            row.value->SetString(SliderValueText(value));
            ++mShown;
        }
        for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{row.label.get(), row.slider.get(), row.value.get()})
            child->Show(bool(param));
    }
    if (IsCreated()) {
        // Placement is redone here because the set of shown rows may have changed while the bounds
        // have not.
        SetBoundsSelf(GetBounds());
        Invalidate();
    }
    return mShown;
}

void EffectSliders::OnMessage(const qelcore::messaging::Message& message) {
    if (const auto* changed = message.As<Tuvex::FloatSliderControlChangedMessage>())
        SliderChanged(changed->id, changed->value);
    else if (const auto* changing = message.As<Tuvex::FloatSliderControlChangingMessage>();
             changing && changing->id >= 0 && static_cast<std::size_t>(changing->id) < mRows.size())
        mRows[static_cast<std::size_t>(changing->id)].value->SetString(SliderValueText(changing->value));
}

// The parameter is looked up again rather than remembered, since the effect may have left the clip
// after the last Refresh.
void EffectSliders::SliderChanged(std::int32_t id, float value) {
    if (id < 0 || static_cast<std::size_t>(id) >= mRows.size() || static_cast<std::size_t>(id) >= std::size(kEffectSliderRows)) return;
    const EffectSliderRow& row = kEffectSliderRows[static_cast<std::size_t>(id)];
    const auto param = EffectParamOf(EffectOf(row.effects), row);
    const auto sequence = Dravo::GetActiveSequence();
    if (!param || !sequence) return;
    // A drag that ends where it began changes nothing.
    if (param->GetValueAt(qelmediatypes::kTime_Zero) != value) {
        Pell::ParamValue<float> set;
        set.SetValue(value);
        Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, param->CreateSetValueAction(set),
                             Dravo::kAction_ComponentParamSetValue, qelcore::config::Localize(row.undoKey));
    }
    // Refresh follows even when nothing was set, so that the slider and its text match the
    // parameter's stored value.
    Refresh(mClip);
    if (ReportControlSettled(*this, row.control)) PointPastSetting(*this, row.control);
}

}  // namespace ClipOptionsBay
