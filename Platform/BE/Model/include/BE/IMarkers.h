#pragma once
// Sequence markers as a time ruler shows them: a time and a name each, in
// time order. A marker also answers the property interface (its flags).
#include <vector>

#include "BE/ModelTypes.h"

namespace BE {

class IMarker : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual TickTime GetTime() const = 0;
    virtual PlatformString GetName() const = 0;
};

class IMarkers : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // In time order.
    virtual std::vector<Ref<IMarker>> GetMarkers() const = 0;
    virtual std::size_t GetCount() const = 0;
};

}  // namespace BE
