#pragma once
// A timecode control's record for a project: the project's video and audio
// display formats and rates, with a notifier that pushes the project's
// current ones into every control made with the record.
#include "BE/IProject.h"
#include "Widgetry/TimecodeControlInfo.h"

namespace Tesk {

class ProjectTimecodeNotifier : public Tuvex::TimecodeControlNotifier {
public:
    explicit ProjectTimecodeNotifier(BE::Ref<BE::IProject> project) : mProject(std::move(project)) {}
    // The project's formats now; the defaults without a project or settings.
    Tuvex::TimecodeInfo GetTimecodeInfo() const;
    // Tells the controls the project's current formats.
    void Refresh() { RefreshTimecodeInfo(GetTimecodeInfo()); }

private:
    BE::Ref<BE::IProject> mProject;
};

Tuvex::TimecodeControlInfo CreateNotifyingTimecodeControlInfo(const BE::Ref<BE::IProject>& project);

}  // namespace Tesk
