/*
 * Cuts a clip down to its marked sections as one action. The sections are checked first, then
 * turned into the list of parts to drop. A compound action splits the clip at the section edges
 * and then removes those parts. Nothing in the sequence is touched until the compound is handed to
 * ExecuteAction at the end, so an early false leaves it as it was.
 */
#include "MomentTrimBay/MergeEdit.h"

#include <vector>

#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BaySupport/SelectedClip.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TrimActions.h"
#include "qelcore/config/Localizer.h"

namespace MomentTrimBay {

bool ExportMerged(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip,
                  std::span<const Section> sections) {
    if (!sequence || !clip || sections.empty()) return false;
    const TickTime clipStart = clip->GetStart(), clipEnd = clip->GetEnd();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section& s = sections[i];
        // Sections must have a length, lie inside the clip and come in time order without
        // overlapping. One may start exactly where the one before ends.
        if (!(clipStart <= s.start && s.start < s.end && s.end <= clipEnd)) return false;
        if (i > 0 && s.start < sections[i - 1].end) return false;
    }
    // The parts between, before and after the sections go.
    std::vector<Section> cuts;
    // The variable at is the end of what has been dealt with so far. For a clip from 0 to 100 with
    // sections 10-30 and 50-100, the cuts are 0-10 and 30-50, and nothing is left over after the
    // last section.
    TickTime at = clipStart;
    for (const Section& s : sections) {
        if (at < s.start) cuts.push_back({at, s.start});
        at = s.end;
    }
    if (at < clipEnd) cuts.push_back({at, clipEnd});
    // Sections that cover the whole clip leave nothing to cut, which counts as a failure and makes
    // no undo step.
    if (cuts.empty()) return false;

    const std::int32_t trackIndex = clip->GetTrackIndex();
    const auto videoGroup = sequence->GetTrackGroup(BE::kMediaType_Video);
    const auto track = videoGroup ? videoGroup->GetTrack(trackIndex) : BE::Ref<BE::IClipTrack>();
    const auto compound = BE::NewCompoundAction();
    if (!track || !compound) return false;
    const bool zero = Dravo::SequenceActions::GetFrameAlignment(sequence) == 0;
    const BE::Ref<BE::IClipTrackItem> clipItem{clip};
    const bool linked = clipItem && clipItem->IsLinked() && sequence->GetLinkGroup(clip, true);
    // From the end back: each split still falls inside what is left of the clip.
    std::vector<TickTime> edges;
    // Edges on the clip's own ends need no split. In the example above, 10, 30 and 50 are kept
    // while 100 is left out.
    for (const Section& s : sections)
        for (const TickTime edge : {s.start, s.end})
            if (clipStart < edge && edge < clipEnd) edges.push_back(edge);
    for (auto edge = edges.rbegin(); edge != edges.rend(); ++edge)
        compound->AddAction(
            Dravo::SequenceActions::SplitClipAction(sequence, *edge, BE::kMediaType_Video, trackIndex, zero, linked));
    // The parts exist only once the splits have run; the last goes first, so
    // closing its room leaves the earlier parts where they were.
    compound->AddAction(BE::NewFunctionAction([sequence, track, cuts] {
        // The function holds its own references and its own copy of the cuts, since it runs later,
        // as part of the compound.
        const BE::Ref<BE::ISequenceEditor> editor{sequence};
        if (!editor) return false;
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            const auto part = track->GetTrackItem(BE::kTrackItemType_Clip, cut->start);
            // A part is removed only when it matches the cut at both ends. If a split did not land
            // where expected, the step fails instead of removing something else.
            if (!part || part->GetStart() != cut->start || part->GetEnd() != cut->end) return false;
            const auto action = editor->CreateRemoveItemsAction(BaySupport::WithLinked(sequence, part), true,
                                                                BE::kMediaType_Any, false);
            if (!action || !action->Do()) return false;
        }
        return true;
    }));
    return Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, BE::Ref<BE::IAction>{compound},
                                Dravo::SequenceActions::kAction_TrimItems,
                                qelcore::config::Localizer::Get()->Localize("$$$/MomentTrimBay/ExportMergedActionName=Trim"));
}

}  // namespace MomentTrimBay
