#pragma once
// A guided step's light in a view: the frame a view draws round the target
// of the step it was told. A step tells only the views it needs, so a view
// the next step leaves alone would keep its frame for the rest of the edit:
// each light is handed to the overlay's manager when it goes on, and the
// manager puts every light out when the step ends (Next, Back, a step done,
// a child started, the edit ended), before the next step lights its own.
#include "Tuvex/WeakRef.h"

namespace GE {

class GuidedLight : public virtual Tuvex::WeakReferenceable {
public:
    // The frame goes and the step is forgotten: the view takes part in a
    // later step only when that step tells it.
    virtual void PutOutGuidedLight() = 0;

protected:
    GuidedLight() = default;
    GuidedLight(const GuidedLight&) = default;
    GuidedLight& operator=(const GuidedLight&) = default;
    virtual ~GuidedLight() = default;

    // The light is on: the manager puts it out when the step ends.
    void KeepUntilTheStepEnds();
};

}  // namespace GE
