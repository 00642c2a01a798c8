/*
 * Finds a step's help page by searching the guided edits' step ranges, both ends included; the
 * first match wins.
 */
#include "HelpPages.h"

#include "EditDescriptions.h"

namespace GEW {

Dravo::HelpPageID HelpPageOfStep(std::uint32_t step) {
    for (const auto& edit : EditDescriptions())
        for (const auto& range : edit.helpPages)
            if (step >= range.first && step <= range.last) return range.page;
    return Dravo::kHelpVantrelleMirovel40_HomePageID;
}

}  // namespace GEW
