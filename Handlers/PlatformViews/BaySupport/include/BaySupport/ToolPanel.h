#pragma once
// What the clip tools' panels (time remapping, moment trimming) share: sizes
// in view pixels, the heading that names the tool and its clip, and times
// written in seconds.
#include <cstdio>
#include <string>
#include <string_view>

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "Tuvex/Color.h"
#include "Tuvex/Font.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Static.h"
#include "Tuvex/ViewBase.h"
#include "qelcore/utility/UTF.h"
#include "qelmediatypes/TickTime.h"

namespace BaySupport {

inline int ToolScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }

inline std::string Seconds(qelmediatypes::TickTime t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", t.GetSeconds());
    return text;
}

// The panel's heading line, in the heading font.
inline void CreateToolHeading(Tuvex::Static& heading, Tuvex::ViewBase* parent) {
    heading.Create(parent, Tuvex::Rect(), false);
    heading.SetTextColorID(Tuvex::kColor_TextDefault);
    heading.SetFontID(Tuvex::FontManager::GetFontID(3, 1));
    heading.Show();
}

// "Tool: clip name", or the tool alone without a clip.
inline void ShowToolHeading(Tuvex::Static& heading, std::string_view tool, const BE::Ref<BE::ITrackItem>& item) {
    std::string text(tool);
    if (const BE::Ref<BE::IClipTrackItem> clip{item}; clip && clip->GetChildClip())
        text += ": " + qelcore::utility::UTF16to8(clip->GetChildClip()->GetName());
    heading.SetString(qelcore::utility::UTF8to16(text));
}

}  // namespace BaySupport
