#pragma once
// Disc markers of a sequence (chapter, scene and stop points of a disc menu).
// Changing them is an edit: their actions run in the sequence's executor.
#include <vector>

#include "BE/ModelTypes.h"

namespace BE {

class IAction;

class IDVDMarker : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual TickTime GetTime() const = 0;
    // 0 scene, 1 main menu, 2 stop.
    virtual std::int32_t GetType() const = 0;
    virtual PlatformString GetName() const = 0;
};

class IDVDMarkers : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // In time order.
    virtual std::vector<Ref<IDVDMarker>> GetMarkers() const = 0;
    virtual std::size_t GetCount() const = 0;
    // The marker at exactly that time; empty when none.
    virtual Ref<IDVDMarker> GetMarkerAt(TickTime time) const = 0;
    // Refused when a marker is already there or the time is before zero.
    virtual Ref<IAction> CreateAddMarkerAction(TickTime time, std::int32_t type, const PlatformString& name) = 0;
    virtual Ref<IAction> CreateRemoveMarkerAction(const Ref<IDVDMarker>& marker) = 0;
    virtual Ref<IAction> CreateRemoveAllMarkersAction() = 0;
};

// Answered by a sequence.
class IDVDMarkerOwner : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual Ref<IDVDMarkers> GetDVDMarkers() const = 0;
};

}  // namespace BE
