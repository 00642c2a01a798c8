#pragma once
// The timing edit a clip item offers itself.
#include "BE/ModelTypes.h"

namespace BE {

class IAction;

class ITrackItemTiming : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Gives the clip that start and end (the media in point follows the
    // start); refused when it would overlap a clip that stays, be shorter
    // than a video frame or reach past the media. The flags are the caller's.
    virtual Ref<IAction> CreateSetStartAndEndAction(TickTime start, TickTime end, bool flag1, bool flag2,
                                                    bool flag3) = 0;
};

}  // namespace BE
