#pragma once
// One running guided edit (or a child workflow inside one), as the overlay's
// manager drives it: created by class id, then Start and Show; step messages
// in between; the analytics reads, End and release at the close.
#include <cstdint>

#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"

namespace GE {

class IGEWorkflow : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID() {
        static const qelcore::utility::Guid id("{1DA1FD7A-8822-423E-9C1C-2D3824E325E4}");
        return id;
    }

    // Sets the first, current and last step, the progress range and what the
    // first step needs; called once, before Show.
    virtual void Start() = 0;
    virtual void Show() = 0;
    // Lets go of any child workflow and undoes what the edit set up.
    virtual void End() = 0;
    // Displays the current step; the edit calls it itself.
    virtual void ShowCurrentStep() = 0;
    virtual void MoveToNextStep() = 0;
    virtual void MoveToPrevStep() = 0;
    // Next pressed: leaves the step and posts the step-done (or complete) message.
    virtual void OnNext() = 0;
    // Back pressed: undoes the step's effect on the views.
    virtual void OnBack() = 0;
    virtual void Reserved() = 0;
    virtual std::uint32_t GetCurrentStep() = 0;
    virtual qelcore::utility::PlatformString GetCurrentStepName() = 0;
    virtual std::int32_t GetInfoPanelState() = 0;
    virtual void ShowMoreInfo() = 0;
    virtual void OnDragAndDropDone(std::uint32_t value) = 0;
    virtual bool IsLastStep() = 0;
    // Re-points highlights and the arrow after the main window's layout changed.
    virtual void UpdateHighlight() = 0;
    virtual void ReInitState() = 0;
    virtual void UpdateInfoPanel(std::uint32_t state) = 0;
    virtual void OnUpdateInfoPanel(std::uint32_t state) = 0;
};

}  // namespace GE
