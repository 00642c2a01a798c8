#include "SharedPanes/TransportView.h"

namespace WCV {

TransportView::TransportView(Tuvex::ViewBase* parent) : Tuvex::SubView(parent) {}

TransportView::~TransportView() {
    if (IsCreated()) Destroy();
}

}  // namespace WCV
