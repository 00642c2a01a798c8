/*
 * Shows and edits the effects of the selected video clip: track matte settings, the key colour,
 * effect sliders, a tuner, and Motion with its keyframe buttons and mini timeline. Button commands
 * come in through ObeyCommand, while slider moves, picked colours and undo changes arrive as
 * messages in OnMessage. Motion edits and colour picks take the selection into mClip again, build
 * an action and run it on the active sequence. Refresh then reads the values at the playhead back
 * into the controls, settles which parts are visible and calls Layout. Keyframe times count from
 * the clip's start, not the sequence's.
 */
#include "ClipOptionsBay/AppliedEffectsPanel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "BE/IAction.h"
#include "BE/ISequence.h"
#include "BaySupport/ColourPick.h"
#include "BaySupport/SelectedClip.h"
#include "ClipOptionsBay/ClipOptionsCommandIDs.h"
#include "ClipOptionsBay/PanelGuidance.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Tesk/Player.h"
#include "Tuvex/Color.h"
#include "Tuvex/Scale.h"
#include "Varn/FilterParams.h"
#include "Varn/MatchNames.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

#include "SelectedClip.h"

namespace ClipOptionsBay {

namespace {
using qelmediatypes::TickTime;

int MotionScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kMotionRowHeight = MotionScaled(20);
const int kMotionGap = MotionScaled(3);
const int kMotionLabelWidth = MotionScaled(90);

// An empty param marks the mini timeline, which moves the playhead instead of setting a parameter.
struct SliderRow {
    const char* control;
    std::u16string_view param;
    float low, high;
};
// The Motion parameters the panel shows, then the mini timeline (its range
// is the clip's length in seconds).
constexpr SliderRow kSliderRows[] = {
    {kControl_PositionX, Varn::kMotionPositionX, -50.0f, 150.0f},
    {kControl_PositionY, Varn::kMotionPositionY, -50.0f, 150.0f},
    {kControl_Scale, Varn::kMotionScale, 0.0f, 200.0f},
    {kControl_MiniTimeline, {}, 0.0f, 1.0f},
};
// The mini timeline's index in kSliderRows; it must change if the rows are reordered, as Layout
// hides that row by it.
constexpr std::size_t kMiniTimeline = 3;
// The parameters Toggle Animation animates, and those Add Keyframe keys.
constexpr std::u16string_view kAnimated[] = {Varn::kMotionPositionX, Varn::kMotionPositionY, Varn::kMotionScale};
constexpr std::u16string_view kPosition[] = {Varn::kMotionPositionX, Varn::kMotionPositionY};
// Serves both as the name the effect is looked up by and as the heading shown beside the Key Color
// button.
constexpr std::u16string_view kColourKeyName = u"Zentrix Key";

// Null without a sequence or when no player could be made, so callers test the result.
std::shared_ptr<Tesk::Player> PlayerOf(const BE::Ref<BE::ISequence>& sequence) {
    std::shared_ptr<Tesk::Player> player;
    if (sequence) Tesk::SequencePlayer::Create(sequence, Dravo::GetProject(), player);
    return player;
}

// The keyframes with one at time of value (replacing one there).
std::vector<BE::Keyframe> WithKeyframe(std::vector<BE::Keyframe> keyframes, TickTime time, float value) {
    // Dropping a keyframe of the same time first keeps times unique, and the sort keeps them in
    // order. With keyframes at 0 s and 2 s, adding one at 2 s replaces the second, and adding one
    // at 1 s puts it between them.
    std::erase_if(keyframes, [&](const BE::Keyframe& k) { return k.time == time; });
    keyframes.push_back({time, value});
    std::sort(keyframes.begin(), keyframes.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return keyframes;
}

// Returns false without running anything when there is no active sequence or no action.
bool Run(const BE::Ref<BE::IAction>& action, const char* undoKey) {
    const auto sequence = Dravo::GetActiveSequence();
    return sequence && action &&
           Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, action, Dravo::kAction_ComponentParamSetValue,
                                qelcore::config::Localize(undoKey));
}
}  // namespace

// The panel's own station carries its sliders' changes. Picked colours are asked for over the
// workspace station, and undo changes come from the undo station.
AppliedEffectsPanel::AppliedEffectsPanel() : mStation(qelcore::messaging::RegisterUniqueStation()) {
    SetName("AppliedEffectsPanel");
    mListener.Listen(mStation);
    mListener.Listen(WSP::kStation_Workspace);
    mListener.Listen(Dravo::GetUndoStation());
}

// The controls go first because the sliders were given mStation to report to; the station is
// disposed of last, once nothing listens on it.
AppliedEffectsPanel::~AppliedEffectsPanel() {
    if (IsCreated()) Destroy();
    mListener.StopListening(Dravo::GetUndoStation());
    mListener.StopListening(WSP::kStation_Workspace);
    mListener.StopListening(mStation);
    qelcore::messaging::DisposeStation(mStation);
}

void AppliedEffectsPanel::FinishCreateSelf(const Tuvex::Rect&) {
    const Tuvex::Rect empty;
    mTrackMatte.Create(this, empty);
    mEffectSliders.Create(this, empty);
    mTuner.Create(this, empty);
    // The rows below the tuner are placed by its height, so they must move when it changes.
    mTuner.SetOnResize([this] { Layout(); });
    mHeading.Create(this, empty, false);
    mHeading.SetString(u"Motion");
    mHeading.SetTextColorID(Tuvex::kColor_TextDefault);
    mHeading.Show();
    const struct {
        Tuvex::TextButton& button;
        const char* control;
        Tuvex::CommandID command;
    } buttons[] = {
        {mKeyframeButton, kControl_KeyframeControls, kCommand_KeyframeControls},
        {mToggleButton, kControl_ToggleAnimation, kCommand_ToggleAnimation},
        {mAddKeyframeButton, kControl_AddKeyframe, kCommand_AddKeyframe},
        {mKeyColorButton, kControl_KeyColor, kCommand_KeyColor},
    };
    for (const auto& entry : buttons) {
        entry.button.Create(this, empty, qelcore::utility::UTF8to16(entry.control), entry.command);
        entry.button.SetName(entry.control);
        entry.button.Show();
    }
    // Not shown here: Layout shows the heading and the Key Color button only while the clip has
    // the key.
    mKeyHeading.Create(this, empty, false);
    mKeyHeading.SetString(Tuvex::PlatformString(kColourKeyName));
    mKeyHeading.SetTextColorID(Tuvex::kColor_TextDefault);
    std::int32_t id = 0;
    // The ids count up from 0 with the rows, so an id is the index into both mSliders and
    // kSliderRows; SliderChanged depends on it.
    for (const SliderRow& row : kSliderRows) {
        Slider slider{std::make_unique<Tuvex::Static>(), std::make_unique<Tuvex::FloatSliderControl>(this, mStation, id++),
                      row.param};
        slider.label->Create(this, empty, false);
        slider.label->SetString(qelcore::utility::UTF8to16(row.control));
        slider.label->SetTextColorID(Tuvex::kColor_TextDefault);
        slider.control->Create(this, empty);
        slider.control->SetName(row.control);
        slider.control->SetRange(row.low, row.high);
        mSliders.push_back(std::move(slider));
    }
    // Comes last, since it fills and lays out the controls made above.
    Refresh();
}

void AppliedEffectsPanel::SetBoundsSelf(const Tuvex::Rect&) { Layout(); }

void AppliedEffectsPanel::Layout() {
    // The Track Matte Key's settings, then a keyed clip's Key Color row,
    // the effects' sliders (the panel's height may cut the last rows off),
    // then Motion: its heading and three buttons in one row, the sliders
    // under it.
    const int width = GetBounds().width;
    // Room is kept for the matte settings only while they are visible, so visibility has to be
    // settled before Layout is called, as Refresh does.
    const int top = mTrackMatte.IsVisible() ? TrackMatteSettings::Height() + 2 * kMotionGap : 0;
    mTrackMatte.SetBounds(Tuvex::Rect(0, 0, width, TrackMatteSettings::Height()));
    // The width of one of the three Motion buttons. At a factor of 1 and a width of 399 it is (399
    // - 90 - 9) / 3 = 100, with the buttons at 93, 196 and 299, the last ending at the edge.
    const int third = std::max(1, (width - kMotionLabelWidth - 3 * kMotionGap) / 3);
    const bool keyed = bool(ColourKey());
    mKeyHeading.Show(keyed);
    mKeyColorButton.Show(keyed);
    mKeyHeading.SetBounds(Tuvex::Rect(0, top, kMotionLabelWidth, kMotionRowHeight));
    mKeyColorButton.SetBounds(Tuvex::Rect(kMotionLabelWidth + kMotionGap, top, third, kMotionRowHeight));
    // From here y is the top of the next free row; parts that are not shown do not advance it.
    int y = top + (keyed ? kMotionRowHeight + kMotionGap : 0);
    if (const int height = mEffectSliders.Height(); height > 0) {
        mEffectSliders.SetBounds(Tuvex::Rect(0, y, width, height));
        y += height + kMotionGap;
    }
    if (mTuner.IsVisible()) {
        mTuner.SetBounds(Tuvex::Rect(0, y, width, mTuner.Height()));
        y += mTuner.Height() + kMotionGap;
    }
    mHeading.SetBounds(Tuvex::Rect(0, y, kMotionLabelWidth, kMotionRowHeight));
    int x = kMotionLabelWidth + kMotionGap;
    for (Tuvex::TextButton* button : {&mToggleButton, &mAddKeyframeButton, &mKeyframeButton}) {
        button->SetBounds(Tuvex::Rect(x, y, third, kMotionRowHeight));
        x += third + kMotionGap;
    }
    y += kMotionRowHeight + kMotionGap;
    for (std::size_t i = 0; i < mSliders.size(); ++i) {
        // The mini timeline shows only after the Keyframe Controls button turned it on, and takes
        // no room while hidden.
        const bool shown = i != kMiniTimeline || mShowKeyframes;
        mSliders[i].label->Show(shown);
        mSliders[i].control->Show(shown);
        if (!shown) continue;
        mSliders[i].label->SetBounds(Tuvex::Rect(0, y, kMotionLabelWidth, kMotionRowHeight));
        mSliders[i].control->SetBounds(Tuvex::Rect(kMotionLabelWidth + kMotionGap, y, std::max(1, width - kMotionLabelWidth - kMotionGap), kMotionRowHeight));
        y += kMotionRowHeight + kMotionGap;
    }
    Invalidate();
}

void AppliedEffectsPanel::DestroySelf() {
    for (auto& slider : mSliders) {
        if (slider.label->IsCreated()) slider.label->Destroy();
        if (slider.control->IsCreated()) slider.control->Destroy();
    }
    // With the list empty, a slider message handled after this fails the range test in
    // SliderChanged.
    mSliders.clear();
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{
             &mTrackMatte, &mEffectSliders, &mTuner, &mHeading, &mKeyframeButton, &mToggleButton, &mAddKeyframeButton, &mKeyHeading,
             &mKeyColorButton})
        if (child->IsCreated()) child->Destroy();
}

// Finds the clip's built-in Motion: only an intrinsic component counts, so an added filter of the
// same name is passed over. Works on mClip as it stands, so callers that need the current
// selection set it first.
BE::Ref<BE::IComponent> AppliedEffectsPanel::Motion() const {
    const BE::Ref<BE::IComponentOwner> owner{mClip};
    const auto chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    if (!chain) return {};
    for (const auto& component : chain->GetComponents())
        if (component && component->IsIntrinsic() && component->GetMatchName() == Varn::kMatchnameMotion)
            return component;
    return {};
}

BE::Ref<BE::IComponent> AppliedEffectsPanel::ColourKey() const { return ClipEffectNamed(mClip, kColourKeyName); }

// The playhead as a time within mClip, held to the clip's length. For a clip from 10 s to 14 s, a
// playhead at 12 s gives 2 s, one at 5 s gives 0 and one at 20 s gives 4 s. Without a clip or
// player it is zero.
TickTime AppliedEffectsPanel::ClipTime() const {
    const auto player = PlayerOf(Dravo::GetActiveSequence());
    if (!mClip || !player) return qelmediatypes::kTime_Zero;
    const TickTime length = mClip->GetEnd() - mClip->GetStart();
    const TickTime at = player->GetCurrentPosition() - mClip->GetStart();
    return std::clamp(at, qelmediatypes::kTime_Zero, length);
}

// Brings the whole panel in line with the current selection and playhead. It also follows each
// edit, so the controls show what the clip holds rather than what was asked for.
void AppliedEffectsPanel::Refresh() {
    mClip = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    const auto motion = Motion();
    const TickTime at = ClipTime();
    for (Slider& slider : mSliders) {
        slider.control->Enable(bool(motion));
        if (slider.param.empty()) {
            const double seconds = mClip ? (mClip->GetEnd() - mClip->GetStart()).GetSeconds() : 1.0;
            // The lower limit of 0.04 keeps the range from collapsing when a clip is very short or
            // has no length. A clip of 5 s gives 0 to 5, and no clip gives 0 to 1.
            slider.control->SetRange(0.0f, static_cast<float>(std::max(seconds, 0.04)));
            slider.control->SetValue(static_cast<float>(at.GetSeconds()));
            continue;
        }
        const auto param = motion ? motion->FindParam(qelcore::utility::PlatformString(slider.param))
                                  : BE::Ref<BE::IComponentParam>();
        // Reads the value at the playhead, so an animated parameter shows its value at that
        // moment. If the parameter is not found the slider keeps its last value.
        if (param) slider.control->SetValue(param->GetValueAt(at));
    }
    for (Tuvex::TextButton* button : {&mToggleButton, &mAddKeyframeButton}) button->Enable(bool(motion));
    // Each part reads the clip and tells whether it has something to show. This must come before
    // Layout, which gives room by visibility.
    mTrackMatte.Show(mTrackMatte.Refresh(mClip));
    mEffectSliders.Show(mEffectSliders.Refresh(mClip) > 0);
    mTuner.Show(mTuner.Refresh(mClip));
    Layout();
}

// Refreshed first so that the tuner already shows the current clip when it is asked for the
// control.
void AppliedEffectsPanel::RevealControl(std::string_view control) {
    Refresh();
    mTuner.RevealControl(control);
}

bool AppliedEffectsPanel::ObeyCommand(const Tuvex::Command& command) {
    const auto id = command.GetID();
    // At the step that asks for what a toggle turns on, the toggle leaves
    // it on: the step may come round again (Back), its state already there.
    if (id == kCommand_KeyframeControls) {
        mShowKeyframes = StepPointsAt(*this, kControl_KeyframeControls) || !mShowKeyframes;
        Refresh();
        ReportControlUsed(*this, kControl_KeyframeControls);
        return true;
    }
    if (id == kCommand_ToggleAnimation) {
        // Away from that step every press toggles. At the step an animated clip is left alone, yet
        // the use is still reported.
        if (!StepPointsAt(*this, kControl_ToggleAnimation) || !IsAnimated()) ToggleAnimation();
        ReportControlUsed(*this, kControl_ToggleAnimation);
        return true;
    }
    // Only starts the pick; the step hears of it from KeyColourPicked, once a colour has been set.
    if (id == kCommand_KeyColor) {
        StartKeyColourPick();
        return true;
    }
    if (id == kCommand_AddKeyframe) {
        AddKeyframe();
        ReportControlUsed(*this, kControl_AddKeyframe);
        return true;
    }
    return PanelBody::ObeyCommand(command);
}

// One keyframe on any of the three parameters is enough. The selection is read again first because
// Motion works from mClip.
bool AppliedEffectsPanel::IsAnimated() {
    mClip = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    const auto motion = Motion();
    if (!motion) return false;
    for (const auto name : kAnimated)
        if (const auto param = motion->FindParam(qelcore::utility::PlatformString(name));
            param && !param->GetKeyframeValues().empty())
            return true;
    return false;
}

void AppliedEffectsPanel::ToggleAnimation() {
    mClip = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    const auto motion = Motion();
    if (!motion) return;
    const TickTime at = ClipTime();
    // Gathers the changes of all the parameters, so that they run as one action under one undo
    // name.
    const auto compound = BE::NewCompoundAction();
    for (const auto name : kAnimated) {
        const auto param = motion->FindParam(qelcore::utility::PlatformString(name));
        if (!param) continue;
        // Animated: the keyframes go and the value at the playhead stays.
        if (!param->GetKeyframeValues().empty()) {
            // Read now, while the keyframes still decide the value; the actions added here do not
            // run until the end. If the playhead stands where the value is 150 between keyframes
            // of 100 and 200, the parameter is left at 150.
            const float value = param->GetValueAt(at);
            compound->AddAction(param->CreateSetKeyframesAction({}));
            Pell::ParamValue<float> held;
            held.SetValue(value);
            compound->AddAction(param->CreateSetValueAction(held));
        } else {
            // The first keyframe takes the value the parameter already has, so turning animation
            // on does not move the picture.
            compound->AddAction(param->CreateSetKeyframesAction({{at, param->GetValueAt(at)}}));
        }
    }
    // Empty when none of the parameters was found; then no action is run.
    if (!compound->IsEmpty())
        Run(BE::Ref<BE::IAction>{compound}, "$$$/ClipOptions/ToggleAnimation=Toggle Animation");
    Refresh();
}

// Puts a keyframe for both position parameters at the playhead, each with the value it has there,
// so the clip does not jump. Scale is left alone. A keyframe already at that time is replaced, not
// doubled.
void AppliedEffectsPanel::AddKeyframe() {
    mClip = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    const auto motion = Motion();
    if (!motion) return;
    const TickTime at = ClipTime();
    const auto compound = BE::NewCompoundAction();
    for (const auto name : kPosition)
        if (const auto param = motion->FindParam(qelcore::utility::PlatformString(name)))
            compound->AddAction(
                param->CreateSetKeyframesAction(WithKeyframe(param->GetKeyframeValues(), at, param->GetValueAt(at))));
    if (!compound->IsEmpty()) Run(BE::Ref<BE::IAction>{compound}, "$$$/ClipOptions/AddKeyframe=Add Keyframe");
    Refresh();
}

void AppliedEffectsPanel::StartKeyColourPick() {
    mClip = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    // Without the key on the clip there is nothing to take the colour, so no pick is asked for.
    if (!ColourKey()) return;
    // Set before the broadcast, so that a colour sent back while the message is still being
    // delivered is accepted.
    mPicking = true;
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, BaySupport::ColourPickWantedMessage());
}

void AppliedEffectsPanel::KeyColourPicked(std::uint32_t rgb) {
    // Cleared before the early returns, so one request takes one colour and later picks are
    // ignored, whether or not this one can be applied.
    mPicking = false;
    // The selection may have changed since the pick began; the colour goes to the clip selected
    // now.
    mClip = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    const auto key = ColourKey();
    const auto param = key ? key->FindParam(qelcore::utility::PlatformString(Varn::kColourKeyParams[0].name))
                           : BE::Ref<BE::IComponentParam>();
    if (!param) return;
    Pell::ParamValue<float> colour;
    // The colour is stored as a single number. A float holds whole numbers exactly up to 2 to the
    // 24th, so even 0xFFFFFF, 16777215, comes through unchanged; the mask drops anything above
    // those 24 bits.
    colour.SetValue(static_cast<float>(rgb & 0xFFFFFFu));
    // If the change did not go through, the step is not told that the colour was set.
    if (!Run(param->CreateSetValueAction(colour), "$$$/ClipOptions/ChangeKeyColor=Change Key Color")) return;
    Refresh();
    // The step goes on to the key's sliders, for the fine-tuning.
    if (ReportControlSettled(*this, kControl_KeyColor)) PointPastSetting(*this, kControl_KeyColor);
}

// A picked colour counts only while this panel waits for one, since others may ask for colours
// over the same station. Undo changes are skipped while the panel is not created or hidden.
void AppliedEffectsPanel::OnMessage(const qelcore::messaging::Message& message) {
    if (const auto* changed = message.As<Tuvex::FloatSliderControlChangedMessage>())
        SliderChanged(changed->id, changed->value);
    else if (const auto* picked = message.As<BaySupport::ColourPickedMessage>(); picked && mPicking)
        KeyColourPicked(picked->GetRGB());
    // An undo or redo shows the values it brought back.
    else if (message.Is<Dravo::UndoStackChangedMessage>() && IsCreated() && IsVisible())
        Refresh();
}

void AppliedEffectsPanel::SliderChanged(std::int32_t id, float value) {
    // The sign is tested before the cast, as a negative id would turn into a huge index.
    if (id < 0 || static_cast<std::size_t>(id) >= mSliders.size()) return;
    const SliderRow& row = kSliderRows[static_cast<std::size_t>(id)];
    mClip = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    // The value is in seconds from the clip's start: 1.5 on a clip that starts at 10 s puts the
    // playhead at 11.5 s.
    if (row.param.empty()) {
        // The mini timeline moves the playhead within the clip.
        if (const auto player = PlayerOf(Dravo::GetActiveSequence()); player && mClip)
            player->SetPosition(mClip->GetStart() + TickTime::FromSeconds(value));
    } else if (const auto motion = Motion()) {
        const auto param = motion->FindParam(qelcore::utility::PlatformString(row.param));
        if (!param) return;
        const TickTime at = ClipTime();
        BE::Ref<BE::IAction> action;
        // An animated parameter gets a keyframe at the playhead and keeps its others; one without
        // keyframes simply takes the new value. So moving a slider never turns animation on or
        // off.
        if (!param->GetKeyframeValues().empty()) {
            action = param->CreateSetKeyframesAction(WithKeyframe(param->GetKeyframeValues(), at, value));
        } else {
            Pell::ParamValue<float> set;
            set.SetValue(value);
            action = param->CreateSetValueAction(set);
        }
        Run(action, "$$$/ClipOptions/ChangeMotion=Change Motion");
    }
    // Reads the clip back, so after a change that failed the slider returns to the value the clip
    // still has.
    Refresh();
    ReportControlUsed(*this, row.control);
}

}  // namespace ClipOptionsBay
