#pragma once
// A title whose background is the picture below it held at the title's
// first frame (a freeze frame) rather than its background colour: answered
// by the title's source beside BE::ITitleText.
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/Guid.h"

namespace BE {

class ITitleFreezeFrame : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID() {
        static const qelcore::utility::Guid id("{5D2B7C4E-1A3F-4E6B-9C8D-7F0A1B2C3D4E}");
        return id;
    }
    virtual bool HoldsFreezeFrame() const = 0;
};

}  // namespace BE
