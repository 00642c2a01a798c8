#include "Tesk/Testing/StandIns.h"

#include "Dravo/Dravo.h"
#include "Dravo/Sequence.h"
#include "Tesk/AsyncCaller.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Player.h"
#include "Tesk/SequenceMarkers.h"
#include "Tesk/Trimwise.h"
#include "Tesk/ZoomLimiter.h"
#include "qelcore/threads/MainThread.h"

namespace Tesk::Testing {

void ResetStandIns() {
    SequencePlayer::ReleaseAll();
    Dravo::SetProject({});
    Dravo::Sequence::ClearClipboard();
    Module::Terminate();
    ResetHandlerModules();
    ResetCommonZoomLimiter();
    ResetMarkerEditor();
    ResetAsyncCaller();
    ResetTrimwiseEdges();
    Varn::Testing::SetNewPlayersReady(true);
    qelcore::threads::ClearMainThreadQueue();
}

}  // namespace Tesk::Testing
