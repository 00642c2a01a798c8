/*
 * Brings the shared test state back to its starting point with a single call. It first turns off
 * selection notices and releases the players, then drops the project and clipboard, then resets
 * the modules and the settable managers, dialogs and launchers. The call log and the main-thread
 * queue come last, after the steps that could still add to them.
 */
#include "Tesk/Testing/StandIns.h"

#include "Dravo/Dravo.h"
#include "Dravo/Sequence.h"
#include "Tesk/AsyncCaller.h"
#include "Tesk/AudioInput.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Player.h"
#include "Tesk/SequenceMarkers.h"
#include "Tesk/Trimwise.h"
#include "Tesk/ZoomLimiter.h"
#include "BE/BinTree.h"
#include "Dravo/AutoFix.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/ObjectTracking.h"
#include "Dravo/Previews.h"
#include "Dravo/RichTitles.h"
#include "Dravo/SelectionNotify.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/Testing/ExecuteFailure.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/ToolUndoStacks.h"
#include "Dravo/Trimwise.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Import.h"
#include "Tesk/Launchers.h"
#include "Tesk/TimecodeEntryManager.h"
#include "Tesk/ToolUsage.h"
#include "Quist/QuistManager.h"
#include "qelcore/threads/MainThread.h"

namespace Tesk::Testing {

void ResetStandIns() {
    // Off before players, project and clipboard go, so those steps run without automatic selection
    // notices.
    Dravo::SequenceUtils::SetSelectionAutoNotify(false);
    // The players are released while the project is still set; the project is dropped only
    // afterwards.
    SequencePlayer::ReleaseAll();
    SetSequencePlayersRefused(false);
    Dravo::SetProject({});
    Dravo::Sequence::ClearClipboard();
    Module::Terminate();
    ResetHandlerModules();
    ResetCommonZoomLimiter();
    ResetMarkerEditor();
    ResetAsyncCaller();
    ResetTrimwiseEdges();
    Varn::Testing::SetNewPlayersReady(true);
    // The settable managers, dialogs, launchers and tables.
    Dravo::Trimwise::Testing::ResetTrimwise();
    Dravo::Testing::ResetTalecut();
    Dravo::RichTitles::Testing::ResetRichTitles();
    Dravo::Testing::ResetToolUndoStacks();
    Dravo::Testing::ResetObjectTracking();
    Quist::Testing::ResetQuistManager();
    Dravo::Testing::ResetPreviews();
    Dravo::AutoFix::Testing::ResetAutoFix();
    Dravo::Testing::ResetHelpCenter();
    Dravo::Testing::ClearExecuteFailure();
    BE::Testing::ResetPresetTrees();
    ResetLaunchers();
    ResetDialogs();
    ResetTimecodeEntry();
    ResetImport();
    ResetToolUsage();
    ResetAudioInput();
    // Must stay behind the other resets, so calls they may record don't show up in the next test's
    // log.
    Dravo::Testing::ClearCalls();
    // Work left in the queue would otherwise run in a later test, against state that has already
    // been reset.
    qelcore::threads::ClearMainThreadQueue();
}

}  // namespace Tesk::Testing
