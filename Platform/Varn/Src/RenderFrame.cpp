#include "Varn/RenderFrame.h"

namespace Varn {

const qelcore::utility::Guid kRenderFrameClassID("{7A41E9D2-0C6B-4F83-B95E-2D18C7F3A604}");

const qelcore::utility::Guid& IRenderFrame::GetIID() {
    static const qelcore::utility::Guid id("{C2608A2C-265D-494A-9106-AA8E794703BD}");
    return id;
}

}  // namespace Varn
