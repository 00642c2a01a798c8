#include "Tesk/Testing/StandIns.h"

#include "Dravo/Dravo.h"
#include "Dravo/Sequence.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Player.h"
#include "Tesk/SequenceMarkers.h"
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
    qelcore::threads::ClearMainThreadQueue();
}

}  // namespace Tesk::Testing
