/*
 * Holds the values and keyframes of effect parameters and the components that group them,
 * including the built-in motion, opacity and volume. A change to a parameter that lies in a chain
 * goes through that chain, which supplies the transaction in which Set records the old and new
 * state. Parameters point back to their component and components to their chain with plain
 * pointers, which the owning side sets and clears. Copies start with no chain, and their
 * parameters belong to the copy.
 */
#include "Component.h"

#include <algorithm>

#include "Actions.h"
#include "ComponentChain.h"
#include "EditTransaction.h"
#include "Varn/FilterParams.h"
#include "Varn/MatchNames.h"

namespace BE::Model {

using qelcore::classref::MakeRef;

ComponentParam::ComponentParam(PlatformString name, float value) : mName(std::move(name)) { mState.value = value; }

bool ComponentParam::Compose(State& target, const State& before, const State& after) {
    // Value and keyframes carry over separately: a write that changed just the value from 1 to 2
    // puts 2 in the target and leaves the target's keyframes alone.
    if (before.value != after.value) target.value = after.value;
    if (before.keyframes != after.keyframes) target.keyframes = after.keyframes;
    return false;
}

void ComponentParam::Set(EditTransaction& txn, State s) {
    // GetValueAt searches the keyframes by time, so they must be sorted before they are stored.
    // Keyframes with equal times keep the order they were given in.
    std::stable_sort(s.keyframes.begin(), s.keyframes.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    txn.RecordState(this, mState, s);
    mState = std::move(s);
}

Ref<ComponentParam> ComponentParam::Copy() const {
    auto p = MakeRef<ComponentParam>(mName, mState.value);
    // The constructor takes just the value; assigning the whole state brings the keyframes along.
    p->mState = mState;
    return p;
}

void ComponentParam::SetValue(const Pell::ParamValue<float>& value) {
    // Starts from the current state, so the keyframes stay, unlike in CreateSetValueAction, which
    // drops them.
    State s = mState;
    s.value = value.GetValue();
    Ref<ComponentParam> self(this);
    if (ComponentChain* chain = mOwner ? mOwner->GetChain() : nullptr)
        chain->WriteWithoutUndo([self, s](EditTransaction& txn) { self->Set(txn, s); });
    else
        mState = s;  // a component in no chain belongs to no history
}

float ComponentParam::GetValueAt(TickTime time) const {
    const auto& k = mState.keyframes;
    if (k.empty()) return mState.value;
    // Outside the keyframes the nearest one's value holds. These two checks also ensure that the
    // search below finds a keyframe on both sides.
    if (time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    // Finds the first keyframe strictly later than the time. The one before it is then at or
    // before the time, so the span is above zero even where keyframes share a time.
    auto next = std::upper_bound(k.begin(), k.end(), time, [](TickTime t, const Keyframe& f) { return t < f.time; });
    auto prev = next - 1;
    const double span = static_cast<double>((next->time - prev->time).GetTicks());
    // With keyframes of value 0 at tick 100 and value 10 at tick 300, tick 150 gives 50 / 200 =
    // 0.25 and so the value 2.5.
    const double part = static_cast<double>((time - prev->time).GetTicks()) / span;
    return static_cast<float>(prev->value + (next->value - prev->value) * part);
}

std::vector<TickTime> ComponentParam::GetKeyframes(TickTime from, TickTime to) const {
    std::vector<TickTime> out;
    for (const auto& k : mState.keyframes)
        if (k.time >= from && k.time <= to) out.push_back(k.time);
    return out;
}

Ref<IAction> ComponentParam::CreateSetStateAction(State s) {
    // The new state is fixed when the action is made, but the chain is looked up when it runs. The
    // action fails if the parameter is in no chain by then, or if the chain refuses the edit.
    Ref<ComponentParam> self(this);
    return MakeAction([self, s] {
        ComponentChain* chain = self->mOwner ? self->mOwner->GetChain() : nullptr;
        return chain && chain->RunEdit([&](EditTransaction& txn) { self->Set(txn, s); });
    });
}

Ref<IAction> ComponentParam::CreateSetValueAction(const Pell::ParamValue<float>& value) {
    State s = mState;
    s.value = value.GetValue();
    s.keyframes.clear();  // a value set as an edit holds for the whole clip
    return CreateSetStateAction(std::move(s));
}

Ref<IAction> ComponentParam::CreateSetKeyframesAction(std::vector<Keyframe> keyframes) {
    State s = mState;
    s.keyframes = std::move(keyframes);
    return CreateSetStateAction(std::move(s));
}

Component::Component(PlatformString matchName, PlatformString displayName, MediaType type, bool intrinsic,
                     const std::vector<ParamEntry>& params)
    : mMatchName(std::move(matchName)), mDisplayName(std::move(displayName)), mMediaType(type), mIntrinsic(intrinsic) {
    for (const auto& p : params) {
        mParams.push_back(MakeRef<ComponentParam>(p.name, p.value));
        mParams.back()->SetOwner(this);
    }
}

Component::~Component() {
    // Someone may still hold a parameter after the component has gone; without this its owner
    // pointer would dangle.
    for (auto& p : mParams) p->SetOwner(nullptr);
}

Ref<Component> Component::CreateIntrinsic(const PlatformString& matchName) {
    if (matchName == Varn::kMatchnameMotion) {
        std::vector<ParamEntry> motion;
        for (const Varn::FilterParam& param : Varn::kMotionParams)
            motion.push_back({PlatformString(param.name), param.fallback});
        return MakeRef<Component>(matchName, u"Motion", kMediaType_Video, true, motion);
    }
    if (matchName == Varn::kMatchnameOpacity)
        return MakeRef<Component>(matchName, u"Opacity", kMediaType_Video, true,
                                  std::vector<ParamEntry>{{u"Opacity", 100.0f}});
    if (matchName == Varn::kMatchnameVolume)
        return MakeRef<Component>(matchName, u"Volume", kMediaType_Audio, true,
                                  std::vector<ParamEntry>{{u"Level", 1.0f}});
    // RequireIntrinsic dereferences this result, so names must pass IsIntrinsicMatchName first. A
    // name added there needs a branch here too.
    return {};
}

bool Component::IsIntrinsicMatchName(const PlatformString& matchName) {
    return matchName == Varn::kMatchnameMotion || matchName == Varn::kMatchnameOpacity ||
           matchName == Varn::kMatchnameVolume;
}

std::vector<PlatformString> Component::IntrinsicMatchNames(const MediaType& type) {
    if (type == kMediaType_Audio) return {Varn::kMatchnameVolume};
    // Every type other than audio gets the video pair. AddMissingIntrinsics builds its list in
    // this order.
    return {Varn::kMatchnameMotion, Varn::kMatchnameOpacity};
}

Ref<Component> Component::Copy() const {
    // Built without parameters, since the loop adds full copies that keep their keyframes.
    auto c = MakeRef<Component>(mMatchName, mDisplayName, mMediaType, mIntrinsic, std::vector<ParamEntry>{});
    c->mParams.reserve(mParams.size());
    for (const auto& p : mParams) {
        c->mParams.push_back(p->Copy());
        c->mParams.back()->SetOwner(c.get());
    }
    return c;
}

ComponentParam* Component::FindParamImpl(const PlatformString& name) const {
    for (const auto& p : mParams)
        if (p->GetName() == name) return p.get();
    return nullptr;
}

qelcore::classref::ResultCode Component::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (out && iid == IComponentParam::GetIID()) {
        *out = mParams.empty() ? nullptr : static_cast<IComponentParam*>(mParams.front().get());
        return *out ? qelcore::classref::kResult_OK : qelcore::classref::kResult_NoInterface;
    }
    return UnknownImpl::QueryInterface(iid, out);
}

Ref<IComponentParam> Component::GetParam(std::int32_t index) const {
    if (index < 0 || index >= GetParamCount()) return {};
    return Ref<IComponentParam>(mParams[static_cast<std::size_t>(index)].get());
}

Ref<IComponentParam> Component::FindParam(const PlatformString& name) const {
    return Ref<IComponentParam>(FindParamImpl(name));
}

}  // namespace BE::Model
