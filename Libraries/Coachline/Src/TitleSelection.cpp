/*
 * Tells whether the selection is exactly one title and shows a guided step worded to match, with
 * Back enabled just when it is.
 */
#include "Coachline/TitleSelection.h"

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "Dravo/ClipKinds.h"
#include "EditSteps.h"

namespace GEW {

namespace {
// A rich title is recognised by its track item; others need the clip, child clip and master clip,
// and an empty link anywhere means no title.
bool IsTitle(const BE::Ref<BE::ITrackItem>& item) {
    if (Dravo::RichTitles::IsRichTitlesTrackItem(item)) return true;
    const BE::Ref<BE::IClipTrackItem> clip{item};
    const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    return master && master->GetContentType() == BE::ContentType::kTitle;
}
}  // namespace

// Empty when the selection cannot be had; false covers none, several or a single non-title.
std::optional<bool> IsSingleTitleSelected() {
    const auto video = EditSteps::SelectedVideoItems();
    if (!video) return std::nullopt;
    return video->size() == 1 && IsTitle(video->front());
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
