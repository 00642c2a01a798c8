#pragma once
// A title clip's look (its text and colours, Captionsmith::TitleTemplate)
// read from the track item, and a new look given to it as one undo step.
#include <optional>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/IVideoClip.h"
#include "Captionsmith/TitleTemplates.h"

namespace TitlerBay {

// The look of the item's title; none when the item is no title clip.
std::optional<Captionsmith::TitleTemplate> TitleLookOf(const BE::Ref<BE::ITrackItem>& item);

// What the item's title shows (empty when the item is no title clip).
BE::Ref<BE::ITitleText> TitleTextOf(const BE::Ref<BE::ITrackItem>& item);

// The title's name (its master clip's), "Title" when it has none.
BE::PlatformString TitleNameOf(const BE::Ref<BE::ITrackItem>& item);

// The sequence's selection holds exactly one video clip and it is a title:
// that title; empty otherwise.
BE::Ref<BE::ITrackItem> SelectedTitle(const BE::Ref<BE::ISequence>& sequence);

enum class TitleLookGiven {
    kGiven,     // the title shows the look from now on (one undo step)
    kAlready,   // the look is the one it has: nothing to do
    kRefused,   // no title of the sequence, or its track is locked
};

// The title shows the look from now on, as one undo step.
TitleLookGiven GiveTitleLook(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& title,
                             const Captionsmith::TitleTemplate& look);

}  // namespace TitlerBay
