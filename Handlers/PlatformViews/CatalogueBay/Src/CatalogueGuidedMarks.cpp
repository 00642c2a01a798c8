#include "CatalogueBay/CatalogueControls.h"

#include "CoachMarks/GEStepIDs.h"

namespace CatalogueBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;

// The list is lit while the sorted-media child sends the user to it; the
// drag step goes on at the drop, which the timeline reports.
constexpr GE::GuidedMark kCatalogueMarks[] = {
    {Steps::AddSortedMedia::kOpenAddMediaSrc, GuidedReaction::kPoint, kControl_Media, GE::kArrowLeft},
    {Steps::AddSortedMedia::kDragSortavelAsset, GuidedReaction::kPoint, kControl_Media, GE::kArrowLeft},
};
}  // namespace

std::span<const GE::GuidedMark> CatalogueGuidedMarks() { return kCatalogueMarks; }

}  // namespace CatalogueBay
