#pragma once
// The names of the embedded catalogue's controls that guided steps point at,
// and the steps that point at the panel (a GE::GuidedMarks table).
#include <span>

#include "CoachMarks/GuidedMarks.h"

namespace CatalogueBay {

// The list of the catalogue's media, dragged from onto the storyboard or
// the timeline.
inline constexpr char kControl_Media[] = "media";

std::span<const GE::GuidedMark> CatalogueGuidedMarks();

}  // namespace CatalogueBay
