#pragma once
// The timeline header's private state, shared by its layout and its
// guided-edit highlights.
#include <memory>

#include "Glimmet/GlimmetDataGroup.h"
#include "PressRecordingButton.h"
#include "SharedPanes/FilterView.h"
#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "SharedPanes/TransportView.h"
#include "Tesk/Player.h"
#include "Tuvex/Font.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"
#include "Tuvex/ZoomControl.h"
#include "Workspace/CommandIDs.h"

namespace WCV {

// What the header does in each guided-edit step it takes part in. Every
// step the header reacts to has one row (FilterViewCoachMarks.cpp).
enum class FilterStepRole : std::uint8_t {
    kTransport,        // handed to the transport bar, shown and left
    kTransportOnShow,  // handed to the transport bar when shown only
    kZoom,             // the zoom control highlighted, the arrow above it
    kFitTimeline,      // Fit to Visible Timeline highlighted, the arrow above the zoom band; using it ends the step
    kFreezeFrame,      // the freeze-frame button's frame blinks, the arrow above it
};
struct FilterStepReaction {
    std::uint32_t step;
    FilterStepRole role;
    int arrowLeft = kCentred;       // the zoom arrow's offset from the control's left edge
    int arrowLeftLater = kCentred;  // … when the arrow is placed again
    static constexpr int kCentred = -1;
};
// Fit to Visible Timeline's width at scale 1, taken from the zoom band.
inline constexpr int kFitButtonWidth = 28;
// The row of a step, or null.
const FilterStepReaction* FindFilterStepReaction(std::uint32_t step);

struct FilterView::PrivateImpl {
    explicit PrivateImpl(FilterView* header)
        : zoom(header),
          labelFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0))),
          markers(header, WCV::kCmdFilterViewMarkers),
          help(header, kCmdFilterViewHelp, false, -1),
          freeze(header, WSP::kCmdFreezeFrame, false, -1),
          remove(header, WSP::kCmdDeleteAndCloseGap, false, -1),
          rotate(header, WSP::kCmdRotateRight, false, -1),
          transportWidth(ScaledLength(680)),
          zoomWidth(ScaledLength(202)) {
        rotate.OnPress([this] { RecordPress("RotateButtonClicked"); });
        remove.OnPress([this] { RecordPress("DeleteButtonClicked"); });
    }

    void RecordPress(const char* key) {
        if (!usage) return;
        usage->SetDataValue("Target", "PlayBar");
        usage->SetDataValue(key, "true");
    }

    std::shared_ptr<TransportView> transport;
    Tuvex::ZoomControl zoom;
    Tuvex::TextButton fit;
    Tuvex::Font labelFont;
    Tuvex::ThemeCapsulePopupMenu markers;
    Tuvex::ThemeButton help;
    Tuvex::ThemeButton freeze;
    PressRecordingButton remove;
    PressRecordingButton rotate;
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
