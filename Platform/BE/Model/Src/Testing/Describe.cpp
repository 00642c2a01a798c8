/*
 * Turns a sequence into text that tests can compare, and checks the track structures for
 * consistency. Describe writes one line per track that holds anything, video before audio, with
 * the clips in track order and then the transitions by edit. CheckInvariants compares each track's
 * clips, transitions, anchor index and gap listing with one another and returns a message per
 * mismatch, so an empty result means that none was found. Both need the interface to be backed by
 * a Model::Sequence and otherwise return a fixed text.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "../Sequence.h"
#include "BE/Testing/ModelTesting.h"
#include "qelcore/utility/UTF.h"

namespace BE::Testing {

namespace {
constexpr TickTime::TickCount kTicksPerMs = qelmediatypes::kTicksPerSecond / 1000;

// Null gives an empty name, so a transition with only a right clip prints as "{|b ...".
std::string NameOf(const Model::ClipTrackItem* clip) {
    return clip ? qelcore::utility::UTF16to8(clip->GetChildClipImpl()->GetName()) : std::string();
}

// A stream drops trailing zeros where std::to_string would keep them: 0.5 stays "0.5", not
// "0.500000".
std::string FormatFloat(float v) {
    std::ostringstream os;
    os << v;
    return os.str();
}
}  // namespace

std::string FormatTime(TickTime t) {
    const auto ticks = t.GetTicks();
    // A time that is not a whole number of milliseconds is printed as raw ticks after '#', so no
    // rounding can hide a small difference.
    if (ticks % kTicksPerMs != 0) return std::string("#").append(std::to_string(ticks));
    const auto ms = ticks / kTicksPerMs;
    std::string out = std::to_string(ms / 1000);
    // Integer division loses the sign between -1 s and 0: -250 ms divides to 0 and has to become
    // "-0.25".
    if (ms < 0 && ms / 1000 == 0) out = "-0";
    auto frac = std::llabs(ms % 1000);
    if (frac != 0) {
        std::string f = std::to_string(frac);
        // Pad to three digits before the trailing zeros go: 1050 ms leaves "50", then "050", then
        // "05", giving "1.05".
        f.insert(0, 3 - f.size(), '0');
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += "." + f;
    }
    return out;
}

std::string Describe(const Ref<ISequence>& sequence) {
    auto* seq = dynamic_cast<Model::Sequence*>(sequence.get());
    if (!seq) return "<no sequence>";
    // Ids are replaced by 1, 2, 3 in order of first appearance, so the text does not depend on
    // their raw values. The maps span all tracks, so a linked video and audio clip show the same
    // number.
    std::map<std::uint32_t, int> links;
    std::map<std::uint32_t, int> groups;
    std::ostringstream os;
    for (const MediaType* type : {&kMediaType_Video, &kMediaType_Audio}) {
        for (const auto& track : seq->Group(*type).Tracks()) {
            if (track->GetClips().empty() && track->GetTransitions().empty()) continue;
            os << (*type == kMediaType_Video ? 'V' : 'A') << (track->GetIndex() + 1) << (track->IsLocked() ? "!" : "")
               << ":";
            for (const auto& c : track->GetClips()) {
                const auto& s = c->GetState();
                os << ' ' << NameOf(c.get()) << '[' << FormatTime(s.start) << ',' << FormatTime(s.end) << ')';
                if (s.link) {
                    // The new number is worked out before the insertion, so the first id gets 1;
                    // for an id already present emplace changes nothing and the earlier number is
                    // printed.
                    auto [it, added] = links.emplace(s.link, static_cast<int>(links.size()) + 1);
                    os << '^' << it->second;
                }
                if (s.group) {
                    auto [it, added] = groups.emplace(s.group, static_cast<int>(groups.size()) + 1);
                    os << '&' << it->second;
                }
            }
            std::vector<Model::TransitionTrackItem*> transitions;
            for (const auto& t : track->GetTransitions()) transitions.push_back(t.get());
            // The track keeps transitions in the order they were linked; sorting a copy by edit
            // leaves the track's own list alone.
            std::sort(transitions.begin(), transitions.end(),
                      [](auto* a, auto* b) { return a->GetEdit() < b->GetEdit(); });
            for (auto* t : transitions) {
                const auto& s = t->GetState();
                os << " {" << NameOf(s.left.get()) << '|' << NameOf(s.right.get()) << ' ' << FormatTime(s.duration)
                   << ' ' << FormatFloat(s.alignment) << '}';
            }
            os << '\n';
        }
    }
    return os.str();
}

std::vector<std::string> CheckInvariants(const Ref<ISequence>& sequence) {
    std::vector<std::string> errors;
    auto* seq = dynamic_cast<Model::Sequence*>(sequence.get());
    if (!seq) return {"not a model sequence"};
    const auto fail = [&](const Model::Track& t, const std::string& what) {
        std::string line(t.GetMediaType() == kMediaType_Video ? "V" : "A");
        line.append(std::to_string(t.GetIndex() + 1)).append(": ").append(what);
        errors.push_back(std::move(line));
    };
    // Kept across all tracks, so a clip met a second time anywhere makes the emplace below fail.
    std::map<const Model::ClipTrackItem*, const Model::Track*> owner;
    for (auto* track : seq->AllTracks()) {
        TickTime last = qelmediatypes::kTime_Zero;
        for (const auto& c : track->GetClips()) {
            const auto& s = c->GetState();
            if (s.track != track) fail(*track, NameOf(c.get()) + " does not name its track");
            if (!(s.start < s.end)) fail(*track, NameOf(c.get()) + " is empty or reversed");
            // Clips that touch pass: after one ending at 2 s, a start at 2 s is fine. As the first
            // comparison is with zero, a clip starting before zero is reported too.
            if (s.start < last) fail(*track, NameOf(c.get()) + " overlaps the clip before or is out of order");
            if (c->GetMediaType() != track->GetMediaType()) fail(*track, NameOf(c.get()) + " has the wrong media type");
            if (!owner.emplace(c.get(), track).second) fail(*track, NameOf(c.get()) + " is in two tracks");
            last = s.end;
        }
        for (const auto& t : track->GetTransitions()) {
            if (!track->IsTransitionValid(*t))
                fail(*track, "transition at " + FormatTime(t->GetEdit()) + " lost its anchoring");
            // The lookup by clip answers the first of the list anchored there.
            const auto& s = t->GetState();
            for (const bool asLeft : {true, false}) {
                const Model::ClipTrackItem* clip = asLeft ? s.left.get() : s.right.get();
                if (!clip) continue;
                // The expected answer comes from a plain scan of the track's transitions,
                // independent of the anchor index that FindTransitionAnchored reads.
                const Model::TransitionTrackItem* first = nullptr;
                for (const auto& other : track->GetTransitions())
                    if ((asLeft ? other->GetState().left.get() : other->GetState().right.get()) == clip) {
                        first = other.get();
                        break;
                    }
                if (track->FindTransitionAnchored(clip, asLeft) != first)
                    fail(*track, "transition at " + FormatTime(t->GetEdit()) + " is indexed under the wrong clip");
            }
        }
        // The listing: gap-filled from zero, contiguous, one trailing item.
        const auto items = track->GetTrackItems(kListClipsAndGaps, true);
        TickTime t = qelmediatypes::kTime_Zero;
        for (const auto& i : items) {
            if (i->GetStart() != t) fail(*track, "listing is not contiguous at " + FormatTime(t));
            if (i->GetType() == kTrackItemType_Empty && !(i->GetStart() < i->GetEnd()))
                fail(*track, "empty listed gap at " + FormatTime(t));
            // Continue from the item's own end even after a mismatch, so that one break is not
            // reported again for every later item.
            t = i->GetEnd();
        }
        if (items.empty() || items.back()->GetType() != kTrackItemType_Empty ||
            items.back()->GetEnd() != qelmediatypes::kTime_Max)
            fail(*track, "listing does not end with the trailing item");
        // Nothing changed in between, so the cached gaps must come back as the same objects. The
        // first list still holds its items, so a newly made gap cannot reuse an old address and
        // pass as the same.
        const auto again = track->GetTrackItems(kListClipsAndGaps, true);
        for (std::size_t k = 0; k < items.size() && k < again.size(); ++k)
            if (items[k].get() != again[k].get()) fail(*track, "listing twice gave other objects");
    }
    return errors;
}

}  // namespace BE::Testing
