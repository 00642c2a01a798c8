/*
 * Fills a contextual pop-up with a title and controls that suit the kind of item it was launched
 * on. FillPopup first checks that the item is still in the active sequence, then hands over to one
 * fill function, which sets the title before it adds controls. The controls keep lambdas that hold
 * the item but look up the active sequence again on each use, so values and edits follow the state
 * at that moment rather than at opening. The edits themselves go to the helpers of PopupEdits and
 * ScoreSettings or to Dravo's actions, while some buttons only post a command or broadcast a
 * message.
 */
#include "ContextualBay/PopupContents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ITrackItemTiming.h"
#include "ContextualBay/ContextualControls.h"
#include "ContextualBay/PopupEdits.h"
#include "ContextualBay/ScoreSettings.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/ClipSpeed.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SharedPlayer.h"
#include "Dravo/Stations.h"
#include "Dravo/TransitionActions.h"
#include "Dravo/TrimActions.h"
#include "Tesk/ViewMessages.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/WeakRef.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace ContextualBay {

namespace {

using BE::Ref;
using qelmediatypes::TickTime;
using Tesk::ContextualKind;

PlatformString Text(const char* key) { return qelcore::config::Localizer::Get()->Localize(key); }
// Asked for again at each use instead of being captured, because the active sequence can change
// while a pop-up's lambdas live on. The edit helpers then reject an item which that sequence does
// not hold.
Ref<BE::ISequence> Sequence() { return Dravo::GetActiveSequence(); }

const TickTime kSecond(qelmediatypes::kTicksPerSecond);
const TickTime kHalfSecond(qelmediatypes::kTicksPerSecond / 2);

// The storyboard hears what a duration change did on a station its view
// listens on.
void TellStoryboard(const qelcore::messaging::Message& message) {
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleTrackChanges, message);
}

// A new length from the one shown, a step at a time, at least a step.
TickTime Stepped(TickTime now, int direction, TickTime step) {
    // The division drops any part of a step before the direction is added, so results land on
    // whole steps: with a one-second step, 3.4 s goes up to 4 s and down to 2 s. The floor of one
    // step keeps 1 s at 1 s when stepping down.
    const std::int64_t steps = now.GetTicks() / step.GetTicks() + direction;
    return TickTime(std::max<std::int64_t>(1, steps) * step.GetTicks());
}

void AddFades(ContextualPopup& popup, const Ref<BE::ITrackItem>& item) {
    popup.AddButton("Fade In", [item] { FadeItem(Sequence(), item, true); }, true);
    popup.AddButton("Fade Out", [item] { FadeItem(Sequence(), item, false); }, true);
    // Whether this button appears is decided once, while the pop-up is being filled. RemoveFades
    // checks for fades again at the click, so a button that has outlived the fades does nothing.
    if (HasFades(item)) popup.AddButton("Remove Fades", [item] { RemoveFades(Sequence(), item); }, true);
}

// Delete as the view that asked deletes its selection (the item, which the
// click selected), the room closed; without that view, the item alone.
void AddDelete(ContextualPopup& popup, const Ref<BE::ITrackItem>& item, Tuvex::Commander* commander) {
    popup.AddButton(
        "Delete",
        [item, asker = Tuvex::WeakRef<Tuvex::Commander>(commander)] {
            // The pop-up holds the view only weakly, so the view may be gone by the time of the
            // click; Get then yields null and the item is removed directly.
            if (Tuvex::Commander* view = asker.Get())
                view->PostCommand(Tuvex::Command(Tuvex::kCmdClear), false);
            else
                RemoveItem(Sequence(), item);
        },
        true);
}

// A clip's length, in whole seconds; a still's captions come along.
void AddClipDuration(ContextualPopup& popup, const Ref<BE::ITrackItem>& item, const Tuvex::Point& at) {
    // Read once here and captured, since the item's master clip settles it and the stepper's
    // lambda needs it only to decide whether captions are told.
    const bool still = Dravo::Utilities::IsStill(MasterClipOf(item));
    popup.AddStepper(
        "Duration", [item] { return SecondsText(item->GetDuration()); },
        [item, still, at](int direction) {
            const auto sequence = Sequence();
            // Has to be read before the edit, because SetItemDuration takes the fades out as part
            // of the length change and HasFades would then answer false.
            const bool faded = HasFades(item);
            const TickTime length = Stepped(item->GetDuration(), direction, kSecond);
            // SetItemDuration calls this before it returns, with the compound still unexecuted, so
            // capturing locals by reference is fine. The message carries the new length in seconds
            // and that same compound, which lets caption changes join the clip's edit.
            const auto captions = [&](const Ref<BE::ICompoundAction>& compound) {
                if (still)
                    TellStoryboard(Tesk::UpdateStoryrailCaptionDurationForImage(
                        double(length.GetTicks()) / double(qelmediatypes::kTicksPerSecond),
                        qelcore::classref::InterfaceRef<>(compound), false));
            };
            // The notice about removed fades goes out only when the edit succeeded and there were
            // fades to lose. A step that leaves the length as it was, such as down from 1 s,
            // returns false and stays silent.
            if (SetItemDuration(sequence, item, length, captions) && faded)
                TellStoryboard(Tesk::ShowRemoveFadesForDurationChange(at.x, at.y));
        });
}

void FillClip(ContextualPopup& popup, const Tesk::ContextualLaunch& launch) {
    const auto item = launch.item;
    popup.Begin(Text("$$$/ContextualBay/Clip/Title=Clip"));
    AddFades(popup, item);
    popup.AddButton("Rotate Left", [item] { RotateItem(Sequence(), item, true); }, false);
    popup.AddButton("Rotate Right", [item] { RotateItem(Sequence(), item, false); }, false);
    AddClipDuration(popup, item, launch.screen);
    // The button is offered only if the speed query accepts the item together with its linked
    // clips, the same selection StretchItem later hands to the dialog.
    if (Dravo::QueryClipSpeed(Sequence(), SelectionWithLinks(Sequence(), item)))
        popup.AddButton(
            "Time Stretch...",
            [item, asker = Tuvex::WeakRef<Tuvex::Commander>(launch.commander)] {
                StretchItem(asker.Get(), Sequence(), item);
            },
            true);
    AddDelete(popup, item, launch.commander);
}

void FillStillDuration(ContextualPopup& popup, const Tesk::ContextualLaunch& launch) {
    popup.Begin(Text("$$$/ContextualBay/Duration/Title=Duration"));
    AddClipDuration(popup, launch.item, launch.screen);
}

void AddScoreSettings(ContextualPopup& popup, const Ref<BE::ITrackItem>& score) {
    popup.AddSlider(
        kControl_Intensity, float(kIntensityMellow), float(kIntensityIntense),
        [score] { return float(ScoreIntensity(score)); },
        [score](float value) { SetScoreIntensity(Sequence(), score, int(std::lround(value))); });
    popup.AddNote(Text("$$$/ContextualBay/Score/Scale=Mellow (left) to Intense (right)"));
    popup.AddCheck(
        kControl_FitEntireVideo, [score] { return IsScoreFitted(Sequence(), score); },
        [score](bool fit) { FitScore(Sequence(), score, fit); });
    popup.AddButton(
        kControl_Preview,
        [score] {
            // Plays the movie from the score's start, or stops it.
            const auto player = Dravo::GetSharedPlayer(Sequence());
            if (!player) return;
            // One button serves as both start and stop: any nonzero speed, forwards or backwards,
            // counts as playing and is stopped without moving the position. Only a player at rest
            // is sent to the score's start.
            if (player->GetPlaySpeed() != 0) {
                player->StopPlayback();
                return;
            }
            player->SetPosition(score->GetStart());
            player->Play(1);
        },
        false);
}

void FillMusic(ContextualPopup& popup, const Tesk::ContextualLaunch& launch) {
    const auto item = launch.item;
    const bool score = IsScore(item);
    popup.Begin(score ? Text("$$$/ContextualBay/Score/Title=Score") : Text("$$$/ContextualBay/Music/Title=Music"));
    // Score controls replace the volume slider when the item is a score or when the launch asked
    // for score settings. The title, by contrast, depends on the item alone.
    if (score || launch.kind == ContextualKind::kScoreSettings) {
        AddScoreSettings(popup, item);
    } else {
        // The slider shows percent while the level is a factor: a level of 1.0 reads as 100, and
        // dragging to 150 sets 1.5. For a clip with level keyframes the figure is their peak, as
        // ItemLevel reports it.
        popup.AddSlider(
            "Volume", 0.0f, 200.0f, [item] { return ItemLevel(item) * 100.0f; },
            [item](float percent) {
                SetItemLevel(Sequence(), item, percent / 100.0f, Text("$$$/ContextualBay/Volume=Volume"));
            },
            [](float percent) {
                return qelcore::utility::UTF8to16(std::to_string(std::lround(percent)) + " %");
            });
    }
    AddFades(popup, item);
    AddDelete(popup, item, launch.commander);
}

void FillCaptionMenu(ContextualPopup& popup, const Tesk::ContextualLaunch& launch) {
    const auto caption = launch.item;
    popup.Begin(Text("$$$/ContextualBay/Caption/Title=Caption"));
    popup.AddButton(
        "Edit Text",
        [caption] {
            // Nothing is edited here; the broadcast tells listeners on the title station which
            // caption of which sequence was opened, and they take over.
            qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                                 Dravo::TitleTrackItemOpenedMessage(Sequence(), caption));
        },
        true);
    popup.AddButton("Delete Caption", [caption] { RemoveItem(Sequence(), caption); }, true);
}

void FillCaptionDuration(ContextualPopup& popup, const Tesk::ContextualLaunch& launch) {
    const auto caption = launch.item;
    const auto clip = launch.clip;
    popup.Begin(Text("$$$/ContextualBay/CaptionDuration/Title=Caption Duration"));
    popup.AddStepper(
        "Duration", [caption] { return SecondsText(caption->GetDuration()); },
        [caption, clip](int direction) {
            // A caption lasts at most as long as its clip.
            const TickTime length = std::min(Stepped(caption->GetDuration(), direction, kSecond), clip->GetDuration());
            const Ref<BE::ITrackItemTiming> timing{caption};
            const auto sequence = Sequence();
            // The equality test stops a press at the limit from leaving an undo entry that changes
            // nothing. The timing is null if the caption does not offer that interface.
            if (!timing || !IsPlaced(sequence, caption) || length == caption->GetDuration()) return;
            Dravo::ExecuteAction(
                Ref<BE::IExecutor>{sequence},
                timing->CreateSetStartAndEndAction(caption->GetStart(), caption->GetStart() + length, false, false,
                                                   false),
                Dravo::SequenceActions::kAction_SetEnd,
                Text("$$$/ContextualBay/CaptionDuration=Change Title Duration"));
        });
}

// Alignments in the order the pop-up lists them.
constexpr float kAlignments[] = {0.5f, 1.0f, 0.0f};

void FillTransition(ContextualPopup& popup, const Tesk::ContextualLaunch& launch) {
    const auto timing = Dravo::SequenceActions::GetTransitionTiming(Sequence(), launch.item);
    // Leaving before Begin sets no title, which is how FillPopup learns that there was nothing to
    // fill in.
    if (!timing) return;
    // Each change puts a new transition on the edit: it is found there again.
    const auto track = timing->track;
    // The track and the edit point are captured instead of launch.item, since that item is
    // replaced by the first change made here. Each later read or edit looks up whatever transition
    // sits on the edit at that time.
    const TickTime edit = timing->edit;
    const auto current = [track, edit] { return Dravo::SequenceActions::FindTransitionAtEdit(track, edit); };
    const auto timingNow = [current] { return Dravo::SequenceActions::GetTransitionTiming(Sequence(), current()); };
    popup.Begin(Text("$$$/ContextualBay/Transition/Title=Transition"));
    popup.AddStepper(
        "Duration",
        [timingNow] {
            const auto now = timingNow();
            return now ? SecondsText(now->duration) : PlatformString();
        },
        [current, timingNow](int direction) {
            // Duration and alignment are always set together, so the one not being changed is read
            // afresh and passed back. With no transition left on the edit, the step is ignored.
            if (const auto now = timingNow())
                Dravo::SequenceActions::SetTransitionTiming(Sequence(), current(),
                                                            Stepped(now->duration, direction, kHalfSecond),
                                                            now->alignment);
        });
    popup.AddChoice(
        "Alignment", {"Between Clips", "Start at Cut", "End at Cut"},
        [timingNow] {
            const auto now = timingNow();
            // Alignments are floats, so a match allows a small tolerance: 0.5 gives choice 0,
            // while 0.25 fits none and gives -1. A missing transition ends the loop at once and
            // gives -1 too.
            for (std::size_t i = 0; now && i < std::size(kAlignments); ++i)
                if (std::abs(kAlignments[i] - now->alignment) < 1e-3f) return int(i);
            return -1;
        },
        [current, timingNow](int choice) {
            // The choice indexes the table directly, so it has to be between 0 and 2; the -1 used
            // for no match must not come back in here.
            if (const auto now = timingNow())
                Dravo::SequenceActions::SetTransitionTiming(Sequence(), current(), now->duration,
                                                            kAlignments[std::size_t(choice)]);
        });
    popup.AddButton("Delete", [current] { Dravo::SequenceActions::RemoveTransition(Sequence(), current()); }, true);
    // Tests for a transition on the edit, not for the launched item, so the pop-up stays valid
    // after a change has put a new transition there.
    popup.SetShowsSomething([current] { return bool(current()); });
}

void FillWelcome(ContextualPopup& popup, const Tesk::ContextualLaunch& launch) {
    popup.Begin(Text("$$$/ContextualBay/Welcome/Title=Add Media"));
    // Commands go to the view that opened the pop-up while it still exists, and otherwise to the
    // application-wide PostCommand, so the buttons keep working without it.
    const auto post = [asker = Tuvex::WeakRef<Tuvex::Commander>(launch.commander)](Tuvex::CommandID id) {
        if (Tuvex::Commander* view = asker.Get()) view->PostCommand(Tuvex::Command(id), false);
        else Tuvex::PostCommand(Tuvex::Command(id), false);
    };
    popup.AddButton("Add Media", [post] { post(WSP::kCmdAddMedia); }, true);
    popup.AddButton("Project Assets", [post] { post(WSP::kCmdProjectAssets); }, true);
}

}  // namespace

// Returns false when the item is no longer placed, when a caption duration launch has no clip, or
// when the chosen fill function set no title.
bool FillPopup(ContextualPopup& popup, const Tesk::ContextualLaunch& launch) {
    const bool needsItem = launch.kind != ContextualKind::kStoryrailWelcome;
    // The welcome pop-up is the one kind not tied to an item, so it alone skips this check and the
    // later test that hides a pop-up whose item is gone.
    if (needsItem && !IsPlaced(Sequence(), launch.item)) return false;
    switch (launch.kind) {
        case ContextualKind::kStoryrailVideo: FillClip(popup, launch); break;
        case ContextualKind::kImageThumb: FillStillDuration(popup, launch); break;
        case ContextualKind::kStoryrailMusic:
        case ContextualKind::kRemix:
        case ContextualKind::kScoreSettings: FillMusic(popup, launch); break;
        case ContextualKind::kCaptionMenu: FillCaptionMenu(popup, launch); break;
        case ContextualKind::kCaptionDuration:
            // The stepper in FillCaptionDuration reads the clip's duration without a null check
            // and relies on this one.
            if (!launch.clip) return false;
            FillCaptionDuration(popup, launch);
            break;
        case ContextualKind::kTransitions:
            FillTransition(popup, launch);
            break;
        case ContextualKind::kStoryrailWelcome: FillWelcome(popup, launch); break;
    }
    // An undo that takes the item away takes its pop-up with it (a
    // transition's pop-up follows the edit it sits on).
    if (needsItem && launch.kind != ContextualKind::kTransitions)
        popup.SetShowsSomething([item = launch.item] { return IsPlaced(Sequence(), item); });
    return !popup.GetTitle().empty();
}

}  // namespace ContextualBay
