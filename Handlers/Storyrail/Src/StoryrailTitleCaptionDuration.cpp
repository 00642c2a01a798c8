// The title row's captions follow the new duration of the still images under
// them.
#include <cmath>

#include "ActiveModel.h"
#include "BackendSupport.h"
#include "BE/ISelection.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/Dravo.h"
#include "StoryrailBay/StoryrailCaptionFitting.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailTitleTrackItem.h"
#include "StoryrailBay/StoryrailTitleTrackView.h"

namespace StoryrailBay {

namespace {

// The duration of that many seconds; none for NaN, a negative count or one
// whose ticks would not fit.
bool DurationOfSeconds(double seconds, qelmediatypes::TickTime& duration) {
    // Infinities are refused along with NaN, while zero passes and gives a duration of zero ticks.
    // The out parameter is written on success alone.
    if (!std::isfinite(seconds) || seconds < 0) return false;
    const double ticks = seconds * double(qelmediatypes::kTicksPerSecond);
    // A count equal to the limit is refused too: the limit may round up when it becomes a double,
    // and the cast below must stay in range.
    if (!(ticks < double(qelmediatypes::kTime_Max.GetTicks()))) return false;
    duration = qelmediatypes::TickTime(static_cast<qelmediatypes::TickTime::TickCount>(ticks));
    return true;
}

}  // namespace

// Does nothing for an unusable number of seconds. With allImages set it walks the title row and
// refits the caption over each still; otherwise it works from the sequence's selection, with
// different rules for one selected item and for several. Each fit is passed the caller's compound
// action.
void StoryrailTitleTrackView::UpdateCaptionDurationForImage(double seconds,
                                                            const qelcore::classref::InterfaceRef<>& compoundAction,
                                                            bool allImages) {
    qelmediatypes::TickTime duration;
    if (!DurationOfSeconds(seconds, duration)) return;
    const auto sequence = Dravo::GetActiveSequence();
    const BE::Ref<BE::ICompoundAction> compound{compoundAction};
    const auto model = internal::Model();
    if (!sequence || !compound || !model) return;
    if (allImages) {
        const auto items = model->GetItemsOfKind(kRowTitle);
        if (!items) return;
        for (const auto& item : *items) {
            // A null cell or one of another type gives a null title, so clip stays empty and the
            // check below skips the cell.
            const auto* title = dynamic_cast<const StoryrailTitleTrackItem*>(item.get());
            const auto caption = item ? item->GetTrackItem() : BE::Ref<BE::ITrackItem>();
            const auto clip = title ? title->GetClipTrackItem() : BE::Ref<BE::ITrackItem>();
            if (!clip || !caption || caption->GetType() == BE::kTrackItemType_Empty) continue;
            if (Dravo::MasterClip::IsStill(internal::MasterClipOf(clip)))
                FitCaptionToImageDuration(sequence, clip, caption, duration, compound);
        }
        return;
    }
    const BE::Ref<BE::ITrackItemGroup> selection{sequence->GetCurrentSelection()};
    if (!selection) return;
    const auto selected = selection->GetAllItems();
    // A single selected item is fitted without the checks on media type, current duration and
    // caption kind that the loop for several items makes.
    if (selected.size() == 1) {
        const auto& clip = selected.front();
        if (!clip || clip->GetType() == BE::kTrackItemType_Empty) return;
        BE::Ref<BE::ITrackItem> caption;
        std::int32_t kind = 0;
        model->FindTitleForClip(caption, clip, kind);
        if (caption && caption->GetType() != BE::kTrackItemType_Empty)
            FitCaptionToImageDuration(sequence, clip, caption, duration, compound);
        return;
    }
    // Among several items, the first video clip that is longer than the new duration and has a
    // caption of non-zero kind is fitted, and the loop ends there. With a new duration of 5
    // seconds and clips of 4 and 8 seconds, the first is passed over and the second is tried.
    for (const auto& clip : selected) {
        if (!clip || clip->GetType() == BE::kTrackItemType_Empty || clip->GetMediaType() != BE::kMediaType_Video ||
            !(duration < clip->GetDuration()))
            continue;
        BE::Ref<BE::ITrackItem> caption;
        std::int32_t kind = 0;
        model->FindTitleForClip(caption, clip, kind);
        if (!caption || caption->GetType() == BE::kTrackItemType_Empty || kind == 0) continue;
        FitCaptionToImageDuration(sequence, clip, caption, duration, compound);
        return;
    }
}

}  // namespace StoryrailBay
