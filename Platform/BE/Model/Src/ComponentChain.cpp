/*
 * Manages the list of components on a clip: sharing it between copies, changing it under undo and
 * building the actions that edit it. A chain starts empty or shares a frozen list, and Own turns
 * that list into components of its own the first time one is handed out or edited. Actions made by
 * MakeEdit reach RunEdit when executed, which finds the sequence through the owning clip and
 * passes its transaction on. List changes then go through SetComponents, which records before it
 * applies, and parameter changes through the parameter's own Set.
 */
#include "ComponentChain.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Actions.h"
#include "BE/ModelChanges.h"
#include "ClipTrackItem.h"
#include "EditTransaction.h"
#include "Project.h"
#include "Sequence.h"
#include "Track.h"
#include "Varn/FilterParams.h"
#include "Varn/MatchNames.h"

namespace BE::Model {

using qelcore::classref::MakeRef;

namespace {
// Compares by identity: two components with the same match name are still different entries.
bool Contains(const std::vector<Ref<Component>>& list, const Component* c) {
    return std::any_of(list.begin(), list.end(), [c](const auto& x) { return x.get() == c; });
}

// The parameters an effect of a match name starts with (none for an effect
// the platform does not describe).
std::vector<Component::ParamEntry> StartingParams(const PlatformString& matchName) {
    std::vector<Component::ParamEntry> entries;
    for (const Varn::FilterParam& param : Varn::DefaultFilterParams(matchName))
        entries.push_back({PlatformString(param.name), param.fallback});
    return entries;
}

// The component's parameter values become the given ones (by name).
void TakeValues(EditTransaction& txn, Component& target, const Component& source) {
    // The whole state is taken, keyframes included. Parameters that the target lacks are skipped,
    // and those that the source lacks keep their values.
    for (const auto& p : source.Params())
        if (auto* mine = target.FindParamImpl(p->GetName())) mine->Set(txn, p->GetState());
}
}  // namespace

ComponentChain::~ComponentChain() {
    // A component may have been put in another chain since, and that link must stay.
    for (auto& c : mState.components)
        if (c->GetChain() == this) c->SetChain(nullptr);
}

Ref<ComponentChain> ComponentChain::WithIntrinsics(const MediaType& type) {
    const auto defaults = [](const MediaType& of) {
        std::vector<Ref<Component>> list;
        for (const auto& name : Component::IntrinsicMatchNames(of)) list.push_back(Component::CreateIntrinsic(name));
        return Freeze(list);
    };
    // Every new clip of a type starts from the same defaults.
    static const std::shared_ptr<const Frozen> video = defaults(kMediaType_Video);
    static const std::shared_ptr<const Frozen> audio = defaults(kMediaType_Audio);
    auto chain = MakeRef<ComponentChain>();
    chain->mMediaType = type;
    chain->mShared = type == kMediaType_Audio ? audio : video;
    // Relaxed order is enough here, as no other thread can know the new chain yet.
    chain->mSharing.store(true, std::memory_order_relaxed);
    NoteModelChange();
    return chain;
}

std::shared_ptr<const ComponentChain::Frozen> ComponentChain::Freeze(const std::vector<Ref<Component>>& components) {
    auto frozen = std::make_shared<Frozen>();
    frozen->reserve(components.size());
    // Copies are needed so that later edits to the originals do not show in the frozen list.
    for (const auto& c : components) frozen->push_back(c->Copy());
    return frozen;
}

std::shared_ptr<const ComponentChain::Frozen> ComponentChain::Share() const {
    // A chain that still shares passes on the same list, so a copy of a copy makes no new
    // components.
    if (mSharing.load(std::memory_order_acquire)) return mShared;
    return Freeze(mState.components);
}

const std::vector<Ref<Component>>& ComponentChain::Listing() const {
    return mSharing.load(std::memory_order_acquire) ? *mShared : mState.components;
}

const std::vector<Ref<Component>>& ComponentChain::Own() const {
    // The acquire here pairs with the release at the end of the block: a thread that sees the flag
    // cleared also sees the finished component list. The flag must therefore be cleared last.
    if (mSharing.load(std::memory_order_acquire)) {
        // Two readers (a render on another thread) may ask at once; the
        // shared list itself stays as long as the chain, for those reading it.
        static std::mutex gate;
        const std::lock_guard lock(gate);
        // Checked again under the lock, because another thread may have filled the list while this
        // one waited; filling it twice would double every component.
        if (mSharing.load(std::memory_order_relaxed)) {
            auto* self = const_cast<ComponentChain*>(this);
            mState.components.reserve(mShared->size());
            for (const auto& c : *mShared) {
                mState.components.push_back(c->Copy());
                mState.components.back()->SetChain(self);
            }
            mSharing.store(false, std::memory_order_release);
        }
    }
    return mState.components;
}

const ComponentChain::State& ComponentChain::GetState() const {
    // Without this a sharing chain would show an empty list, and undo would record that as its
    // state.
    Own();
    return mState;
}

void ComponentChain::ApplyState(const State& s) {
    // Also reached outside any transaction (an effect set up on a clip).
    NoteModelChange();
    // Shared components were never handed out: the new list simply replaces them.
    mSharing.store(false, std::memory_order_release);
    // Components that drop out lose their link while the old list is still there to walk. One that
    // another chain has taken over keeps its link.
    for (auto& c : mState.components)
        if (!Contains(s.components, c.get()) && c->GetChain() == this) c->SetChain(nullptr);
    mState = s;
    for (auto& c : mState.components) c->SetChain(this);
}

bool ComponentChain::Compose(State& target, const State& before, const State& after) {
    if (before.components == after.components) return false;
    // The write's own difference carries over, so the step still adds or
    // removes what it did: what the write took out goes, what it added
    // comes in (intrinsic ones before the filters).
    std::vector<Ref<Component>> out;
    // Suppose the write turned [M, O] into [M, O, F] and the target is [M, O, G]. G stays because
    // the write never knew it, and F is added below, giving [M, O, G, F].
    for (const auto& c : target.components)
        if (Contains(after.components, c.get()) || !Contains(before.components, c.get())) out.push_back(c);
    for (const auto& c : after.components) {
        if (Contains(before.components, c.get()) || Contains(out, c.get())) continue;
        const auto at = c->IsIntrinsic()
                            ? std::find_if(out.begin(), out.end(), [](const auto& x) { return !x->IsIntrinsic(); })
                            : out.end();
        out.insert(at, c);
    }
    target.components = std::move(out);
    return false;
}

void ComponentChain::SetComponents(EditTransaction& txn, std::vector<Ref<Component>> components) {
    State after{std::move(components)};
    // The old state is passed by reference to the live one, so it has to be recorded before
    // ApplyState overwrites it.
    txn.RecordState(this, GetState(), after);
    ApplyState(after);
}

MediaType ComponentChain::GetMediaType() const { return mOwner ? mOwner->GetMediaType() : mMediaType; }

Component& ComponentChain::RequireIntrinsic(EditTransaction& txn, const PlatformString& matchName) {
    for (const auto& c : Own())
        if (c->IsIntrinsic() && c->GetMatchName() == matchName) return *c;
    // Adds whatever is missing for the chain's own media type, which may include the wanted
    // component, hence the second search.
    AddMissingIntrinsics(txn);
    for (const auto& c : Own())
        if (c->IsIntrinsic() && c->GetMatchName() == matchName) return *c;
    // An intrinsic component of the other media type (a motion asked of an
    // audio clip): it goes after the chain's own intrinsic ones.
    auto extra = Component::CreateIntrinsic(matchName);
    // This is a copy of the list; the chain itself changes in SetComponents alone, so that the
    // change gets recorded.
    auto list = Own();
    const auto firstFilter = std::find_if(list.begin(), list.end(), [](const auto& c) { return !c->IsIntrinsic(); });
    list.insert(firstFilter, extra);
    SetComponents(txn, std::move(list));
    // The reference outlives the local one because the chain's list now holds the component.
    return *extra;
}

void ComponentChain::AddMissingIntrinsics(EditTransaction& txn) {
    const auto& own = Own();
    std::vector<Ref<Component>> list;
    bool added = false;
    // Collects the intrinsic components of the media type in their fixed order, reusing those
    // present. A video chain of [Opacity, F] becomes [Motion, Opacity, F].
    for (const auto& name : Component::IntrinsicMatchNames(GetMediaType())) {
        auto it = std::find_if(own.begin(), own.end(),
                               [&](const auto& c) { return c->IsIntrinsic() && c->GetMatchName() == name; });
        if (it != own.end()) {
            list.push_back(*it);
        } else {
            list.push_back(Component::CreateIntrinsic(name));
            added = true;
        }
    }
    // With nothing missing there is no write and no record, whatever order the components are in.
    if (!added) return;
    // Everything else follows in its present order, filters and intrinsic components of the other
    // media type alike.
    for (const auto& c : own)
        if (!Contains(list, c.get())) list.push_back(c);
    SetComponents(txn, std::move(list));
}

void ComponentChain::SetRotation(EditTransaction& txn, std::int32_t degrees) {
    ComponentParam* rotation = RequireIntrinsic(txn, Varn::kMatchnameMotion).FindParamImpl(u"Rotation");
    auto s = rotation->GetState();
    // Brings any angle into 0 to 359. For -90 the remainder is -90, adding 360 gives 270, and the
    // last step leaves it; 450 becomes 90.
    s.value = static_cast<float>(((degrees % 360) + 360) % 360);
    rotation->Set(txn, s);
}

Sequence* ComponentChain::OwnerSequence() const {
    return mOwner && mOwner->GetTrack() ? mOwner->GetTrack()->GetSequence() : nullptr;
}

void ComponentChain::WriteWithoutUndo(const std::function<void(EditTransaction&)>& change) {
    Sequence* seq = OwnerSequence();
    Project* project = seq ? seq->GetProjectImpl() : nullptr;
    // An action is already running, so its transaction is used instead of starting a second action
    // inside it.
    if (project && project->IsExecuting()) {
        change(seq->RequireTransaction());
        return;
    }
    if (seq) {
        // The change is captured by reference, which relies on the action being run before
        // ExecuteAction returns.
        seq->ExecuteAction(MakeAction([seq, &change] {
                               change(seq->RequireTransaction());
                               return true;
                           }),
                           0, {}, false);
        return;
    }
    EditTransaction scratch;  // no history to keep the records for
    change(scratch);
}

bool ComponentChain::RunEdit(const std::function<void(EditTransaction&)>& edit) {
    Sequence* seq = OwnerSequence();
    if (!seq) return false;
    EditTransaction& txn = seq->RequireTransaction();
    // A locked track counts as success with no change, so the action as a whole does not fail
    // because of it.
    if (mOwner->GetTrack()->IsLocked()) return true;
    edit(txn);
    return true;
}

Ref<IAction> ComponentChain::MakeEdit(std::function<void(ComponentChain&, EditTransaction&)> edit) {
    // The action holds a reference to the chain, so the chain lives at least as long as the
    // action. The edit itself sees the chain as it is at execution, not as it was when the action
    // was made.
    Ref<ComponentChain> self(this);
    return MakeAction([self, edit] { return self->RunEdit([&](EditTransaction& txn) { edit(*self, txn); }); });
}

Ref<ComponentChain> ComponentChain::Copy() const {
    auto c = MakeRef<ComponentChain>();
    // The copy has no owner yet, so it must remember the type that the owner would have told it.
    c->mMediaType = GetMediaType();
    c->mStabilizer = mStabilizer;
    // An empty chain has nothing to share; its copy simply starts empty.
    if (!Listing().empty()) {
        c->mShared = Share();
        c->mSharing.store(true, std::memory_order_relaxed);
    }
    NoteModelChange();
    return c;
}

std::vector<Ref<IComponent>> ComponentChain::GetComponents() const {
    // The components leave the chain here, so they must be its own: an edit to a shared one would
    // show in every chain that shares it.
    const auto& own = Own();
    return {own.begin(), own.end()};
}

Lent<IComponent> ComponentChain::LendComponent(std::int32_t index) const {
    const auto& own = Own();
    if (index < 0 || static_cast<std::size_t>(index) >= own.size()) return {};
    return Lent<IComponent>::Borrow(own[static_cast<std::size_t>(index)].get());
}

std::int32_t ComponentChain::GetRotation() const {
    // Reads the shared list where there is one, so asking for the rotation makes no components.
    // Without a motion component the answer is 0.
    for (const auto& c : Listing())
        if (c->GetMatchName() == Varn::kMatchnameMotion)
            if (auto* p = c->FindParamImpl(u"Rotation")) return static_cast<std::int32_t>(p->GetState().value);
    return 0;
}

std::vector<PlatformString> ComponentChain::GetEffectMatchNames() const {
    std::vector<PlatformString> out;
    for (const auto& c : Listing())
        if (!c->IsIntrinsic()) out.push_back(c->GetMatchName());
    return out;
}

void ComponentChain::AddEffect(const PlatformString& matchName) {
    auto filter = MakeRef<Component>(matchName, matchName, GetMediaType(), false, StartingParams(matchName));
    // Setting a clip up: no write of its sequence, so no change mark.
    auto list = Own();
    list.push_back(filter);
    ApplyState(State{std::move(list)});
}

void ComponentChain::AddIntrinsicComponents() {
    WriteWithoutUndo([this](EditTransaction& txn) { AddMissingIntrinsics(txn); });
}

Ref<IAction> ComponentChain::CreateRotateAction(bool left) {
    return MakeEdit([left](ComponentChain& chain, EditTransaction& txn) {
        // The angle is read when the action runs, so repeated turns add up. Left from 0 passes
        // -90, stored as 270; right from 270 passes 360, stored as 0.
        chain.SetRotation(txn, chain.GetRotation() + (left ? -90 : 90));
    });
}

Ref<IAction> ComponentChain::CreateAppendFilterAction(const Ref<Varn::IFilterModule>& module) {
    if (!module) return {};
    Ref<Varn::IFilterModule> m = module;
    return MakeEdit([m](ComponentChain& chain, EditTransaction& txn) {
        auto list = chain.Own();
        list.push_back(MakeRef<Component>(m->GetMatchName(), m->GetDisplayName(), m->GetMediaType(), false,
                                          StartingParams(m->GetMatchName())));
        chain.SetComponents(txn, std::move(list));
    });
}

Ref<IAction> ComponentChain::CreateApplyPresetAction(const Ref<IFilterPreset>& preset) {
    if (!preset) return {};
    Ref<IFilterPreset> p = preset;
    return MakeEdit([p](ComponentChain& chain, EditTransaction& txn) {
        // A preset for the other media type changes nothing, yet the action still succeeds.
        if (p->GetMediaType() != chain.GetMediaType()) return;
        const auto params = p->GetParams();
        Ref<Component> target;
        // An intrinsic component exists once, so the preset writes into the present one. Any other
        // preset appends a new filter each time it is applied.
        if (Component::IsIntrinsicMatchName(p->GetComponentMatchName())) {
            target = Ref<Component>(&chain.RequireIntrinsic(txn, p->GetComponentMatchName()));
        } else {
            std::vector<Component::ParamEntry> entries;
            for (const auto& param : params) entries.push_back({param.name, param.value});
            target = MakeRef<Component>(p->GetComponentMatchName(), p->GetComponentDisplayName(), p->GetMediaType(),
                                        false, entries);
            auto list = chain.Own();
            list.push_back(target);
            chain.SetComponents(txn, std::move(list));
        }
        // Keyframes placed by share fall on the clip's own length.
        const TickTime length = chain.mOwner ? chain.mOwner->GetDuration() : qelmediatypes::kTime_Zero;
        for (const auto& param : params) {
            auto* mine = target->FindParamImpl(param.name);
            if (!mine) continue;
            std::vector<Keyframe> keyframes = param.keyframes;
            // Where a parameter has keyframes by share, they replace its keyframes by time.
            if (!param.shareKeyframes.empty()) {
                keyframes.clear();
                // A share is clamped to 0 to 1 and multiplied by the clip's length: 0.25 of 1000
                // ticks gives tick 250, and 1.5 counts as 1 and gives tick 1000.
                for (const ShareKeyframe& key : param.shareKeyframes)
                    keyframes.push_back({TickTime(static_cast<TickTime::TickCount>(std::llround(
                                             std::clamp(key.share, 0.0, 1.0) * static_cast<double>(length.GetTicks())))),
                                         key.value});
                std::stable_sort(keyframes.begin(), keyframes.end(),
                                 [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
            }
            // Value and keyframes are replaced together, so a preset parameter without keyframes
            // clears those already there.
            mine->Set(txn, {param.value, std::move(keyframes)});
        }
    });
}

Ref<IAction> ComponentChain::CreateClearEffectsAction() {
    return MakeEdit([](ComponentChain& chain, EditTransaction& txn) {
        auto list = chain.Own();
        std::erase_if(list, [](const auto& c) { return !c->IsIntrinsic(); });
        // Sizes differ just when a filter was removed; otherwise no list change is recorded.
        if (list.size() != chain.Own().size()) chain.SetComponents(txn, std::move(list));
    });
}

Ref<IAction> ComponentChain::CreateReorderAction(const Ref<IComponent>& component, const Ref<IComponent>& before) {
    auto* moved = dynamic_cast<Component*>(component.get());
    auto* anchor = dynamic_cast<Component*>(before.get());
    Ref<Component> keep(moved);
    return MakeEdit([keep, anchor](ComponentChain& chain, EditTransaction& txn) {
        auto list = chain.Own();
        // The list may have changed since the action was made, so both components are looked up
        // again. If either is gone, or they are the same, the order stays.
        if (!keep || keep.get() == anchor || !Contains(list, keep.get()) || !Contains(list, anchor)) return;
        // Removing comes first, as it shifts positions; the anchor is searched for afterwards.
        // Moving C before A in [A, B, C] leaves [A, B], then gives [C, A, B].
        std::erase_if(list, [&](const auto& c) { return c.get() == keep.get(); });
        list.insert(std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == anchor; }), keep);
        chain.SetComponents(txn, std::move(list));
    });
}

Ref<IAction> ComponentChain::CreatePasteAttributesAction(const Ref<IComponentChain>& from) {
    Ref<ComponentChain> source(dynamic_cast<ComponentChain*>(from.get()));
    return MakeEdit([source](ComponentChain& chain, EditTransaction& txn) {
        // Pasting a chain onto itself would double its filters, and the loop below would walk a
        // list that it may be changing.
        if (!source || source.get() == &chain) return;
        std::vector<Ref<Component>> filters;
        // The source's values are read, never changed: shared ones will do.
        for (const auto& c : source->Listing()) {
            // Intrinsic values overwrite those of the matching component, which is created if the
            // chain lacks it. Filters are copied, so that the two chains never hold the same
            // component, and are added behind the existing ones.
            if (c->IsIntrinsic())
                TakeValues(txn, chain.RequireIntrinsic(txn, c->GetMatchName()), *c);
            else
                filters.push_back(c->Copy());
        }
        if (filters.empty()) return;
        auto list = chain.Own();
        list.insert(list.end(), filters.begin(), filters.end());
        chain.SetComponents(txn, std::move(list));
    });
}

}  // namespace BE::Model
