#pragma once
// The video side of a clip: its frame, shape and time range as a renderer
// asks for them, and editing its content in place. A track item's clip that
// offers it also offers IExecutor, which runs actions in the sequence that
// shows the clip. Also what a renderer asks of a clip's source, and the text
// of title media.
#include <cstdint>

#include "BE/ModelTypes.h"
#include "qelcore/geom/Geom.h"
#include "qelmediatypes/PixelTypes.h"

namespace BE {

class IAction;
class IMasterClip;

struct ClipTimeRange {
    TickTime start = qelmediatypes::kTime_Zero;
    TickTime end = qelmediatypes::kTime_Zero;
};

class IVideoClip : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const = 0;
    // The frame at the origin, in the media's own pixels.
    virtual qelcore::geom::Rect GetFrameRect() const = 0;
    // The component a renderer draws (the master clip itself here).
    virtual Ref<> GetComponent() const = 0;
    // The media times the clip covers; kMediaType_Any: the clip as a whole.
    virtual ClipTimeRange GetTimeRange(const MediaType& type) const = 0;
    // Whether the clip is scaled to the sequence's frame size when placed.
    virtual bool GetScaleToFrameSize() const = 0;
    virtual void SetScaleToFrameSize(bool scale) = 0;
    // An action that readies the clip's content for editing in place (true)
    // or ends that state (false); empty for a clip that is in no sequence.
    virtual Ref<IAction> CreatePrepareForEditingAction(bool forEditing) = 0;
    virtual bool IsPreparedForEditing() const = 0;
    // The clip shows an adjustment layer (its master clip is one): it has no
    // picture of its own and adjusts the tracks below it.
    virtual bool IsAdjustmentLayer() const = 0;
    // The frame the clip holds over its whole length: 1 its in point, 2 its
    // out point, 3 its marker 0; any other value holds none. Set here only by
    // tests (no edit of this system holds a frame).
    virtual std::int32_t GetFrameHoldMode() const = 0;
    virtual void SetFrameHoldMode(std::int32_t mode) = 0;
};

// Answered by a video clip to a renderer: where its pictures come from.
// Interface id {DD0D9EEA-2665-4332-AF1B-8C9E56ECE56D}.
class IRenderSource : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual Ref<IMasterClip> GetMasterClip() const = 0;
};

// Answered by the source of title media: what the title shows.
class ITitleText : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetText() const = 0;
    // 0xAARRGGBB.
    virtual std::uint32_t GetTextColor() const = 0;
    virtual std::uint32_t GetBackgroundColor() const = 0;
};

}  // namespace BE
