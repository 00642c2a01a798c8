#pragma once
// One component of a chain and its parameters. Their values are states the
// undo engine records; a component's place in its chain is the chain's.
#include <vector>

#include "BE/IComponent.h"
#include "SlabPool.h"

namespace BE::Model {

using qelcore::classref::UnknownImpl;
class Component;
class ComponentChain;
class EditTransaction;

class ComponentParam final : public UnknownImpl<IComponentParam>, public PooledItem<ComponentParam> {
public:
    struct State {
        float value = 0.0f;
        std::vector<Keyframe> keyframes;  // sorted by time
    };

    ComponentParam(PlatformString name, float value);

    const State& GetState() const { return mState; }
    void ApplyState(const State& s) { mState = s; }
    static bool Compose(State& target, const State& before, const State& after);
    // Records the change in the transaction, then applies it.
    void Set(EditTransaction& txn, State s);
    Ref<ComponentParam> Copy() const;
    // The component the parameter belongs to; cleared when it goes.
    void SetOwner(Component* owner) { mOwner = owner; }

    // IComponentParam
    PlatformString GetName() const override { return mName; }
    void GetValue(Pell::ParamValue<float>& value) const override { value.SetValue(mState.value); }
    void SetValue(const Pell::ParamValue<float>& value) override;
    float GetValueAt(TickTime time) const override;
    std::vector<TickTime> GetKeyframes(TickTime from, TickTime to) const override;
    std::vector<Keyframe> GetKeyframeValues() const override { return mState.keyframes; }
    Ref<IAction> CreateSetValueAction(const Pell::ParamValue<float>& value) override;
    Ref<IAction> CreateSetKeyframesAction(std::vector<Keyframe> keyframes) override;

private:
    Ref<IAction> CreateSetStateAction(State s);

    Component* mOwner = nullptr;
    PlatformString mName;
    State mState;
};

class Component final : public UnknownImpl<IComponent>, public PooledItem<Component> {
public:
    struct ParamEntry {
        PlatformString name;
        float value = 0.0f;
    };
    Component(PlatformString matchName, PlatformString displayName, MediaType type, bool intrinsic,
              const std::vector<ParamEntry>& params);
    ~Component() override;

    // "Motion" (Scale, Rotation, Position X and Y), "Opacity" (Opacity) or "Volume" (Level)
    // at their defaults; empty for another match name.
    static Ref<Component> CreateIntrinsic(const PlatformString& matchName);
    static bool IsIntrinsicMatchName(const PlatformString& matchName);
    // The intrinsic match names of a media type, in chain order.
    static std::vector<PlatformString> IntrinsicMatchNames(const MediaType& type);

    Ref<Component> Copy() const;
    const std::vector<Ref<ComponentParam>>& Params() const { return mParams; }
    ComponentParam* FindParamImpl(const PlatformString& name) const;
    // The chain the component is in; null while it is in none.
    ComponentChain* GetChain() const { return mChain; }
    void SetChain(ComponentChain* chain) { mChain = chain; }

    // A component answers the parameter interface with its first parameter.
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;

    // IComponent
    PlatformString GetMatchName() const override { return mMatchName; }
    PlatformString GetDisplayName() const override { return mDisplayName; }
    MediaType GetMediaType() const override { return mMediaType; }
    bool IsIntrinsic() const override { return mIntrinsic; }
    std::int32_t GetParamCount() const override { return static_cast<std::int32_t>(mParams.size()); }
    Ref<IComponentParam> GetParam(std::int32_t index) const override;
    Ref<IComponentParam> FindParam(const PlatformString& name) const override;

private:
    PlatformString mMatchName;
    PlatformString mDisplayName;
    MediaType mMediaType;
    bool mIntrinsic;
    std::vector<Ref<ComponentParam>> mParams;
    ComponentChain* mChain = nullptr;
};

}  // namespace BE::Model
