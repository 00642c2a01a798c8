/*
 * Edits the colour parameters of one effect on a clip, with a heading that folds the tuner, three
 * tabs that pick the setting, and a slider per colour for that setting. Refresh takes the clip and
 * loads the sliders from its effect. A moved slider posts to the tuner's own station; OnMessage
 * passes it to SliderChanged, which writes the parameter through an action on the active sequence
 * and refreshes. The heading and tabs arrive as commands in ObeyCommand. mOpen and mSetting decide
 * what Layout shows and which parameters are read and written.
 */
#include "ClipOptionsBay/HslTuner.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>

#include "BE/IAction.h"
#include "BE/ISequence.h"
#include "ClipOptionsBay/ClipOptionsCommandIDs.h"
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

#include "SelectedClip.h"

namespace ClipOptionsBay {

namespace {
int TunerScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kTunerRowHeight = TunerScaled(20);
const int kTunerGap = TunerScaled(3);
const int kTunerLabelWidth = TunerScaled(62);
// The colours' sliders in two columns.
constexpr int kTunerColumns = 2;
// Rounds up, so an odd colour still gets a row: 7 colours in 2 columns make (7 + 1) / 2 = 4 rows.
constexpr int kTunerColourRows = (int(std::size(Varn::kTunerColours)) + kTunerColumns - 1) / kTunerColumns;

constexpr std::u16string_view kTunerEffect = u"Crimson Mono";

// What one tab needs: the setting it shows, its control name, title and command, and the range its
// sliders take.
struct TunerTab {
    HslTuner::Setting setting;
    const char* control;
    const char16_t* title;
    Tuvex::CommandID command;
    float low, high;
};
// Refresh indexes this table by the value of the setting, and mTabs follows the same positions, so
// the order here must match the Setting enum.
constexpr TunerTab kTunerTabs[] = {
    {HslTuner::Setting::kHue, kControl_TunerHue, u"Hue", kCommand_TunerHue, -180.0f, 180.0f},
    {HslTuner::Setting::kSaturation, kControl_TunerSaturation, u"Saturation", kCommand_TunerSaturation, -100.0f, 100.0f},
    {HslTuner::Setting::kLightness, kControl_TunerLightness, u"Lightness", kCommand_TunerLightness, -100.0f, 100.0f},
};

// The colour's parameter of the setting.
const Varn::FilterParam& TunerParam(std::size_t colour, HslTuner::Setting setting) {
    // The table is flat, with a colour's settings side by side: with 3 settings, colour 2 and
    // setting 1 give entry 2 * 3 + 1 = 7.
    return Varn::kColourPopParams[colour * Varn::kTunerSettings + static_cast<std::size_t>(setting)];
}

// A missing effect or parameter yields the parameter's fallback, so callers can't tell from the
// value alone that the effect is absent.
float TunerValue(const BE::Ref<BE::IComponent>& effect, const Varn::FilterParam& param) {
    const auto value = effect ? effect->FindParam(qelcore::utility::PlatformString(param.name))
                              : BE::Ref<BE::IComponentParam>();
    return value ? value->GetValueAt(qelmediatypes::kTime_Zero) : param.fallback;
}
}  // namespace

// A station of its own keeps the sliders of another tuner from reaching this one.
HslTuner::HslTuner() : mStation(qelcore::messaging::RegisterUniqueStation()) { mListener.Listen(mStation); }

HslTuner::~HslTuner() {
    // The sliders were given mStation, so they go before the station is disposed of.
    if (IsCreated()) Destroy();
    mListener.StopListening(mStation);
    qelcore::messaging::DisposeStation(mStation);
}

void HslTuner::FinishCreateSelf(const Tuvex::Rect&) {
    const Tuvex::Rect empty;
    mHeading.Create(this, empty, qelcore::utility::UTF8to16(kControl_HslTuner), kCommand_HslTuner);
    mHeading.SetName(kControl_HslTuner);
    mHeading.Show();
    for (std::size_t i = 0; i < std::size(kTunerTabs); ++i) {
        mTabs[i].Create(this, empty, kTunerTabs[i].title, kTunerTabs[i].command);
        mTabs[i].SetName(kTunerTabs[i].control);
    }
    mColours.Create(this, empty);
    mColours.SetName(kControl_TunerColors);
    std::int32_t id = 0;
    for (const std::u16string_view colour : Varn::kTunerColours) {
        // The ids count up from 0 with the rows, so a slider's id is its index in mRows;
        // SliderChanged relies on that.
        ColourRow row{std::make_unique<Tuvex::Static>(),
                      std::make_unique<Tuvex::FloatSliderControl>(&mColours, mStation, id++)};
        row.label->Create(&mColours, empty, false);
        row.label->SetString(qelcore::utility::PlatformString(colour));
        row.label->SetTextColorID(Tuvex::kColor_TextDefault);
        row.label->Show();
        row.slider->Create(&mColours, empty);
        row.slider->SetName(qelcore::utility::UTF16to8(qelcore::utility::PlatformString(colour)));
        row.slider->SetIntegerOption(1);
        row.slider->Show();
        mRows.push_back(std::move(row));
    }
    Layout();
}

void HslTuner::DestroySelf() {
    // Rows are children of mColours and go before it. Clearing mRows also keeps a later creation
    // from adding to old rows, which would break the match of id and index.
    for (ColourRow& row : mRows)
        for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{row.label.get(), row.slider.get()})
            if (child->IsCreated()) child->Destroy();
    mRows.clear();
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{&mHeading, &mTabs[0], &mTabs[1], &mTabs[2], &mColours})
        if (child->IsCreated()) child->Destroy();
}

int HslTuner::Height() const {
    // Open, the heading and the tabs add two rows to the colours' own. At scale 1 with 4 colour
    // rows that is 6 * 20 + 5 * 3 = 135; closed it is 20.
    const int rows = mOpen ? 2 + kTunerColourRows : 1;
    return rows * kTunerRowHeight + (rows - 1) * kTunerGap;
}

void HslTuner::SetBoundsSelf(const Tuvex::Rect&) { Layout(); }

void HslTuner::Layout() {
    // Until the heading exists there is nothing to place, so a change of bounds is ignored.
    if (!mHeading.IsCreated()) return;
    const int width = std::max(1, GetBounds().width);
    mHeading.SetBounds(Tuvex::Rect(0, 0, width, kTunerRowHeight));
    // Three tabs share the width less two gaps: at scale 1 a width of 306 gives tabs of 100 at 0,
    // 103 and 206.
    const int tabWidth = std::max(1, (width - 2 * kTunerGap) / 3);
    for (std::size_t i = 0; i < mTabs.size(); ++i) {
        mTabs[i].Show(mOpen);
        mTabs[i].SetBounds(Tuvex::Rect(int(i) * (tabWidth + kTunerGap), kTunerRowHeight + kTunerGap, tabWidth, kTunerRowHeight));
    }
    mColours.Show(mOpen);
    const int top = 2 * (kTunerRowHeight + kTunerGap);
    // The last row has no gap after it. With 4 colour rows at scale 1 the area starts at 46 and is
    // 4 * 23 - 3 = 89 high, ending at the 135 that Height gives; change the two together.
    mColours.SetBounds(Tuvex::Rect(0, top, width, kTunerColourRows * (kTunerRowHeight + kTunerGap) - kTunerGap));
    const int column = std::max(1, (width - kTunerGap) / kTunerColumns);
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        // Rows fill left to right, then down: colour 5 lands in column 1 of row 2, so at scale 1
        // its y is 2 * 23 = 46.
        const int x = int(i) % kTunerColumns * (column + kTunerGap);
        const int y = int(i) / kTunerColumns * (kTunerRowHeight + kTunerGap);
        mRows[i].label->SetBounds(Tuvex::Rect(x, y, kTunerLabelWidth, kTunerRowHeight));
        mRows[i].slider->SetBounds(
            Tuvex::Rect(x + kTunerLabelWidth, y, std::max(1, column - kTunerLabelWidth), kTunerRowHeight));
    }
    Invalidate();
}

BE::Ref<BE::IComponent> HslTuner::Effect() const { return ClipEffectNamed(mClip, kTunerEffect); }

// The clip is kept even when it lacks the effect; the result is then false and the controls stay
// as they were.
bool HslTuner::Refresh(const BE::Ref<BE::ITrackItem>& clip) {
    mClip = clip;
    const auto effect = Effect();
    if (!effect) return false;
    const TunerTab& tab = kTunerTabs[static_cast<std::size_t>(mSetting)];
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        // The range goes before the value, so a hue of 150 is set against -180 to 180 and not
        // against the 100 limit of the tab shown before.
        mRows[i].slider->SetRange(tab.low, tab.high);
        mRows[i].slider->SetValue(TunerValue(effect, TunerParam(i, mSetting)));
    }
    for (std::size_t i = 0; i < mTabs.size(); ++i) mTabs[i].SetSelected(kTunerTabs[i].setting == mSetting);
    mHeading.SetSelected(mOpen);
    Layout();
    return true;
}

void HslTuner::Open(bool open) {
    if (mOpen == open) return;
    mOpen = open;
    // mOpen is set first because Layout and Height read it; mResized runs last, when Height
    // already gives the new size.
    Refresh(mClip);
    if (mResized) mResized();
}

void HslTuner::ShowSetting(Setting setting) {
    mSetting = setting;
    Open(true);
    // Open returns at once when the tuner is already open, so this call is what loads the new
    // setting then.
    Refresh(mClip);
}

void HslTuner::RevealControl(std::string_view control) {
    // The colours are revealed on the saturation tab, the one OneColourPops judges. The heading
    // shows even when closed, so it needs no opening.
    if (control == kControl_TunerColors) ShowSetting(Setting::kSaturation);
    else if (control != kControl_HslTuner) Open(true);
}

bool HslTuner::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    if (id == kCommand_HslTuner) {
        Open(!mOpen);
        ReportControlUsed(*this, kControl_HslTuner);
        return true;
    }
    for (const TunerTab& tab : kTunerTabs) {
        if (tab.command != id) continue;
        ShowSetting(tab.setting);
        if (tab.setting == Setting::kSaturation) PointPastSetting(*this, kControl_TunerSaturation);
        return true;
    }
    return Tuvex::SubView::ObeyCommand(command);
}

void HslTuner::OnMessage(const qelcore::messaging::Message& message) {
    if (const auto* changed = message.As<Tuvex::FloatSliderControlChangedMessage>())
        SliderChanged(changed->id, changed->value);
}

void HslTuner::SliderChanged(std::int32_t colour, float value) {
    // The id indexes mRows, so one outside the rows is dropped.
    if (colour < 0 || static_cast<std::size_t>(colour) >= mRows.size()) return;
    const auto effect = Effect();
    const auto sequence = Dravo::GetActiveSequence();
    if (!effect || !sequence) return;
    const Varn::FilterParam& row = TunerParam(static_cast<std::size_t>(colour), mSetting);
    const auto param = effect->FindParam(qelcore::utility::PlatformString(row.name));
    // A drag that ends where it began changes nothing.
    if (param && param->GetValueAt(qelmediatypes::kTime_Zero) != value) {
        Pell::ParamValue<float> set;
        set.SetValue(value);
        Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, param->CreateSetValueAction(set),
                             Dravo::kAction_ComponentParamSetValue,
                             qelcore::config::Localize("$$$/ClipOptions/ChangeHslTuner=Change HSL Tuner"));
    }
    // Runs even if nothing was written, which brings the slider back to the value the effect
    // holds.
    Refresh(mClip);
    // Checked after the write, so the new value counts.
    if (mSetting == Setting::kSaturation && OneColourPops()) ReportControlUsed(*this, kControl_TunerColors);
}

// True when exactly one colour keeps a saturation of 0 or more: one at 0 and the rest at -100
// pass, two at 0 do not. Without the effect the fallbacks are counted, so the effect is tested as
// well.
bool HslTuner::OneColourPops() const {
    const auto effect = Effect();
    int kept = 0;
    for (std::size_t i = 0; i < std::size(Varn::kTunerColours); ++i)
        kept += TunerValue(effect, TunerParam(i, Setting::kSaturation)) >= 0.0f;
    return effect && kept == 1;
}

}  // namespace ClipOptionsBay
