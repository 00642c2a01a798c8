/*
 * Puts state shared across the process back to a starting point, so that one editor run does not
 * pass its leftovers to the next. The single function walks a fixed list: managers and views, then
 * the editing services, then folders, registry and backend, then the UI framework's records and
 * input. All of that state lives in singletons and statics of other libraries, so a bench still
 * running would lose its managers under it. The list is written out by hand, so a new process-wide
 * setting needs its own call here.
 */
#include "EditorBench/ResetAll.h"
#include "Tesk/HandlerModules.h"

#include "BE/Backend.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Discframe/Discframe.h"
#include "Dravo/ManagerServices.h"
#include "Dravo/RichTitleTemplates.h"
#include "Dravo/ScriptActions.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Kasp/DirectoryRegistry.h"
#include "Patchwell/Patchwell.h"
#include "Pell/PlatformWindowManager.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/TitleBarOption.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "Tesk/GenericListErrorDialog.h"
#include "Tesk/ManagerServices.h"
#include "Tesk/MarkerMessages.h"
#include "Tesk/QuickToExpertSwitchViewDialog.h"
#include "Tesk/Testing/RenderFrames.h"
#include "Tesk/Testing/StandIns.h"
#include "Tesk/Testing/Thumbnails.h"
#include "Tesk/Tilecast.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/PlayerControl.h"
#include "Tuvex/Testing/CursorHistory.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Tuvex/Testing/Theme.h"
#include "Win/Cursor.h"
#include "Win/Registry.h"
#include "Win/ShellFolders.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/ViewFactory.h"
#include "qelcore/threads/MainThread.h"
#include "qelui/utility/Cursor.h"

namespace EditorBench {

void ResetAll() {
    // The managers first: they hold views, windows and listeners on the
    // stations the later resets clear.
    if (auto keeper = WM::StageKeeper::Instance(); keeper->IsInitialized()) keeper->DeInitialize();
    // De-initialising is skipped for a keeper that is not initialized, but the deletion runs
    // either way. The local handle ends with the if statement, before this call.
    WM::StageKeeper::DeleteInstance();
    {
        // The braces end this handle right after the deletion, so no later reset can reach the
        // manager through it.
        auto coachMarks = GE::CoachMarksManager::Instance();
        GE::Testing::DeleteManager(coachMarks);
    }
    GE::Testing::ResetFakeGuidedEdits();
    WSP::ViewFactory::DeleteInstance();
    WSP::LayoutManager::DeleteInstance();
    WM::Testing::ResetWorkspaceCreators();
    // This flag goes back to true, not false, unlike the other switches reset below.
    WM::Testing::SetTitleBarMade(true);
    Tuvex::ActiveView::ClearActiveViews();

    // The editing layer and the platform's settable services.
    Dravo::ToolBECommonInfo::Terminate();
    Tesk::Testing::ResetStandIns();
    Tesk::Testing::ResetHandlerModules();
    Tesk::Testing::ResetManagerServices();
    Tesk::Testing::ResetQuickToExpertDialog();
    Tesk::Testing::ResetGenericListErrorsShown();
    Tesk::Testing::ResetInvalidDVDMarkersMessages();
    Tesk::Testing::ResetThumbnails();
    Tesk::Testing::ResetRenderFrames();
    Tesk::Testing::ResetTilecast();
    Dravo::Testing::ResetManagerServices();
    Dravo::ScriptActions::Testing::Reset();
    Discframe::Testing::ResetDiscframe();
    PATCHWELL::Testing::ResetPatchwell();
    Pell::PlatformWindowManager::Reset();

    // Files and folders: read again from the configuration folder the
    // environment names now.
    Kasp::DirectoryRegistry::ResetDirectories();
    Win::ResetSpecialFolderOverrides();
    Win::SetRegistryFolder({});
    BE::ResetBackend();
    Win::ResetCursor();
    qelui::utility::Testing::ResetCursorFromImage();

    // The UI framework's records, scripts and input.
    Tuvex::Testing::MessageBoxScript::Clear();
    Tuvex::Testing::MessageBoxScript::ClearRecords();
    Tuvex::Testing::PopupMenuScript::Clear();
    Tuvex::Testing::PopupMenuScript::ClearRecords();
    Tuvex::Testing::ClearPostedCommands();
    Tuvex::Testing::ClearCursorHistory();
    Tuvex::Testing::EnableFixedFontMetrics(false);
    // An empty optional removes the override, where a number would set another one.
    Tuvex::Testing::SetBrightnessOverride(std::nullopt);
    Tuvex::Testing::EventDriver::Reset();
    Tuvex::Testing::Loop::ResetQuit();
    Tuvex::PlayerControl::ResetStopAllCount();
    Glimmet::Testing::ClearRecords();
    // Recording ends up off, so a test that wants usage records must switch it on itself after
    // this call.
    Glimmet::Testing::SetRecording(false);

    // Comes last so that work queued during the resets above is dropped too, and does not run
    // later against state that is gone.
    qelcore::threads::ClearMainThreadQueue();
}

}  // namespace EditorBench
