#pragma once
// The sound side of a clip: its gain, which is the level of the clip's
// intrinsic "Volume" component.
#include "qelcore/classref/Unknown.h"

namespace BE {

class IAudioClip : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // A linear factor (1.0 leaves the sound as it is); 1.0 for a clip
    // without sound of its own.
    virtual float GetGain() const = 0;
};

}  // namespace BE
