#pragma once
// The media layer's effect modules: transitions (applied on an edit) and
// filters (appended to a clip's component chain). A module is known by its
// match name, which stays the same across languages; the display name is
// what the user reads.
#include "Pell/MediaTypes.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/PlatformString.h"

namespace Varn {

using qelcore::utility::PlatformString;
template <class T = qelcore::classref::Unknown>
using Ref = qelcore::classref::InterfaceRef<T>;

class ITransitionModule : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetMatchName() const = 0;
    virtual PlatformString GetDisplayName() const = 0;
    // Video or audio.
    virtual Pell::MediaType GetMediaType() const = 0;
};

class IFilterModule : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetMatchName() const = 0;
    virtual PlatformString GetDisplayName() const = 0;
    virtual Pell::MediaType GetMediaType() const = 0;
};

// The built-in transitions: "Cross Dissolve" for video, "Constant Power"
// for audio. Empty for any other media type.
Ref<ITransitionModule> GetDefaultTransitionModule(const Pell::MediaType& type);
// A built-in transition by match name; empty when there is none.
Ref<ITransitionModule> FindTransitionModule(const PlatformString& matchName);

}  // namespace Varn
