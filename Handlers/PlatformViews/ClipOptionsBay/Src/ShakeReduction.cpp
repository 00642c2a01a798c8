#include "ClipOptionsBay/ShakeReduction.h"

#include "BE/IAction.h"
#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "BaySupport/SelectedClip.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "qelcore/config/Localizer.h"

namespace ClipOptionsBay {

bool ApplyShakeReduction(const BE::Ref<BE::ISequence>& sequence) {
    const BE::Ref<BE::ITrackItem> clip = BaySupport::SelectedVideoClip(sequence);
    const BE::Ref<BE::IComponentOwner> owner{clip};
    const BE::Ref<BE::IComponentChain> chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    if (!chain || chain->HasStabilizer()) return false;
    const auto action = BE::NewFunctionAction([chain] {
        chain->SetStabilizer(true);
        return true;
    });
    return Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, action, Dravo::SequenceActions::kAction_AppendTrackItemFilter,
                                qelcore::config::Localizer::Get()->Localize(
                                    "$$$/ClipOptionsBay/ShakeReductionActionName=Shake Reduction"));
}

}  // namespace ClipOptionsBay
