/*
 * Completes the nested struct that TransportView declares, so that a source including this header
 * reaches the controls directly. Buttons, menu, label and timecode are held by value and live
 * exactly as long as the struct. The slider is made separately, and the player and the tool tip
 * window can have other owners.
 */
#pragma once
// The transport bar's controls and playback state, shared by its layout and
// its behaviour.
#include <memory>

#include "BE/IComponent.h"
#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/TransportView.h"
#include "Tesk/Player.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Font.h"
#include "Tuvex/Static.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"
#include "Tuvex/ToolTipWindow.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "Widgetry/HotTimecodeControl.h"

namespace WCV {

namespace transport {
constexpr int kSettingsMenuID = 3001;
constexpr int kRenderID = 3002;
constexpr int kRenderTipTimer = 101;
constexpr int kBlinkTimer = 201;
constexpr int kTimecodeID = 1000;
constexpr int kSliderID = 10004;
}  // namespace transport

struct TransportView::PrivateImpl {
    explicit PrivateImpl(TransportView* bar);

    Tuvex::HotTimecodeControl timecode;
    qelcore::utility::ImmutableString timecodeStation;
    Tuvex::ThemeButton previousEdit;
    Tuvex::ThemeButton rewind;
    Tuvex::ThemeButton stepBack;
    Tuvex::ThemeButton play;
    Tuvex::ThemeButton stepForward;
    Tuvex::ThemeButton fastForward;
    Tuvex::ThemeButton nextEdit;
    Tuvex::ThemeButton fullScreen;
    Tuvex::ThemeButton mute;
    Tuvex::ThemeButton render;
    Tuvex::ThemeCapsulePopupMenu settings;
    // Empty until a slider is assigned, unlike the controls held by value, so code that can run
    // earlier has to test it first.
    std::unique_ptr<Tuvex::FloatSliderControl> slider;
    Tuvex::Static timeLabel;
    std::shared_ptr<Tesk::Player> player;
    qelcore::utility::ImmutableString playerStation;
    qelcore::utility::ImmutableString sequenceStation;
    bool highlightRunning = false;
    int blinkPhase = 0;
    Tuvex::Point arrowPoint{0, 0};
    qelcore::utility::ImmutableString sliderStation;
    bool muted = false;
    // The level before muting: what unmuting, and a bar closed while muted,
    // give back.
    float levelBeforeMute = 0.0f;
    bool playStartedHere = true;
    BE::Ref<BE::IComponentParam> volume;
    // Has no default value, unlike usage below, so the constructor has to set it before anything
    // reads it.
    Tuvex::ViewBase* parentView;
    std::shared_ptr<Tuvex::ToolTipWindow> toolTip;
    bool renderTipTimerRunning = false;
    Tuvex::Font font;
    Glimmet::GlimmetWorkflowDataGroup* usage = nullptr;
    bool quick = false;
};

}  // namespace WCV
