#include "Dravo/ComponentChainActions.h"

#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "qelcore/config/Localizer.h"

namespace Dravo::ComponentChainActions {

BE::Ref<BE::IAction> RotateAction(const BE::Ref<BE::IComponentChain>& chain, bool left) {
    return chain->CreateRotateAction(left);
}

bool ExecuteRotateActions(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ICompoundAction>& compound,
                          bool left) {
    const char* name = left ? "$$$/Dravo/RotateLeftActionName=Rotate 90\xC2\xB0 Left"
                            : "$$$/Dravo/RotateRightActionName=Rotate 90\xC2\xB0 Right";
    return ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, BE::Ref<BE::IAction>{compound},
                         SequenceActions::kAction_Rotate, qelcore::config::Localizer::Get()->Localize(name));
}

}  // namespace Dravo::ComponentChainActions
