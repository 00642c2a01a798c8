// What the scripted views of several guided edits ask of the running edit.
#include "BenchCalls.h"

#include "BE/IBinItems.h"
#include "BE/MediaFactory.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace BenchCalls {

// An inactive manager counts the same as none, so its step id is not read and callers compare
// against 0.
std::uint32_t Step() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager && manager->IsActive() ? manager->GetWorkflowStepID() : 0;
}

// The message is posted to the UI thread, so callers that need its effect before they return, such
// as DeleteAudio, call Settle afterwards.
void Report(const qelcore::messaging::Message& message) {
    qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), message);
}

void DoneAt(std::initializer_list<std::uint32_t> steps) {
    const std::uint32_t step = Step();
    for (const auto s : steps)
        if (s == step) Report(GE::GEStepDoneMessage());
}

// The path is built from the name, so "Graphic" becomes "/media/Graphic". Marking the media as
// without audio keeps the master clip video only, and the seconds are converted to ticks for the
// duration.
BE::Ref<BE::IMasterClip> VideoMaster(const std::string& name, double seconds, BE::ContentType content) {
    BE::MediaDescription description;
    description.content = content;
    description.name = qelcore::utility::UTF8to16(name);
    description.path = qelcore::utility::UTF8to16("/media/" + name);
    description.hasAudio = false;
    description.duration = qelmediatypes::TickTime::FromSeconds(seconds);
    return BE::MasterClipFactory::CreateMasterClip({BE::MediaFactory::CreateMedia(description)}, 0);
}

}  // namespace BenchCalls

}  // namespace GEW::Testing
