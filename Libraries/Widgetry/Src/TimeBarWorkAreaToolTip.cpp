// The work-area tooltip: start, end and duration of the work area in the
// ruler's timecode display, each time shifted by the zero point.
#include "Kasp/Timecode.h"
#include "TimeBarControlImplBase.h"
#include "qelcore/config/Localizer.h"

namespace Tuvex {

void TimeBarControlImplBase::GetToolTipTextForID(int id, PlatformString& text) {
    if (id != kWorkAreaToolTipID) return;
    auto* localizer = qelcore::config::Localizer::Get();
    const auto localize = [&](const char* key) {
        return localizer ? localizer->Localize(key) : qelcore::config::DefaultLocalize(key);
    };
    const TickTime offset = GetZeroPointOffset().AlignToFrame(GetFrameRate());
    const auto format = [&](TickTime t) {
        Kasp::Timecode timecode(GetCurrentTimeDisplay(), GetFrameRate());
        timecode.SetStyle(GetCurrentTimecodeStyle());
        timecode.SetTime(t);
        return timecode.GetString();
    };
    // An unset end shows no time (and takes part in no sum).
    const bool valid = GetWorkIn() != qelmediatypes::kTime_Invalid && GetWorkOut() != qelmediatypes::kTime_Invalid;
    const TickTime start = valid ? GetWorkIn() + offset : qelmediatypes::kTime_Invalid;
    const TickTime end = valid ? GetWorkOut() + offset : qelmediatypes::kTime_Invalid;
    const TickTime duration = valid ? end - start : qelmediatypes::kTime_Invalid;
    text = localize("$$$/Libraries/Tuvex/TuvexWorkAreaToolTipStart=Start:") + u" " + format(start) + u"\r\n" +
           localize("$$$/Libraries/Tuvex/TuvexWorkAreaToolTipEnd=End:") + u" " + format(end) + u"\r\n" +
           localize("$$$/Libraries/Tuvex/TuvexWorkAreaToolTipDuration=Duration:") + u" " + format(duration);
}

}  // namespace Tuvex
