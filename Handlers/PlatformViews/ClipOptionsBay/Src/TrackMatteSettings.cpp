/*
 * Shows and edits a clip's 'Track Matte Key' effect with two buttons that open menus and a check
 * box. The buttons arrive as commands in ObeyCommand and the check box as a message on a station
 * owned by this object; both paths end in Set, which writes the parameter, and then Report, which
 * informs a guided step. Refresh has to supply the clip first. It keeps the clip only while the
 * effect is found on it, and Set calls it again after each change so that the controls show what
 * the effect holds.
 */
#include "ClipOptionsBay/TrackMatteSettings.h"

#include <algorithm>
#include <string>

#include "BE/IAction.h"
#include "BE/ISequence.h"
#include "ClipOptionsBay/ClipOptionsCommandIDs.h"
#include "ClipOptionsBay/PanelGuidance.h"
#include "CoachMarks/GEMessages.h"
#include "Dravo/Dravo.h"
#include "Tuvex/Color.h"
#include "Tuvex/PopupMenu.h"
#include "Tuvex/Scale.h"
#include "Varn/FilterParams.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

#include "SelectedClip.h"

namespace ClipOptionsBay {

namespace {
int MatteScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kRowHeight = MatteScaled(20);
const int kGap = MatteScaled(3);
const int kLabelWidth = MatteScaled(110);
const int kReverseWidth = MatteScaled(80);
constexpr std::int32_t kReverseID = 1;

constexpr std::u16string_view kEffect = u"Track Matte Key";
// The places in the shared table matter: 0 is the matte, 1 the composite choice and 2 the reverse
// setting. Refresh takes the fallbacks from the same places.
constexpr std::u16string_view kMatteParam = Varn::kTrackMatteParams[0].name;
constexpr std::u16string_view kCompositeParam = Varn::kTrackMatteParams[1].name;
constexpr std::u16string_view kReverseParam = Varn::kTrackMatteParams[2].name;
// The position is the parameter's value: 0 for alpha, 1 for luma.
constexpr const char16_t* kCompositeNames[] = {u"Matte Alpha", u"Matte Luma"};

// Tracks count from 1, so 2 gives "Video 2", and 0 or less means that no track is chosen.
std::u16string TrackName(int track) {
    return track <= 0 ? std::u16string(u"None") : u"Video " + qelcore::utility::UTF8to16(std::to_string(track));
}

int VideoTrackCount() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    return group ? group->GetTrackCount() : 0;
}

// Reads the value at time zero. Set compares at the same time, so what is displayed and what
// counts as unchanged agree.
float ValueOf(const BE::Ref<BE::IComponent>& effect, std::u16string_view name, float fallback) {
    const auto param = effect ? effect->FindParam(qelcore::utility::PlatformString(name)) : BE::Ref<BE::IComponentParam>();
    return param ? param->GetValueAt(qelmediatypes::kTime_Zero) : fallback;
}
}  // namespace

TrackMatteSettings::TrackMatteSettings() : mStation(qelcore::messaging::RegisterUniqueStation()) {
    mListener.Listen(mStation);
}

TrackMatteSettings::~TrackMatteSettings() {
    // The check box sends to mStation, so it is destroyed before listening stops and the station
    // is given back.
    if (IsCreated()) Destroy();
    mListener.StopListening(mStation);
    qelcore::messaging::DisposeStation(mStation);
}

// Two rows with one gap between them: 2 * 20 + 3 = 43 at a scale of 1.
int TrackMatteSettings::Height() { return 2 * kRowHeight + kGap; }

void TrackMatteSettings::FinishCreateSelf(const Tuvex::Rect&) {
    const Tuvex::Rect empty;
    // One name serves as the label's text and as the button's control name. The button's own text
    // stays empty until Refresh knows the setting.
    const struct {
        Tuvex::Static& label;
        Tuvex::TextButton& button;
        const char* name;
        Tuvex::CommandID command;
    } rows[] = {
        {mMatteLabel, mMatte, kControl_Matte, kCommand_TrackMatteMatte},
        {mCompositeLabel, mComposite, kControl_CompositeUsing, kCommand_TrackMatteComposite},
    };
    for (const auto& row : rows) {
        row.label.Create(this, empty, false);
        row.label.SetString(qelcore::utility::UTF8to16(row.name));
        row.label.SetTextColorID(Tuvex::kColor_TextDefault);
        row.label.Show();
        row.button.Create(this, empty, u"", row.command);
        row.button.SetName(row.name);
        row.button.Show();
    }
    mReverse = std::make_unique<Tuvex::CheckBoxControl>(this, kReverseID, mStation);
    mReverse->Create(this, empty);
    mReverse->SetName(kControl_Reverse);
    mReverse->SetTitle(qelcore::utility::UTF8to16(kControl_Reverse));
    mReverse->Show();
}

void TrackMatteSettings::SetBoundsSelf(const Tuvex::Rect& bounds) {
    const int width = std::max(1, bounds.width - kLabelWidth - kGap);
    int y = 0;
    // For bounds 200 wide at a scale of 1, width is 200 - 110 - 3 = 87 and 'Matte' gets all of it.
    // On the second row 'Reverse' takes min(80, 43) = 43 and starts at 157, which leaves 87 - 43 -
    // 3 = 41 for 'Composite Using'. Before the check box exists, room is 0 and both buttons are
    // equally wide.
    for (auto* row : {&mMatte, &mComposite}) {
        (row == &mMatte ? mMatteLabel : mCompositeLabel).SetBounds(Tuvex::Rect(0, y, kLabelWidth, kRowHeight));
        // 'Reverse' ends the second row, clear of an arrow at 'Matte'.
        const int room = row == &mComposite && mReverse ? std::min(kReverseWidth, width / 2) : 0;
        row->SetBounds(Tuvex::Rect(kLabelWidth + kGap, y, std::max(1, width - room - (room ? kGap : 0)), kRowHeight));
        if (room) mReverse->SetBounds(Tuvex::Rect(bounds.width - room, y, room, kRowHeight));
        y += kRowHeight + kGap;
    }
}

void TrackMatteSettings::DestroySelf() {
    for (Tuvex::ViewBase* child :
         std::initializer_list<Tuvex::ViewBase*>{&mMatteLabel, &mCompositeLabel, &mMatte, &mComposite, mReverse.get()})
        if (child && child->IsCreated()) child->Destroy();
    // Only the check box is allocated on creation; the empty pointer tells SetBoundsSelf and
    // Refresh to pass it over.
    mReverse.reset();
}

BE::Ref<BE::IComponent> TrackMatteSettings::Effect() const { return ClipEffectNamed(mClip, kEffect); }

// Returns whether the clip has the effect, and so whether there is anything to show.
bool TrackMatteSettings::Refresh(const BE::Ref<BE::ITrackItem>& clip) {
    mClip = clip;
    const auto effect = Effect();
    if (!effect) {
        // The clip is let go, so that a setting is not written later to a clip that was refused
        // here.
        mClip = {};
        return false;
    }
    const int track = static_cast<int>(ValueOf(effect, kMatteParam, Varn::kTrackMatteParams[0].fallback));
    const bool luma = ValueOf(effect, kCompositeParam, Varn::kTrackMatteParams[1].fallback) >= 0.5f;
    // The text comes from the stored number alone, so a track that the sequence no longer has is
    // still named.
    mMatte.SetText(TrackName(track));
    mComposite.SetText(kCompositeNames[luma ? 1 : 0]);
    if (mReverse) mReverse->SetCheck(ValueOf(effect, kReverseParam, Varn::kTrackMatteParams[2].fallback) >= 0.5f);
    Invalidate();
    return true;
}

bool TrackMatteSettings::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() == kCommand_TrackMatteMatte) {
        ChooseMatte();
        return true;
    }
    if (command.GetID() == kCommand_TrackMatteComposite) {
        ChooseComposite();
        return true;
    }
    return Tuvex::SubView::ObeyCommand(command);
}

// Opens the menu at the button's lower left corner, converted to screen coordinates, and returns
// the id of the picked item. The callers check that id against their own items, so a result
// outside them changes nothing.
int TrackMatteSettings::PickFrom(Tuvex::TextButton& button, const qelui::utility::OS_MenuPtr& menu) {
    Tuvex::Point below(0, button.ClientRect().height);
    button.ClientToScreen(below);
    return Tuvex::TrackPopupMenu(menu, below, GetParentWindowOf());
}

void TrackMatteSettings::ChooseMatte() {
    if (!Effect()) return;
    auto menu = qelui::utility::OS_Menu::Create();
    const int tracks = VideoTrackCount();
    // Starts at 0 for None and includes the last track: three tracks make four items.
    for (int track = 0; track <= tracks; ++track) menu->AppendItem(MatteItem(track), TrackName(track));
    const int picked = PickFrom(mMatte, menu);
    // This range test and the subtraction after it need MatteItem to give consecutive ids for
    // consecutive tracks.
    if (picked < MatteItem(0) || picked > MatteItem(tracks)) return;
    const int track = picked - MatteItem(0);
    Set(kMatteParam, static_cast<float>(track));
    // The clip cannot be its own matte: the renderer ignores it.
    const bool another = track > 0 && track - 1 != mClip->GetTrackIndex();
    // The parameter counts tracks from 1 and GetTrackIndex from 0. For a clip with index 0,
    // picking Video 1 gives 1 - 1 = 0, its own track, and reports the negative state; picking
    // Video 2 gives 1 and reports the positive one.
    Report(kControl_Matte, another ? kMatteStateTrack : -kMatteStateTrack);
}

void TrackMatteSettings::ChooseComposite() {
    if (!Effect()) return;
    auto menu = qelui::utility::OS_Menu::Create();
    for (int value = 0; value < 2; ++value) menu->AppendItem(CompositeItem(value), kCompositeNames[value]);
    const int picked = PickFrom(mComposite, menu);
    if (picked != CompositeItem(0) && picked != CompositeItem(1)) return;
    const int value = picked - CompositeItem(0);
    Set(kCompositeParam, static_cast<float>(value));
    // Luma is reported as the positive state and alpha as the negative one.
    Report(kControl_CompositeUsing, value == 1 ? kMatteStateLuma : -kMatteStateLuma);
}

void TrackMatteSettings::OnMessage(const qelcore::messaging::Message& message) {
    const auto* ticked = message.As<Tuvex::CheckBoxControlChangedMessage>();
    // Other messages, other ids and a clip that has lost the effect are ignored.
    if (!ticked || ticked->id != kReverseID || !Effect()) return;
    Set(kReverseParam, ticked->state ? 1.0f : 0.0f);
    Report(kControl_Reverse, ticked->state ? kMatteStateReverse : -kMatteStateReverse);
}

void TrackMatteSettings::Set(std::u16string_view name, float value) {
    const auto effect = Effect();
    const auto sequence = Dravo::GetActiveSequence();
    if (!effect || !sequence) return;
    const auto param = effect->FindParam(qelcore::utility::PlatformString(name));
    // A value that the effect already holds makes no action. The caller still reports it, since
    // picking it is an answer to the step.
    if (param && param->GetValueAt(qelmediatypes::kTime_Zero) != value) {
        Pell::ParamValue<float> set;
        set.SetValue(value);
        Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, param->CreateSetValueAction(set),
                             Dravo::kAction_ComponentParamSetValue,
                             qelcore::config::Localize("$$$/ClipOptions/ChangeTrackMatte=Change Track Matte Key"));
    }
    // Runs whether or not the action was taken, so a refused change puts the buttons and the check
    // box back to the stored values.
    Refresh(mClip);
}

void TrackMatteSettings::Report(const char* control, std::int32_t state) {
    // Any one of the three controls being pointed at is enough, not just the one that changed, so
    // a change to a neighbouring setting is reported too.
    if (!StepPointsAt(*this, kControl_Matte) && !StepPointsAt(*this, kControl_CompositeUsing) &&
        !StepPointsAt(*this, kControl_Reverse))
        return;
    // The edit reads the signed state back from the unsigned value.
    qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(),
                                              GE::GEUpdateInfoPanelMessage(static_cast<std::uint32_t>(state)));
    // The arrow moves on once the setting holds what the step asks (a
    // ticked Reverse is what the video title asks, and what blocks the
    // glass pane, whose arrow never points there).
    if (state > 0) PointPastSetting(*this, control);
}

}  // namespace ClipOptionsBay
