#pragma once
// A clip's effects: its component chain, the components in it (the
// intrinsic ones every clip carries, "Motion" and "Opacity" on video,
// "Volume" on audio, then the filters the user appended), their animatable
// parameters, and saved effect presets.
//
// Interface id choices: {43E34059-3D63-43CB-887A-9F4006097267}, asked of a
// chain for its list of components, is IComponentChain's own.
// {12D55F20-E9D2-4A23-86EC-FD8CD7F80D8C}, asked of a component for its value,
// is IComponentParam's: a component answers it with its first parameter.
// {DA06C50F-1F71-4AF3-8866-C9A99D455826}, asked of an audio track group for
// the track that mixes it, is IAudioTrackGroup's.
#include <vector>

#include "BE/ModelTypes.h"
#include "Pell/ParamValue.h"
#include "Varn/EffectModules.h"

namespace BE {

class IAction;

// A parameter value at a time of the clip (measured from the clip's start).
struct Keyframe {
    TickTime time;
    float value = 0.0f;
    friend bool operator==(const Keyframe& a, const Keyframe& b) { return a.time == b.time && a.value == b.value; }
};

// One animatable parameter of a component. Without keyframes it holds one
// value; with them the value runs linearly from keyframe to keyframe and
// stays at the first (last) one before (after) them.
class IComponentParam : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetName() const = 0;
    // The value without keyframes.
    virtual void GetValue(Pell::ParamValue<float>& value) const = 0;
    // Sets the value without an undo step (a level the user drags, a mute).
    virtual void SetValue(const Pell::ParamValue<float>& value) = 0;
    // The value at a clip time, keyframes taken into account.
    virtual float GetValueAt(TickTime time) const = 0;
    // Keyframe times inside [from, to].
    virtual std::vector<TickTime> GetKeyframes(TickTime from, TickTime to) const = 0;
    virtual std::vector<Keyframe> GetKeyframeValues() const = 0;
    // Edits of the clip's sequence (undoable when executed as a step).
    virtual Ref<IAction> CreateSetValueAction(const Pell::ParamValue<float>& value) = 0;
    // Replaces the keyframes (an empty list removes them), sorted by time.
    virtual Ref<IAction> CreateSetKeyframesAction(std::vector<Keyframe> keyframes) = 0;
};

class IComponent : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetMatchName() const = 0;
    virtual PlatformString GetDisplayName() const = 0;
    virtual MediaType GetMediaType() const = 0;
    // One of the components every clip carries; those stay when effects are cleared.
    virtual bool IsIntrinsic() const = 0;
    virtual std::int32_t GetParamCount() const = 0;
    // Empty when out of range.
    virtual Ref<IComponentParam> GetParam(std::int32_t index) const = 0;
    virtual Ref<IComponentParam> FindParam(const PlatformString& name) const = 0;
};

// A keyframe placed by its share of the clip's length (0 the clip's start,
// 1 its end), made a clip time when its preset is applied: a move over the
// whole clip, whatever its length.
struct ShareKeyframe {
    double share = 0.0;
    float value = 0.0f;
    friend bool operator==(const ShareKeyframe&, const ShareKeyframe&) = default;
};

// A saved effect: a component's match and display names, media type and
// parameter values (with keyframes). Applying one to a clip sets the
// values of the clip's component of that match name when it is an
// intrinsic one, and appends a new component otherwise; the parameters it
// does not name keep their values.
class IFilterPreset : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetName() const = 0;
    virtual PlatformString GetComponentMatchName() const = 0;
    virtual PlatformString GetComponentDisplayName() const = 0;
    virtual MediaType GetMediaType() const = 0;
    struct Param {
        PlatformString name;
        float value = 0.0f;
        std::vector<Keyframe> keyframes;
        // When not empty, the keyframes the parameter takes on the clip it is
        // applied to (in place of keyframes).
        std::vector<ShareKeyframe> shareKeyframes;
    };
    virtual std::vector<Param> GetParams() const = 0;
};

class IComponentChain : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // The intrinsic components first, then the filters in the order appended.
    virtual std::vector<Ref<IComponent>> GetComponents() const = 0;
    // GetComponents' entries one by one, uncounted, for hot read paths
    // (ModelTypes.h's Lent); an index out of range answers null.
    virtual std::int32_t GetComponentCount() const;
    virtual Lent<IComponent> LendComponent(std::int32_t index) const;
    // Rotation of the clip's motion in degrees, a multiple of 90 in [0, 360).
    virtual std::int32_t GetRotation() const = 0;
    // Match names of the filters (the components besides the intrinsic ones).
    virtual std::vector<PlatformString> GetEffectMatchNames() const = 0;
    // Appends a filter of that match name at once, without an undo step
    // (for setting up a clip before it is edited).
    virtual void AddEffect(const PlatformString& matchName) = 0;
    virtual bool HasStabilizer() const = 0;
    virtual void SetStabilizer(bool applied) = 0;
    // Adds the missing intrinsic components at once, without an undo step.
    virtual void AddIntrinsicComponents() = 0;

    // Edits of the clip's sequence; they change nothing on a locked track.
    // Turns the clip's motion by 90 degrees.
    virtual Ref<IAction> CreateRotateAction(bool left) = 0;
    virtual Ref<IAction> CreateAppendFilterAction(const Ref<Varn::IFilterModule>& module) = 0;
    virtual Ref<IAction> CreateApplyPresetAction(const Ref<IFilterPreset>& preset) = 0;
    // Removes the filters (intrinsic components stay).
    virtual Ref<IAction> CreateClearEffectsAction() = 0;
    // Puts the component just before another one of the chain.
    virtual Ref<IAction> CreateReorderAction(const Ref<IComponent>& component, const Ref<IComponent>& before) = 0;
    // Takes over another chain's intrinsic values and its filters (copies).
    virtual Ref<IAction> CreatePasteAttributesAction(const Ref<IComponentChain>& from) = 0;
};

class IComponentOwner : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual Ref<IComponentChain> GetComponentChain() const = 0;
    // Uncounted GetComponentChain for hot read paths (ModelTypes.h's Lent).
    virtual Lent<IComponentChain> LendComponentChain() const;
};

// Answered by a sequence's audio track group: the track that mixes the
// group (its chain's first component is the master "Volume").
class IAudioTrackGroup : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual Ref<IComponentOwner> GetMasterTrack() const = 0;
};

namespace FilterPresetFactory {
// A preset of a component's current values.
Ref<IFilterPreset> CreateFromComponent(const PlatformString& name, const Ref<IComponent>& component);
Ref<IFilterPreset> CreatePreset(const PlatformString& name, const PlatformString& matchName,
                                const PlatformString& displayName, const MediaType& type,
                                std::vector<IFilterPreset::Param> params);
}  // namespace FilterPresetFactory

}  // namespace BE
