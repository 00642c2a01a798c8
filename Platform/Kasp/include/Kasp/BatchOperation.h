#pragma once
// A long operation run in steps by whoever shows its progress: each step does
// a bounded slice of work on the caller's thread, so the caller's loop stays
// responsive and may cancel between steps.
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/ImmutableString.h"

namespace Kasp {

class IBatchOperation : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    // The operation's name, unique per operation.
    virtual void GetID(qelcore::utility::ImmutableString& outID) const = 0;
    // Does the next slice; false once the operation has ended (done, failed
    // or cancelled). Steps after the end do nothing.
    virtual bool Step() = 0;
    // Ends the operation at the next step (or now, when between steps).
    virtual void Cancel() = 0;
    virtual bool IsFinished() const = 0;
    // 0 to 1.
    virtual double GetProgress() const = 0;
};

}  // namespace Kasp
