#pragma once
// A clip's (or a mix track's) component chain. Its list of components is a
// state the undo engine records; so are the parameters' values.
//
// A copy (a pasted or split clip, a clip made with the default components)
// shares its source's components, frozen as they were, until one of them is
// asked for or the list changes; only then does it make its own. Questions
// of the whole chain (count, rotation, effect names) read the shared ones.
// A component or parameter handed out is always the chain's own, so an
// edit through it changes this chain alone.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ModelChanges.h"
#include "Component.h"
#include "SlabPool.h"

namespace BE::Model {

class ClipTrackItem;
class Sequence;

class ComponentChain final : public UnknownImpl<IComponentChain>, public PooledItem<ComponentChain> {
public:
    // What an edit may change (and undo restores).
    struct State {
        std::vector<Ref<Component>> components;
    };

    ComponentChain() = default;
    ~ComponentChain() override;
    // A chain holding the intrinsic components of the media type.
    static Ref<ComponentChain> WithIntrinsics(const MediaType& type);

    // The chain's own components (made from the shared ones first).
    const State& GetState() const;
    void ApplyState(const State& s);
    static bool Compose(State& target, const State& before, const State& after);
    // Records the change in the transaction, then applies it.
    void SetComponents(EditTransaction& txn, std::vector<Ref<Component>> components);
    // Records the change in the transaction, then applies it.
    void SetRotation(EditTransaction& txn, std::int32_t degrees);
    // The intrinsic component of that match name, made (and recorded) when missing.
    Component& RequireIntrinsic(EditTransaction& txn, const PlatformString& matchName);
    void AddMissingIntrinsics(EditTransaction& txn);

    // Runs a change that is no step of the history: inside the action being
    // executed it joins that action's step; in a sequence outside one it is a
    // write without undo; elsewhere (a clip in no sequence, a mix track) it
    // applies at once.
    void WriteWithoutUndo(const std::function<void(EditTransaction&)>& change);

    MediaType GetMediaType() const;
    Ref<ComponentChain> Copy() const;
    // The clip item the chain belongs to; cleared when the item goes.
    void SetOwner(ClipTrackItem* owner) { mOwner = owner; }

    // IComponentChain
    std::vector<Ref<IComponent>> GetComponents() const override;
    std::int32_t GetComponentCount() const override { return static_cast<std::int32_t>(Listing().size()); }
    Lent<IComponent> LendComponent(std::int32_t index) const override;
    std::int32_t GetRotation() const override;
    std::vector<PlatformString> GetEffectMatchNames() const override;
    void AddEffect(const PlatformString& matchName) override;
    bool HasStabilizer() const override { return mStabilizer; }
    void SetStabilizer(bool applied) override {
        if (applied != mStabilizer) NoteModelChange();
        mStabilizer = applied;
    }
    void AddIntrinsicComponents() override;
    Ref<IAction> CreateRotateAction(bool left) override;
    Ref<IAction> CreateAppendFilterAction(const Ref<Varn::IFilterModule>& module) override;
    Ref<IAction> CreateApplyPresetAction(const Ref<IFilterPreset>& preset) override;
    Ref<IAction> CreateClearEffectsAction() override;
    Ref<IAction> CreateReorderAction(const Ref<IComponent>& component, const Ref<IComponent>& before) override;
    Ref<IAction> CreatePasteAttributesAction(const Ref<IComponentChain>& from) override;

    // Runs an edit inside the action being executed: refused (false) when
    // the owning clip is in no sequence, no change on a locked track.
    bool RunEdit(const std::function<void(EditTransaction&)>& edit);

private:
    using Frozen = std::vector<Ref<Component>>;
    // Components kept for copies to share: in no chain, never handed out.
    static std::shared_ptr<const Frozen> Freeze(const std::vector<Ref<Component>>& components);
    // What a copy of this chain may share: the list it shares itself, or a
    // frozen copy of its own components.
    std::shared_ptr<const Frozen> Share() const;
    // The components as they read, shared or own, without making any.
    const std::vector<Ref<Component>>& Listing() const;
    // The chain's own components, made from the shared ones when it has none yet.
    const std::vector<Ref<Component>>& Own() const;

    // The sequence of the owning clip while it lies in a track; else null.
    Sequence* OwnerSequence() const;
    Ref<IAction> MakeEdit(std::function<void(ComponentChain&, EditTransaction&)> edit);

    ClipTrackItem* mOwner = nullptr;
    MediaType mMediaType = kMediaType_Video;  // without an owner
    // Filled from mShared on first need (a read of a const chain may need it).
    mutable State mState;
    std::shared_ptr<const Frozen> mShared;
    // While set, mShared stands for the components and mState holds none.
    mutable std::atomic<bool> mSharing{false};
    bool mStabilizer = false;
};

}  // namespace BE::Model
