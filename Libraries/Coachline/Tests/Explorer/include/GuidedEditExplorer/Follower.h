#pragma once
// The follower: a user who does what each guided step's arrow and text ask,
// as a user does it on the screen. What the arrow frames says what to do:
// a button or tab is clicked; a tile or a list's item is dragged onto the
// place the step lights (the timeline's framed track or clip, the monitor's
// picture); a clip's edge in the timeline is dragged in, its scissors
// clicked, a clip chosen or its menu's entry the text names picked; a text
// field is typed into; Record records for two seconds; Add Media's Files and
// Folders brings in the media the edit asks for (its folder typed into the
// chooser, every file chosen, Open). Where the arrow frames nothing, or the
// step stays after its framed control was used, Next is pressed while it
// is on.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GuidedEditExplorer/Screen.h"
#include "GuidedEditExplorer/User.h"

namespace Tesk {
class MediaListView;
}

namespace GEW::Explorer {

class Follower {
public:
    Follower(User& user, std::int32_t editCommand) : mUser(user), mEdit(editCommand) {}

    // One move at the step shown; false when there was nothing to do (no
    // edit runs, it stands at its last step, or the step offers no way on).
    // What was done is in LastMove.
    bool Move();
    const std::string& LastMove() const { return mLast; }
    // Where the user drops an item at the step shown (the place the step
    // lights, else the one its text names, else where such an item goes).
    std::optional<Tuvex::Point> DropTargetFor(const Tuvex::ViewBase& item);

private:
    bool MoveAt(const StepShown& shown);
    bool UseFramed(std::uint32_t step);
    bool ImportIfChooserShows();
    bool DropFramedItem(const Tuvex::ViewBase& item, const Tuvex::Point& from);
    bool TimelineMove(std::uint32_t step);
    bool DropOnMonitor(const Tuvex::Point& at);
    // Where the user picks up the last entry of a list of media (the list
    // wheeled until it shows), and Project Assets' (opened first).
    std::optional<Tuvex::Point> LastEntry(Tesk::MediaListView& list);
    std::optional<Tuvex::Point> ProjectAssetsLastEntry();
    bool Did(std::string what);
    bool Failed(std::string why);

    User& mUser;
    std::int32_t mEdit;
    std::string mLast;
    // The controls used at the step shown (each used once; the arrow may
    // move on to another within the step).
    std::uint32_t mStep = 0;
    std::set<std::string> mUsed;
};

}  // namespace GEW::Explorer
