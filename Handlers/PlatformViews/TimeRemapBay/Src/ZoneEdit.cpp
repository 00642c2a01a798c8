#include "TimeRemapBay/ZoneEdit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "BE/IAction.h"
#include "BaySupport/SelectedClip.h"
#include "BE/ISelection.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TrimActions.h"
#include "qelcore/config/Localizer.h"
#include "qelmediatypes/FrameRate.h"

namespace TimeRemapBay {

using BaySupport::WithLinked;

std::int64_t TicksPerFrame(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return 1;
    const auto video = sequence->GetTrackGroup(BE::kMediaType_Video);
    qelmediatypes::FrameRate rate = video ? video->GetFrameRate() : qelmediatypes::FrameRate();
    if (!rate.IsValid()) rate = sequence->GetVideoFrameRate();
    return rate.IsValid() ? std::max<std::int64_t>(rate.GetTicksPerFrame(), 1) : 1;
}

bool ApplyTimeZone(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip, const TimeZone& zone) {
    if (!sequence || !clip || !std::isfinite(zone.speed) || zone.speed <= 0.0 || zone.speed == 1.0) return false;
    if (!(clip->GetStart() <= zone.start && zone.start < zone.end && zone.end <= clip->GetEnd())) return false;
    const std::int32_t trackIndex = clip->GetTrackIndex();
    const auto videoGroup = sequence->GetTrackGroup(BE::kMediaType_Video);
    const auto track = videoGroup ? videoGroup->GetTrack(trackIndex) : BE::Ref<BE::IClipTrack>();
    const auto compound = BE::NewCompoundAction();
    if (!track || !compound) return false;
    const auto parts = SpeedParts(zone, TicksPerFrame(sequence));
    const bool zero = Dravo::SequenceActions::GetFrameAlignment(sequence) == 0;
    const BE::Ref<BE::IClipTrackItem> clipItem{clip};
    const bool linked = clipItem && clipItem->IsLinked() && sequence->GetLinkGroup(clip, true);
    // Split at every edge of a part inside the clip, the latest first: each
    // earlier split then still falls inside the piece it cuts.
    std::vector<TickTime> cuts{zone.end};
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) cuts.push_back(part->start);
    for (const TickTime at : cuts)
        if (clip->GetStart() < at && at < clip->GetEnd())
            compound->AddAction(Dravo::SequenceActions::SplitClipAction(sequence, at, BE::kMediaType_Video, trackIndex,
                                                                        zero, linked));
    // The parts exist only once the splits have run. The latest is slowed
    // first: a speed moves only what follows its part, so the earlier parts
    // are still found where they start.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        const double speed = part->speed;
        const TickTime start = part->start;
        const bool last = part == parts.rend() - 1;
        compound->AddAction(BE::NewFunctionAction([sequence, track, start, speed, last] {
            const auto piece = track->GetTrackItem(BE::kTrackItemType_Clip, start);
            if (!piece || piece->GetStart() != start) return false;
            const auto selection = WithLinked(sequence, piece);
            const BE::Ref<BE::ISequenceEditor> editor{sequence};
            const auto action =
                editor ? editor->CreateClipSpeedAction(selection, speed, false, true) : BE::Ref<BE::IAction>();
            if (!action || !action->Do()) return false;
            // The zone's first part is left selected, where the user sees it.
            if (last) sequence->GetCurrentSelection()->CopyFrom(selection);
            return true;
        }));
    }
    return Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, BE::Ref<BE::IAction>{compound},
                                Dravo::SequenceActions::kAction_ClipSpeed,
                                qelcore::config::Localizer::Get()->Localize(
                                    "$$$/TimeRemapBay/TimeRemappingActionName=Time Remapping"));
}

}  // namespace TimeRemapBay
