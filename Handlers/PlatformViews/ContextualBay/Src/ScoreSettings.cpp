/*
 * Turns a score's settings into edits of the sequence: an intensity becomes the item's audio
 * level, and fitting swaps the score for a composition of another length. Neither setting is
 * stored here: both are read back from the item's level and from its span against the video, so
 * they follow whatever else changes the sequence. FitScore first checks the request, composes the
 * clip and picks a track, then gathers its edits in one compound action and executes that last.
 */
#include "ContextualBay/ScoreSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "BE/IAction.h"
#include "BE/IBinItems.h"
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ITrackItemTiming.h"
#include "BaySupport/ScoreTrack.h"
#include "ContextualBay/PopupEdits.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/TrimActions.h"
#include "Tesk/Fades.h"
#include "Tesk/Import.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"

namespace ContextualBay {

namespace {

using BE::Ref;
using qelmediatypes::TickTime;

constexpr float kMellowLevel = 0.25f;
constexpr float kIntenseLevel = 2.0f;

// Two straight lines meet at kIntensityAsComposed, where the level is exactly 1. Halfway from zero
// to that middle gives 0.25 + 0.75 * 0.5 = 0.625, and halfway from the middle to the intense end
// gives 1.5. IntensityOfLevel inverts this, so a change to one needs the same change in the other.
float LevelOfIntensity(int intensity) {
    const float t = float(std::clamp(intensity, kIntensityMellow, kIntensityIntense));
    const float middle = float(kIntensityAsComposed);
    return t <= middle ? kMellowLevel + (1.0f - kMellowLevel) * t / middle
                       : 1.0f + (kIntenseLevel - 1.0f) * (t - middle) / (float(kIntensityIntense) - middle);
}

int IntensityOfLevel(float level) {
    const float middle = float(kIntensityAsComposed);
    const float t = level <= 1.0f ? (level - kMellowLevel) / (1.0f - kMellowLevel) * middle
                                  : middle + (level - 1.0f) / (kIntenseLevel - 1.0f) * (float(kIntensityIntense) - middle);
    // Rounding keeps a small float error from dropping a level to the intensity below. The clamp
    // catches levels set by other means, such as 0, which lies under the mellow end.
    return std::clamp(int(std::lround(t)), kIntensityMellow, kIntensityIntense);
}

// The same score composed to last the length given (its own length when
// none is given: the catalogue's composition).
Ref<BE::IMasterClip> ComposeScore(const Ref<BE::IMasterClip>& score, std::optional<TickTime> length) {
    if (!length) {
        Tesk::OnlineContentDragData wanted;
        wanted.items = {score->GetName()};
        std::vector<Ref<BE::IMasterClip>> made;
        // A download that succeeds but provides no clip counts as a failure too.
        if (!Tesk::DownloadOnlineContentDragItemsAndProvideMasterClips("music_score", wanted, made) || made.empty())
            return {};
        return made.front();
    }
    BE::MediaDescription media;
    media.name = score->GetName();
    const auto source = score->GetMedia(0);
    // A score without media gets its name as the path.
    media.path = source ? source->GetPath() : score->GetName();
    media.content = BE::ContentType::kAudio;
    media.hasVideo = false;
    media.duration = *length;
    auto composed = BE::MasterClipFactory::CreateMasterClip(media);
    // The flags carry soundScore, which IsScore tests. Without them the fitted clip would no
    // longer count as a score and could be neither adjusted nor unfitted.
    if (composed) composed->SetFlags(score->GetFlags());
    return composed;
}

}  // namespace

bool IsScore(const Ref<BE::ITrackItem>& item) {
    const auto master = MasterClipOf(item);
    return master && master->GetFlags().soundScore;
}

int ScoreIntensity(const Ref<BE::ITrackItem>& score) { return IntensityOfLevel(ItemLevel(score)); }

bool SetScoreIntensity(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& score, int intensity) {
    if (!IsScore(score)) return false;
    return SetItemLevel(sequence, score, LevelOfIntensity(intensity),
                        qelcore::config::Localizer::Get()->Localize("$$$/ContextualBay/ScoreIntensity=Score Intensity"));
}

// The latest end over the video tracks; zero when there is no sequence or no video track.
TickTime VideoEnd(const Ref<BE::ISequence>& sequence) {
    TickTime end = qelmediatypes::kTime_Zero;
    const auto tracks = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : Ref<BE::ITrackGroup>();
    for (const auto& track : tracks ? tracks->GetTracks() : std::vector<Ref<BE::IClipTrack>>{})
        if (track) end = std::max(end, track->GetEnd());
    return end;
}

// Both ends must match exactly. After an edit that moves the video's end, the score no longer
// counts as fitted, and FitScore can fit it again.
bool IsScoreFitted(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& score) {
    return IsScore(score) && IsPlaced(sequence, score) && score->GetStart() == qelmediatypes::kTime_Zero &&
           score->GetEnd() == VideoEnd(sequence);
}

namespace {
// Clears [from, until) of the audio track for the score: what lies wholly
// inside goes, what reaches past until starts there (nothing there is the
// pictures' own sound: the track was chosen so).
void ClearForScore(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& score, std::int32_t index,
                   TickTime from, TickTime until, BE::ICompoundAction& compound) {
    const Ref<BE::ISequenceEditor> editor{sequence};
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Audio);
    const auto track = group ? group->GetTrack(index) : Ref<BE::IClipTrack>();
    if (!track) return;
    auto covered = BE::TrackItemSelectionFactory::CreateSelection();
    for (const auto& item : track->GetTrackItemsInRange(BE::kTrackItemType_Clip, from, until)) {
        // The score may already lie on this track; it is moved and resized by FitScore, not
        // cleared.
        if (item == score) continue;
        if (item->GetStart() >= from && item->GetEnd() <= until) {
            covered->Add(item);
            continue;
        }
        // Each cut item needs a selection of its own, since its trim amount differs from the
        // others'.
        auto cut = BE::TrackItemSelectionFactory::CreateSelection();
        cut->Add(item);
        // Trims are offsets, not positions. With from at 5, an item at [2,8) has its end moved by
        // 5 - 8 = -3 and stops at 5. With until at 12, an item at [10,15) has its start moved by
        // 12 - 10 = 2 and begins at 12.
        if (item->GetStart() < from)
            compound.AddAction(editor->CreateTrimItemsAction(cut, qelmediatypes::kTime_Zero, from - item->GetEnd(),
                                                             BE::kMediaType_Audio));
        else
            compound.AddAction(editor->CreateTrimItemsAction(cut, until - item->GetStart(), qelmediatypes::kTime_Zero,
                                                             BE::kMediaType_Audio));
    }
    if (!covered->IsEmpty())
        compound.AddAction(editor->CreateRemoveItemsAction(covered, false, BE::kMediaType_Audio, true));
}
}  // namespace

bool FitScore(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& score, bool fit) {
    const Ref<BE::ISequenceEditor> editor{sequence};
    const Ref<BE::ITrackItemTiming> timing{score};
    const auto master = MasterClipOf(score);
    if (!editor || !timing || !master || !IsScore(score) || !IsPlaced(sequence, score)) return false;
    // Asking for the state the score is already in changes nothing and adds no undo step.
    if (fit == IsScoreFitted(sequence, score)) return false;
    // Fitted, the score spans the whole video, from its start to its end;
    // unfitted, it keeps its place at the catalogue's length.
    TickTime start = score->GetStart();
    // Left empty when unfitting, which makes ComposeScore fetch the catalogue's composition. A
    // 10-second score dropped at 2 and then fitted starts at 0, so unfitting leaves it at [0,10),
    // not at its old place.
    std::optional<TickTime> length;
    if (fit) {
        start = qelmediatypes::kTime_Zero;
        length = VideoEnd(sequence);
        // With no video there is no span to fill.
        if (*length <= qelmediatypes::kTime_Zero) return false;
    }
    const auto composed = ComposeScore(master, length);
    if (!composed) return false;
    const TickTime newLength = length ? *length : composed->GetMedia(0) ? composed->GetMedia(0)->GetDuration()
                                                                        : qelmediatypes::kTime_Zero;
    if (newLength <= qelmediatypes::kTime_Zero) return false;
    const TickTime end = start + newLength;
    // The pictures' own sound stays: where the score's track holds some in
    // its new span, the score goes on the first track that holds none.
    const std::int32_t track = BaySupport::ScoreTrackFor(sequence, score->GetTrackIndex(), start, end, score);
    if (track < 0) return false;
    const auto compound = qelcore::classref::CreateClassInstanceRef<BE::ICompoundAction>(BE::kCompoundActionClassID);
    // Laid over what that track holds there, as a drop lays it: the clips it
    // covers go, one it ends inside starts after it.
    ClearForScore(sequence, score, track, start, end, *compound);
    if (const auto item = BE::ProjectItemFactory::CreateClipProjectItem(composed, false))
        compound->AddAction(Dravo::ProjectActions::CreateAddToBinAction(Dravo::GetProject(), {item}));
    // The track item stays the same and only its clip is replaced, so the selection and timing
    // used below still refer to the score.
    compound->AddAction(editor->CreateReplaceScoreAction(score, composed));
    auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    selection->Add(score);
    // The shift is relative to where the score lies now: from 2 seconds on track 0 to the start of
    // track 1 is -2 seconds and +1 track.
    if (start != score->GetStart() || track != score->GetTrackIndex())
        compound->AddAction(
            editor->CreateShiftItemsAction(selection, start - score->GetStart(), 0, track - score->GetTrackIndex()));
    // Sets the span outright, since the shift changes only the place and not the length.
    compound->AddAction(timing->CreateSetStartAndEndAction(start, end, false, false, false));
    // Fades were made for the old length: made again for the new one.
    for (const bool fadeIn : {true, false})
        if (HasFade(score, fadeIn)) Tesk::ApplyFade(sequence, selection, fadeIn, true, false, true, compound);
    auto* localizer = qelcore::config::Localizer::Get();
    return Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                                Dravo::SequenceActions::kAction_SetEnd,
                                fit ? localizer->Localize("$$$/ContextualBay/FitScore=Fit Score to Video")
                                    : localizer->Localize("$$$/ContextualBay/ScoreLength=Score Length"));
}

}  // namespace ContextualBay
