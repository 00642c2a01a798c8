#pragma once
// What the monitor's handles take hold of at a time: a selected title
// showing there (its Motion: the title scaled about its middle and moved),
// else the topmost clip there above Video 1 that is an effects mask (its
// rectangle) or an ordinary overlay (its Motion), as a box over the frame.
// Titles not selected and adjustment layers are passed over; a clip on a
// locked track is not taken.
#include <string_view>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "MonitorBay/FrameBox.h"
#include "qelmediatypes/TickTime.h"

namespace MonitorBay {

// The clip's component of the match name; empty when it has none.
BE::Ref<BE::IComponent> FindClipComponent(const BE::Ref<BE::ITrackItem>& item, std::u16string_view matchName);
// The titles showing at the time, the topmost first.
std::vector<BE::Ref<BE::ITrackItem>> TitlesAt(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime time);

class FrameTarget {
public:
    enum class Kind { kNone, kOverlay, kMask };

    static FrameTarget At(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime time);

    Kind GetKind() const { return mKind; }
    const FrameBox& GetBox() const { return mBox; }
    const BE::Ref<BE::ITrackItem>& GetItem() const { return mItem; }
    // The same clip as another target's (a repaint keeps a drag going).
    bool SameItem(const FrameTarget& other) const;

    // The box becomes the clip's: Motion's scale and position, or the mask's
    // edges (at the time, as a keyframe when the parameter is animated), as
    // one undo step. False when nothing changes or the edit is refused.
    bool Apply(const BE::Ref<BE::ISequence>& sequence, const FrameBox& box) const;

private:
    Kind mKind = Kind::kNone;
    BE::Ref<BE::ITrackItem> mItem;
    qelmediatypes::TickTime mClipTime;
    FrameBox mBox;
};

}  // namespace MonitorBay
