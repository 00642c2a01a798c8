#pragma once
// The titler's controls by name (the guided steps point at them), its
// background presets and its table of guided steps.
#include <cstdint>
#include <span>

#include "BaySupport/ToolSteps.h"
#include "CoachMarks/GuidedMarks.h"
#include "Dravo/ToolBE.h"

namespace TitlerBay {

inline constexpr char kControl_TitleArt[] = "TitleArt";
inline constexpr char kControl_Done[] = "TitlerDone";

// A background the background tool offers: its name's localisation key
// (with its English default), the type it gives, and the colour behind the
// text (a freeze frame holds the picture below instead).
struct BackgroundPreset {
    const char* nameKey;
    Dravo::BackgroundToolBEPresetType type;
    std::uint32_t background;  // 0xAARRGGBB
};
std::span<const BackgroundPreset> BackgroundPresets();

// The title tools, in the order of their tabs.
enum class Tool { kText, kBackground, kGraphics, kShape };

// The tool a step works in (the text tool for any other step).
Tool ToolOfStep(GE::Steps::StepID step);
// Steps at which the titler opens on the selected title and shows.
bool OpensAtStep(GE::Steps::StepID step);

std::span<const GE::GuidedMark> TitlerGuidedMarks();
// The steps that wait inside the titler for what only it offers (the title
// clicked, a background picked), by edit: the user who closes the titler
// there before the step is done is taken back to the step that leads into
// it (the template's drop), from where Next opens it again.
std::span<const BaySupport::ToolSteps> TitlerToolSteps();
// The steps the titler takes part in: it opens at them or points at its
// controls.
bool WorksAtStep(GE::Steps::StepID step);

}  // namespace TitlerBay
