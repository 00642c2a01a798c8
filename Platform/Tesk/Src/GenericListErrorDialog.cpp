#include "Tesk/GenericListErrorDialog.h"

#include <mutex>
#include <string>

#include "Dravo/Testing/CallLog.h"
#include "Tuvex/Commander.h"

namespace Tesk {

namespace {
struct Shown {
    std::mutex mutex;
    std::vector<Testing::GenericListErrorShown> all;
};
Shown& TheShown() {
    static Shown shown;
    return shown;
}
}  // namespace

void DoGenericListErrorDialog(const std::vector<GenericListErrorRow>& rows,
                              const qelcore::utility::PlatformString& message,
                              const qelcore::utility::PlatformString& columnOneHeading,
                              const qelcore::utility::PlatformString& columnTwoHeading) {
    Dravo::Testing::RecordCall("DoGenericListErrorDialog(" + std::to_string(rows.size()) + ")");
    {
        std::lock_guard lock(TheShown().mutex);
        TheShown().all.push_back({rows, message, columnOneHeading, columnTwoHeading});
    }
    // The modal window took the focus; it is gone when this returns, leaving
    // the focus at the root of the chain until the caller gives it back.
    Tuvex::Commander::SwitchTarget(Tuvex::Commander::GetRootCommander());
}

namespace Testing {
std::vector<GenericListErrorShown> GetGenericListErrorsShown() {
    std::lock_guard lock(TheShown().mutex);
    return TheShown().all;
}
void ResetGenericListErrorsShown() {
    std::lock_guard lock(TheShown().mutex);
    TheShown().all.clear();
}
}  // namespace Testing

}  // namespace Tesk
