#pragma once
// What the clip tools' panels (time remapping, moment trimming) share: sizes
// in view pixels, the heading that names the tool and its clip, times
// written in seconds, and where the panel's window stands.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "Tuvex/Application.h"
#include "Tuvex/Color.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/FloatingWindowMessages.h"
#include "Tuvex/Font.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Static.h"
#include "Tuvex/ViewBase.h"
#include "qelcore/messaging/Message.h"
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

// The panel's window keeps to the bottom of the main window, over the
// timeline, centred across: the monitor with its picture and the transport
// bar's Play stay free, so that what the tool does can be watched while it
// is open. A window taller than the main window's lower part keeps its top
// inside the main window.
inline void KeepToolPanelOverTheTimeline(Tuvex::ViewBase& panel) {
    Tuvex::ViewBase* window = &panel;
    while (window->GetParent()) window = window->GetParent();
    const Tuvex::Application* application = Tuvex::Application::Instance();
    Tuvex::OSWindow* main = application ? application->GetMainWindow() : nullptr;
    if (window == &panel || !main || static_cast<Tuvex::ViewBase*>(main) == window) return;
    Tuvex::Rect area = main->GetClientRect();
    main->ClientToScreen(area);
    Tuvex::Rect place = window->GetBounds();
    place.x = area.x + (area.width - place.width) / 2;
    place.y = std::max(area.y, area.y + area.height - place.height - ToolScaled(8));
    if (place.x != window->GetBounds().x || place.y != window->GetBounds().y) window->SetBounds(place);
}

// Keeps the panel's window over the timeline each time it comes on the
// screen. The workspace manager places a panel's window after the panel
// showed in it (the first time it also makes the window, centred over the
// main window), so the panel takes its place again as its window appears,
// before the desktop draws it. (A guided arrow given the panel's control
// while the window was hidden follows it there by itself.)
class ToolPanelPlacement {
public:
    explicit ToolPanelPlacement(Tuvex::ViewBase& panel)
        : mPanel(panel), mListener(Tuvex::kStation_FloatingWindow, [this](const qelcore::messaging::Message& message) {
              const auto* showing = message.As<Tuvex::FloatingWindowIsShowingMessage>();
              if (showing && Hosts(showing->GetContent())) KeepToolPanelOverTheTimeline(mPanel);
          }) {}
    ToolPanelPlacement(const ToolPanelPlacement&) = delete;
    ToolPanelPlacement& operator=(const ToolPanelPlacement&) = delete;

private:
    bool Hosts(const Tuvex::ViewBase* content) const {
        for (const Tuvex::ViewBase* v = &mPanel; content && v; v = v->GetParent())
            if (v == content) return true;
        return false;
    }

    Tuvex::ViewBase& mPanel;
    qelcore::messaging::ScopedListener mListener;
};

}  // namespace BaySupport
