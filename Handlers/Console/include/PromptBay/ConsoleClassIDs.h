#pragma once
// The class id under which the console library registers its console window
// (a WSP::IWSPView) with the class factory when it loads. Header only: the
// start-up code that opens the console includes it without linking the
// library.
#include "qelcore/utility/Guid.h"

namespace PromptBay {

inline const qelcore::utility::Guid& GetConsoleWindowClassID() {
    static const qelcore::utility::Guid id{"{6B1D7E3A-52C4-4F0B-9A87-3E2F61C0D4A9}"};
    return id;
}

}  // namespace PromptBay
