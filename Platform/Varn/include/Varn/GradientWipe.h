#pragma once
// The Gradient Wipe transition: the incoming clip shows first where its
// image is darkest and last where it is brightest. Its image is part of the
// module, so a transition given another image is applied with another
// module.
#include "Varn/EffectModules.h"

namespace Varn {

class IGradientWipe : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // The still whose luminance leads the wipe; empty for none (the wipe
    // then runs from left to right).
    virtual PlatformString GetImagePath() const = 0;
};

// A Gradient Wipe led by that image.
Ref<ITransitionModule> MakeGradientWipe(const PlatformString& imagePath);

// The image of a Gradient Wipe module; empty for any other module.
PlatformString GradientWipeImage(const Ref<ITransitionModule>& module);

}  // namespace Varn
