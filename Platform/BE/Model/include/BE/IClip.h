#pragma once
// The clip behind a clip track item: child clip, clip, effects and time remapping.
#include <vector>

#include "BE/IComponent.h"
#include "BE/ModelTypes.h"

namespace BE {

class IMasterClip;
class IClip;
class IAction;

class IChildClip : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetName() const = 0;
    virtual Ref<IClip> GetClip() const = 0;
    virtual Ref<IMasterClip> GetMasterClip() const = 0;
    // Uncounted forms of the two above for hot read paths (ModelTypes.h's
    // Lent); the model's clips lend what they hold.
    virtual Lent<IClip> LendClip() const;
    virtual Lent<IMasterClip> LendMasterClip() const;
};

class ITimeRemapping : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Keyframe times of the remapping curve inside [from, to].
    virtual std::vector<TickTime> GetKeyframes(TickTime from, TickTime to) const = 0;
    virtual void SetKeyframes(std::vector<TickTime> keyframes) = 0;
};

class IClip : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual double GetSpeed() const = 0;
    virtual void SetSpeed(double speed) = 0;
    virtual bool IsReversed() const = 0;
    virtual void SetReversed(bool reversed) = 0;
    virtual Ref<ITimeRemapping> GetTimeRemapping() const = 0;
    // Media times of the clip's first frame and of the end of the media used.
    virtual TickTime GetMediaInPoint() const = 0;
    virtual TickTime GetMediaOutPoint() const = 0;
    // 1, or for a clip of a nested sequence 1 + the clips of its video tracks.
    virtual std::int32_t GetCount() const = 0;
};

}  // namespace BE
