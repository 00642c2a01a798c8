#pragma once
// The messages of the creations workspace and its story workflow, on
// "wsp.workspace". Header-only: others include it without linking the plug-in.
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace CraftRoom {

// The story's step: 100 choose a template, 101 get media, 102 add media to
// chapters, 103 detail view, 104 overview. Broadcast synchronously.
class UpdateCreationsWorkflowState : public qelcore::messaging::MessageImpl<UpdateCreationsWorkflowState> {
public:
    static constexpr std::uint32_t kChooseTemplate = 100;
    static constexpr std::uint32_t kGetMedia = 101;
    static constexpr std::uint32_t kAddMediaToChapters = 102;
    static constexpr std::uint32_t kDetailView = 103;
    static constexpr std::uint32_t kOverview = 104;

    explicit UpdateCreationsWorkflowState(std::uint32_t state) : mState(state) {}
    std::uint32_t GetState() const { return mState; }

private:
    std::uint32_t mState;
};

// A story starts without a template: show the introduction (true).
class TalecutShowIntroductionView : public qelcore::messaging::MessageImpl<TalecutShowIntroductionView> {
public:
    explicit TalecutShowIntroductionView(bool show) : mShow(show) {}
    bool GetValue() const { return mShow; }

private:
    bool mShow;
};

// Story mode started on a project that already has story sections.
class UpdateStoryTemplate : public qelcore::messaging::MessageImpl<UpdateStoryTemplate> {};

class TalecutShowAssetThumbnailView : public qelcore::messaging::MessageImpl<TalecutShowAssetThumbnailView> {
public:
    explicit TalecutShowAssetThumbnailView(bool show) : mShow(show) {}
    bool GetValue() const { return mShow; }

private:
    bool mShow;
};

// Whether the user is choosing the story's mood (the bar is off meanwhile).
class TalecutUserEditingMoodOptions : public qelcore::messaging::MessageImpl<TalecutUserEditingMoodOptions> {
public:
    explicit TalecutUserEditingMoodOptions(bool on) : mOn(on) {}
    bool GetValue() const { return mOn; }

private:
    bool mOn;
};

class TalecutSetToskToVoskWorkflowMessage
    : public qelcore::messaging::MessageImpl<TalecutSetToskToVoskWorkflowMessage> {};

// Broadcast by the creations bar before it publishes the story to the timeline.
class SaveCreationToTimelineMessage : public qelcore::messaging::MessageImpl<SaveCreationToTimelineMessage> {};

class PreviewStoryMessage : public qelcore::messaging::MessageImpl<PreviewStoryMessage> {};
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

}  // namespace CraftRoom
