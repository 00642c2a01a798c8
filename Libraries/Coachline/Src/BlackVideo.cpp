#include "Coachline/BlackVideo.h"

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "ClipSelectionDecider.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "qelcore/debug/Debug.h"

namespace GEW {

namespace {

// 'Video 2': the track right above the one the user's clip lies on.
constexpr std::int32_t kBlackVideoTrackIndex = 1;

BE::Ref<BE::IMedia> BlackVideoMediaOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clipItem{item};
    const auto child = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    if (!child || !child->GetClip()) return {};
    const auto master = child->GetMasterClip();
    if (!master || Dravo::RichTitles::IsRichTitlesMasterClip(master)) return {};
    return BE::MasterClipUtils::GetMedia(master, 0);
}

// A clip with its effects mask is one video item to the user.
bool BlackVideoAloneInSelection(const BE::Ref<BE::ISequence>& sequence) {
    const auto selection = sequence->GetCurrentSelection();
    const BE::Ref<BE::ITrackItemGroup> items{selection};
    if (!items) return false;
    const auto video = items->GetItems(BE::kMediaType_Video);
    if (video.size() == 1) return true;
    return video.size() == 2 && Dravo::EffectsMask::IsEffectsMaskedSelection(selection);
}

bool SameSequence(const BE::Ref<BE::ISequence>& a, const BE::Ref<BE::ISequence>& b) {
    return a && b && a->GetUnknown() == b->GetUnknown();
}

}  // namespace

bool IsBlackVideoSelected(const BE::Ref<BE::ISequence>& sequence) {
    const auto active = Dravo::GetActiveSequence();
    if (!active) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return false;
    }
    if (!SameSequence(sequence, active)) return false;
    // The editing layer names no single clip for a clip selected with its
    // mask; the clip under the mask is the one the user means.
    const auto clip = ClipSelection::SingleClipOf(active, true);
    if (!clip) return false;
    try {
        const auto media = BlackVideoMediaOf(clip);
        if (!media || BE::Ref<BE::ITitleSource>{media->GetSource()}) return false;
        if (!Dravo::Utilities::IsSyntheticMedia(media)) return false;
        return BlackVideoAloneInSelection(active) && clip->GetTrackIndex() == kBlackVideoTrackIndex;
    } catch (const qelcore::classref::NullInterfaceException&) {
        // An item missing an interface on the way is simply not the black video.
        return false;
    }
}

}  // namespace GEW
