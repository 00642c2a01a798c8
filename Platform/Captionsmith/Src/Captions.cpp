/*
 * Builds a caption as one undo step and answers the broadcast requests that ask for one.
 * AddCaption checks its input, makes a title master clip in memory, wraps it in a bin item and a
 * one-clip selection, and gathers the bin, insert and trim edits in a compound action that it
 * executes once. CaptionRequests listens on the title station, puts the work off to the main
 * thread's queue, then calls AddCaption and broadcasts the selection and the opening of the new
 * caption.
 */
#include "Captionsmith/Captions.h"

#include <memory>
#include <vector>

#include "BE/IBinItems.h"
#include "BE/ISelection.h"
#include "Captionsmith/TitleTemplates.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Project.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SharedPlayer.h"
#include "Dravo/Stations.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

namespace Captionsmith {

namespace {

using BE::Ref;
using qelmediatypes::TickTime;

constexpr char kAddCaptionName[] = "$$$/Captionsmith/AddCaptionActionName=Add Caption";

// Null when the sequence has no video group or too few tracks: index 2 needs a count of at least
// 3, so a sequence with two video tracks has no title track.
Ref<BE::IClipTrack> TitleTrack(const Ref<BE::ISequence>& sequence) {
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    return group && group->GetTrackCount() > kTitleTrackIndex ? group->GetTrack(kTitleTrackIndex) : nullptr;
}

}  // namespace

Ref<BE::ITrackItem> AddCaption(const Ref<BE::ISequence>& sequence, TickTime time, TickTime duration) {
    const auto project = Dravo::GetProject();
    if (!sequence || !project || duration <= qelmediatypes::kTime_Zero || time < qelmediatypes::kTime_Zero) return {};
    const auto track = TitleTrack(sequence);
    // The lock state and the editing calls are reached through other interfaces of the track and
    // the sequence. Either conversion can come back empty, so both are tested before use.
    const Ref<BE::ITrack> info{track};
    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!track || !info || info->IsLocked() || !editor) return {};

    TitleTemplate look;
    look.text = kCaptionText;
    look.size = kCaptionSize;
    const auto master = CreateTitleMasterClip(look, kCaptionName, Dravo::GetCurrentProjectSettings());
    const auto projectItem = master ? BE::ProjectItemFactory::CreateClipProjectItem(master, false) : nullptr;
    if (!projectItem) return {};
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection({master}, sequence->GetVideoFrameRate(), {},
                                                                          true, true, sequence, false);
    const Ref<BE::ITrackItemGroup> group{selection};
    const auto items = group ? group->GetItems(BE::kMediaType_Video) : std::vector<Ref<BE::ITrackItem>>();
    // Just one video item may come of the one master clip, as this item is both what the trim
    // below works on and what the caller gets back.
    if (items.size() != 1 || !items.front()) return {};
    const auto caption = items.front();

    // The title comes in at its own length and is cut to the caption's: the
    // cut runs once it lies in the track, all in the one step.
    const auto compound = BE::NewCompoundAction();
    compound->AddAction(Dravo::ProjectActions::CreateAddToBinAction(project, {projectItem}));
    compound->AddAction(editor->CreateInsertItemsAction(selection, time, kTitleTrackIndex, 0, false, true, true,
                                                        BE::kMediaType_Video, false));
    // The trim moves only the end, by the difference of the lengths: a five-second title for a
    // two-second caption gives 2 - 5 = -3 seconds. Equal lengths need no trim.
    if (duration != caption->GetDuration()) {
        auto own = BE::TrackItemSelectionFactory::CreateSelection();
        own->Add(caption);
        compound->AddAction(editor->CreateTrimItemsAction(own, qelmediatypes::kTime_Zero,
                                                          duration - caption->GetDuration(), BE::kMediaType_Video));
    }
    // The bin, insert and trim edits run only here, so each earlier return leaves the project as
    // it was.
    if (!Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                              Dravo::SequenceActions::kAction_AddItems, qelcore::config::Localize(kAddCaptionName)))
        return {};
    return caption;
}

CaptionRequests::CaptionRequests() : mAlive(std::make_shared<bool>(true)) {
    qelcore::messaging::AddListener(Dravo::kStation_TitleActivation, this);
}

CaptionRequests::~CaptionRequests() { LeaveAllStations(); }

void CaptionRequests::ListenToMessage(const qelcore::messaging::Message& message) {
    const auto* request = message.As<Dravo::AddCaptionInStoryrailWithDuration>();
    // The station carries other messages too, among them the TitleTrackItemOpenedMessage broadcast
    // below, which must not start another caption.
    if (!request) return;
    // Made once the click that asked has finished: its own selection of the
    // place it clicked would otherwise take the new caption's away.
    qelcore::threads::AsyncCallFromMainThread([alive = std::weak_ptr<bool>(mAlive), duration = request->GetDuration()] {
        // The queued call holds a weak pointer and its own copy of the duration, not this object
        // or the message, as both may be gone by now.
        if (alive.expired()) return;
        // Sequence and position are read when the call runs, not when the request came. Without a
        // sequence AddCaption refuses; without a player the caption goes to time zero.
        const auto sequence = Dravo::GetActiveSequence();
        const auto player = sequence ? Dravo::GetSharedPlayer(sequence) : nullptr;
        const TickTime at = player ? player->GetCurrentPosition() : qelmediatypes::kTime_Zero;
        const auto caption = AddCaption(sequence, at, duration);
        if (!caption) return;
        if (const Ref<BE::INotification> notification{sequence})
            qelcore::messaging::BroadcastMessage(notification->GetStationID(),
                                                 Dravo::SelectClipInSequenceMessage(sequence, caption));
        qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                             Dravo::TitleTrackItemOpenedMessage(sequence, caption));
    });
}

}  // namespace Captionsmith
