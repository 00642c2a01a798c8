#pragma once
// A noise-reduction effect was added to a sequence: posted on the station
// of the sequence's player, for the views that offer to render.
#include "qelcore/messaging/Message.h"

namespace Tesk {

class ShowRenderTipOnAddDenoiseFilter : public qelcore::messaging::MessageImpl<ShowRenderTipOnAddDenoiseFilter> {};

}  // namespace Tesk
