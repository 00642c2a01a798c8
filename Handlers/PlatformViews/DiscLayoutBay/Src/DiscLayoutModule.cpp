// The disc layout: the sharing centre asks for it before its own page, and
// discs are not made here, so its view is an empty panel in the window
// background. Loading the library registers the module factory; making the
// module registers the view class.
#include <new>

#include "Tesk/Module.h"
#include "Tuvex/DC.h"
#include "Tuvex/SubView.h"
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace DiscLayoutBay {

namespace {

class DiscLayoutWindow : public Tuvex::SubView {
protected:
    void PaintSelf(Tuvex::DC& dc) override { Tuvex::FillWindowBackground(dc, ClientRect()); }
};

class DiscLayoutPanel : public qelcore::classref::UnknownImpl<WSP::IWSPView> {
public:
    void Init(Tuvex::Commander* commander) override { mWindow.SetSuperCommander(commander); }
    Tuvex::ViewBase* GetView() override { return &mWindow; }

private:
    DiscLayoutWindow mWindow;
};

// The view's class is registered when the handler system makes the module,
// which it does before it registers the view: the class id lives in another
// library, whose constants may not be made yet while this one loads.
Tesk::Module* CreateDiscLayoutPanelModule(const Tesk::ModuleID& id) {
    qelcore::classref::ClassFactory::RegisterClassW(
        WSP::kDVDLayoutClassID, "WSP::kDVDLayoutClassID", "DiscLayoutBay::DiscLayoutPanel",
        [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<DiscLayoutPanel>()); });
    return new (std::nothrow) Tesk::Module(id);
}

const bool kDiscLayoutRegistered = Tesk::Module::RegisterFactory(Tesk::kDVDLayoutModuleID, &CreateDiscLayoutPanelModule);

}  // namespace

}  // namespace DiscLayoutBay
