#pragma once
// What the editing layer tells the user in a box with an OK button: a
// score's missing assets, a page or program this editor cannot open. The
// editing layer links no UI framework: the start-up (the composition root)
// installs the platform's box; without one (a library's own tests) the
// notices are not shown.
#include <functional>

#include "qelcore/utility/PlatformString.h"

namespace Dravo {

using NoticeBox =
    std::function<void(const qelcore::utility::PlatformString& message, const qelcore::utility::PlatformString& title)>;
void SetNoticeBox(NoticeBox show);
// Shows the (already localised) message under its title.
void ShowNotice(const qelcore::utility::PlatformString& message, const qelcore::utility::PlatformString& title);

}  // namespace Dravo
