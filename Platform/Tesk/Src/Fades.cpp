/*
 * Adds, removes and detects fades at the ends of clips, as two keyframes each on the opacity of
 * video or the level of audio. No mark of a fade is stored: it is recognised from the first or
 * last keyframes alone. The public functions that edit collect the suitable clips of a selection
 * and add one action for each to a compound, which is either run at once as a single step or left
 * for the caller that supplied it.
 */
#include "Tesk/Fades.h"

#include <algorithm>

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "Dravo/Dravo.h"
#include "Varn/MatchNames.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"

namespace Tesk {

using BE::Ref;
using qelmediatypes::TickTime;

namespace {

// The parameter a fade animates: the opacity of video, the level of audio.
Ref<BE::IComponentParam> FadeParam(const Ref<BE::ITrackItem>& item) {
    Ref<BE::IComponentOwner> owner{item};
    if (!owner || item->GetType() != BE::kTrackItemType_Clip) return {};
    const bool video = item->GetMediaType() == BE::kMediaType_Video;
    const char16_t* match = video ? Varn::kMatchnameOpacity : Varn::kMatchnameVolume;
    // Only the intrinsic component counts; another one with the same match name is passed over.
    // Callers take an empty result to mean that the item cannot fade.
    for (const auto& c : owner->GetComponentChain()->GetComponents())
        if (c->IsIntrinsic() && c->GetMatchName() == match) return c->FindParam(video ? u"Opacity" : u"Level");
    return {};
}

bool HasFadeIn(const std::vector<BE::Keyframe>& k) {
    // A fade-in is a first key at time zero with value 0 and at least one key after it; the second
    // key's value is not checked.
    return k.size() >= 2 && k.front().time == qelmediatypes::kTime_Zero && k.front().value == 0.0f;
}
bool HasFadeOut(const std::vector<BE::Keyframe>& k, TickTime duration) {
    // The last key must lie exactly at the clip's present end: a zero key at 4 s is no fade-out
    // for a clip of 3 s.
    return k.size() >= 2 && k.back().time == duration && k.back().value == 0.0f;
}

bool IsFaded(const Ref<BE::ITrackItem>& item, bool fadeIn) {
    auto param = FadeParam(item);
    if (!param) return false;
    const auto keys = param->GetKeyframeValues();
    return fadeIn ? HasFadeIn(keys) : HasFadeOut(keys, item->GetDuration());
}

enum class Want { kKeep, kOn, kOff };

// Sets the clip's fades when it runs, so that it fits the clip's length at
// that moment (edits before it in the same step may have changed it).
class FadeAction final : public qelcore::classref::UnknownImpl<BE::IAction> {
public:
    FadeAction(Ref<BE::ITrackItem> item, Want in, Want out, bool replace)
        : mItem(std::move(item)), mIn(in), mOut(out), mReplace(replace) {}

    bool Do() override {
        auto param = FadeParam(mItem);
        // A clip without the parameter counts as done, not as a failure.
        if (!param) return true;
        const TickTime duration = mItem->GetDuration();
        auto keys = param->GetKeyframeValues();
        const bool hadIn = HasFadeIn(keys);
        const bool hadOut = HasFadeOut(keys, duration);
        const bool in = mIn == Want::kKeep ? hadIn : mIn == Want::kOn;
        const bool out = mOut == Want::kKeep ? hadOut : mOut == Want::kOn;
        // A wanted fade is built when it is missing; one already there is rebuilt only when
        // replace is set and the fade was asked for, so kKeep never rebuilds it.
        const bool remakeIn = in && (!hadIn || (mReplace && mIn == Want::kOn));
        const bool remakeOut = out && (!hadOut || (mReplace && mOut == Want::kOn));
        if (hadIn && (!in || remakeIn)) keys.erase(keys.begin(), keys.begin() + 2);
        // Tested again because the erase above may have taken a shared key: keys at 0, 1 and 2 s
        // with values 0, 1, 0 pass both tests, yet just one is left after the first erase, and
        // end() - 2 would lie before the start.
        if (hadOut && (!out || remakeOut) && HasFadeOut(keys, duration)) keys.erase(keys.end() - 2, keys.end());
        Pell::ParamValue<float> level;
        param->GetValue(level);
        // At most half the clip, so the two fades cannot overlap: 10 s gives fades of 1 s, 1.5 s
        // gives 0.75 s each, meeting in the middle.
        const TickTime fade = std::min(qelmediatypes::kTime_OneSecond, TickTime(duration.GetTicks() / 2));
        if (remakeIn) {
            keys.push_back({qelmediatypes::kTime_Zero, 0.0f});
            keys.push_back({fade, level.GetValue()});
        }
        if (remakeOut) {
            keys.push_back({duration - fade, level.GetValue()});
            keys.push_back({duration, 0.0f});
        }
        // New keys were appended at the end, while the fade tests look at the first and last. With
        // a level of 1, a 4 s clip with no keys and both fades wanted ends as 0:0, 1:1, 3:1, 4:0.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        if (keys == param->GetKeyframeValues()) return true;
        return param->CreateSetKeyframesAction(std::move(keys))->Do();
    }

private:
    Ref<BE::ITrackItem> mItem;
    Want mIn;
    Want mOut;
    bool mReplace;
};

bool IsWanted(const Ref<BE::ITrackItem>& item, bool audio, bool video) {
    return (audio && item->GetMediaType() == BE::kMediaType_Audio) ||
           (video && item->GetMediaType() == BE::kMediaType_Video);
}

std::vector<Ref<BE::ITrackItem>> ClipsOf(const Ref<BE::ITrackItemSelection>& selection, bool audio, bool video) {
    std::vector<Ref<BE::ITrackItem>> out;
    Ref<BE::ITrackItemGroup> group{selection};
    if (!group) return out;
    for (const auto& item : group->GetAllItems())
        if (IsWanted(item, audio, video) && FadeParam(item)) out.push_back(item);
    return out;
}

Ref<BE::ICompoundAction> NewCompound() {
    return Ref<BE::ICompoundAction>{qelcore::classref::CreateClassInstanceRef(BE::kCompoundActionClassID)};
}

// Appends one fade edit per clip to the given compound, or runs them as one step.
bool AddFades(const Ref<BE::ISequence>& sequence, const std::vector<Ref<BE::ITrackItem>>& clips, Want in, Want out,
              bool replace, const Ref<BE::ICompoundAction>& given, const char* undoName) {
    if (clips.empty()) return false;
    auto compound = given ? given : NewCompound();
    for (const auto& clip : clips)
        compound->AddAction(Ref<BE::IAction>(qelcore::classref::MakeRef<FadeAction>(clip, in, out, replace).get()));
    // The caller who gave the compound runs it, and undoName is then unused.
    if (given) return true;
    return Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound}, kAction_Fade,
                                qelcore::config::Localizer::Get()->Localize(undoName));
}

}  // namespace

bool IsAlreadyFaded(const Ref<BE::ISequence>& sequence, bool fadeIn, bool audio, bool video) {
    if (!sequence) return false;
    // Asked for every menu showing: the first clip without the fade answers.
    Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    if (!group) return false;
    bool any = false;
    const auto listing = group->ShareAllItems();
    for (const auto& item : *listing) {
        if (!IsWanted(item, audio, video) || !FadeParam(item)) continue;
        if (!IsFaded(item, fadeIn)) return false;
        any = true;
    }
    // Stays false when no selected clip can fade.
    return any;
}

bool ApplyFade(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection, bool fadeIn,
               bool audio, bool video, bool replace, const Ref<BE::ICompoundAction>& compound) {
    return AddFades(sequence, ClipsOf(selection, audio, video), fadeIn ? Want::kOn : Want::kKeep,
                    fadeIn ? Want::kKeep : Want::kOn, replace, compound,
                    fadeIn ? "$$$/Tesk/FadeInActionName=Fade In" : "$$$/Tesk/FadeOutActionName=Fade Out");
}

bool ApplyFadeInOut(const Ref<BE::ISequence>& sequence, bool audio, bool video, bool remove) {
    if (!sequence) return false;
    const Want want = remove ? Want::kOff : Want::kOn;
    // No compound is given, so this runs at once; with replace false, fades already there are not
    // rebuilt.
    return AddFades(sequence, ClipsOf(sequence->GetCurrentSelection(), audio, video), want, want, false, {},
                    remove ? "$$$/Tesk/RemoveFadesActionName=Remove Fades"
                           : "$$$/Tesk/FadeInOutActionName=Fade In and Out");
}

bool RemoveFadeInFadeOut(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection,
                         const Ref<BE::ICompoundAction>& compound) {
    return AddFades(sequence, ClipsOf(selection, true, true), Want::kOff, Want::kOff, false, compound,
                    "$$$/Tesk/RemoveFadesActionName=Remove Fades");
}

}  // namespace Tesk
