/*
 * Bundles the track item, rectangle, row, flags, colours and texts that describe one storyboard
 * item, so they travel as a single value. It also supplies the Rect and Point aliases that the
 * mouse-gesture and thumbnail-request headers take from here.
 */
#pragma once
// What a storyboard item is made from.
#include <cstdint>

#include "BE/ITrackItem.h"
#include "Kasp/ParamColor.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace StoryrailBay {

using Rect = qelcore::geom::Rect;
using Point = qelcore::geom::Point;
using Color = Kasp::ParamColor<unsigned char>;

// Row kinds, by the values the storyboard's exported calls take and give.
enum RowKind : std::int32_t { kRowVideo = 0, kRowTitle = 1, kRowAudio = 2 };

struct StoryrailTrackItemRecord {
    BE::Ref<BE::ITrackItem> trackItem;
    Rect rect;
    // A default record already counts as a video-row item, because RowKind has no value for "no
    // row"; the gesture records keep 3 in a plain integer for that.
    RowKind kind = kRowVideo;
    bool enabled = true;
    bool secondFlag = true;
    Color fill;
    Color outerFrame;
    Color innerFrame;
    qelcore::utility::PlatformString label;
    qelcore::utility::ImmutableString iconName;
};

// The parameters follow the field order. The two flags share one type, as do the three colours, so
// swapped arguments still compile.
StoryrailTrackItemRecord& MakeTrackItemRecord(StoryrailTrackItemRecord& record, const BE::Ref<BE::ITrackItem>& item,
                                              const Rect& rect, RowKind kind, bool enabled, bool secondFlag,
                                              const Color& fill, const Color& outerFrame, const Color& innerFrame,
                                              const qelcore::utility::PlatformString& label,
                                              const qelcore::utility::ImmutableString& iconName);

}  // namespace StoryrailBay
