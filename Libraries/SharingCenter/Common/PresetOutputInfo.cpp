/*
 * Copies what a preset reports about itself into the record the output page reads, and turns the
 * bit rate and the given seconds into display text. The preset is dereferenced at once, so it must
 * not be null.
 */
#include "PresetOutputInfo.h"

#include "OutputTexts.h"

namespace SharingCenter {

void FillPresetOutputInfo(SC::OutputInfo& info, const Recipebox::PresetItemRef& preset, float seconds) {
    info.presetPath = preset->GetPath();
    const auto frame = preset->GetFrameRect();
    info.frameLeft = frame.x;
    info.frameTop = frame.y;
    info.frameWidth = frame.width;
    info.frameHeight = frame.height;
    info.formatText = preset->GetPresetFormat();
    info.frameRate = preset->GetFrameRate();
    info.pixelAspectRatio = preset->GetPixelAspectRatio();
    info.secondDescription = preset->GetPresetFormatName();
    info.durationText = FormatDurationText(seconds);
    info.bitRateText = FormatBitRateText(preset->GetBitRate());
}

}  // namespace SharingCenter
