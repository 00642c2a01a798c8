#pragma once
// The error dialog that lists items (one row of two columns each) under a
// message. A modal window outside this system: showing it takes the command
// focus away, as a modal window does, and records what it showed; on a
// window system it is the box that lists refused files (Tesk/ImportRefusals.h),
// titled with the message.
#include <utility>
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace Tesk {

using GenericListErrorRow = std::pair<qelcore::utility::PlatformString, qelcore::utility::PlatformString>;

void DoGenericListErrorDialog(const std::vector<GenericListErrorRow>& rows,
                              const qelcore::utility::PlatformString& message,
                              const qelcore::utility::PlatformString& columnOneHeading,
                              const qelcore::utility::PlatformString& columnTwoHeading);

namespace Testing {
struct GenericListErrorShown {
    std::vector<GenericListErrorRow> rows;
    qelcore::utility::PlatformString message;
    qelcore::utility::PlatformString columnOneHeading;
    qelcore::utility::PlatformString columnTwoHeading;
};
// Every showing since the last reset, oldest first.
std::vector<GenericListErrorShown> GetGenericListErrorsShown();
void ResetGenericListErrorsShown();
}  // namespace Testing

}  // namespace Tesk
