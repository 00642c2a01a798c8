#pragma once
// A project made from a few lines of text: one movie (sequence) in a fresh
// project, with the clips, links, transitions and locked tracks the text
// describes. The start-up builds the empty and the demo projects with it;
// the tests build their projects with it too (BE/Testing/ModelTesting.h).
//
// The text has one line per non-empty track, video tracks first:
//   V1: A[0,2) B[2,4)^1 C[5,6) {A|B 1 0.5}
//   A1: b[2,4)^1
// "V1" is video track index 0, "A2" audio track index 1; a "!" before the
// colon marks a locked track. A clip is Name[start,end) in seconds; ^n puts
// it in link group n and &n in group n. {L|R d a} is a transition on the
// edit between clips L and R (either may be left out) of d seconds and
// alignment a.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace BE {

// Seconds as a time, rounded to whole milliseconds as the text writes them.
TickTime TicksFromSeconds(double seconds);

class ProjectTextBuilder {
public:
    ProjectTextBuilder();
    explicit ProjectTextBuilder(const std::string& text);

    // Adds the clips, links and transitions the text describes. Throws
    // std::invalid_argument on malformed text.
    ProjectTextBuilder& Add(const std::string& text);
    ProjectTextBuilder& Clip(const std::string& name, const MediaType& type, std::int32_t track, double start,
                             double end, std::int32_t linkGroup = 0);
    ProjectTextBuilder& Transition(const MediaType& type, std::int32_t track, double edit, double duration,
                                   float alignment);
    ProjectTextBuilder& Lock(const MediaType& type, std::int32_t track, bool locked = true);
    // The master clip used by clips of that name (made on first use as a
    // movie with video and audio).
    Ref<IMasterClip> Master(const std::string& name);
    ProjectTextBuilder& SetMedia(const std::string& name, const MediaDescription& description);
    // Makes clips of that name Trimwise results: their master clip is a
    // sequence clip whose nested sequence holds a clip of the source on its
    // first video track. An empty source leaves that track empty, as when
    // the source clip was deleted. Call before adding clips of the name.
    ProjectTextBuilder& Trimwise(const std::string& name, const std::string& source);
    // Switches the nth clip of that name off (or on) in the timeline.
    ProjectTextBuilder& Disable(const std::string& name, bool disabled = true, std::size_t nth = 0);
    // Keeps the first count video tracks of the sequence and drops the rest
    // (the title track is the last), as in a sequence made elsewhere. Call
    // before adding video clips. Throws std::invalid_argument on a count
    // below 0 or above the tracks there are.
    ProjectTextBuilder& KeepVideoTracks(std::int32_t count);

    const Ref<IProject>& Project() const { return mProject; }
    const Ref<ISequence>& Sequence() const { return mSequence; }
    // The nth clip of that name in time order (video first); empty when none.
    Ref<ITrackItem> Item(const std::string& name, std::size_t nth = 0) const;
    Ref<IClipTrack> Track(const MediaType& type, std::int32_t index) const;

private:
    std::uint32_t LinkId(std::int32_t group, bool isGroup);

    Ref<IProject> mProject;
    Ref<ISequence> mSequence;
    std::unordered_map<std::string, Ref<IMasterClip>> mMasters;
    std::vector<std::pair<std::int32_t, std::uint32_t>> mLinks;
    std::vector<std::pair<std::int32_t, std::uint32_t>> mGroups;
};

}  // namespace BE
