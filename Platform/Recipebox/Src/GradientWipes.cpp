// The Gradient Wipes of the exports and the monitor: the two clips of an
// edit mixed through libavfilter under the wipe's image.
#include <algorithm>
#include <cstdint>

#include "BE/ITrackItem.h"
#include "DravoMedia/ClipEffects.h"
#include "Recipebox/SyntheticMedia.h"
#include "Varn/GradientWipe.h"
#include "Varn/MatchNames.h"
#include "qelcore/classref/Unknown.h"

namespace Recipebox {

void SyntheticMediaEngine::CollectWipes(const BE::Ref<BE::IClipTrack>& track, std::int32_t trackIndex) {
    for (const BE::Ref<BE::ITrackItem>& item : track->GetTrackItems(BE::kListClipsAndGaps | BE::kListTransitions, false)) {
        if (!item || item->GetType() != BE::kTrackItemType_Transition) continue;
        const auto transition = qelcore::classref::QueryInterfaceRef<BE::ITransitionTrackItem>(item.get());
        const auto module = transition ? transition->GetModule() : BE::Ref<Varn::ITransitionModule>();
        if (!module || module->GetMatchName() != Varn::kMatchnameGradientWipe) continue;
        // A wipe needs a clip on each side to go between.
        if (!transition->GetLeftClip() || !transition->GetRightClip()) continue;
        if (item->GetEnd().GetTicks() <= item->GetStart().GetTicks()) continue;
        mWipes.push_back({item->GetStart().GetTicks(), item->GetEnd().GetTicks(), trackIndex,
                          transition->GetLeftClip(), transition->GetRightClip(), Varn::GradientWipeImage(module)});
    }
}

const SyntheticMediaEngine::Wipe* SyntheticMediaEngine::WipeAt(const Span& span, std::int64_t ticks) const {
    for (const Wipe& wipe : mWipes)
        if (wipe.track == span.track && ticks >= wipe.start && ticks < wipe.end &&
            (wipe.left.IsSameObject(span.item) || wipe.right.IsSameObject(span.item)))
            return &wipe;
    return nullptr;
}

bool SyntheticMediaEngine::AnyWipeAt(std::int64_t ticks) const {
    return std::any_of(mWipes.begin(), mWipes.end(),
                       [&](const Wipe& wipe) { return ticks >= wipe.start && ticks < wipe.end; });
}

void SyntheticMediaEngine::MixWipe(const Wipe& wipe, const Span& span, std::int64_t ticks, int width, int height,
                                   Picture& out) {
    const bool outgoing = wipe.left.IsSameObject(span.item);
    const BE::Ref<BE::ITrackItem>& otherItem = outgoing ? wipe.right : wipe.left;
    const auto other = std::find_if(mVideo.begin(), mVideo.end(),
                                    [&](const Span& s) { return s.item.IsSameObject(otherItem); });
    // The other side disabled or not drawn: this clip stays whole.
    if (other == mVideo.end()) return;
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 3;
    mWipeOther.width = mWipeImage.width = width;
    mWipeOther.height = mWipeImage.height = height;
    mWipeOther.pixels.resize(bytes);
    mWipeImage.pixels.resize(bytes);
    // Past its own end (or before its start) a clip shows its edge frame.
    const std::int64_t lastTick = std::max(other->start, other->end - 1);
    RenderSpan(*other, std::clamp(ticks, other->start, lastTick), width, height, mWipeOther);
    Span image;
    image.path = wipe.image;
    if (PictureFor(image)) {
        RenderSpan(image, 0, width, height, mWipeImage);
    } else {
        // Without a readable image the wipe runs from left to right.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::fill_n(mWipeImage.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 3, 3,
                            static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1)));
    }
    const double progress = static_cast<double>(ticks - wipe.start) / static_cast<double>(wipe.end - wipe.start);
    const auto rows = [](Picture& p) {
        return Dravo::Media::PixelRows{p.pixels.data(), p.width, p.height, static_cast<std::ptrdiff_t>(p.width) * 3};
    };
    Picture& from = outgoing ? out : mWipeOther;
    Picture& to = outgoing ? mWipeOther : out;
    const Dravo::Media::PixelRows inputs[] = {rows(from), rows(to), rows(mWipeImage)};
    // A graph that cannot run cuts at the edit: the clip stays as drawn.
    mGraphs.Run(Dravo::Media::GradientWipeGraph(progress), inputs, rows(out));
}

}  // namespace Recipebox
