#include "StartupEditor/EmptyProject.h"

#include "BE/ProjectTextBuilder.h"
#include "Dravo/Dravo.h"
#include "QuickWorkspace.h"

namespace Startup {

struct EmptyProject::Impl {
    // The builder's project starts with one movie of empty tracks and an
    // empty bin.
    BE::ProjectTextBuilder project;
};

EmptyProject::EmptyProject() : mImpl(std::make_unique<Impl>()) {
    Dravo::SetProject(mImpl->project.Project());
    Dravo::SetActiveSequence(mImpl->project.Sequence());
}

EmptyProject::~EmptyProject() {
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
}

void EmptyProject::ShowInQuickWorkspace() { OpenQuickWorkspace(); }

}  // namespace Startup
