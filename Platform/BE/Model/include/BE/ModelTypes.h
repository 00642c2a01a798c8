#pragma once
// Shared vocabulary of the project model: media types, track-item kinds and
// the reference alias the interfaces use.
#include <cstdint>
#include <vector>

#include "qelcore/classref/LentRef.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"
#include "qelmediatypes/TickTime.h"

namespace BE {

template <class T = qelcore::classref::Unknown>
using Ref = qelcore::classref::InterfaceRef<T>;
// An uncounted answer of a Lend getter (qelcore/classref/LentRef.h has the rule).
template <class T = qelcore::classref::Unknown>
using Lent = qelcore::classref::LentRef<T>;
using MediaType = qelcore::utility::Guid;
using qelcore::utility::PlatformString;
using qelmediatypes::TickTime;

extern const MediaType kMediaType_Video;
extern const MediaType kMediaType_Audio;
// Matches both of the above where a query takes a media type.
extern const MediaType kMediaType_Any;

// What a track item is, as ITrackItem::GetType reports it.
using TrackItemType = std::int32_t;
inline constexpr TrackItemType kTrackItemType_Empty = 0;
inline constexpr TrackItemType kTrackItemType_Clip = 1;
inline constexpr TrackItemType kTrackItemType_Transition = 2;

// Content of a master clip (BE::MasterClipUtils::GetContentType).
enum class ContentType : std::int32_t {
    kMovie = 1,
    // A clip whose media is a nested sequence (moments cut from another clip).
    kSequence = 2,
    kStill = 3,
    kAudio = 4,
    kTitle = 5,
    kSynthetic = 6,
};

}  // namespace BE
