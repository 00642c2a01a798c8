#pragma once
// What the clip-options panels offer: the effects of the Effects panel (the
// platform's effects the guided edits name and the system's own three, each
// by the match name the clip's component chain keeps), in the categories the
// panel lists them under, and the transitions of the Transitions panel.
#include <span>

#include "qelcore/utility/PlatformString.h"

namespace ClipOptionsBay {

struct CatalogItem {
    const char16_t* displayName;
    const char16_t* matchName;
    // The effect's category (its index in EffectCategories()); 0 for a transition.
    int category = 0;
};

// The Effects panel's categories, in the order it lists them.
std::span<const char* const> EffectCategories();
std::span<const CatalogItem> EffectsCatalog();
std::span<const CatalogItem> TransitionsCatalog();

}  // namespace ClipOptionsBay
