#pragma once
// Items of a track: clips, transitions and the empty stretches between them.
#include "BE/ModelTypes.h"
#include "Varn/EffectModules.h"

namespace BE {

class IChildClip;
class ITransitionTrackItem;
class IAction;

class ITrackItem : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual TrackItemType GetType() const = 0;
    virtual MediaType GetMediaType() const = 0;
    // Index of the item's track among the tracks of its media type; -1 when
    // the item is in no track (a clipboard copy reports the track it came from).
    virtual std::int32_t GetTrackIndex() const = 0;
    // Half-open [start, end).
    virtual TickTime GetStart() const = 0;
    virtual TickTime GetEnd() const = 0;
    virtual TickTime GetDuration() const = 0;
};

class IClipTrackItem : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual Ref<IChildClip> GetChildClip() const = 0;
    // Uncounted GetChildClip for hot read paths (ModelTypes.h's Lent).
    virtual Lent<IChildClip> LendChildClip() const;
    virtual bool IsDisabled() const = 0;
    virtual bool IsLinked() const = 0;
    virtual bool IsGrouped() const = 0;
    // The transitions anchored at the clip's start and at its end.
    virtual Ref<ITransitionTrackItem> GetHeadTransition() const = 0;
    virtual Ref<ITransitionTrackItem> GetTailTransition() const = 0;
    // An action that makes the given transition this clip's tail transition;
    // an empty reference removes the tail transition.
    virtual Ref<IAction> CreateTailTransitionAction(const Ref<ITransitionTrackItem>& transition) = 0;
};

class ITransitionTrackItem : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetName() const = 0;
    // 0.0: the transition ends at the edit; 1.0: it starts there; 0.5: centred.
    virtual float GetAlignment() const = 0;
    // The kind of transition (cross dissolve, wipe, ...).
    virtual Ref<Varn::ITransitionModule> GetModule() const = 0;
    // The anchoring clips; empty where the transition has none on that side.
    virtual Ref<ITrackItem> GetLeftClip() const = 0;
    virtual Ref<ITrackItem> GetRightClip() const = 0;
    virtual TickTime GetEditTime() const = 0;
};

}  // namespace BE
