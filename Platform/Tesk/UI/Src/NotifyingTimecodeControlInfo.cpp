/*
 * Reads a project's timecode formats and rates and packs them into a control's record together
 * with the notifier that read them.
 */
#include "TeskUI/NotifyingTimecodeControlInfo.h"

namespace Tesk {

Tuvex::TimecodeInfo ProjectTimecodeNotifier::GetTimecodeInfo() const {
    Tuvex::TimecodeInfo info;
    const auto settings = mProject ? mProject->GetSettings() : BE::Ref<BE::IProjectSettings>();
    if (!settings) return info;
    // Video and audio are read independently; a missing one leaves its own fields at their
    // defaults.
    if (const auto video = settings->GetVideoSettings()) {
        info.videoFormat = static_cast<qelmediatypes::TimeDisplay>(video->GetTimeDisplayFormat());
        info.videoFrameRate = video->GetFrameRate();
    }
    if (const auto audio = settings->GetAudioSettings()) {
        info.audioFormat = static_cast<qelmediatypes::TimeDisplay>(audio->GetTimeDisplayFormat());
        info.audioFrameRate = audio->GetFrameRate();
    }
    return info;
}

Tuvex::TimecodeControlInfo CreateNotifyingTimecodeControlInfo(const BE::Ref<BE::IProject>& project) {
    auto notifier = std::make_shared<ProjectTimecodeNotifier>(project);
    Tuvex::TimecodeControlInfo info;
    // The cast assigns only the base part of the record. It must come before the move, which
    // leaves notifier null.
    static_cast<Tuvex::TimecodeInfo&>(info) = notifier->GetTimecodeInfo();
    info.notifier = std::move(notifier);
    return info;
}

}  // namespace Tesk
