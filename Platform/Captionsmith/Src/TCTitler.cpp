#include "Captionsmith/TCTitler.h"

#include "Tuvex/ViewBase.h"
#include "Tuvex/WeakRef.h"

namespace Captionsmith {

namespace {
// UI thread only, like the surface itself.
Tuvex::WeakRef<Tuvex::ViewBase>& OpenSurface() {
    static Tuvex::WeakRef<Tuvex::ViewBase> surface;
    return surface;
}
}  // namespace

Tuvex::ViewBase* TCTitler::GetInteractiveUI() const { return OpenSurface().Get(); }

void TCTitler::SetInteractiveUI(Tuvex::ViewBase* surface) { OpenSurface() = surface; }

}  // namespace Captionsmith
