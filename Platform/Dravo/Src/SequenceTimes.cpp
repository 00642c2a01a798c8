/*
 * Stores the work area of a sequence in its properties and finds the edit points on either side of
 * the current position. Work area times are saved as 64-bit tick counts, and kTime_Invalid stands
 * for a point that is not set. The edit search gathers clip edges from the video and audio tracks,
 * sorts them and looks up the shared player's position among them.
 */
#include "Dravo/SequenceTimes.h"

#include <algorithm>
#include <vector>

#include "BE/ITrackItem.h"
#include "BE/Preferences/IProperties.h"
#include "Dravo/SharedPlayer.h"

namespace Dravo::SequenceActions {

using qelmediatypes::kTime_Invalid;

namespace {
const qelcore::utility::ImmutableString kWorkInKey("Dravo.WorkArea.In");
const qelcore::utility::ImmutableString kWorkOutKey("Dravo.WorkArea.Out");
const qelcore::utility::ImmutableString kWorkAdjustedKey("Dravo.WorkArea.Adjusted");

TickTime ReadTime(const BE::Ref<BE::ISequence>& sequence, const qelcore::utility::ImmutableString& key) {
    BE::Ref<BE::IProperties> properties{sequence};
    BE::SerializeableValue value(std::int64_t(0));
    // A value of another kind counts as not set, so it is never read as a tick count.
    if (!properties || !properties->GetValue(key, value) || value.GetKind() != BE::ValueKind::kInt64)
        return kTime_Invalid;
    return TickTime(value.GetInt64());
}

bool WriteTime(const BE::Ref<BE::ISequence>& sequence, const qelcore::utility::ImmutableString& key, TickTime time) {
    BE::Ref<BE::IProperties> properties{sequence};
    // kTime_Invalid is let through on purpose: storing it clears the point. Other times before
    // zero are refused.
    if (!properties || (time != kTime_Invalid && time < qelmediatypes::kTime_Zero)) return false;
    return properties->SetValue(key, BE::SerializeableValue(std::int64_t(time.GetTicks())), false);
}

// Without a player the search starts from time zero.
TickTime CurrentTime(const BE::Ref<BE::ISequence>& sequence) {
    auto player = GetSharedPlayer(sequence);
    return player ? player->GetCurrentPosition() : qelmediatypes::kTime_Zero;
}

// Needs a non-null sequence, which both callers check first. Adjoining clips put the same time in
// the list twice; the lookups pass over equal entries, so duplicates do no harm.
std::vector<TickTime> EditTimes(const BE::Ref<BE::ISequence>& sequence) {
    std::vector<TickTime> edits;
    for (const BE::MediaType* type : {&BE::kMediaType_Video, &BE::kMediaType_Audio}) {
        auto group = sequence->GetTrackGroup(*type);
        if (!group) continue;
        for (const auto& track : group->GetTracks())
            for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false))
                if (item->GetType() == BE::kTrackItemType_Clip) {
                    edits.push_back(item->GetStart());
                    edits.push_back(item->GetEnd());
                }
    }
    // Edges arrive track by track, so they must be sorted before the callers' binary searches.
    std::sort(edits.begin(), edits.end());
    return edits;
}
}  // namespace

TickTime GetWorkInPoint(const BE::Ref<BE::ISequence>& sequence) { return ReadTime(sequence, kWorkInKey); }
TickTime GetWorkOutPoint(const BE::Ref<BE::ISequence>& sequence) { return ReadTime(sequence, kWorkOutKey); }
bool SetWorkInPoint(const BE::Ref<BE::ISequence>& sequence, TickTime time) {
    return WriteTime(sequence, kWorkInKey, time);
}
bool SetWorkOutPoint(const BE::Ref<BE::ISequence>& sequence, TickTime time) {
    return WriteTime(sequence, kWorkOutKey, time);
}

// Reads as false when the value is absent or not a boolean.
bool GetWorkBarAdjustedValue(const BE::Ref<BE::ISequence>& sequence) {
    BE::Ref<BE::IProperties> properties{sequence};
    BE::SerializeableValue value(false);
    return properties && properties->GetValue(kWorkAdjustedKey, value) && value.GetKind() == BE::ValueKind::kBool &&
           value.GetBool();
}

void SetWorkBarAdjustedValue(const BE::Ref<BE::ISequence>& sequence, bool adjusted) {
    if (BE::Ref<BE::IProperties> properties{sequence})
        properties->SetValue(kWorkAdjustedKey, BE::SerializeableValue(adjusted), false);
}

TickTime GetNextEditTime(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return kTime_Invalid;
    const auto edits = EditTimes(sequence);
    // Finds the first edit strictly after the position, so repeated jumps do not stick. With edits
    // 0, 10, 10, 20 and the position at 10, the result is 20; at 20 there is none and the answer
    // is kTime_Invalid.
    const auto it = std::upper_bound(edits.begin(), edits.end(), CurrentTime(sequence));
    return it == edits.end() ? kTime_Invalid : *it;
}

TickTime GetPreviousEditTime(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return kTime_Invalid;
    const auto edits = EditTimes(sequence);
    // lower_bound lands on the first edit at or after the position, and the one before it is
    // strictly earlier. With edits 0, 10, 10, 20 and the position at 10, it lands on the first 10
    // and the result is 0. At 0 nothing comes before, which gives kTime_Invalid.
    const auto it = std::lower_bound(edits.begin(), edits.end(), CurrentTime(sequence));
    return it == edits.begin() ? kTime_Invalid : *std::prev(it);
}

}  // namespace Dravo::SequenceActions
