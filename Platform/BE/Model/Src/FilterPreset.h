/*
 * Stores a saved effect as plain values fixed at construction. It has no setters, and its getters
 * return copies, so a preset can be shared without one holder changing it for another.
 */
#pragma once
// A saved effect (see BE::IFilterPreset).
#include "BE/IComponent.h"

namespace BE::Model {

class FilterPreset final : public qelcore::classref::UnknownImpl<IFilterPreset> {
public:
    // The strings and the parameter list are taken by value and moved in, so a caller that passes
    // temporaries pays for no extra copy.
    FilterPreset(PlatformString name, PlatformString matchName, PlatformString displayName, MediaType type,
                 std::vector<Param> params)
        : mName(std::move(name)),
          mMatchName(std::move(matchName)),
          mDisplayName(std::move(displayName)),
          mType(type),
          mParams(std::move(params)) {}

    PlatformString GetName() const override { return mName; }
    PlatformString GetComponentMatchName() const override { return mMatchName; }
    PlatformString GetComponentDisplayName() const override { return mDisplayName; }
    MediaType GetMediaType() const override { return mType; }
    std::vector<Param> GetParams() const override { return mParams; }

private:
    PlatformString mName;
    PlatformString mMatchName;
    PlatformString mDisplayName;
    MediaType mType;
    std::vector<Param> mParams;
};

}  // namespace BE::Model
