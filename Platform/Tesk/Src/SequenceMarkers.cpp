/*
 * Adds DVD markers through Dravo and stands in for the marker editor with a scripted reply. An
 * edit counts as an opening and returns the preset answer only if a marker exists at the given
 * time. The Testing functions set the answer, read the count and restore the defaults, all on one
 * shared script.
 */
#include "Tesk/SequenceMarkers.h"

#include "Dravo/DVDMarkerActions.h"
#include "Dravo/Dravo.h"

namespace Tesk {

namespace {
struct EditorScript {
    std::int32_t answer = 1;
    int opened = 0;
};

EditorScript& Script() {
    static EditorScript script;
    return script;
}
}  // namespace

bool SequenceMarkers::AddDVDMarker(const BE::Ref<BE::IDVDMarkers>& markers, qelmediatypes::TickTime time, bool,
                                   std::int32_t type, bool) {
    return Dravo::DVDMarkerActions::AddMarker(markers, Dravo::GetActiveSequence(), time, type);
}

std::int32_t SequenceMarkers::EditSequenceDVDMarker(const BE::Ref<BE::IDVDMarkers>& markers,
                                                    qelmediatypes::TickTime time, const BE::Ref<BE::ISequence>&, bool,
                                                    bool) {
    // Returns 0 without counting an opening, so the open count tells this case from a scripted
    // answer of 0.
    if (!Dravo::DVDMarkerActions::GetMarker(markers, time)) return 0;
    ++Script().opened;
    return Script().answer;
}

namespace Testing {
void SetMarkerEditorAnswer(std::int32_t answer) { Script().answer = answer; }
int GetMarkerEditorOpenCount() { return Script().opened; }
// Goes back to the member defaults: answer 1, nothing opened.
void ResetMarkerEditor() { Script() = {}; }
}  // namespace Testing

}  // namespace Tesk
