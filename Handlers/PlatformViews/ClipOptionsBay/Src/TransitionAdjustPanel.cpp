/*
 * Adjusts the duration and alignment of a transition that was just dropped.
 * NoteTransitionsBeforeDrop must run before the drop; TakeDroppedTransition then finds what is new
 * and remembers its track and edit, from which GetTransition looks it up each time. The buttons
 * change only mDuration and mAlignment, which are pending values, and ApplyShown writes both to
 * the sequence. Refresh reads the real timing back over the pending values, and ShowValues brings
 * the controls in line with them.
 */
#include "ClipOptionsBay/TransitionAdjustPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ClipOptionsBay/ClipOptionsCommandIDs.h"
#include "ClipOptionsBay/PanelGuidance.h"
#include "Dravo/Dravo.h"
#include "Dravo/TransitionActions.h"
#include "Tuvex/Color.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/UTF.h"

namespace ClipOptionsBay {

namespace {
int AdjustScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kAdjustRow = AdjustScaled(24);
const int kAdjustGap = AdjustScaled(4);
const int kAdjustLabel = AdjustScaled(70);
const int kAdjustStep = AdjustScaled(26);
const int kAdjustValue = AdjustScaled(60);

// The step of the shorter and longer buttons, and the least duration they can set.
const qelmediatypes::TickTime kHalfSecond(qelmediatypes::kTicksPerSecond / 2);

struct AlignmentChoice {
    const char* name;
    Tuvex::CommandID command;
    float alignment;  // 0 it ends at the cut, 1 it starts there
};
// Buttons are made from this table in order, and ShowValues pairs them with it again by index, so
// both must keep the same order. SetBoundsSelf divides the row by three to suit it.
constexpr AlignmentChoice kAlignmentChoices[] = {
    {kControl_BetweenClips, kCommand_TransitionBetweenClips, 0.5f},
    {kControl_StartAtCut, kCommand_TransitionStartAtCut, 1.0f},
    {kControl_EndAtCut, kCommand_TransitionEndAtCut, 0.0f},
};

// Lists the video transitions first and then the audio ones, and is empty without an active
// sequence. TakeDroppedTransition relies on this order when several are new.
std::vector<BE::Ref<BE::ITrackItem>> AllTransitions() {
    std::vector<BE::Ref<BE::ITrackItem>> all;
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return all;
    for (const BE::MediaType& type : {BE::kMediaType_Video, BE::kMediaType_Audio}) {
        const auto group = sequence->GetTrackGroup(type);
        for (const auto& track : group ? group->GetTracks() : std::vector<BE::Ref<BE::IClipTrack>>{})
            for (const auto& item : track->GetTrackItems(BE::kListTransitions, false))
                if (item->GetType() == BE::kTrackItemType_Transition) all.push_back(item);
    }
    return all;
}

// One decimal is enough for whole half-second steps, such as "1.5 s". Other durations are rounded
// for display only: 1.26 seconds shows as "1.3 s".
std::u16string SecondsOf(qelmediatypes::TickTime duration) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f s", double(duration.GetTicks()) / double(qelmediatypes::kTicksPerSecond));
    return qelcore::utility::UTF8to16(text);
}
}  // namespace

TransitionAdjustPanel::TransitionAdjustPanel() { SetName("TransitionAdjustPanel"); }

TransitionAdjustPanel::~TransitionAdjustPanel() {
    if (IsCreated()) Destroy();
}

void TransitionAdjustPanel::FinishCreateSelf(const Tuvex::Rect&) {
    const auto label = [this](Tuvex::Static& text, const char* name) {
        text.Create(this, Tuvex::Rect(), false);
        // The suffix keeps the label's name apart from that of the value, which carries the plain
        // control name.
        text.SetName(std::string(name) + " label");
        text.SetString(qelcore::utility::UTF8to16(name));
        text.SetTextColorID(Tuvex::kColor_TextDefault);
        text.Show();
    };
    label(mDurationLabel, kControl_TransitionDuration);
    mDurationValue.Create(this, Tuvex::Rect(), false);
    mDurationValue.SetName(kControl_TransitionDuration);
    mDurationValue.SetTextAlign(1);
    mDurationValue.SetTextColorID(Tuvex::kColor_TextDefault);
    mDurationValue.Show();
    mShorter.Create(this, Tuvex::Rect(), u"-", kCommand_TransitionShorter);
    mShorter.SetName(kControl_TransitionShorter);
    mShorter.Show();
    mLonger.Create(this, Tuvex::Rect(), u"+", kCommand_TransitionLonger);
    mLonger.SetName(kControl_TransitionLonger);
    mShorter.SetRepeatsQuickPresses(true);
    mLonger.SetRepeatsQuickPresses(true);
    mLonger.Show();
    mMore.Create(this, Tuvex::Rect(), u"More", kCommand_TransitionMore);
    mMore.SetName(kControl_TransitionMore);
    mMore.Show();
    label(mAlignmentLabel, kControl_TransitionAlignment);
    // These buttons are not shown here: ShowValues shows or hides them with the label, following
    // mMoreShown.
    for (const AlignmentChoice& choice : kAlignmentChoices) {
        auto button = std::make_unique<Tuvex::TextButton>();
        button->Create(this, Tuvex::Rect(), qelcore::utility::UTF8to16(choice.name), choice.command);
        button->SetName(choice.name);
        mAlignments.push_back(std::move(button));
    }
    mApply.Create(this, Tuvex::Rect(), u"Apply", kCommand_TransitionApply);
    mApply.SetName(kControl_TransitionApply);
    mApply.Show();
    ShowValues();
}

void TransitionAdjustPanel::SetBoundsSelf(const Tuvex::Rect& bounds) {
    const int width = std::max(1, bounds.width);
    int y = 0;
    mDurationLabel.SetBounds(Tuvex::Rect(0, y, kAdjustLabel, kAdjustRow));
    mShorter.SetBounds(Tuvex::Rect(kAdjustLabel, y, kAdjustStep, kAdjustRow));
    mDurationValue.SetBounds(Tuvex::Rect(kAdjustLabel + kAdjustStep, y, kAdjustValue, kAdjustRow));
    mLonger.SetBounds(Tuvex::Rect(kAdjustLabel + kAdjustStep + kAdjustValue, y, kAdjustStep, kAdjustRow));
    y += kAdjustRow + kAdjustGap;
    const int half = std::max(1, width / 2);
    mMore.SetBounds(Tuvex::Rect(0, y, half, kAdjustRow));
    // Placed from the right edge, so an odd width leaves its spare unit between the two buttons:
    // at 301 each is 150 wide and this one starts at 151.
    mApply.SetBounds(Tuvex::Rect(width - half, y, half, kAdjustRow));
    y += kAdjustRow + kAdjustGap;
    mAlignmentLabel.SetBounds(Tuvex::Rect(0, y, kAdjustLabel, kAdjustRow));
    // For a width of 300 at a scale of 1, (300 - 70 - 8) / 3 = 74, and the choices start at 70,
    // 148 and 226, the last ending at 300.
    const int choiceWidth = std::max(1, (width - kAdjustLabel - 2 * kAdjustGap) / 3);
    for (std::size_t i = 0; i < mAlignments.size(); ++i)
        mAlignments[i]->SetBounds(
            Tuvex::Rect(kAdjustLabel + int(i) * (choiceWidth + kAdjustGap), y, choiceWidth, kAdjustRow));
}

void TransitionAdjustPanel::DestroySelf() {
    for (Tuvex::ViewBase* child :
         std::initializer_list<Tuvex::ViewBase*>{&mDurationLabel, &mDurationValue, &mShorter, &mLonger, &mMore,
                                                 &mAlignmentLabel, &mApply})
        if (child->IsCreated()) child->Destroy();
    for (auto& button : mAlignments)
        if (button->IsCreated()) button->Destroy();
    // FinishCreateSelf appends to this list, so leftovers would put the buttons out of step with
    // the table of choices.
    mAlignments.clear();
}

// Anything that is not in this list after the drop counts as new, so it has to be taken while the
// sequence is still unchanged.
void TransitionAdjustPanel::NoteTransitionsBeforeDrop() { mBefore = AllTransitions(); }

void TransitionAdjustPanel::TakeDroppedTransition() {
    const auto sequence = Dravo::GetActiveSequence();
    // The loop does not stop at the first new transition: if a drop made several, the last one
    // with a timing is kept. If there is none, the earlier track and edit stay in force.
    for (const auto& item : AllTransitions()) {
        if (std::find(mBefore.begin(), mBefore.end(), item) != mBefore.end()) continue;
        if (const auto timing = Dravo::SequenceActions::GetTransitionTiming(sequence, item)) {
            mTrack = timing->track;
            mEdit = timing->edit;
        }
    }
    mBefore.clear();
    mMoreShown = false;
    Refresh();
}

// Looked up by place for each use, not held as a reference, so the result is empty once no
// transition is found at that edit.
BE::Ref<BE::ITrackItem> TransitionAdjustPanel::GetTransition() const {
    return Dravo::SequenceActions::FindTransitionAtEdit(mTrack, mEdit);
}

// Replaces pending values that were not applied with the transition's own. If there is no
// transition they stay as they are, and ShowValues puts a dash for the duration.
void TransitionAdjustPanel::Refresh() {
    const auto timing = Dravo::SequenceActions::GetTransitionTiming(Dravo::GetActiveSequence(), GetTransition());
    if (timing) {
        mDuration = timing->duration;
        mAlignment = timing->alignment;
    }
    ShowValues();
}

void TransitionAdjustPanel::ShowValues() {
    if (!mDurationValue.IsCreated()) return;
    const bool any = bool(GetTransition());
    mDurationValue.SetString(any ? SecondsOf(mDuration) : std::u16string(u"-"));
    mAlignmentLabel.Show(mMoreShown);
    for (std::size_t i = 0; i < mAlignments.size(); ++i) {
        mAlignments[i]->Show(mMoreShown);
        // Marks the pending alignment, which may not be applied yet. The tolerance absorbs float
        // rounding, and an alignment between the choices, such as 0.3, marks none of them.
        mAlignments[i]->SetSelected(std::abs(kAlignmentChoices[i].alignment - mAlignment) < 1e-3f);
    }
    mMore.SetSelected(mMoreShown);
}

// Opens the alignment row when the control asked for is one of its buttons or the row itself. It
// does not close the row for other names.
void TransitionAdjustPanel::RevealControl(std::string_view control) {
    for (const AlignmentChoice& choice : kAlignmentChoices)
        if (control == choice.name || control == kControl_TransitionAlignment) mMoreShown = true;
    ShowValues();
}

bool TransitionAdjustPanel::ApplyShown() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto transition = GetTransition();
    if (!transition) return false;
    const bool applied = Dravo::SequenceActions::SetTransitionTiming(sequence, transition, mDuration, mAlignment);
    // What the transition now is: a refused change shows what stays.
    Refresh();
    return applied;
}

bool TransitionAdjustPanel::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    if (id == kCommand_TransitionShorter || id == kCommand_TransitionLonger) {
        // Whole steps only, so an uneven duration lands on the grid: 1.7 seconds counts as 3
        // steps, and longer gives 2.0 while shorter gives 1.0. The minimum of one step keeps 0.5
        // at 0.5 when shortened, and brings 0.3 up to 0.5 with either button.
        const std::int64_t steps = mDuration.GetTicks() / kHalfSecond.GetTicks();
        mDuration = qelmediatypes::TickTime(
            std::max<std::int64_t>(1, steps + (id == kCommand_TransitionLonger ? 1 : -1)) * kHalfSecond.GetTicks());
        // Only the display changes here; the transition keeps its timing until Apply.
        ShowValues();
        PointPastSetting(*this, id == kCommand_TransitionLonger ? kControl_TransitionLonger : kControl_TransitionShorter);
        return true;
    }
    if (id == kCommand_TransitionMore) {
        mMoreShown = !mMoreShown;
        ShowValues();
        PointPastSetting(*this, kControl_TransitionMore);
        return true;
    }
    for (const AlignmentChoice& choice : kAlignmentChoices) {
        if (id != choice.command) continue;
        mAlignment = choice.alignment;
        ShowValues();
        PointPastSetting(*this, choice.name);
        return true;
    }
    if (id == kCommand_TransitionApply) {
        // The result is not used: the command counts as handled and the control as used even if
        // the change was refused, and the values shown are then the ones that stayed.
        ApplyShown();
        ReportControlUsed(*this, kControl_TransitionApply);
        return true;
    }
    return PanelBody::ObeyCommand(command);
}

}  // namespace ClipOptionsBay
