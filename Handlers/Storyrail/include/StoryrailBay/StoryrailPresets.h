#pragma once
// Effect presets on storyboard clips: reading a preset file and applying a
// preset to a clip as one undo step, and the random pan-and-zoom choice.
#include <functional>

#include "BE/IComponent.h"
#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace StoryrailBay {

// The first filter preset of the preset file at path (a bin, then its first
// preset item); preset stays empty when the file gives none.
void LoadFilterPresetFile(BE::Ref<BE::IFilterPreset>& preset, const qelcore::utility::PlatformString& path,
                          const BE::Ref<BE::IProject>& project);
// Appends the preset to the clip's effects and puts its geometry before its
// opacity, as one undo step "Edit Parameter"; nothing for an empty clip.
void ApplyPresetToTrackItem(const BE::Ref<BE::ITrackItem>& item, const BE::Ref<BE::ISequence>& sequence,
                            const BE::Ref<BE::IProject>& project, const BE::Ref<BE::IFilterPreset>& preset);

// The pan-and-zoom presets' folder below the quick-room presets, by the
// clip's orientation.
inline constexpr char16_t kPortraitPresetsFolder[] = u"Portrait";
inline constexpr char16_t kLandscapePresetsFolder[] = u"Landscape";

// Where the random pan-and-zoom preset draws its numbers: the C library's
// generator, seeded with the time at every run, unless a test replaced it
// (an empty function puts the generator back).
void SetPanAndZoomRandomSource(std::function<int()> source);

}  // namespace StoryrailBay
