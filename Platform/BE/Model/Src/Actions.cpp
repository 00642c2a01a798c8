#include "Actions.h"

#include "qelcore/classref/ClassFactory.h"

namespace BE::Model {

bool CompoundAction::Do() {
    // Members run in order inside the one transaction; the executor undoes
    // the earlier members' changes when a later one refuses.
    for (auto& a : mActions)
        if (!a->Do()) return false;
    return true;
}

Ref<IAction> MakeAction(std::function<bool()> fn) {
    return Ref<IAction>(qelcore::classref::MakeRef<FunctionAction>(std::move(fn)));
}

}  // namespace BE::Model

namespace BE {

Ref<IAction> NewFunctionAction(std::function<bool()> fn) { return Model::MakeAction(std::move(fn)); }

}  // namespace BE
