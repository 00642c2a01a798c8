#include "Dravo/TransitionActions.h"

namespace Dravo::SequenceActions {

BE::Ref<BE::IAction> CreateApplyTransitionAction(const BE::Ref<BE::ISequence>& sequence,
                                                 const BE::Ref<BE::ITrack>& track,
                                                 const BE::Ref<Varn::ITransitionModule>& module,
                                                 qelmediatypes::TickTime editTime, qelmediatypes::TickTime duration,
                                                 float alignment, bool, bool) {
    BE::Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor || !track) return {};
    auto transition = module ? module : Varn::GetDefaultTransitionModule(track->GetMediaType());
    const auto length = duration > qelmediatypes::kTime_Zero ? duration : qelmediatypes::kTime_OneSecond;
    return editor->CreateApplyTransitionAction(BE::Ref<BE::IClipTrack>{track}, transition, editTime, length, alignment);
}

}  // namespace Dravo::SequenceActions
