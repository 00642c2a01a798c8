/*
 * Shows the caution box for too many disc markers and counts the requests. The count goes up
 * before the box opens, so it already includes a box still on screen; the two integer arguments
 * are ignored.
 */
#include "Tesk/MarkerMessages.h"

#include <atomic>

#include "Tuvex/MessageBox.h"
#include "qelcore/config/Localizer.h"

namespace Tesk {

namespace {
std::atomic<int> gShown{0};
}

void ShowInvalidDVDMarkersMessage(std::int32_t, std::int32_t) {
    ++gShown;
    auto* localizer = qelcore::config::Localizer::Get();
    Tuvex::MessageBoxW(localizer->Localize("$$$/Tesk/Markers/TooManyDiscMarkers=A disc can hold at most 99 markers."),
                       localizer->Localize("$$$/Tesk/Markers/DiscMarkersTitle=Disc Markers"), Tuvex::MBFlag::kOK,
                       Tuvex::MBIcon::kCaution, Tuvex::MBResult::kOK);
}

namespace Testing {
int GetInvalidDVDMarkersMessageCount() { return gShown; }
void ResetInvalidDVDMarkersMessages() { gShown = 0; }
}  // namespace Testing

}  // namespace Tesk
