#pragma once
// Queries about clips and master clips that the tools' checks ask.
#include <memory>
#include <vector>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace Dravo {

// The pointer forms are for hot paths with a lent master clip, held by the
// caller as qelcore/classref/LentRef.h says; null answers false.
namespace MasterClip {
bool IsStill(const BE::Ref<BE::IMasterClip>& masterClip);
bool IsStill(const BE::IMasterClip* masterClip);
}

namespace ProjectItemHelpers {
// An empty master clip is not offline.
bool IsMediaOffline(const BE::Ref<BE::IMasterClip>& masterClip);
bool IsMediaOffline(const BE::IMasterClip* masterClip);
}

namespace MTUtils {
// A clip made by the Trimwise tool (its master clip says so).
bool IsMTTrackItem(const BE::Ref<BE::ITrackItem>& item);
}

namespace Utilities {
bool TrackItemHasEffectsApplied(const BE::Ref<BE::ITrackItem>& item, const BE::Ref<BE::ISequence>& sequence,
                                bool flag);
bool IsStabilizerEffectApplied(const BE::Ref<BE::ITrackItem>& item);
// A pending stabiliser analysis stops; an applied stabiliser stays.
void CancelStabilizerEffect(const BE::Ref<BE::ITrackItem>& item);
}  // namespace Utilities

bool IsSoundScore(const BE::Ref<BE::IProjectItem>& projectItem);

// An effect component of a clip in a sequence; here the time remapping.
class Component {
public:
    static std::shared_ptr<Component> Create(const BE::Ref<BE::ISequence>& sequence,
                                             const BE::Ref<BE::ITimeRemapping>& remapping);
    // Parameter 0 is the remapping curve; others are empty.
    BE::Ref<BE::IComponentParam> GetParam(std::int32_t index) const;

private:
    BE::Ref<BE::ITimeRemapping> mRemapping;
};

}  // namespace Dravo
