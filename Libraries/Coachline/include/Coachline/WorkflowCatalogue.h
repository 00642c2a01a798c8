#pragma once
// The guided edits the list panel offers, by category: what each card shows
// and the command that starts its guided edit. Three entries can be switched
// off by developer switches of the debug database.
#include <cstdint>
#include <memory>
#include <vector>

#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace Tuvex {
class ThemeButton;
}

namespace GEW {

struct WorkflowEntry {
    qelcore::utility::PlatformString title;
    qelcore::utility::PlatformString description;
    std::int32_t commandId = 0;
    // The card picture's name in the library's resources; empty for none.
    qelcore::utility::ImmutableString thumbnail;
};

struct WorkflowCategory {
    std::vector<WorkflowEntry> entries;
    qelcore::utility::PlatformString name;
    // Also the command of the category's button.
    std::int32_t categoryId = 0;
    std::shared_ptr<Tuvex::ThemeButton> button;
};

// The four categories in button order with their localised names and
// entries; no buttons yet. An entry with a switch is left out unless the
// switch reads exactly "true" or is missing.
std::vector<WorkflowCategory> BuildWorkflowCatalogue();

}  // namespace GEW
