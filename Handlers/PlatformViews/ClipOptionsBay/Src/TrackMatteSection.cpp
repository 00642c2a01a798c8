/*
 * Edits the 'Track Matte Key' effect of one clip through two selectors and a check box. ShowClip
 * takes the clip, hides the section if the effect is absent, and otherwise fills the controls from
 * the effect's parameters. The controls send their changes to a station owned by this object;
 * OnMessage turns each into a parameter name and a value, and SetParam writes it through an action
 * on the active sequence. The value is then read back, reported to a guided step if one waits for
 * it, and shown again. The effect is looked up from mClip for each read or write, so no reference
 * to it is kept.
 */
#include "ClipOptionsBay/TrackMatteSection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "BE/IAction.h"
#include "BE/ISequence.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Pell/ParamValue.h"
#include "Tuvex/Color.h"
#include "Tuvex/MenuUtils.h"
#include "Tuvex/Scale.h"
#include "Tuvex/SelectionChangedMessage.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"
#include "qelui/utility/OS_Menu.h"

namespace ClipOptionsBay {

namespace {
int Scaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kRowHeight = Scaled(24);
const int kGap = Scaled(3);
const int kLabelWidth = Scaled(110);
const int kReverseWidth = Scaled(80);

// These strings are compared with the effect's match name and passed to FindParam, so they must
// equal the effect's own names exactly.
constexpr char16_t kMatchName[] = u"Track Matte Key";
constexpr char16_t kMatteParam[] = u"Matte";
constexpr char16_t kCompositeParam[] = u"Composite Using";
constexpr char16_t kReverseParam[] = u"Reverse";
// The three controls share one station, and OnMessage tells them apart by these ids.
constexpr std::int32_t kMatteID = 1;
constexpr std::int32_t kCompositeID = 2;
constexpr std::int32_t kReverseID = 3;
// 'Matte' offers None and this many video tracks at most.
constexpr int kMostMatteTracks = 99;

// A guided step that waits for the matte settings: the track it asks for
// (1 is 'Video 1') and 'Reverse' on.
struct MatteStep {
    GE::Steps::StepID step;
    float matte;
};
constexpr MatteStep kMatteSteps[] = {{GE::Steps::VideoTitle::kTweakTrackMatte, 3.0f}};
// Reports are sent with a plus sign when the setting is what the step asks and a minus sign when
// it is not, so the values must be distinct and not zero.
constexpr std::int32_t kMatteReport = 1;
constexpr std::int32_t kReverseReport = 2;

int VideoTrackCount() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    return group ? static_cast<int>(group->GetTracks().size()) : 0;
}

// The choices go into a submenu of an outer menu, and it is the outer one that the selectors are
// given. Item ids start at 1 while the index used to select a choice starts at 0: names[0] has id
// 1 and index 0.
Tuvex::MenuRef ChoicesMenu(const std::vector<qelcore::utility::PlatformString>& names) {
    auto menu = Tuvex::MenuUtils::CreatePopupMenu();
    auto choices = Tuvex::MenuUtils::CreatePopupMenu();
    menu->AppendSubMenu(u"Popup", choices);
    for (std::size_t i = 0; i < names.size(); ++i) choices->AppendItem(static_cast<int>(i + 1), names[i], true);
    return menu;
}
}  // namespace

// Each section registers a station of its own, so controls of another section, which use the same
// ids, cannot be mistaken for these.
TrackMatteSection::TrackMatteSection() : mStation(qelcore::messaging::RegisterUniqueStation()) {
    SetName(kControl_TrackMatte);
    mListener.Listen(mStation);
}

TrackMatteSection::~TrackMatteSection() {
    // The controls send to mStation, so they go first; then listening stops, and only then is the
    // station given back.
    if (IsCreated()) Destroy();
    mListener.StopListening(mStation);
    qelcore::messaging::DisposeStation(mStation);
}

// Two rows, each with a gap after it: 2 * (24 + 3) = 54 at a scale of 1.
int TrackMatteSection::Height() { return 2 * (kRowHeight + kGap); }

void TrackMatteSection::FinishCreateSelf(const Tuvex::Rect&) {
    const Tuvex::Rect empty;
    const struct {
        Tuvex::Static& label;
        const char16_t* text;
    } labels[] = {{mMatteLabel, u"Matte"}, {mCompositeLabel, u"Composite Using"}};
    for (const auto& entry : labels) {
        entry.label.Create(this, empty, false);
        entry.label.SetString(entry.text);
        entry.label.SetTextColorID(Tuvex::kColor_TextDefault);
        entry.label.Show();
    }
    mMatte = std::make_unique<Tuvex::CategorySelector>(this, mStation);
    mMatte->CreateCategorySelector({this, empty, kMatteID});
    mMatte->SetName(kControl_Matte);
    mComposite = std::make_unique<Tuvex::CategorySelector>(this, mStation);
    mComposite->CreateCategorySelector({this, empty, kCompositeID});
    mComposite->SetName(kControl_CompositeUsing);
    // These two choices do not change and are set once. The list for 'Matte' depends on the
    // sequence's tracks, so ShowClip builds it each time.
    mComposite->SetCategories(ChoicesMenu({u"Matte Alpha", u"Matte Luma"}), true, -1);
    for (Tuvex::CategorySelector* selector : {mMatte.get(), mComposite.get()}) {
        selector->ShowLeftButton(false);
        selector->ShowRightButton(false);
        selector->Show();
    }
    mReverse = std::make_unique<Tuvex::CheckBoxControl>(this, kReverseID, mStation);
    mReverse->Create(this, empty);
    mReverse->SetName(kControl_Reverse);
    mReverse->SetTitle(u"Reverse");
    mReverse->Show();
    Layout();
}

void TrackMatteSection::SetBoundsSelf(const Tuvex::Rect&) { Layout(); }

void TrackMatteSection::Layout() {
    // mReverse is made last, so once it exists the label and selector members used below exist
    // too.
    if (!mReverse) return;
    // Two rows, to fit under the panel's list of effects: 'Matte' across the
    // first, 'Composite Using' and 'Reverse' on the second (clear of an
    // arrow that points at 'Matte' from its right).
    const int width = GetBounds().width;
    // For a width of 300 at a scale of 1 the field is 300 - 110 - 3 = 187. 'Reverse' takes 80 of
    // it and starts at 220, and 'Composite Using' gets 187 - 80 - 3 = 104, from 113 to 217. In a
    // narrow panel 'Reverse' gives way to half the field.
    const int field = std::max(1, width - kLabelWidth - kGap);
    mMatteLabel.SetBounds({0, 0, kLabelWidth, kRowHeight});
    mMatte->SetBounds({kLabelWidth + kGap, 0, field, kRowHeight});
    const int y = kRowHeight + kGap;
    const int reverseWidth = std::min(kReverseWidth, field / 2);
    mCompositeLabel.SetBounds({0, y, kLabelWidth, kRowHeight});
    mComposite->SetBounds({kLabelWidth + kGap, y, std::max(1, field - reverseWidth - kGap), kRowHeight});
    mReverse->SetBounds({width - reverseWidth, y, reverseWidth, kRowHeight});
}

void TrackMatteSection::DestroySelf() {
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{&mMatteLabel, &mCompositeLabel, mMatte.get(),
                                                                          mComposite.get(), mReverse.get()})
        if (child && child->IsCreated()) child->Destroy();
    // With these pointers empty, Layout and ShowClip return early until the controls are created
    // again.
    mMatte.reset();
    mComposite.reset();
    mReverse.reset();
}

BE::Ref<BE::IComponent> TrackMatteSection::Effect() const {
    const BE::Ref<BE::IComponentOwner> owner{mClip};
    const auto chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    if (!chain) return {};
    // The first one is the one that keys the clip.
    for (const auto& component : chain->GetComponents())
        if (component && !component->IsIntrinsic() && component->GetMatchName() == kMatchName) return component;
    return {};
}

// Gives the fallback when the clip has no such effect or the effect has no such parameter. Callers
// choose it to suit: a default setting for display, or -1, which no control sends, to force a
// difference.
float TrackMatteSection::ParamValue(const char16_t* name, float otherwise) const {
    const auto effect = Effect();
    const auto param = effect ? effect->FindParam(name) : BE::Ref<BE::IComponentParam>();
    if (!param) return otherwise;
    Pell::ParamValue<float> value;
    param->GetValue(value);
    return value.GetValue();
}

void TrackMatteSection::ShowClip(const BE::Ref<BE::ITrackItem>& clip) {
    // The clip is kept even if the section is hidden or not yet created, as OnMessage shows it
    // again after each change.
    mClip = clip;
    const bool shown = HasEffect();
    Show(shown);
    if (!shown || !mReverse) return;
    // The tracks the sequence has now, and the one the effect names even
    // when it is gone.
    const int matte = std::clamp(static_cast<int>(std::lround(ParamValue(kMatteParam, 0.0f))), 0, kMostMatteTracks);
    // A sequence with two tracks and an effect that names track 5 still lists Video 1 to Video 5,
    // so the stored choice can be shown. With None at index 0, a track's number is also its index
    // in the list.
    const int tracks = std::clamp(std::max(VideoTrackCount(), matte), 0, kMostMatteTracks);
    std::vector<qelcore::utility::PlatformString> names{u"None"};
    for (int i = 1; i <= tracks; ++i) names.push_back(qelcore::utility::UTF8to16("Video " + std::to_string(i)));
    mMatte->SetCategories(ChoicesMenu(names), true, -1);
    mMatte->SelectedCategoryAtIndex(matte);
    // The parameter is a number used as a two-way choice, split at 0.5. If it is absent, the
    // fallback of 1 shows 'Matte Luma'.
    mComposite->SelectedCategoryAtIndex(ParamValue(kCompositeParam, 1.0f) >= 0.5f ? 1 : 0);
    mReverse->SetCheck(ParamValue(kReverseParam, 0.0f) >= 0.5f);
    Invalidate();
}

// Returns false without changing anything if the effect, the parameter or an active sequence is
// missing.
bool TrackMatteSection::SetParam(const char16_t* name, float value) {
    const auto effect = Effect();
    const auto param = effect ? effect->FindParam(name) : BE::Ref<BE::IComponentParam>();
    const auto sequence = Dravo::GetActiveSequence();
    if (!param || !sequence) return false;
    Pell::ParamValue<float> set;
    set.SetValue(value);
    return Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, param->CreateSetValueAction(set),
                                Dravo::kAction_ComponentParamSetValue,
                                qelcore::config::Localize("$$$/ClipOptions/ChangeTrackMatte=Change Track Matte"));
}

// For the step in the table, choosing Video 3 posts 1 and another track posts -1; 'Reverse' on
// posts 2 and off posts -2. With no active guide, or at a step that is not in the table, nothing
// is posted.
void TrackMatteSection::ReportToTheStep(const char16_t* name, float value) const {
    const auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return;
    const auto step = static_cast<GE::Steps::StepID>(manager->GetWorkflowStepID());
    for (const MatteStep& row : kMatteSteps) {
        if (row.step != step) continue;
        const bool matte = std::u16string_view(name) == kMatteParam;
        // The exact comparison holds because tracks are picked as small whole numbers, which a
        // float stores exactly.
        const bool asked = matte ? value == row.matte : value >= 0.5f;
        const std::int32_t state = (matte ? kMatteReport : kReverseReport) * (asked ? 1 : -1);
        qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(),
                                                  GE::GEUpdateInfoPanelMessage(static_cast<std::uint32_t>(state)));
    }
}

void TrackMatteSection::OnMessage(const qelcore::messaging::Message& message) {
    // The name stays null for a message of another type or an unknown id, and nothing is then
    // changed.
    const char16_t* name = nullptr;
    float value = 0.0f;
    if (const auto* picked = message.As<Tuvex::SelectionChangedMessage>()) {
        if (picked->controlID == kMatteID) name = kMatteParam;
        if (picked->controlID == kCompositeID) name = kCompositeParam;
        // The picked value is stored as it is, so it must count from 0 like the indexes in
        // ShowClip: 0 is None and 3 is Video 3.
        value = static_cast<float>(picked->value);
    } else if (const auto* ticked = message.As<Tuvex::CheckBoxControlChangedMessage>()) {
        if (ticked->id == kReverseID) name = kReverseParam;
        value = ticked->state ? 1.0f : 0.0f;
    }
    if (!name) return;
    const bool reported = std::u16string_view(name) != kCompositeParam;
    // A pick of what the effect has already is no change, but still the
    // user's answer to the step.
    if (ParamValue(name, -1.0f) != value) SetParam(name, value);
    // The parameter is read again, so after a refused change the step hears what the effect still
    // holds, not what was picked.
    if (reported) ReportToTheStep(name, ParamValue(name, value));
    // Shows the clip afresh, which puts a control back if its change was not taken.
    ShowClip(mClip);
}

}  // namespace ClipOptionsBay
