#pragma once
// The video side of a clip: what editing its content in place needs. A clip
// that offers it also offers IExecutor, which runs actions in the sequence
// that shows the clip.
#include "BE/ModelTypes.h"

namespace BE {

class IAction;

class IVideoClip : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // An action that readies the clip's content for editing in place (true)
    // or ends that state (false).
    virtual Ref<IAction> CreatePrepareForEditingAction(bool forEditing) = 0;
    virtual bool IsPreparedForEditing() const = 0;
};

}  // namespace BE
