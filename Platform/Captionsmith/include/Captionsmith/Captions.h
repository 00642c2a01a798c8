#pragma once
// Captions: a title over one clip of the movie, on the title track (the
// sequence's third video track, where the storyboard's title row shows it).
// A click on the storyboard's add-text place asks for one with
// Dravo::AddCaptionInStoryrailWithDuration on Dravo::kStation_TitleActivation,
// having moved the current time to the clip's start.
#include <cstdint>
#include <memory>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "qelcore/messaging/Message.h"
#include "qelmediatypes/TickTime.h"

namespace Captionsmith {

// The text a new caption shows until the user types their own.
inline constexpr char16_t kCaptionText[] = u"Your Caption Here";
// Its text's height, in % of the frame's: smaller than a title's.
inline constexpr std::int32_t kCaptionSize = 10;
// The name of its title in the project's bin.
inline constexpr char16_t kCaptionName[] = u"Caption";
// The video track index of the title track.
inline constexpr std::int32_t kTitleTrackIndex = 2;

// Puts a new caption (white text over the picture, a title of the project's frame) duration
// long on the sequence's title track at time, over whatever lies there, and
// its title into the project's bin, as one undo step. Its track item; empty,
// with nothing changed, without a project or title track, on a locked track,
// for a duration that is not positive or a time before zero.
BE::Ref<BE::ITrackItem> AddCaption(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime time,
                                   qelmediatypes::TickTime duration);

// Answers the storyboard's request for a caption while it lives: once the
// main thread's queue comes to it, a caption at the active sequence's
// current time (its shared player's position), then selected (Dravo::SelectClipInSequenceMessage on the sequence's
// station) and opened in the titler (Dravo::TitleTrackItemOpenedMessage), as
// the caption's edit icon opens one.
class CaptionRequests final : public qelcore::messaging::Listener {
public:
    CaptionRequests();
    ~CaptionRequests() override;
    CaptionRequests(const CaptionRequests&) = delete;
    CaptionRequests& operator=(const CaptionRequests&) = delete;

    void ListenToMessage(const qelcore::messaging::Message& message) override;

private:
    // Gone with this object, so a request still queued then makes nothing.
    std::shared_ptr<bool> mAlive;
};

}  // namespace Captionsmith
