#pragma once
// The marker dialogs of the handler-support library. The editor dialog is
// outside this system: its answer is scripted (settable).
#include "BE/IDVDMarkers.h"
#include "BE/ISequence.h"

namespace Tesk {

class SequenceMarkers {
public:
    explicit SequenceMarkers(void* parentWindow = nullptr) : mParent(parentWindow) {}

    // Adds a marker of the type at time on the active sequence (one step).
    bool AddDVDMarker(const BE::Ref<BE::IDVDMarkers>& markers, qelmediatypes::TickTime time, bool flag1,
                      std::int32_t type, bool flag2);
    // Opens the editor of the marker at time; answers what the user chose
    // (the scripted answer: 1 confirmed, 0 cancelled).
    std::int32_t EditSequenceDVDMarker(const BE::Ref<BE::IDVDMarkers>& markers, qelmediatypes::TickTime time,
                                       const BE::Ref<BE::ISequence>& sequence, bool isNew, bool flag);

private:
    void* mParent;
};

namespace Testing {
void SetMarkerEditorAnswer(std::int32_t answer);
// How often the editor was opened.
int GetMarkerEditorOpenCount();
void ResetMarkerEditor();
}  // namespace Testing

}  // namespace Tesk
