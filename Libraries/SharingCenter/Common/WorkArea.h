#pragma once
// The work area of the image and audio panels: its length, and the
// work-area box following the automation's export preference.
#include "BE/ISequence.h"
#include "Tuvex/CheckBoxControl.h"

namespace SharingCenter {

// The work area's length in ticks: unset points fall back to the sequence's
// start and end, and an area that ends before it starts is empty.
long long WorkAreaTicks(const BE::Ref<BE::ISequence>& sequence);

// With automation on, checks the box as the automation's export preference
// says; a missing preference is a broken contract (reported with file and
// function, then thrown).
void FollowAutomationWorkArea(Tuvex::CheckBoxControl& box, const char* file, const char* function);

}  // namespace SharingCenter
