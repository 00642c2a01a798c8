#pragma once
// An active-view set open to every view: while it stands, every view takes
// input as with no set declared, and views added to the set shut nothing
// out; the set's next clearing (ActiveView::ClearActiveViews) ends it. For a
// state that asks for nothing in particular while it shows (a guided edit's
// last step).

#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

void OpenActiveViewsToEveryView();
bool AreActiveViewsOpenToEveryView();

// Whether a declared set shuts the other views out now (declared, and not
// open to every view): what changes the project from outside the set (Undo
// and Redo, by key or button) takes no input meanwhile.
bool AreActiveViewsShuttingOthersOut();
// Broadcast on kStation_ActiveViews when that answer changes, so that what
// takes no input can be drawn so.
class ActiveViewsShutOthersOutMessage
    : public qelcore::messaging::MessageImpl<ActiveViewsShutOthersOutMessage> {
public:
    explicit ActiveViewsShutOthersOutMessage(bool shut) : mShut(shut) {}
    bool AreOthersShutOut() const { return mShut; }

private:
    bool mShut;
};
extern const qelcore::utility::ImmutableString kStation_ActiveViews;

}  // namespace Tuvex
