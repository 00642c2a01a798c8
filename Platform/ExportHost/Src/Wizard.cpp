/*
 * Stands in for the wizard by remembering the current page, view and busy state instead of drawing
 * anything. Each change is written as the same text to the wizard's own log and to the shared test
 * record, for example SetBusy(true).
 */
#include "ExportHost/Wizard.h"

#include "Recipebox/Testing/RecipeboxTesting.h"
#include "qelcore/utility/UTF.h"

namespace ExportHost {

using qelcore::utility::UTF16to8;

Wizard::Wizard() = default;
Wizard::~Wizard() = default;

void Wizard::ShowView(Tuvex::OSWindow* view, const PlatformString& name, bool flag) {
    mShownView = view;
    mPage = name;
    const std::string entry = "ShowView(" + UTF16to8(name) + "," + (flag ? "true" : "false") + ")";
    mLog.push_back(entry);
    Recipebox::Testing::RecordExportCall(entry);
}

void Wizard::GoToPage(const PlatformString& pageID) {
    mPage = pageID;
    // A page reached by id brings no view, so the pointer from an earlier ShowView is dropped.
    mShownView = nullptr;
    const std::string entry = "GoToPage(" + UTF16to8(pageID) + ")";
    mLog.push_back(entry);
    Recipebox::Testing::RecordExportCall(entry);
}

// The address of a member, so it is non-null and good only while this wizard lives.
void* Wizard::GetOwnerContext() { return &mOwnerContext; }

void Wizard::GetProgressPlacement(SC::ProgressPlacement& out) { out = mPlacement; }

void Wizard::SetBusy(bool busy) {
    mBusy = busy;
    const std::string entry = std::string("SetBusy(") + (busy ? "true" : "false") + ")";
    mLog.push_back(entry);
    Recipebox::Testing::RecordExportCall(entry);
}

}  // namespace ExportHost
