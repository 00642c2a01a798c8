/*
 * Puts the shake reduction filter on the sequence's selected video clip, unless it already carries
 * it. The clip's component chain tells which effects are there and also makes the action that adds
 * one.
 */
#include "ClipOptionsBay/ShakeReduction.h"

#include <algorithm>

#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "BaySupport/SelectedClip.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Varn/FilterParams.h"
#include "qelcore/config/Localizer.h"

namespace ClipOptionsBay {

bool ApplyShakeReduction(const BE::Ref<BE::ISequence>& sequence) {
    const BE::Ref<BE::ITrackItem> clip = BaySupport::SelectedVideoClip(sequence);
    const BE::Ref<BE::IComponentOwner> owner{clip};
    const BE::Ref<BE::IComponentChain> chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    // Covers no sequence selection to work on as well as a clip without a chain, since each leaves
    // the chain null.
    if (!chain) return false;
    const auto names = chain->GetEffectMatchNames();
    // Steadied once: a second press adds nothing.
    if (std::find(names.begin(), names.end(), Varn::kMatchnameShakeReduction) != names.end()) return false;
    const auto preset = BE::FilterPresetFactory::CreatePreset(Varn::kMatchnameShakeReduction, Varn::kMatchnameShakeReduction,
                                                              Varn::kMatchnameShakeReduction, BE::kMediaType_Video, {});
    // Run on the sequence as an action with a localized name; its result is the caller's answer,
    // so false can also mean the action failed.
    return Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, chain->CreateApplyPresetAction(preset),
                                Dravo::SequenceActions::kAction_ApplyTrackItemFilterPreset,
                                qelcore::config::Localizer::Get()->Localize(
                                    "$$$/ClipOptionsBay/ShakeReductionActionName=Shake Reduction"));
}

}  // namespace ClipOptionsBay
