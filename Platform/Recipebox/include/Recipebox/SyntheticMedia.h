#pragma once
// The media engine of the exports: renders a sequence from its clips' files.
// A movie clip shows its file's frames, a still its PNG or JPEG picture,
// each fitted to the frame with its shape as shown kept and turned as the
// clip's motion turns it (the tracks below show beside a picture of another
// shape, as they do around one moved or scaled by its Motion); a clip
// without a readable file shows a flat colour made from its name, a
// generated clip (the black video) black; gaps are black. The platform's effects on a
// clip (Dravo::Media::PlatformEffectFilter) change its picture through
// libavfilter, the system's own (the green-screen key, the vibrance) through
// the effect host; a keyed clip shows the tracks below it where it is keyed
// out, and a track matte's track shows only through the clip it keys. An
// effects mask clip draws nothing; nor does an adjustment layer, whose
// picture effects change the frame of the clips under it. A title draws its
// text (and background) over the clips below it, over black where none is.
// A clip's opacity (its fades) mixes it with what lies below, black where
// nothing does. A transition on an edit turns its left clip into its right
// one: a Gradient Wipe where its image is darkest first, any other (the
// Cross Dissolve) by mixing the two; each clip goes on past its edit with
// the media its file has there (its handle), else holds its edge frame, and
// a side without a clip is black. A reversed clip shows its
// frames last first. Audio clips
// play their file's sound resampled to the mix's rate, or a tone without a
// readable file (Dravo::Media::SequenceSound, as the player plays it).
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <string>

#include "BE/IComponent.h"
#include "BE/ISequence.h"
#include "BE/IVideoClip.h"
#include "DravoMedia/FilterGraphs.h"
#include "DravoMedia/SequenceSound.h"
#include "Recipebox/ClipMotion.h"

namespace Recipebox {

struct RGB {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const RGB&, const RGB&) = default;
};

// The flat colour of a clip without a readable picture.
RGB FlatColourForName(const qelcore::utility::PlatformString& name);

// An RGB picture, rows top-down, 3 bytes a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Where a 4:2:0 picture goes (studio-range BT.601, what the MP4 encoder
// makes of RGB): Y, U and V planes, strides bytes a row, owned by the caller.
struct PlanarFrame {
    int width = 0;
    int height = 0;
    std::uint8_t* planes[3] = {};
    int strides[3] = {};
};

// Decodes a PNG or JPEG file (by its content); empty when it is neither,
// cannot be read or is larger than 16384 pixels a side.
Picture DecodePicture(const qelcore::utility::PlatformString& path);

class HostEffects;
struct AdjustmentLayer;
class TitleOver;

class SyntheticMediaEngine {
public:
    explicit SyntheticMediaEngine(const BE::Ref<BE::ISequence>& sequence);
    ~SyntheticMediaEngine();
    SyntheticMediaEngine(const SyntheticMediaEngine&) = delete;
    SyntheticMediaEngine& operator=(const SyntheticMediaEngine&) = delete;

    // The frame at time t, scaled to width × height: the topmost enabled
    // clip, and the ones below it as far as its keys let them show.
    void RenderFrame(qelmediatypes::TickTime t, int width, int height, Picture& out);
    // What the tracks below the video track make at time t (the picture a
    // clip or title on that track is drawn over), before adjustment layers.
    void RenderBelowTrack(qelmediatypes::TickTime t, std::int32_t videoTrack, int width, int height, Picture& out);
    // The same frame as the movie's own 4:2:0 planes, when the topmost clip
    // is a movie of exactly the frame's size and shape and nothing showing has
    // an effect (no filter, key, matte, stabilizer or turn): no drawing,
    // fitting or colour conversion then. False, writing nothing, otherwise.
    bool RenderPlanarFrame(qelmediatypes::TickTime t, PlanarFrame& out);
    // Interleaved samples from start (count frames of channels samples).
    void RenderAudio(qelmediatypes::TickTime start, std::int64_t count, int sampleRate, int channels,
                     std::vector<float>& out);

private:
    struct Span {
        std::int64_t start = 0;  // ticks
        std::int64_t end = 0;
        std::int32_t track = 0;
        qelcore::utility::PlatformString name;
        qelcore::utility::PlatformString path;
        bool movie = false;
        bool generated = false;  // a synthetic clip (the black video): black
        std::int64_t inPoint = 0;  // media ticks at the clip's start
        std::int64_t mediaLength = 0;  // ticks of the clip's media; 0 when unknown
        double speed = 1.0;
        // Played backwards: the time t into the clip shows its media at its
        // out point less t (at its speed).
        bool reversed = false;
        std::int32_t rotation = 0;  // clockwise degrees: 0, 90, 180 or 270
        bool filtered = false;      // a filter, the stabilizer, a move or an opacity applies
        BE::Ref<BE::ITrackItem> item;  // its effects, read at each frame
        BE::Ref<BE::ITitleText> title;  // what a title clip shows; empty for any other clip
    };
    // A clip's effects at a time: its picture filters in one chain, the
    // system's picture effects run by the effect host after them, and the
    // first key or track matte of its chain.
    struct Effects {
        std::string chain;
        std::vector<BE::Ref<BE::IComponent>> hosted;
        std::string key;
        std::string matte;
        std::int32_t matteTrack = -1;
        BE::Ref<BE::IComponent> hostedKey;
        // Moved or scaled by its Motion: over the tracks below, as a key is.
        std::optional<ClipMotion> motion;
        // Below 1 (faded, or made see-through): mixed with what lies below.
        double opacity = 1.0;
        // A key or matte taken from the chain (Motion is not one: a moved clip keeps its key).
        bool HasKey() const { return !key.empty() || matteTrack >= 0 || hostedKey; }
        bool Keyed() const { return HasKey() || motion; }
    };
    Effects EffectsOf(const Span& span, std::int64_t ticks, int height) const;
    // The clips' frame (RenderFrame before the adjustment layers), of the
    // tracks below belowTrack; the video track of its topmost drawn clip (-1
    // when none is drawn). A title whose background is a freeze frame shows
    // over the tracks below it as they were at its first frame.
    std::int32_t RenderClips(std::int64_t ticks, int width, int height, Picture& out,
                             std::int32_t belowTrack = std::numeric_limits<std::int32_t>::max());
    // The media time the clip shows at a sequence time, also past its ends
    // (a transition's other side shows its handles), within its media.
    std::int64_t MediaTicks(const Span& span, std::int64_t ticks) const;
    const Picture* PictureFor(const Span& span);
    // A keyed, matted or moved clip's picture (in mLayer, its picture in
    // area) over the frame below it: keyed, then moved by its Motion; a
    // matte stays where its own track has it.
    void CompositeKeyed(const Span& span, const Effects& on, const PictureArea& area, const Span* matte,
                        std::int64_t ticks, int width, int height, Picture& out);
    // The clip's own picture with its picture filters.
    void RenderLayer(const Span& span, const Effects& effects, std::int64_t ticks, int width, int height,
                     Picture& out);
    void RenderSpan(const Span& span, std::int64_t ticks, int width, int height, Picture& out);
    // Where the clip's picture lies in a frame of that size.
    PictureArea AreaOf(const Span& span, int width, int height);
    // The effects mask over the clip at the time (on the next track), if any.
    const Span* MaskOver(const Span& span, std::int64_t ticks) const;
    // Outside the mask's rectangle, the clip's picture before its effects
    // (mUnmasked) goes back into out.
    void KeepOutsideMask(const Span& mask, std::int64_t ticks, int width, int height, Picture& out);
    bool RenderMovie(const Span& span, std::int64_t ticks, const PictureArea& at, Picture& out);

    // A transition on an edit of a video track: from its left clip to its
    // right one over [start, end). A side without a clip (the movie's first
    // or last edit) is black.
    struct Transition {
        enum class Kind { kDissolve, kGradientWipe };
        Kind kind = Kind::kDissolve;
        std::int64_t start = 0;  // ticks
        std::int64_t end = 0;
        std::int32_t track = 0;
        BE::Ref<BE::ITrackItem> left;
        BE::Ref<BE::ITrackItem> right;
        qelcore::utility::PlatformString image;  // a Gradient Wipe's
    };
    void CollectTransitions(const BE::Ref<BE::IClipTrack>& track, std::int32_t trackIndex);
    // The transition the clip takes part in at the time, if any.
    const Transition* TransitionAt(const Span& span, std::int64_t ticks) const;
    bool AnyTransitionAt(std::int64_t ticks) const;
    // The clip's picture (out) mixed with the other side's as the
    // transition mixes them at the time.
    void MixTransition(const Transition& transition, const Span& span, std::int64_t ticks, int width, int height,
                       Picture& out);
    // A clip's own picture with its picture filters at a time that may lie
    // outside it (the other side of a transition).
    void RenderOtherSide(const Span& span, std::int64_t ticks, int width, int height, Picture& out);

    std::vector<Span> mVideo;
    std::vector<AdjustmentLayer> mAdjustmentLayers;  // drawn over the clips under them, not as clips
    std::vector<Span> mMasks;  // effects masks: the rectangle where the clip under each takes its effects
    Dravo::Media::SequenceSound mSound;
    // Stills decoded, the most recently used within kMaxKeptPictureBytes (a
    // slideshow's photos are not all held at once); empty for a file that
    // does not decode.
    struct KeptPicture {
        std::shared_ptr<const Picture> picture;
        std::uint64_t lastUse = 0;
    };
    std::map<qelcore::utility::PlatformString, KeptPicture> mPictures;
    std::size_t mPictureBytes = 0;
    std::uint64_t mPictureUses = 0;
    std::vector<std::uint8_t> mTurning;  // a turned movie's frame before it is turned
    Dravo::Media::FilterGraphs mGraphs;
    Picture mLayer;  // a keyed clip's picture before it goes over the ones below
    Picture mMatte;  // a track matte's picture, or a hosted key's opacity
    std::vector<std::uint8_t> mBelow;  // the frame under a keyed clip of another shape, for its bars
    std::vector<std::uint8_t> mUnmasked;  // a masked clip's picture before its effects
    std::vector<Transition> mTransitions;
    Picture mOtherSide;  // the other side of a transition
    Picture mWipeImage;  // a Gradient Wipe's image, fitted to the frame
    std::vector<std::uint8_t> mUnder;  // the frame below a clip drawn at less than full opacity
    std::unique_ptr<HostEffects> mHosted;
    std::unique_ptr<TitleOver> mTitles;
};

}  // namespace Recipebox
