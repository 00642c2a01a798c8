#pragma once
// A guided edit as the class factory makes it: the step machine with its own
// count and identity. The edits that listen to nothing keep the empty
// message handler.
#include "CoachMarks/IGEWorkflow.h"
#include "Coachline/Coachline.h"
#include "Coachline/CountedObject.h"

namespace GEW {

class GuidedEdit : public CountedObject<Coachline, GE::IGEWorkflow> {
public:
    qelcore::classref::InterfaceRef<> GetSelfRef() override { return qelcore::classref::InterfaceRef<>(GetUnknown()); }
    void ListenToMessage(const qelcore::messaging::Message&) override {}
};

}  // namespace GEW
