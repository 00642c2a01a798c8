#pragma once
// The messages of the creations workspace, on "wsp.workspace". Header-only:
// others include it without linking the plug-in.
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

}  // namespace CraftRoom
