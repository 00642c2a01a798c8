/*
 * Implements either module interface with one template, since transitions and filters ask for the
 * same three getters. The interface passed as the argument is what tells the two kinds apart. The
 * values are set by the constructor and have no setters.
 */
#pragma once
// One effect module: a name pair and a media type.
#include "Varn/EffectModules.h"

namespace Varn::Impl {

template <class Interface>
class Module final : public qelcore::classref::UnknownImpl<Interface> {
public:
    Module(PlatformString matchName, PlatformString displayName, Pell::MediaType type)
        : mMatchName(std::move(matchName)), mDisplayName(std::move(displayName)), mType(type) {}
    PlatformString GetMatchName() const override { return mMatchName; }
    PlatformString GetDisplayName() const override { return mDisplayName; }
    Pell::MediaType GetMediaType() const override { return mType; }

private:
    PlatformString mMatchName;
    PlatformString mDisplayName;
    Pell::MediaType mType;
};

}  // namespace Varn::Impl
