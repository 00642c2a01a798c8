#pragma once
// The Share page as a workspace view: made by the class factory under the
// sharing centre's class id once the handler system has loaded this library.
#include "TeskShare/ShareView.h"
#include "Workspace/IWSPView.h"
#include "qelcore/classref/Unknown.h"

namespace TeskShare {

class SharePanel : public qelcore::classref::UnknownImpl<WSP::IWSPView> {
public:
    void Init(Tuvex::Commander* commander) override { mView.SetSuperCommander(commander); }
    Tuvex::ViewBase* GetView() override { return &mView; }
    ShareView& GetShareView() { return mView; }

private:
    ShareView mView;
};

}  // namespace TeskShare
