#include "Tesk/Testing/StandIns.h"

#include "Dravo/Dravo.h"
#include "Dravo/Sequence.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Player.h"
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
    qelcore::threads::ClearMainThreadQueue();
}

}  // namespace Tesk::Testing
