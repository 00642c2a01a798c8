/*
 * Places an effects mask above a video clip and groups the two. ApplyEffectsMask first checks that
 * the clip belongs to the sequence and that the next video track has room, then builds a synthetic
 * master clip as long as the clip. Placing and grouping are joined in one compound and executed
 * together, so a refusal before that point leaves the sequence's tracks as they were.
 */
#include "Dravo/EffectsMaskActions.h"

#include "BE/IBinItems.h"
#include "BE/IClip.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"

namespace Dravo::EffectsMask {

namespace {

// The mask lies above the clip, on the next video track, free over its span.
BE::Ref<BE::IClipTrack> MaskTrackFor(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip) {
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    const std::int32_t index = clip->GetTrackIndex() + 1;
    // Indexes count from zero: with three video tracks, a clip on track 0 gets its mask on track
    // 1, while a clip on track 2 would need track 3 and is refused. No track is added to make
    // room.
    if (!group || index < 1 || index >= group->GetTrackCount()) return {};
    auto track = group->GetTrack(index);
    const BE::Ref<BE::ITrack> info{track};
    if (!track || (info && info->IsLocked())) return {};
    // One clip anywhere in the span is enough to refuse the track, so the mask never has to
    // displace anything.
    if (!track->GetTrackItemsInRange(BE::kTrackItemType_Clip, clip->GetStart(), clip->GetEnd()).empty()) return {};
    return track;
}

bool IsVideoClipOf(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip) {
    if (!clip || clip->GetType() != BE::kTrackItemType_Clip || clip->GetMediaType() != BE::kMediaType_Video)
        return false;
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    const auto track = group ? group->GetTrack(clip->GetTrackIndex()) : BE::Ref<BE::IClipTrack>();
    if (!track) return false;
    for (const auto& item : track->GetTrackItemsInRange(BE::kTrackItemType_Clip, clip->GetStart(), clip->GetEnd()))
        if (item->GetUnknown() == clip->GetUnknown()) return true;
    return false;
}

}  // namespace

bool ApplyEffectsMask(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip) {
    const BE::Ref<BE::ISequenceEditor> editor{sequence};
    if (!sequence || !editor || !IsVideoClipOf(sequence, clip)) return false;
    const auto track = MaskTrackFor(sequence, clip);
    if (!track) return false;
    const auto mask = BE::MasterClipFactory::CreateMasterClip(
        {.name = u"Effects Mask", .content = BE::ContentType::kSynthetic, .hasAudio = false,
         .duration = clip->GetDuration()});
    if (!mask) return false;
    // Marks the new master clip as an effects mask, since its synthetic content type alone does
    // not say so.
    Testing::SetClipKind(mask, Testing::ClipKind::kEffectsMask);
    const auto pending = BE::TrackItemSelectionFactory::CreateSelection(std::vector<BE::Ref<BE::IMasterClip>>{mask},
                                                                        sequence->GetVideoFrameRate(), {}, false, false,
                                                                        sequence, false);
    std::vector<BE::Ref<BE::ITrackItem>> placed;
    auto place = editor->CreatePlaceSelectionAction(pending, clip->GetStart(), clip->GetTrackIndex() + 1, 0, placed,
                                                    false, false, false, BE::kMediaType_Video, false);
    // The placed item is reported when the action is created, before it is executed. Exactly one
    // is needed, because it becomes the partner of the clip in the group.
    if (!place || placed.size() != 1) return false;
    auto pair = BE::TrackItemSelectionFactory::CreateSelection();
    pair->Add(clip);
    pair->Add(placed.front());
    Ref<BE::ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(BE::kCompoundActionClassID)};
    // The order matters: the mask must be on its track before the group action can join it to the
    // clip.
    compound->AddAction(place);
    compound->AddAction(editor->CreateGroupItemsAction(pair));
    return ExecuteAction(
        BE::Ref<BE::IExecutor>{sequence}, BE::Ref<BE::IAction>{compound}, kAction_ApplyEffectsMask,
        qelcore::config::Localizer::Get()->Localize("$$$/Dravo/DravoApplyEffectsMaskActionName=Apply Effects Mask"));
}

}  // namespace Dravo::EffectsMask
