#pragma once
// A clip's (or a mix track's) component chain. Its list of components is a
// state the undo engine records; so are the parameters' values.
#include <functional>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ModelChanges.h"
#include "Component.h"

namespace BE::Model {

class ClipTrackItem;
class Sequence;

class ComponentChain final : public UnknownImpl<IComponentChain> {
public:
    // What an edit may change (and undo restores).
    struct State {
        std::vector<Ref<Component>> components;
    };

    ComponentChain() = default;
    ~ComponentChain() override;
    // A chain holding the intrinsic components of the media type.
    static Ref<ComponentChain> WithIntrinsics(const MediaType& type);

    const State& GetState() const { return mState; }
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
    std::int32_t GetComponentCount() const override { return static_cast<std::int32_t>(mState.components.size()); }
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
    // The sequence of the owning clip while it lies in a track; else null.
    Sequence* OwnerSequence() const;
    Ref<IAction> MakeEdit(std::function<void(ComponentChain&, EditTransaction&)> edit);

    ClipTrackItem* mOwner = nullptr;
    MediaType mMediaType = kMediaType_Video;  // without an owner
    State mState;
    bool mStabilizer = false;
};

}  // namespace BE::Model
