/*
 * Supplies the IVideoFrame interface id, built once on first call and returned by reference.
 */
#include "Pell/IVideoFrame.h"

namespace Pell {

const qelcore::utility::Guid& IVideoFrame::GetIID() {
    static const qelcore::utility::Guid id("{9C2E7D14-3B6A-4F0E-8A51-2D7C40B9E613}");
    return id;
}

}  // namespace Pell
