// The transitions of the exports and the monitor: the two clips of an edit
// mixed, by a dissolve or, for a Gradient Wipe, through libavfilter under
// the wipe's image.
#include <algorithm>
#include <cstdint>

#include "BE/ITrackItem.h"
#include "DravoMedia/ClipEffects.h"
#include "Recipebox/SyntheticMedia.h"
#include "Varn/GradientWipe.h"
#include "Varn/MatchNames.h"
#include "qelcore/classref/Unknown.h"

#include "PictureMix.h"

namespace Recipebox {

void SyntheticMediaEngine::CollectTransitions(const BE::Ref<BE::IClipTrack>& track, std::int32_t trackIndex) {
    for (const BE::Ref<BE::ITrackItem>& item : track->GetTrackItems(BE::kListClipsAndGaps | BE::kListTransitions, false)) {
        if (!item || item->GetType() != BE::kTrackItemType_Transition) continue;
        const auto transition = qelcore::classref::QueryInterfaceRef<BE::ITransitionTrackItem>(item.get());
        if (!transition || item->GetEnd().GetTicks() <= item->GetStart().GetTicks()) continue;
        // A transition between nothing and nothing shows nothing.
        if (!transition->GetLeftClip() && !transition->GetRightClip()) continue;
        const auto module = transition->GetModule();
        // Every kind but the wipe mixes its two sides: the default one is the
        // dissolve, and a kind this engine does not know of dissolves rather
        // than cuts.
        const bool wipe = module && module->GetMatchName() == Varn::kMatchnameGradientWipe;
        mTransitions.push_back({wipe ? Transition::Kind::kGradientWipe : Transition::Kind::kDissolve,
                                item->GetStart().GetTicks(), item->GetEnd().GetTicks(), trackIndex,
                                transition->GetLeftClip(), transition->GetRightClip(),
                                wipe ? Varn::GradientWipeImage(module) : qelcore::utility::PlatformString()});
    }
}

const SyntheticMediaEngine::Transition* SyntheticMediaEngine::TransitionAt(const Span& span,
                                                                          std::int64_t ticks) const {
    for (const Transition& transition : mTransitions)
        if (transition.track == span.track && ticks >= transition.start && ticks < transition.end &&
            (transition.left.IsSameObject(span.item) || transition.right.IsSameObject(span.item)))
            return &transition;
    return nullptr;
}

bool SyntheticMediaEngine::AnyTransitionAt(std::int64_t ticks) const {
    return std::any_of(mTransitions.begin(), mTransitions.end(), [&](const Transition& transition) {
        return ticks >= transition.start && ticks < transition.end;
    });
}

void SyntheticMediaEngine::RenderOtherSide(const Span& span, std::int64_t ticks, int width, int height,
                                           Picture& out) {
    RenderSpan(span, ticks, width, height, out);
    const Effects effects = EffectsOf(span, ticks, height);
    if (effects.chain.empty()) return;
    const Dravo::Media::PixelRows rows{out.pixels.data(), width, height, static_cast<std::ptrdiff_t>(width) * 3};
    const Dravo::Media::PixelRows inputs[] = {rows};
    mGraphs.Run(Dravo::Media::PictureGraph(effects.chain), inputs, rows);
}

void SyntheticMediaEngine::MixTransition(const Transition& transition, const Span& span, std::int64_t ticks, int width,
                                         int height, Picture& out) {
    const bool outgoing = transition.left.IsSameObject(span.item);
    const BE::Ref<BE::ITrackItem>& otherItem = outgoing ? transition.right : transition.left;
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 3;
    mOtherSide.width = width;
    mOtherSide.height = height;
    if (otherItem) {
        const auto other = std::find_if(mVideo.begin(), mVideo.end(),
                                        [&](const Span& s) { return s.item.IsSameObject(otherItem); });
        // The other side disabled or not drawn: this clip stays whole.
        if (other == mVideo.end()) return;
        mOtherSide.pixels.resize(bytes);
        // The other clip at this time, before its start or past its end: its
        // handle where its file has one, else its edge frame.
        RenderOtherSide(*other, ticks, width, height, mOtherSide);
    } else {
        // The movie's first or last edit: from or to black.
        mOtherSide.pixels.assign(bytes, std::uint8_t{0});
    }
    const double progress =
        static_cast<double>(ticks - transition.start) / static_cast<double>(transition.end - transition.start);
    Picture& from = outgoing ? out : mOtherSide;
    Picture& to = outgoing ? mOtherSide : out;
    if (transition.kind == Transition::Kind::kDissolve) {
        MixPictures(from.pixels.data(), to.pixels.data(), bytes, progress, out.pixels.data());
        return;
    }
    mWipeImage.width = width;
    mWipeImage.height = height;
    mWipeImage.pixels.resize(bytes);
    Span image;
    image.path = transition.image;
    if (PictureFor(image)) {
        RenderSpan(image, 0, width, height, mWipeImage);
    } else {
        // Without a readable image the wipe runs from left to right.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::fill_n(mWipeImage.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 3, 3,
                            static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1)));
    }
    const auto rows = [](Picture& p) {
        return Dravo::Media::PixelRows{p.pixels.data(), p.width, p.height, static_cast<std::ptrdiff_t>(p.width) * 3};
    };
    const Dravo::Media::PixelRows inputs[] = {rows(from), rows(to), rows(mWipeImage)};
    // A graph that cannot run cuts at the edit: the clip stays as drawn.
    mGraphs.Run(Dravo::Media::GradientWipeGraph(progress), inputs, rows(out));
}

}  // namespace Recipebox
