#include "Coachline/TitleSelection.h"

#include "Dravo/ClipKinds.h"
#include "EditSteps.h"

namespace GEW {

std::optional<bool> IsSingleTitleSelected() {
    const auto video = EditSteps::SelectedVideoItems();
    if (!video) return std::nullopt;
    return video->size() == 1 && Dravo::RichTitles::IsRichTitlesTrackItem(video->front());
}

bool ShowTitleSelectionStep(std::uint32_t step, const TitleSelectionTexts& texts, const char* picture) {
    const auto single = IsSingleTitleSelected();
    if (!single) return false;
    EditSteps::ShowStep({.heading = EditSteps::Text(texts.heading),
                         .description = EditSteps::Text(*single ? texts.titleSelected : texts.otherwise),
                         .step = step,
                         .picture = picture,
                         .next = true,
                         .back = *single});
    return true;
}

}  // namespace GEW
