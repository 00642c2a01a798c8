#pragma once
// What the clip-options panels offer: the effects of the Effects panel (the
// platform's effects the guided edits name and the system's own three, each
// by the match name the clip's component chain keeps) and the transitions
// of the Transitions panel.
#include <span>

#include "qelcore/utility/PlatformString.h"

namespace ClipOptionsBay {

struct CatalogItem {
    const char16_t* displayName;
    const char16_t* matchName;
};

std::span<const CatalogItem> EffectsCatalog();
std::span<const CatalogItem> TransitionsCatalog();

}  // namespace ClipOptionsBay
