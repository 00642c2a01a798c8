#pragma once
// The platform's side of opening a title for editing: a title opened on the
// title station (Dravo::TitleTrackItemOpenedMessage: a double click on it in
// the storyboard or the timeline, or the titler asked to show by a guided
// step) loads the titler's handler module and shows the titler's view as a
// panel at the content's top left, until its Done or another panel opens.
// Listens while it lives.
#include "qelcore/messaging/Message.h"

namespace Startup {

class TitleEditing : public qelcore::messaging::Listener {
public:
    TitleEditing();
    ~TitleEditing() override;
    TitleEditing(const TitleEditing&) = delete;
    TitleEditing& operator=(const TitleEditing&) = delete;

    void ListenToMessage(const qelcore::messaging::Message& message) override;
};

}  // namespace Startup
