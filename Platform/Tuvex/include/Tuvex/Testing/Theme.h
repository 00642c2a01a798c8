#pragma once
// Theme overrides for tests: colours, and fixed font metrics (every
// character advances the same, every line has the same height) so that
// layout numbers are exact.
#include <optional>

#include "Tuvex/Color.h"
#include "Tuvex/GDIObjectID.h"

namespace Tuvex::Testing {

// Replaces or adds a theme colour.
void SetThemeColor(const GDIObjectID& id, const Color& color);

// Every character advances advancePerChar and a line is lineHeight high;
// per-font values override the defaults. Turning them off clears those.
void EnableFixedFontMetrics(bool on, double advancePerChar = 7.0, double lineHeight = 14.0);
void SetFixedFontMetrics(const GDIObjectID& font, double advancePerChar, double lineHeight);
bool IsFixedFontMetrics();

// Whether widths measured at build time (Tuvex/KnownTextWidths.h) answer
// Font::StringWidth (on unless a test measures the real thing), and whether
// every table added holds for this process's text stack.
void UseKnownTextWidths(bool used);
bool KnownTextWidthsHold();

// Makes ColorManager::GetBrightness answer a fixed level (0 to 100);
// nullopt goes back to the theme's own.
void SetBrightnessOverride(std::optional<int> brightness);

}  // namespace Tuvex::Testing
