#pragma once
// The fixed step lists of the steps panel, one per guided edit it explains:
// each row a heading, an explanation and a picture name, localised in
// display order; with the panel's title and analytics theme name per command
// id. Three rows of the picture-in-picture list depend on the workspace the
// user is in.
#include <cstdint>
#include <string>
#include <vector>

#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace GEW {

// Where the user is when the list is built.
enum class StepsWorkspace : std::uint8_t { kNone, kExpert, kOther };

struct StepsInfoRowText {
    qelcore::utility::PlatformString heading;
    qelcore::utility::PlatformString description;
    qelcore::utility::ImmutableString picture;  // empty: the row has none
};

// The workspace the manager shows now (kNone when it shows none).
StepsWorkspace CurrentStepsWorkspace();

// The rows of commandId's list; none for a command id without a list.
std::vector<StepsInfoRowText> BuildStepsInfoRows(std::int32_t commandId, StepsWorkspace workspace);

// The panel's title; empty for a command id without one.
qelcore::utility::PlatformString StepsInfoTitle(std::int32_t commandId);

// The analytics theme name the panel records for commandId.
std::string StepsInfoThemeName(std::int32_t commandId);

}  // namespace GEW
