#pragma once
// The station every theme change is announced on.
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

inline const qelcore::utility::ImmutableString kStation_Theme{"tuvex.theme.station"};

struct ThemeChangedMessage : qelcore::messaging::MessageImpl<ThemeChangedMessage> {};

}  // namespace Tuvex
