/*
 * Supplies the batch operation's interface id, built once on first call.
 */
#include "Kasp/BatchOperation.h"

namespace Kasp {

const qelcore::classref::InterfaceID& IBatchOperation::GetIID() {
    static const qelcore::classref::InterfaceID kIID{"{6E0B3C55-41A9-4E53-9D3C-2C0F6B8E1A74}"};
    return kIID;
}

}  // namespace Kasp
