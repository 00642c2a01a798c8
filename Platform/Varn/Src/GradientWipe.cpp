/*
 * Implements the gradient wipe as one object with two interfaces: the general transition one and a
 * second that gives its image path. MakeGradientWipe hands it out as a plain transition, and
 * GradientWipeImage later asks that transition for the second interface to reach the path. The
 * path is fixed at construction.
 */
#include "Varn/GradientWipe.h"

#include "Varn/MatchNames.h"

namespace Varn {

namespace {
class GradientWipeModule final : public qelcore::classref::UnknownImpl<ITransitionModule, IGradientWipe> {
public:
    explicit GradientWipeModule(PlatformString imagePath) : mImagePath(std::move(imagePath)) {}
    PlatformString GetMatchName() const override { return kMatchnameGradientWipe; }
    PlatformString GetDisplayName() const override { return u"Gradient Wipe"; }
    Pell::MediaType GetMediaType() const override { return Pell::kMediaType_Video; }
    PlatformString GetImagePath() const override { return mImagePath; }

private:
    PlatformString mImagePath;
};
}  // namespace

const qelcore::utility::Guid& IGradientWipe::GetIID() {
    static const qelcore::utility::Guid id("{5C2E8A41-9B07-4F3D-A6E2-7D18C4B90F35}");
    return id;
}

Ref<ITransitionModule> MakeGradientWipe(const PlatformString& imagePath) {
    return Ref<ITransitionModule>(qelcore::classref::MakeRef<GradientWipeModule>(imagePath).get());
}

PlatformString GradientWipeImage(const Ref<ITransitionModule>& module) {
    // Comes out empty when the module is empty or lacks the image interface, as a cross dissolve
    // does; both cases then give an empty path.
    const Ref<IGradientWipe> wipe{module};
    return wipe ? wipe->GetImagePath() : PlatformString();
}

}  // namespace Varn
