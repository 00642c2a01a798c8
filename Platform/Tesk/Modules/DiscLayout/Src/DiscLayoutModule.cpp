// The disc layout: the sharing centre asks for it before its own page, and
// discs are not made here, so its view is an empty panel in the window
// background. Loading the library registers the module and the view class.
#include <new>

#include "Tesk/Module.h"
#include "Tuvex/DC.h"
#include "Tuvex/SubView.h"
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace TeskDiscLayout {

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

const bool kDiscLayoutRegistered = [] {
    Tesk::Module::RegisterFactory(Tesk::kDVDLayoutModuleID,
                                  [](const Tesk::ModuleID& id) { return new (std::nothrow) Tesk::Module(id); });
    qelcore::classref::ClassFactory::RegisterClassW(
        WSP::kDVDLayoutClassID, "WSP::kDVDLayoutClassID", "TeskDiscLayout::DiscLayoutPanel",
        [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<DiscLayoutPanel>()); });
    return true;
}();

}  // namespace

}  // namespace TeskDiscLayout
