#include "ClipSelectionDecider.h"

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/IsPlainVideoClip.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/Project.h"
#include "Dravo/SequenceUtils.h"
#include "EditSteps.h"
#include "Tesk/Player.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW::ClipSelection {

namespace {

std::size_t SelectedCount(const BE::Ref<BE::ISequence>& sequence) {
    const BE::Ref<BE::ITrackItemGroup> items{sequence->GetCurrentSelection()};
    return items ? items->GetItemCount() : 0;
}

bool SameObject(const BE::Ref<BE::ISequence>& a, const BE::Ref<BE::ISequence>& b) {
    return a && b && a->GetUnknown() == b->GetUnknown();
}

BE::Ref<BE::IMasterClip> MasterClipOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clipItem{item};
    const auto child = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    return child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
}

// Titles and motion titles are not clips to fix. A master clip without
// media has no title content.
bool IsNotATitle(const BE::Ref<BE::ITrackItem>& item) {
    const auto master = MasterClipOf(item);
    if (!master) return false;
    if (const auto media = BE::MasterClipUtils::GetMedia(master, 0))
        if (BE::Ref<BE::ITitleSource>{media->GetSource()}) return false;
    return !Dravo::RichTitles::IsRichTitlesMasterClip(master);
}

// A clip with its effects mask is one video item to the user.
bool HoldsOneVideoItem(const BE::Ref<BE::ISequence>& sequence) {
    const auto selection = sequence->GetCurrentSelection();
    const BE::Ref<BE::ITrackItemGroup> items{selection};
    // A selection that cannot list its items cannot be counted: the rule
    // does not apply to it.
    if (!items) return true;
    const auto video = items->GetItems(BE::kMediaType_Video);
    if (video.size() == 1) return true;
    return video.size() == 2 && Dravo::EffectsMask::IsEffectsMaskedSelection(selection);
}

bool Fits(const BE::Ref<BE::ITrackItem>& clip, const BE::Ref<BE::ISequence>& messageSequence, const Rules& rules) {
    if (!clip) return false;
    if (rules.plainVideoOnly && !IsPlainVideoClip(clip)) return false;
    if (!rules.plainVideoOnly && !IsNotATitle(clip)) return false;
    return !rules.oneVideoItem || HoldsOneVideoItem(messageSequence);
}

void SetNextForced(bool enabled) {
    if (auto info = EditSteps::Info()) info->SetNextButtonState(enabled, true);
}

}  // namespace

BE::Ref<BE::ITrackItem> SingleClipOf(const BE::Ref<BE::ISequence>& sequence, bool acceptEffectsMasked) {
    if (!sequence) return {};
    BE::Ref<BE::ITrackItem> item;
    BE::Ref<BE::ITrackItemGroup> group;
    if (Dravo::SequenceUtils::IsSingleClipSelection(sequence, &item, &group, true)) return item;
    // The editing layer keeps a clip and its mask as two grouped clips, so
    // the single-clip query names nothing: the clip under the mask is the one.
    if (!acceptEffectsMasked) return {};
    return Dravo::EffectsMask::GetUnderlyingTrackItemForEffects(sequence->GetCurrentSelection(), BE::kMediaType_Video);
}

Decision Decide(const BE::Ref<BE::ISequence>& messageSequence, const Rules& rules) {
    const auto active = Dravo::GetActiveSequence();
    if (!active) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return {};
    }
    // A message that names no sequence has no selection to clear.
    if (!messageSequence) {
        SetNextForced(false);
        return {};
    }
    const std::size_t selected = SelectedCount(active);
    Decision decision;
    if (SameObject(messageSequence, active)) {
        auto clip = SingleClipOf(active, rules.acceptEffectsMasked);
        if (Fits(clip, messageSequence, rules)) decision = {Verdict::kAccepted, std::move(clip)};
    }
    SetNextForced(decision.verdict == Verdict::kAccepted);
    if (decision.verdict == Verdict::kAccepted || selected == 0) return decision;
    // Clearing announces the now empty selection; the nested decision finds
    // nothing selected and only keeps Next off.
    messageSequence->GetCurrentSelection()->Clear();
    decision.verdict = Verdict::kRefused;
    return decision;
}

void MovePlayheadInto(const BE::Ref<BE::ITrackItem>& clip) {
    if (!clip || clip->GetStart() == qelmediatypes::kTime_Invalid) return;
    std::shared_ptr<Tesk::Player> player;
    if (Tesk::SequencePlayer::Create(Dravo::GetActiveSequence(), Dravo::GetProject(), player) != 0 || !player) return;
    const auto position = player->GetCurrentPosition();
    if (position < clip->GetStart() || position > clip->GetEnd()) player->SetPosition(clip->GetStart());
}

bool JoinSelectionStation(const BE::Ref<BE::ISequence>& sequence, qelcore::messaging::Listener& listener) {
    const BE::Ref<BE::INotification> station{sequence};
    if (!station) return false;
    qelcore::messaging::AddListener(station->GetStationID(), &listener);
    return true;
}

void LeaveSelectionStation(const BE::Ref<BE::ISequence>& sequence, qelcore::messaging::Listener& listener) {
    if (const BE::Ref<BE::INotification> station{sequence})
        qelcore::messaging::RemoveListener(station->GetStationID(), &listener);
}

const BE::Ref<BE::ISequence>* SelectionMessageSequence(const qelcore::messaging::Message& message) {
    if (!message.Is<Dravo::SequenceClipSelectionChangedMessage>()) return nullptr;
    return &static_cast<const Dravo::SequenceClipSelectionChangedMessage&>(message).GetSequence();
}

}  // namespace GEW::ClipSelection
