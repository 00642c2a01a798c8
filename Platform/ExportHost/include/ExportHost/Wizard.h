#pragma once
// The export wizard stand-in: records the pages it is sent to, the views it
// shows and its busy state.
#include <string>
#include <vector>

#include "ExportHost/HostInterfaces.h"

namespace ExportHost {

using SC::InterfaceRef;
using SC::ImmutableString;
using SC::PlatformString;

class Wizard final : public qelcore::classref::UnknownImpl<SC::IWizardHelper> {
public:
    Wizard();
    ~Wizard() override;

    void ShowView(Tuvex::OSWindow* view, const PlatformString& name, bool flag) override;
    void GoToPage(const PlatformString& pageID) override;
    void* GetOwnerContext() override;
    void GetProgressPlacement(SC::ProgressPlacement& out) override;
    void SetBusy(bool busy) override;

    // The page shown now: the settings page ("" at first), a page id sent to
    // GoToPage or the name of a view shown.
    const PlatformString& GetCurrentPage() const { return mPage; }
    bool IsBusy() const { return mBusy; }
    Tuvex::OSWindow* GetShownView() const { return mShownView; }
    void SetProgressPlacement(const SC::ProgressPlacement& placement) { mPlacement = placement; }
    // "GoToPage(<id>)", "ShowView(<name>,<flag>)", "SetBusy(<b>)".
    std::vector<std::string> GetLog() const { return mLog; }
    void ClearLog() { mLog.clear(); }

private:
    PlatformString mPage;
    bool mBusy = false;
    Tuvex::OSWindow* mShownView = nullptr;
    SC::ProgressPlacement mPlacement{0, 0, 640, 480};
    std::vector<std::string> mLog;
    int mOwnerContext = 0;
};

}  // namespace ExportHost
