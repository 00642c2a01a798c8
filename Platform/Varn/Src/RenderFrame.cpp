/*
 * Defines the render frame's class id as a global and its interface id as a static built on first
 * call.
 */
#include "Varn/RenderFrame.h"

namespace Varn {

const qelcore::utility::Guid kRenderFrameClassID(kRenderFrameClassIDText);

const qelcore::utility::Guid& IRenderFrame::GetIID() {
    static const qelcore::utility::Guid id("{C2608A2C-265D-494A-9106-AA8E794703BD}");
    return id;
}

}  // namespace Varn
