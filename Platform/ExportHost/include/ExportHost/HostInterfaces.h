#pragma once
// The host objects an export plug-in calls: the host's service object, the
// wizard and the progress view of one save.
#include <memory>

#include "ExportHost/SCTypes.h"

namespace Tuvex {
class OSWindow;
}

namespace SC {

class IFlowData;

class IProgressView : public qelcore::classref::Unknown {
public:
    static const InterfaceID& GetIID() { return kIProgressViewIID; }
    virtual void SetViewData(std::shared_ptr<ProgressViewData> data) = 0;
    virtual void SetPlacement(const ProgressPlacement& placement) = 0;
    // Runs the job on the UI loop; when it ends, OnCompileEvent of the view
    // data's callback is called once.
    virtual void Start() = 0;
    virtual bool IsRunning() const = 0;
    virtual void Stop() = 0;
    virtual Tuvex::OSWindow* GetView() = 0;
    virtual void Reset() = 0;
    virtual void SetOption(bool option) = 0;
};

class IWizardHelper : public qelcore::classref::Unknown {
public:
    static const InterfaceID& GetIID() { return kIWizardHelperIID; }
    virtual void ShowView(Tuvex::OSWindow* view, const PlatformString& name, bool flag) = 0;
    virtual void GoToPage(const PlatformString& pageID) = 0;
    virtual void* GetOwnerContext() = 0;
    virtual void GetProgressPlacement(ProgressPlacement& out) = 0;
    virtual void SetBusy(bool busy) = 0;
};

class ICommonCaps : public qelcore::classref::Unknown {
public:
    static const InterfaceID& GetIID() { return kICommonCapsIID; }
    // Empty when no progress view can be made.
    virtual InterfaceRef<IProgressView> CreateProgressView() = 0;
    virtual void ShowConfirmationPage(InterfaceRef<IWizardHelper> wizard, InterfaceRef<IFlowData> flowData,
                                      std::shared_ptr<ConfPageData> page,
                                      std::shared_ptr<SaveFlowUIData> saveFlow) = 0;
    virtual void HandOffSaveFlow(InterfaceRef<IWizardHelper> wizard, InterfaceRef<IFlowData> flowData,
                                 std::shared_ptr<SaveFlowUIData> saveFlow) = 0;
};

}  // namespace SC
