#pragma once
// Where a control reads its theme colours: the colour manager by default,
// or an accessor of the control's owner.
#include "Tuvex/Color.h"

namespace Tuvex {

class ColorAccessor {
public:
    virtual ~ColorAccessor() = default;
    virtual Color GetColor(const GDIObjectID& id) const { return ColorManager::GetColor(id); }
    // The accessor over the colour manager (lives as long as the process).
    static const ColorAccessor& GetDefaultColorAccessor();
};

}  // namespace Tuvex
