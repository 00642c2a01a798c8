#pragma once
// A tool workflow: started by its workflow id after its launch check looked
// at the timeline selection. Nothing of it outlives one start.
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/PlatformString.h"

namespace WF {

class IWFWorkflow : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    // Whether the tool was started.
    virtual bool Start(qelcore::utility::PlatformString workflowID) = 0;
    virtual bool End(qelcore::utility::PlatformString workflowID) = 0;
    virtual bool CanStart() = 0;
};

}  // namespace WF
