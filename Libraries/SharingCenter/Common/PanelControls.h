#pragma once
// The controls the image and audio panels make alike: labels, the themed
// drop-down, the Advanced Settings and Delete Preset buttons, and the
// application's answers the panels ask for.
#include <cstdint>

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Font.h"
#include "Tuvex/Static.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;

// The ink of every text drawn straight on the page's ground (captions, the
// size estimate, the quality marks). The panels' own grey and black inks were
// meant for a light page; on this editor's dark one they could not be read.
inline const Tuvex::GDIObjectID& PageTextColor() { return Tuvex::kColor_TextDefault; }

void CreateLabel(Tuvex::Static& label, Tuvex::ViewBase* parent, const Tuvex::Rect& rect, const PlatformString& text,
                 const Tuvex::GDIObjectID& font, const Tuvex::GDIObjectID& color);
// The drop-down: its pieces from the shared pictures, the arrow u(5) from
// the right edge, the caption shown while no entry is.
void CreateDropDown(Tuvex::OSWindow& view, Tuvex::ThemeCapsulePopupMenu& popup, const Tuvex::Rect& rect, int commandID,
                    const PlatformString& caption, const Tuvex::Font& measuringFont);
void CreateAdvancedButton(Tuvex::OSWindow& view, Tuvex::ThemeButton& button, const Tuvex::Rect& rect,
                          const PlatformString& title, const Tuvex::Font& titleFont);
// Shown but disabled; the panel enables it for a user's preset.
void CreateDeleteButton(Tuvex::OSWindow& view, Tuvex::ThemeButton& button, const Tuvex::Rect& rect,
                        const PlatformString& title);

// The quality slider (three steps at first, on the lowest) under its
// caption; sliderRect is the slider's place before widening.
void CreateQualitySlider(Tuvex::ViewBase* view, Tuvex::FloatSliderControl& slider, Tuvex::Static& caption,
                         const Tuvex::Rect& captionRect, const Tuvex::Rect& sliderRect);
// The slider reaches u(13) past its place on either side, so the thumb's
// centre meets the ends of the "low" and "high" texts.
Tuvex::Rect WidenedSliderRect(const Tuvex::Rect& sliderRect);

// The size estimate (kilobits) beside its caption, the value's width fitted
// to its text plus padding; both hidden while there is no estimate.
void ShowFileSizeEstimate(Tuvex::Static& caption, Tuvex::Static& value, Tuvex::Rect& valueRect, std::uint64_t kilobits,
                          const Tuvex::Font& font, int padding);

// The "low" and "high" marks over the slider's two ends, in the small font.
void DrawQualityMarks(Tuvex::DC& dc, const Tuvex::Font& font, const Tuvex::Rect& sliderRect, bool enabled);

bool AutomationEnabled();
// The story-template or collage mode, where the work-area box stays hidden.
bool InSpecialMode();

inline int TextWidth(const Tuvex::Font& font, const PlatformString& text) { return int(font.StringWidth(text)); }
inline int TextHeight(const Tuvex::Font& font) { return int(font.FontHeight()); }

}  // namespace SharingCenter
