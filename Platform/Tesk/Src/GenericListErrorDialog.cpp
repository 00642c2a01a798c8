#include "Tesk/GenericListErrorDialog.h"

#include <mutex>
#include <string>

#include "Dravo/Testing/CallLog.h"
#include "Tesk/ImportRefusals.h"
#include "Tuvex/Commander.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/ModalDialog.h"
#include "qelcore/utility/UTF.h"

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
    // On a window system the user sees the rows as the editor lists refused
    // files, a line "name: error" each, under the message as the box's title.
    if (Tuvex::RunsModalDialogs()) {
        std::vector<ImportRefusal> listed;
        listed.reserve(rows.size());
        for (const auto& [file, error] : rows) listed.push_back({file, qelcore::utility::UTF16to8(error)});
        Tuvex::MessageBoxW(DescribeImportRefusals(listed), message, Tuvex::MBFlag::kOK, Tuvex::MBIcon::kCaution,
                           Tuvex::MBResult::kOK);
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
