// A handler library under the storyboard module's stem, for the loader test:
// loading it registers the storyboard view's class, as the real library does,
// and its export makes the module.
#include <memory>

#include "Tesk/Module.h"
#include "Tuvex/SubView.h"
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace {

class StoryView : public qelcore::classref::UnknownImpl<WSP::IWSPView> {
public:
    void Init(Tuvex::Commander* commander) override { mWindow.SetSuperCommander(commander); }
    Tuvex::ViewBase* GetView() override { return &mWindow; }

private:
    Tuvex::SubView mWindow;
};

const bool kRegistered = qelcore::classref::ClassFactory::RegisterClassW(
    WSP::kStoryrailClassID, "WSP::kStoryrailClassID", "StoryrailBay::StoryrailHandler",
    [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<StoryView>()); });

int gModulesMade = 0;

}  // namespace

extern "C" __attribute__((visibility("default"))) Tesk::Module* TeskCreateModule(const char16_t* id) {
    ++gModulesMade;
    return new Tesk::Module(id);
}

extern "C" __attribute__((visibility("default"))) int StoryboardStandInModulesMade() {
    return kRegistered ? gModulesMade : -1;
}
