#pragma once
// The clip menu a right-click on a clip opens: Delete, Delete Audio, Split
// at the playhead, and Clip > Effects Mask > Apply or Edit and Clip > Time
// Stretch, each enabled when the selection and playhead allow it.
#include "BE/ISequence.h"
#include "qelcore/utility/PlatformString.h"
#include "qelmediatypes/TickTime.h"
#include "qelui/utility/OS_Menu.h"

namespace TimelineBay {

qelui::utility::OS_MenuPtr BuildClipMenu(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime playhead);

}  // namespace TimelineBay
