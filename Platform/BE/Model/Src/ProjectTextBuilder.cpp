/*
 * Builds a project with one sequence from a compact text notation, one track per line. Add parses
 * the text and hands the pieces to Clip, Transition and Lock, which look up the track in
 * mSequence; clips and transitions are written inside BuildWithoutHistory, which supplies the
 * transaction that model edits need. Media is found by name in mMasters and created on first use,
 * so SetMedia and Trimwise have to run before the text that uses their names. Text that cannot be
 * built throws, and what was placed before the throw stays.
 */
#include "BE/ProjectTextBuilder.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "ClipTrackItem.h"
#include "Project.h"
#include "Sequence.h"
#include "qelcore/utility/UTF.h"

namespace BE {

using qelcore::utility::UTF8to16;

namespace {
// Reaches the model class behind an interface; an object of another implementation throws
// std::bad_cast.
Model::Sequence& Impl(const Ref<ISequence>& s) { return dynamic_cast<Model::Sequence&>(*s); }
Model::Project& Impl(const Ref<IProject>& p) { return dynamic_cast<Model::Project&>(*p); }

[[noreturn]] void Malformed(const std::string& what) { throw std::invalid_argument("model text: " + what); }
}  // namespace

// Rounds to whole milliseconds before scaling, so a decimal such as 0.1 gives an exact tick count
// and the same number in the text gives the same time wherever it appears. 1.2344 becomes 1234
// milliseconds.
TickTime TicksFromSeconds(double seconds) {
    constexpr TickTime::TickCount kTicksPerMillisecond = qelmediatypes::kTicksPerSecond / 1000;
    return TickTime(static_cast<TickTime::TickCount>(std::llround(seconds * 1000.0)) * kTicksPerMillisecond);
}

// A new Sequence starts with three video and five audio tracks (AddDefaultTracks), so the text can
// name V1 to V3 and A1 to A5 at once.
ProjectTextBuilder::ProjectTextBuilder() {
    mProject = ProjectFactory::CreateProject(u"Test");
    mSequence = mProject->CreateSequence(u"Sequence 01");
}

ProjectTextBuilder::ProjectTextBuilder(const std::string& text) : ProjectTextBuilder() { Add(text); }

// Keeps the first count tracks and can only shrink the list. With the default three, a count of 2
// drops the title track, which is last. The removal is not recorded in a transaction.
ProjectTextBuilder& ProjectTextBuilder::KeepVideoTracks(std::int32_t count) {
    auto& group = Impl(mSequence).Group(kMediaType_Video);
    auto& tracks = group.Tracks();
    if (count < 0 || count > static_cast<std::int32_t>(tracks.size())) Malformed("video track count");
    tracks.resize(static_cast<std::size_t>(count));
    group.Renumber();
    return *this;
}

// Clips of the same name share one master clip. The media is made 100000 seconds long because Clip
// uses a clip's start as its media in point: a clip at [10,20) needs at least 20 seconds of
// source.
Ref<IMasterClip> ProjectTextBuilder::Master(const std::string& name) {
    if (auto it = mMasters.find(name); it != mMasters.end()) return it->second;
    MediaDescription d;
    d.name = UTF8to16(name);
    d.path = UTF8to16("/media/" + name + ".mov");
    d.duration = qelmediatypes::kTime_OneSecond * 100000;
    auto m = mProject->ImportMedia(d);
    mMasters.emplace(name, m);
    return m;
}

// The name argument replaces the one in the description. Only the table entry changes: clips
// placed earlier were built on the previous master.
ProjectTextBuilder& ProjectTextBuilder::SetMedia(const std::string& name, const MediaDescription& description) {
    MediaDescription d = description;
    d.name = UTF8to16(name);
    mMasters.insert_or_assign(name, mProject->ImportMedia(d));
    return *this;
}

// Registers under this name a master that wraps a nested sequence and carries the trimwiseResult
// flag, so later text can place it like other media. With a source, the nested sequence gets that
// source's first ten seconds on its first video track; with an empty one it stays empty.
ProjectTextBuilder& ProjectTextBuilder::Trimwise(const std::string& name, const std::string& source) {
    Ref<ISequence> nested = mProject->CreateSequence(UTF8to16("Trimwise " + name));
    if (!source.empty()) {
        auto master = Master(source);
        auto& seq = Impl(nested);
        Impl(mProject).BuildWithoutHistory([&] {
            seq.PlaceClip(Impl(mProject).RequireTransaction(), seq.FindTrack(kMediaType_Video, 0), master,
                          UTF8to16(source), TicksFromSeconds(0), TicksFromSeconds(10), TicksFromSeconds(0));
        });
    }
    auto clip = mProject->CreateSequenceClip(nested, UTF8to16(name));
    auto flags = clip->GetFlags();
    flags.trimwiseResult = true;
    clip->SetFlags(flags);
    mMasters.insert_or_assign(name, Ref<IMasterClip>(clip));
    return *this;
}

// nth counts from zero among the clips of that name, in the order Item walks them.
ProjectTextBuilder& ProjectTextBuilder::Disable(const std::string& name, bool disabled, std::size_t nth) {
    auto item = Item(name, nth);
    if (!item) Malformed("no clip " + name + " to disable");
    dynamic_cast<Model::ClipTrackItem&>(*item).SetDisabled(disabled);
    return *this;
}

// Turns a number from the text into an id of the sequence: the first use allocates one, later uses
// return the same, which is what ties the clips together. Links and groups have separate tables,
// so ^1 and &1 are unrelated.
std::uint32_t ProjectTextBuilder::LinkId(std::int32_t n, bool isGroup) {
    auto& table = isGroup ? mGroups : mLinks;
    for (auto& [k, id] : table)
        if (k == n) return id;
    const std::uint32_t id = Impl(mSequence).NewLinkId();
    table.emplace_back(n, id);
    return id;
}

ProjectTextBuilder& ProjectTextBuilder::Clip(const std::string& name, const MediaType& type, std::int32_t trackIndex,
                                             double start, double end, std::int32_t linkGroup) {
    auto& seq = Impl(mSequence);
    Model::Track* track = seq.FindTrack(type, trackIndex);
    if (!track) Malformed("no track " + std::to_string(trackIndex + 1) + " for " + name);
    // Written as a negation so that a NaN time is refused too.
    if (!(start < end) || start < 0) Malformed("bad span for " + name);
    auto master = Master(name);
    const std::uint32_t link = linkGroup ? LinkId(linkGroup, false) : 0;
    Impl(mProject).BuildWithoutHistory([&] {
        auto& txn = Impl(mProject).RequireTransaction();
        if (!track->GetTrackItemsInRange(kTrackItemType_Clip, TicksFromSeconds(start), TicksFromSeconds(end)).empty())
            Malformed(name + " overlaps another clip");
        // The media in point equals the start, so a clip at 5 shows its source from second 5.
        auto clip = seq.PlaceClip(txn, track, master, UTF8to16(name), TicksFromSeconds(start), TicksFromSeconds(end),
                                  TicksFromSeconds(start));
        // PlaceClip sets only the span. The link is added to a copy of the current state, because
        // SetState takes a whole state and a fresh one would lose the start and end.
        auto s = clip->GetState();
        s.link = link;
        clip->SetState(txn, s);
    });
    return *this;
}

ProjectTextBuilder& ProjectTextBuilder::Transition(const MediaType& type, std::int32_t trackIndex, double edit,
                                                   double duration, float alignment) {
    auto& seq = Impl(mSequence);
    Model::Track* track = seq.FindTrack(type, trackIndex);
    if (!track) Malformed("no track for a transition");
    // Carries the result out of the callback, which returns nothing, so that a refused transition
    // can be reported.
    bool ok = false;
    Impl(mProject).BuildWithoutHistory([&] {
        Ref<Varn::ITransitionModule> def = Varn::GetDefaultTransitionModule(type);
        // The lock is lifted for the edit and then put back as it was, so a transition can also be
        // added to a locked track.
        const bool wasLocked = track->IsLocked();
        track->SetLocked(false);
        ok = seq.ApplyTransition(track, def, TicksFromSeconds(edit), TicksFromSeconds(duration), alignment);
        track->SetLocked(wasLocked);
    });
    if (!ok) Malformed("transition at " + std::to_string(edit) + " cannot be applied");
    return *this;
}

ProjectTextBuilder& ProjectTextBuilder::Lock(const MediaType& type, std::int32_t trackIndex, bool locked) {
    // A track that does not exist is ignored here, while Clip and Transition throw.
    if (auto* t = Impl(mSequence).FindTrack(type, trackIndex)) t->SetLocked(locked);
    return *this;
}

// Example: "V1!: A[0,5)^1 B[5,10) {A| 1 0.5}" puts A and B on the first video track, gives A link
// 1, adds a one-second transition with alignment 0.5 at second 5, and locks the track. Tokens are
// split at white space, so a clip must contain none, and the closing brace must touch the
// alignment.
ProjectTextBuilder& ProjectTextBuilder::Add(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (colon == std::string::npos) Malformed("missing track label in '" + line + "'");
        std::string label = line.substr(0, colon);
        label.erase(0, label.find_first_not_of(' '));
        bool locked = false;
        if (!label.empty() && label.back() == '!') {
            locked = true;
            label.pop_back();
        }
        if (label.size() < 2 || (label[0] != 'V' && label[0] != 'A')) Malformed("bad track label '" + label + "'");
        const MediaType& type = label[0] == 'V' ? kMediaType_Video : kMediaType_Audio;
        // Labels count from one, track indexes from zero: V1 is index 0.
        const std::int32_t index = std::stoi(label.substr(1)) - 1;
        struct PendingTransition {
            std::string left, right;
            double duration;
            float alignment;
        };
        // Transitions wait until the whole line is read, so one may stand before the clips it
        // names.
        std::vector<PendingTransition> transitions;
        std::istringstream tokens(line.substr(colon + 1));
        std::string tok;
        while (tokens >> tok) {
            if (tok.front() == '{') {
                std::string rest;
                std::string d, a;
                tokens >> d >> a;
                if (a.empty() || a.back() != '}') Malformed("bad transition in '" + line + "'");
                a.pop_back();
                const auto bar = tok.find('|');
                if (bar == std::string::npos) Malformed("transition without '|'");
                transitions.push_back({tok.substr(1, bar - 1), tok.substr(bar + 1), std::stod(d), std::stof(a)});
                continue;
            }
            // Each search starts where the previous one ended, and a search from npos finds
            // nothing, so the single test below catches whichever part is missing. In "A[0,5)" the
            // positions are 1, 3 and 5.
            const auto open = tok.find('[');
            const auto comma = tok.find(',', open);
            const auto close = tok.find(')', comma);
            if (open == std::string::npos || comma == std::string::npos || close == std::string::npos || open == 0)
                Malformed("bad clip '" + tok + "'");
            const std::string name = tok.substr(0, open);
            const double start = std::stod(tok.substr(open + 1, comma - open - 1));
            const double end = std::stod(tok.substr(comma + 1, close - comma - 1));
            std::int32_t link = 0, group = 0;
            // Reads marks until the token ends; used is the length of the number. In "A[0,5)^1&2"
            // p goes from 6 to 8 to 10, giving link 1 and group 2. A repeated mark keeps the last
            // number.
            for (std::size_t p = close + 1; p < tok.size();) {
                const char mark = tok[p];
                std::size_t used = 0;
                const int n = std::stoi(tok.substr(p + 1), &used);
                if (mark == '^')
                    link = n;
                else if (mark == '&')
                    group = n;
                else
                    Malformed("bad mark in '" + tok + "'");
                p += 1 + used;
            }
            Clip(name, type, index, start, end, link);
            // Clip takes only a link, so the group is written afterwards, on the clip found again
            // by the start it was just given.
            if (group) {
                auto& seq = Impl(mSequence);
                const std::uint32_t gid = LinkId(group, true);
                Impl(mProject).BuildWithoutHistory([&] {
                    auto* clip = seq.FindTrack(type, index)->FindClipAt(TicksFromSeconds(start));
                    auto s = clip->GetState();
                    s.group = gid;
                    clip->SetState(Impl(mProject).RequireTransaction(), s);
                });
            }
        }
        auto* track = Impl(mSequence).FindTrack(type, index);
        // Each name's last clip in time order, read once for all the line's
        // transitions.
        std::unordered_map<std::string, const Model::ClipTrackItem*> lastNamed;
        if (!transitions.empty())
            for (const auto& c : track->GetClips())
                lastNamed[qelcore::utility::UTF16to8(c->GetChildClipImpl()->GetName())] = c.get();
        for (const auto& t : transitions) {
            const bool byLeft = !t.left.empty();
            const auto it = lastNamed.find(byLeft ? t.left : t.right);
            if ((!byLeft && t.right.empty()) || it == lastNamed.end()) Malformed("transition names no clip");
            // A left name puts the edit at that clip's end, a right name at that clip's start:
            // with A[0,5) and B[5,10), "{A|" and "{|B" both mean second 5. When both are given the
            // left one decides.
            const double edit = byLeft ? it->second->GetEnd().GetSeconds() : it->second->GetStart().GetSeconds();
            Transition(type, index, edit, t.duration, t.alignment);
        }
        // Locked last, after the line's clips and transitions are in place. A label without '!'
        // does not unlock a track.
        if (locked) Lock(type, index, true);
    }
    return *this;
}

// nth goes down only when a name matches, because && skips it otherwise. Video tracks come before
// audio, so for an A on both V1 and A1, 0 is the video clip and 1 the audio clip. Too few matches
// give an empty reference.
Ref<ITrackItem> ProjectTextBuilder::Item(const std::string& name, std::size_t nth) const {
    for (auto* track : Impl(mSequence).AllTracks())
        for (const auto& c : track->GetClips())
            if (qelcore::utility::UTF16to8(c->GetChildClipImpl()->GetName()) == name && nth-- == 0)
                return Ref<ITrackItem>(c.get());
    return {};
}

Ref<IClipTrack> ProjectTextBuilder::Track(const MediaType& type, std::int32_t index) const {
    return Ref<IClipTrack>(Impl(mSequence).FindTrack(type, index));
}

}  // namespace BE
