#pragma once
// The texts of the page's destination buttons. Plug-ins may give two of
// their sub-destinations the same name (the audio and the image export both
// offer "Custom"); the page tells such buttons apart by the kind of export
// their plug-in makes, without renaming what the plug-ins report.
#include <vector>

#include "ExportHost/Host.h"
#include "qelcore/utility/PlatformString.h"

namespace ShareBay {

// One text per sub-destination of the host, in the host's order: the
// plug-in's name, and for a name that more than one sub-destination carries,
// the name followed by its plug-in's kind in parentheses. The quick video
// reads "Quick Export", as the guided edits that send the user there say.
std::vector<qelcore::utility::PlatformString> DestinationLabels(const ExportHost::Host& host);

}  // namespace ShareBay
