#pragma once
// The timeline header's private state, shared by its layout and its
// guided-edit highlights.
#include <memory>

#include "Glimmet/GlimmetDataGroup.h"
#include "SharedPanes/FilterView.h"
#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/TransportView.h"
#include "Tesk/Player.h"
#include "Tuvex/Font.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"
#include "Tuvex/ZoomControl.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "Workspace/CommandIDs.h"

namespace WCV {

constexpr int kFilterViewMarkersCommand = 3001;

struct FilterView::PrivateImpl {
    explicit PrivateImpl(FilterView* header)
        : zoom(header),
          labelFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0))),
          markers(header, kFilterViewMarkersCommand),
          help(header, kCmdFilterViewHelp, false, -1),
          freeze(header, WSP::kCmdFreezeFrame, false, -1),
          remove(header, WSP::kCmdDeleteAndCloseGap, false, -1),
          rotate(header, WSP::kCmdRotateRight, false, -1),
          transportWidth(ScaledLength(680)),
          zoomWidth(ScaledLength(202)) {}

    std::shared_ptr<TransportView> transport;
    Tuvex::ZoomControl zoom;
    Tuvex::Font labelFont;
    Tuvex::ThemeCapsulePopupMenu markers;
    Tuvex::ThemeButton help;
    Tuvex::ThemeButton freeze;
    Tuvex::ThemeButton remove;
    Tuvex::ThemeButton rotate;
    std::shared_ptr<Tesk::Player> player;
    qelcore::utility::ImmutableString playerStation;
    qelcore::utility::ImmutableString sequenceStation;
    int transportWidth;
    int zoomWidth;
    std::unique_ptr<Glimmet::GlimmetWorkflowDataGroup> usage;
    // The blinking guided-edit frame around the freeze-frame button.
    bool highlightOn = false;
    std::uint32_t blinkCounter = 0;
    Tuvex::Point lastArrowPoint{0, 0};
};

}  // namespace WCV
