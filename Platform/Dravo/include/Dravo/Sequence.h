#pragma once
// A facade over one sequence for the clipboard, clearing and razor snapping.
// The clipboard is the editor's one clipboard, shared by every sequence.
#include <memory>

#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"

namespace Dravo {

// Where a snap landed; the razor keeps its requested time here.
struct EdgeSnapInfoSet {
    qelmediatypes::TickTime snappedTime = qelmediatypes::kTime_Invalid;
    std::uint32_t snappedKinds = 0;
};

class Sequence {
public:
    explicit Sequence(BE::Ref<BE::ISequence> sequence);

    // Copies the selected clips (with their places and links) to the clipboard.
    bool CopyItems();
    bool CanCopyItems() const;
    // Copies, then removes the selection as one undo step (closing the gaps with ripple).
    bool CutItems(const BE::Ref<BE::IProject>& project, bool ripple, bool zeroAlignment);
    bool CanCutItems(bool ripple, bool zeroAlignment) const;
    // Inserts the clipboard's clips at time as one undo step.
    bool PasteItems(qelmediatypes::TickTime time, bool flag1, bool flag2, bool zeroAlignment,
                    const BE::Ref<BE::IProject>& project);
    bool CanPasteItems(qelmediatypes::TickTime time, bool flag1, bool zeroAlignment, bool* outFlag,
                       const BE::Ref<BE::IProject>& project) const;
    // The clipboard's clips (in no sequence, at the times they were copied
    // from); empty when the clipboard is empty.
    BE::Ref<BE::ITrackItemSelection> GetClipboardTrackItemSelection() const;
    // Removes the selection without closing the gaps, as one undo step.
    bool CanClearItems(bool flag, bool zeroAlignment) const;
    bool ClearItems(const BE::Ref<BE::IProject>& project, bool flag, bool zeroAlignment);
    // The razor's time for a requested time: aligned down to a video frame
    // when the sequence aligns edits.
    qelmediatypes::TickTime GetRazorSnapInfo(qelmediatypes::TickTime time, qelmediatypes::TickTime tolerance,
                                             std::uint32_t snapKinds, EdgeSnapInfoSet& snaps) const;

    // The clipboard holds a clip and the sequence's selection a clip.
    bool CanPasteAttributes() const;
    // Gives each selected clip the effects of the clipboard's first clip of
    // its media type (the intrinsic values taken over, the filters appended
    // as copies), as one undo step "Paste Attributes".
    bool PasteAttributes();

    // Empties the clipboard (a new project, tests).
    static void ClearClipboard();

    // Whether an enabled clip lies on any video (audio) track.
    bool HasVideo() const;
    bool HasAudio() const;

private:
    BE::Ref<BE::ISequence> mSequence;
};

}  // namespace Dravo
