/*
 * Compares the picture proportions of a clip with those of the project, pixel aspect included. One
 * function reads a shape from a track item, another from the current project's settings, and the
 * comparison takes two such shapes; an empty optional means unknown, not different.
 */
#include "Coachline/FrameShape.h"

#include "BE/IClip.h"
#include "BE/IProject.h"
#include "BE/IVideoClip.h"
#include "Dravo/ClipKinds.h"

namespace GEW {

namespace {

// Zero height or denominator is refused before the division. The products are 64-bit: 1440x1080 at
// 4:3 gives 5760/3240, the same 1.7778 as 1920x1080 at 1:1.
std::optional<float> DisplayAspectOf(const FrameShape& shape) {
    if (shape.width < 0 || shape.height <= 0 || shape.pixelAspect.numerator < 0 ||
        shape.pixelAspect.denominator <= 0)
        return std::nullopt;
    const auto across = static_cast<std::uint64_t>(shape.width) * static_cast<std::uint64_t>(shape.pixelAspect.numerator);
    const auto down = static_cast<std::uint64_t>(shape.height) * static_cast<std::uint64_t>(shape.pixelAspect.denominator);
    return static_cast<float>(across) / static_cast<float>(down);
}

}  // namespace

std::optional<bool> SameDisplayAspect(const FrameShape& clip, const FrameShape& project) {
    const auto clipAspect = DisplayAspectOf(clip);
    const auto projectAspect = DisplayAspectOf(project);
    if (!clipAspect || !projectAspect) return std::nullopt;
    // No tolerance: 1366x768 (1.7786) differs from 1920x1080 (1.7778) with square pixels.
    return *clipAspect == *projectAspect;
}

std::optional<FrameShape> FrameShapeOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clipItem{item};
    const auto source = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    const BE::Ref<BE::IVideoClip> video{source};
    // One check covers a null item, one that is no clip and a clip without video.
    if (!video) return std::nullopt;
    const auto frame = video->GetFrameRect();
    return FrameShape{frame.width, frame.height, video->GetPixelAspectRatio()};
}

std::optional<FrameShape> ProjectFrameShape() {
    const auto settings = Dravo::GetCurrentProjectSettings();
    const auto video = settings ? settings->GetVideoSettings() : BE::Ref<BE::IVideoSettings>();
    if (!video) return std::nullopt;
    return FrameShape{video->GetFrameWidth(), video->GetFrameHeight(), video->GetPixelAspectRatio()};
}

}  // namespace GEW
