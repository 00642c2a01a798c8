#pragma once
// The storyboard's Trimwise commands ('TSTr', 'STrS', 'STss', 'USTr', 'MnTr')
// and the Trimwise section under the mouse with its tooltip.
#include <memory>

#include "Dravo/Trimwise.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "qelmediatypes/TickTime.h"

namespace StoryrailBay {

bool IsTrimwiseModeOn();
bool CanRunTrimwiseCommandSTrS();
bool CanRunTrimwiseCommandSTss();
bool CanRunTrimwiseCommandUSTr();
void RunTrimwiseCommandSTrS();
void RunTrimwiseCommandSTss();
void RunTrimwiseCommandUSTr();
// A toggle; turning it on needs a clip on the first video track, else the
// user is told and the creations view is hidden.
void EnterTrimwiseMode();
bool GetTrimwiseSectionAt(qelmediatypes::TickTime time, const std::shared_ptr<StoryrailGenericTrackItem>& item,
                          BE::Ref<Dravo::Trimwise::TrimmableSection>& section);
void GetTrimwiseSectionToolTip(qelmediatypes::TickTime time, const std::shared_ptr<StoryrailGenericTrackItem>& item,
                               qelcore::utility::PlatformString& heading, qelcore::utility::PlatformString& text);
void SelectTrimwiseSection(const std::shared_ptr<StoryrailGenericTrackItem>& item,
                           const BE::Ref<Dravo::Trimwise::TrimmableSection>& section);

}  // namespace StoryrailBay
