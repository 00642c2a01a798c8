#pragma once
// The story workflow's messages, on "wsp.workspace": the step the workflow is
// in (100 to 105) and what the story bar asks of the story views.
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace CraftRoom {

// The story workflow's current step.
class UpdateCreationsWorkflowState : public qelcore::messaging::MessageImpl<UpdateCreationsWorkflowState> {
public:
    explicit UpdateCreationsWorkflowState(std::uint32_t state) : mState(state) {}
    std::uint32_t GetState() const { return mState; }

private:
    std::uint32_t mState;
};

class PreviewStoryMessage : public qelcore::messaging::MessageImpl<PreviewStoryMessage> {};
class SaveCreationToTimelineMessage : public qelcore::messaging::MessageImpl<SaveCreationToTimelineMessage> {};
class TalecutDoMediaPendingDialog : public qelcore::messaging::MessageImpl<TalecutDoMediaPendingDialog> {};
class TalecutPreProcessClipsForEditing : public qelcore::messaging::MessageImpl<TalecutPreProcessClipsForEditing> {};
class TalecutPreProcessStory : public qelcore::messaging::MessageImpl<TalecutPreProcessStory> {};

// Whether the workflow may go on to its next step.
class TalecutUpdateIsNextStateValid : public qelcore::messaging::MessageImpl<TalecutUpdateIsNextStateValid> {
public:
    explicit TalecutUpdateIsNextStateValid(bool valid) : mValid(valid) {}
    bool IsValid() const { return mValid; }

private:
    bool mValid;
};

// Whether a title section of the story is selected.
class TalecutTitleSectionSelectedMessage
    : public qelcore::messaging::MessageImpl<TalecutTitleSectionSelectedMessage> {
public:
    explicit TalecutTitleSectionSelectedMessage(bool selected) : mSelected(selected) {}
    bool IsSelected() const { return mSelected; }

private:
    bool mSelected;
};

// Whether the user is choosing the story's mood (the bar is off meanwhile).
class TalecutUserEditingMoodOptions : public qelcore::messaging::MessageImpl<TalecutUserEditingMoodOptions> {
public:
    explicit TalecutUserEditingMoodOptions(bool editing) : mEditing(editing) {}
    bool IsEditing() const { return mEditing; }

private:
    bool mEditing;
};

}  // namespace CraftRoom
