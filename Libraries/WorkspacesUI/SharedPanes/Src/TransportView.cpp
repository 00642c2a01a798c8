// The transport bar's controls: creation in the quick or the expert layout,
// placement as the bar narrows, tool tips and teardown.
#include "TransportViewPrivate.h"

#include <initializer_list>

#include "Dravo/Dravo.h"
#include "Dravo/Stations.h"
#include "SharedPanes/SharedPanesModule.h"
#include "Tesk/Resources.h"
#include "TeskUI/NotifyingTimecodeControlInfo.h"
#include "Tuvex/Application.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/Color.h"
#include "Tuvex/Menu.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ShortcutManager.h"
#include "qelcore/config/Localizer.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "Workspace/CommandIDs.h"
#include "Tuvex/StandardCommandIDs.h"

namespace WCV {

using namespace transport;

namespace {

const Tuvex::Color kButtonBackground(219, 219, 219);
const Tuvex::Color kRenderShadow(10, 10, 10);
const Tuvex::Color kTimeLabelText(112, 112, 112);

using qelcore::config::Localize;

// Without an application object the answer is false, which gives the expert layout.
bool QuickModeAnswer() {
    const Tuvex::Application* application = Tuvex::Application::Instance();
    return application && application->IsQuickMode();
}

// Lengths shared by creation and layout, passed through ScaledLength when the object is built, so
// code using them must not scale them again.
struct Metrics {
    int pad = ScaledLength(5);
    int topInset = ScaledLength(14);
    int renderHeight = ScaledLength(20);
    int timeWidth = ScaledLength(75);
    int timeHeight = ScaledLength(23);
    int unit = ScaledLength(1);
    int sliderWidth = ScaledLength(90);
    int sliderHeight = ScaledLength(20);
};

// Built on the first call and kept for the process, so FinishCreateSelf and SetBoundsSelf work
// from the same numbers.
const Metrics& M() {
    static const Metrics metrics;
    return metrics;
}

// A button made of the transport pictures: normal, rollover, dimmed.
void CreateImageButton(TransportView* bar, Tuvex::ThemeButton& button, const char* normal, const char* rollover,
                       Tuvex::PlatformString toolTip = Tuvex::kDefaultToolTip, bool show = true,
                       const char* toggledNormal = nullptr, const char* toggledRollover = nullptr,
                       Tuvex::PlatformString toggledToolTip = {}, bool sticky = false) {
    const Tuvex::ResourceCollection* tesk = Tesk::GetResourceCollection();
    const Tuvex::Bitmap image = Tuvex::Bitmap::LoadBitmapW(tesk, std::string(normal));
    const Tuvex::Extent size = image.GetSize();
    // The button takes its size from the normal picture and its command from the button object,
    // which must therefore have been constructed with the right command ID. SetBoundsSelf later
    // keeps this width and replaces the height.
    Tuvex::ThemeButton::Info info(
        nullptr, Tuvex::Rect(0, 0, size.width, size.height), button.GetCommandID(),
        Tuvex::ThemeButton::Bitmaps(image, Tuvex::Bitmap::LoadBitmapW(tesk, std::string(rollover)),
                                    Tuvex::Bitmap::LoadDimmedBitmap(tesk, normal)),
        std::move(toolTip), {});
    // Without toggledNormal the other toggled arguments are ignored. With it, toggledRollover must
    // be given as well, because a std::string cannot be built from a null pointer.
    if (toggledNormal) {
        info.Toggles(true).ToggledBitmaps(Tuvex::ThemeButton::Bitmaps(
            Tuvex::Bitmap::LoadBitmapW(tesk, std::string(toggledNormal)),
            Tuvex::Bitmap::LoadBitmapW(tesk, std::string(toggledRollover)),
            Tuvex::Bitmap::LoadDimmedBitmap(tesk, toggledNormal)));
        info.ToggledToolTip(std::move(toggledToolTip));
    }
    info.IsSticky(sticky);
    // Both ends of the gradient are the same colour, so the result is a flat fill.
    info.SetBackgroundPainter(
        [](Tuvex::DC& dc, const Tuvex::Rect& client) { dc.PaintVerticalGradient(client, kButtonBackground, kButtonBackground); });
    Tuvex::ThemeButton::CreateThemeButton(bar, button, info);
    if (show) button.Show(true);
}

}  // namespace

// Builds the control objects around the bar pointer; their windows follow in FinishCreateSelf. The
// bar's mImpl is still empty while this runs, so nothing here may go through the bar's accessors.
TransportView::PrivateImpl::PrivateImpl(TransportView* bar)
    : timecode(bar, Tesk::CreateNotifyingTimecodeControlInfo(Dravo::GetProject()), kTimecodeID, false),
      previousEdit(bar, Tuvex::kCmdPreviousEdit, false, -1),
      rewind(bar, kCmdRewind, false, -1),
      stepBack(bar, kCmdTransportStepBack, false, -1),
      play(bar, Tuvex::kCmdPlay, false, -1),
      stepForward(bar, kCmdTransportStepForward, false, -1),
      fastForward(bar, kCmdFastForward, false, -1),
      nextEdit(bar, Tuvex::kCmdNextEdit, false, -1),
      fullScreen(bar, kCmdFullScreen, false, -1),
      mute(bar, kCmdMute, false, -1),
      render(bar, WSP::kCmdRender, false, -1),
      settings(bar, 0),
      slider(std::make_unique<Tuvex::FloatSliderControl>(bar, qelcore::utility::ImmutableString(), kSliderID)),
      timeLabel(bar),
      parentView(bar),
      font(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0))) {}

TransportView::TransportView(Tuvex::ViewBase* parent)
    : Tuvex::SubView(parent), mImpl(std::make_unique<PrivateImpl>(this)) {}

// Destroying here, and not in a base destructor, matters: mImpl still exists and calls still reach
// this class's overrides, such as DestroySelf.
TransportView::~TransportView() {
    if (IsCreated()) Destroy();
}

void TransportView::SetUsageDataGroup(Glimmet::GlimmetWorkflowDataGroup* group) { mImpl->usage = group; }
Glimmet::GlimmetWorkflowDataGroup* TransportView::GetUsageDataGroup() const { return mImpl->usage; }
const std::shared_ptr<Tesk::Player>& TransportView::GetPlayer() const { return mImpl->player; }
bool TransportView::IsMuted() const { return mImpl->muted; }
bool TransportView::IsQuickLayout() const { return mImpl->quick; }
// The references below are valid in both layouts, but the control behind one may not have been
// created: step, shuttle and timecode belong to the expert layout, mute, slider and time label to
// the quick one. Test IsCreated before relying on a window.
Tuvex::ThemeButton& TransportView::GetPlayButton() { return mImpl->play; }
Tuvex::ThemeButton& TransportView::GetPreviousEditButton() { return mImpl->previousEdit; }
Tuvex::ThemeButton& TransportView::GetNextEditButton() { return mImpl->nextEdit; }
Tuvex::ThemeButton& TransportView::GetStepBackButton() { return mImpl->stepBack; }
Tuvex::ThemeButton& TransportView::GetStepForwardButton() { return mImpl->stepForward; }
Tuvex::ThemeButton& TransportView::GetRewindButton() { return mImpl->rewind; }
Tuvex::ThemeButton& TransportView::GetFastForwardButton() { return mImpl->fastForward; }
Tuvex::ThemeButton& TransportView::GetMuteButton() { return mImpl->mute; }
Tuvex::ThemeButton& TransportView::GetRenderButton() { return mImpl->render; }
Tuvex::ThemeButton& TransportView::GetFullScreenButton() { return mImpl->fullScreen; }
Tuvex::ThemeCapsulePopupMenu& TransportView::GetSettingsMenu() { return mImpl->settings; }
Tuvex::Static& TransportView::GetTimeLabel() { return mImpl->timeLabel; }
Tuvex::HotTimecodeControl& TransportView::GetTimecodeControl() { return mImpl->timecode; }
Tuvex::FloatSliderControl& TransportView::GetVolumeSlider() { return *mImpl->slider; }

// Creates the controls for one of the two layouts. The stations come first so that slider and
// timecode have theirs before creation, the player comes before the slider reads the volume, and
// the layout pass comes last because it measures what was created.
void TransportView::FinishCreateSelf(const Tuvex::Rect& r) {
    PrivateImpl& d = *mImpl;
    const Metrics& m = M();
    // The mode is read once per creation; SetBoundsSelf uses this stored answer, so the layout
    // always matches the controls that exist.
    d.quick = QuickModeAnswer();
    // Registering unique stations for the slider and the timecode keeps their messages apart from
    // those of another bar. DestroySelf has to undo each registration made here.
    d.sliderStation = qelcore::messaging::RegisterUniqueStation();
    qelcore::messaging::AddListener(d.sliderStation, this);
    d.slider->SetStationID(d.sliderStation);
    qelcore::messaging::AddListener(Dravo::kStation_ObjectTrackingActivation, this);
    d.timecodeStation = qelcore::messaging::RegisterUniqueStation();
    qelcore::messaging::AddListener(d.timecodeStation, this);
    d.timecode.SetStationID(d.timecodeStation);

    // Render button.
    const Tuvex::PlatformString renderText = Localize("$$$/WCV/FilterView/RenderButtonTextString=Render");
    // The width follows the localized text plus four pads: a text of 40 with a pad of 5 gives 60.
    // Layout later reuses this width instead of measuring again.
    const int renderWidth = static_cast<int>(d.font.StringWidth(renderText)) + 4 * m.pad;
    // The order in the list is normal, rollover, dimmed, and the three calls below pass their
    // pictures in that order.
    auto pieces = [](const char* n, const char* r, const char* dn) {
        Tuvex::ImageList list;
        list.Add(Tuvex::BitmapDB::Get(n));
        list.Add(Tuvex::BitmapDB::Get(r));
        list.Add(Tuvex::BitmapDB::Get(dn));
        return list;
    };
    Tuvex::ThemeButton::Info renderInfo(
        nullptr,
        Tuvex::Rect(m.pad, static_cast<int>(float(r.y + m.topInset) + 2 * Tuvex::GetViewScaleFactor()), renderWidth,
                    m.renderHeight),
        kRenderID, {}, {}, {});
    renderInfo.SetTextAlign(1).SetTitle(renderText).SetBackgroundImages(
        pieces(Tuvex::kResTuvexButtonLeftBitmapN, Tuvex::kResTuvexButtonLeftBitmapR, Tuvex::kResTuvexButtonLeftBitmapD),
        pieces(Tuvex::kResTuvexButtonCenterBitmapN, Tuvex::kResTuvexButtonCenterBitmapR,
               Tuvex::kResTuvexButtonCenterBitmapD),
        pieces(Tuvex::kResTuvexButtonRightBitmapN, Tuvex::kResTuvexButtonRightBitmapR,
               Tuvex::kResTuvexButtonRightBitmapD));
    Tuvex::ThemeButton::CreateThemeButton(this, d.render, renderInfo);
    // The info above carries kRenderID, so the real command is set once the button exists.
    d.render.SetCommandID(WSP::kCmdRender);
    // The selected look is a fourth state, which the three-picture lists above do not hold.
    d.render.SetSelectedBackgroundImages(Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonLeftBitmapS),
                                         Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonCenterBitmapS),
                                         Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonRightBitmapS));
    d.render.SetTextColor(Tuvex::kColor_Black);
    d.render.SetTextShadow(false, kRenderShadow, kRenderShadow, 1.0f, 1.0f, 90);
    d.render.Show(true);

    // One time display is created per layout: a plain label of double width here, the timecode
    // control in the other branch. The unused one stays uncreated, which later code detects with
    // IsCreated.
    if (d.quick) {
        d.timeLabel.Create(this, Tuvex::Rect(r.x, r.y, 2 * m.timeWidth, m.timeHeight), false);
        d.timeLabel.SetTextColor(kTimeLabelText);
        d.timeLabel.SetFontID(Tuvex::FontManager::GetFontID(3, 2));
        d.timeLabel.Show(true);
    } else {
        // The shuttle and step buttons are held: their press stays shown
        // while the pointer wanders off them.
        const auto sticky = [this](Tuvex::ThemeButton& button, const char* normal, const char* rollover) {
            CreateImageButton(this, button, normal, rollover, Tuvex::kDefaultToolTip, true, nullptr, nullptr, {}, true);
        };
        sticky(d.stepBack, "E_stepback_N.png", "E_stepback_R.png");
        sticky(d.stepForward, "E_stepfor_N.png", "E_stepfor_R.png");
        sticky(d.rewind, "E_rewind_N.png", "E_rewind_R.png");
        sticky(d.fastForward, "E_fastfor_N.png", "E_fastfor_R.png");
        d.timecode.SetBackgroundColorID(Tuvex::kColor_Base);
        // Black text, as the light theme has it, cannot be read on this
        // theme's dark base: the control keeps its own text colours.
        d.timecode.Tuvex::TimecodeControlImpl::SetBackgroundColorID(Tuvex::kColor_Base, true);
        d.timecode.SetTextSize(0);
        d.timecode.SetVerticalSymbolOffset(0);
        d.timecode.Create(this, Tuvex::Rect(r.x, r.y, m.timeWidth, m.timeHeight));
        d.timecode.Show(true);
    }

    const auto sequence = Dravo::GetActiveSequence();
    const auto project = Dravo::GetProject();
    // Without an active sequence or a project the bar is still built, but gets no player here.
    if (sequence && project) {
        std::shared_ptr<Tesk::Player> player;
        Tesk::SequencePlayer::Create(sequence, project, player);
        if (player) {
            SetPlayer(player);
            // Attached here only if SetPlayer left the volume parameter unset, so it is not
            // attached twice.
            if (!d.volume) AttachVolumeParameter();
        }
    }

    CreateImageButton(this, d.previousEdit, "E_prevedit_N.png", "E_prevedit_R.png");
    // Created hidden; SetBoundsSelf shows it once it knows that the button fits. The toggled
    // pictures are the pause ones, and no toggled tool tip is passed.
    CreateImageButton(this, d.play, "E_play_N_TR.png", "E_play_R_TR.png", Tuvex::kDefaultToolTip, false,
                      "E_pause_N_TR.png", "E_pause_R_TR.png",
                      Localize("$$$/Libraries/WCV/TransportView/PlayButtonTipString=Play the output sequence"));
    CreateImageButton(this, d.nextEdit, "E_nextedi_N.png", "E_nextedi_R.png");
    // Mute and the volume slider are made for the quick layout alone. In the expert layout both
    // measure as zero wide and take up no room except their pads.
    if (d.quick)
        CreateImageButton(this, d.mute, "E_UnmutePlaybar_N_TR.png", "E_UnmutePlaybar_R_TR.png",
                          Localize("$$$/Libraries/WCV/TransportView/muteButtonTipString1=Mute audio"), false,
                          "E_MutePlaybar_N_TR.png", "E_MutePlaybar_R_TR.png",
                          Localize("$$$/Libraries/WCV/TransportView/muteButtonTipString2=Unmute audio"));
    if (d.quick) {
        d.slider->SetIntegerOption(0);
        d.slider->Create(this, Tuvex::Rect(r.x, r.y, m.sliderWidth, m.sliderHeight));
        // The range goes in before the value, since the level is on a scale of 0 to 1. This block
        // must stay after the player block, which may attach the volume parameter.
        d.slider->SetRange(0.0f, 1.0f);
        d.slider->SetValue(GetVolume());
        d.slider->SetColorID(Tuvex::kColor_Base);
        d.slider->Show(true);
    }

    // Settings menu.
    const Tuvex::ResourceCollection* own = GetResourceCollection();
    // One background serves all three image lists passed to the menu, so its backdrop stays the
    // same whatever the state.
    Tuvex::ImageList background;
    background.Add(Tuvex::Bitmap::GetBitmap(own, "E_MenuButtonBackground.png"));
    d.settings.SetImageLists(background, background, background, 10, 10);
    const Tuvex::Bitmap settingsImage = Tuvex::Bitmap::GetBitmap(own, "E_PlayBackSettings.png");
    const Tuvex::Extent settingsSize = settingsImage.GetSize();
    Tuvex::ThemeButton::Info settingsInfo(
        nullptr, Tuvex::Rect(r.x, r.y, settingsSize.width, settingsSize.height), kSettingsMenuID,
        Tuvex::ThemeButton::Bitmaps(settingsImage, Tuvex::Bitmap::GetBitmap(own, "E_PlayBackSettings_R.png"),
                                    Tuvex::Bitmap::GetDimmedBitmap(settingsImage)),
        Localize("$$$/WCV/FilterView/playbackSettingsPopupMenuToolTipString=Settings"), {});
    settingsInfo.SetColorID(Tuvex::kColor_ReversibleBlack);
    // The bar itself paints behind the menu button; the cast picks the painter overload. The bar
    // must therefore outlive the button, which DestroySelf takes down.
    settingsInfo.SetBackgroundPainter(static_cast<Tuvex::PaintWindowBackground*>(this));
    Tuvex::ThemeCapsulePopupMenu::CreateThemeCapsulePopupMenu(this, d.settings, settingsInfo);
    d.settings.Show(true);
    d.settings.SetHighlightOnFocus(true);
    d.settings.SetMenu(
        Tuvex::CreateNewMenuFromFile(GetModule(), "kResWCVPlaybackSettingsPopupMenu", std::string("Menus") + "_Win"));

    CreateImageButton(this, d.fullScreen, "E_VnTBFullscreen_Lg_N.png", "E_VnTBFullscreen_Lg_R.png",
                      Localize("$$$/WCV/FilterView/playFullScreenToolTipString=Play Full Screen"));
    // Playing, the frame steps and the time display change nothing in the
    // project: they stay usable beside a guided step that shuts the rest of
    // the bar out.
    for (Tuvex::ViewBase* transport : std::initializer_list<Tuvex::ViewBase*>{
             &d.timecode, &d.timeLabel, &d.previousEdit, &d.rewind, &d.stepBack, &d.play, &d.stepForward,
             &d.fastForward, &d.nextEdit})
        transport->EnableMouseEventsIfNonActive(true);
    // Has to come last: controls not yet created would count as zero wide. It also overrules the
    // Show calls above, hiding whatever does not fit.
    SetBoundsSelf(GetBounds());
}

// Undoes FinishCreateSelf. The level is restored first, then the player, timers and listeners go,
// and the control windows are destroyed after that, so messages and timers no longer arrive for
// controls being taken down.
void TransportView::DestroySelf() {
    PrivateImpl& d = *mImpl;
    // A bar closed while muted gives the sequence its level back.
    if (d.muted) ToggleMute();
    // Must follow the unmuting above, so that the level goes back while the player is still
    // attached.
    SetPlayer(nullptr);
    if (d.timecode.IsCreated()) d.timecode.Destroy();
    // The flag guards the removal and is cleared with it, so a bar created again starts with no
    // timer on record.
    if (d.renderTipTimerRunning) {
        RemoveTimer(kRenderTipTimer);
        d.renderTipTimerRunning = false;
    }
    if (d.highlightRunning) {
        RemoveTimer(kBlinkTimer);
        d.highlightRunning = false;
    }
    // The listener is removed before its station is disposed of. The object tracking station below
    // is shared, not registered here, so the bar leaves it without disposing of it.
    qelcore::messaging::RemoveListener(d.sliderStation, this);
    qelcore::messaging::DisposeStation(d.sliderStation);
    qelcore::messaging::RemoveListener(d.timecodeStation, this);
    qelcore::messaging::DisposeStation(d.timecodeStation);
    qelcore::messaging::RemoveListener(Dravo::kStation_ObjectTrackingActivation, this);
    // The cast gives the list a single element type, since settings is of a derived class.
    // IsCreated passes over the buttons that the other layout would have had.
    for (Tuvex::ThemeButton* button : {&d.rewind, &d.fastForward, &d.stepBack, &d.stepForward, &d.play,
                                       &d.previousEdit, &d.nextEdit, static_cast<Tuvex::ThemeButton*>(&d.settings),
                                       &d.fullScreen, &d.mute, &d.render})
        if (button->IsCreated()) button->Destroy();
    if (d.timeLabel.IsCreated()) d.timeLabel.Destroy();
    if (d.slider->IsCreated()) d.slider->Destroy();
    // The window is destroyed explicitly because the tip is a shared pointer that GetRenderToolTip
    // hands out: if a caller kept a copy, reset alone would leave the window standing.
    if (d.toolTip && d.toolTip->IsWindow()) d.toolTip->Destroy();
    d.toolTip.reset();
}

// Works in three passes: x positions outwards from a centred play button, then which groups fit,
// then placing and showing. The argument is unused. Hidden controls are mostly still moved, so
// their position is ready when the bar widens.
void TransportView::SetBoundsSelf(const Tuvex::Rect&) {
    PrivateImpl& d = *mImpl;
    const Metrics& m = M();
    // Measured in the bar's own coordinates, where its controls live.
    const Tuvex::Rect b = ClientRect();
    const bool quick = d.quick;
    const int pad = m.pad;
    // A control missing from this layout counts as zero wide, which lets one set of formulas serve
    // both layouts. The pads around it still count.
    auto width = [](const Tuvex::ViewBase& v) { return v.IsCreated() ? v.GetBounds().width : 0; };
    const int right = b.x + b.width;

    // With a width of 800, a play button of 30 and a pad of 5, play starts at 385; a step button
    // of 20 then goes to 355 on the left and 425 on the right.
    const int xPlay = b.width / 2 - width(d.play) / 2;
    const int xStepBack = xPlay - 2 * pad - width(d.stepBack);
    const int xRewind = xStepBack - 2 * pad - width(d.rewind);
    const int xStepFwd = xPlay + width(d.play) + 2 * pad;
    const int xFastFwd = xStepFwd + width(d.stepForward) + 2 * pad;
    const int xNextEditE = xFastFwd + width(d.fastForward) + 2 * pad;
    const int xPrevEditE = xRewind - 2 * pad - width(d.previousEdit);
    // Measured from the expert position in both layouts, so the quick one has a wider gap: with
    // play at 385 to 415 and a pad of 5, next edit sits at 425 but counts as 445 here. If it is 20
    // wide, mute starts at 495.
    const int xMute = xNextEditE + width(d.nextEdit) + 6 * pad;
    const int sliderWidth = width(*d.slider);
    const int xSlider = xMute + width(d.mute);
    const int xMenu = xSlider + sliderWidth + 6 * pad;
    const int xFull = xMenu + width(d.settings) + 4 * pad;
    // The quick layout has no step or shuttle buttons, so the edit buttons move in right beside
    // play.
    const int xPrevEdit = quick ? xPlay - 2 * pad - width(d.previousEdit) : xPrevEditE;
    const int xNextEdit = quick ? xPlay + width(d.play) + 2 * pad : xNextEditE;

    bool steps = false, shuttle = false, edits = false, volume = false, settings = false, time = false,
         render = false;
    // Where the time display would start if set just left of the previous edit button. It serves
    // the fit tests; the display itself is placed at timeX. With previous edit at 355, a pad of 5
    // and a time width of 75, the quick layout gives 355 - 15 - 150 = 190.
    const int xTimeLeft = xPrevEdit - 3 * pad - (quick ? 2 * m.timeWidth : m.timeWidth);
    // Each group needs the one before it, so a narrowing bar loses edits before shuttle and
    // shuttle before steps. When steps is false, everything else is hidden too. The right-hand
    // tests use the next control's start less one pad, which is the group's own end plus a pad.
    steps = xStepBack - pad >= b.x && xFastFwd - pad <= right;
    shuttle = steps && xRewind - pad >= b.x && xNextEdit - pad <= right;
    edits = shuttle && xPrevEdit - pad >= b.x && xNextEdit + width(d.nextEdit) + 2 * pad <= right;
    if (edits) {
        // Both flags depend on edits. The settings test reaches further right, so settings and
        // full screen disappear before the volume controls do. In the expert layout the volume
        // flag has nothing to show.
        volume = xSlider + sliderWidth + pad <= right;
        settings = xFull + width(d.fullScreen) + pad <= right;
    }
    // The left side gives way in its own order: Render needs time, and time needs edits, so Render
    // is the first to go there.
    time = edits && xTimeLeft >= b.x;
    render = time && xTimeLeft - 3 * pad - width(d.render) >= b.x;

    // Left empty when Render is hidden, which makes timeX slide left: with a pad of 5 the time
    // display starts at 10, but at 75 beside a Render button 60 wide.
    Tuvex::Rect renderRect(0, 0, 0, 0);
    if (render) {
        const Tuvex::Rect current = d.render.GetBounds();
        renderRect = Tuvex::Rect(pad, static_cast<int>(float(m.topInset) + 2 * Tuvex::GetViewScaleFactor()),
                                 current.width, current.height);
        d.render.SetBounds(renderRect);
    }
    d.render.Show(render);

    const int rowTop = b.y + m.topInset;
    const int rowHeight = b.height - m.topInset;
    // Keeps the button's width and stretches its height to the row. Uncreated buttons are skipped,
    // so callers need not know the layout.
    auto place = [&](Tuvex::ThemeButton& button, int x, bool shown) {
        if (!button.IsCreated()) return;
        button.SetBounds(Tuvex::Rect(x, rowTop, button.GetBounds().width, rowHeight));
        button.Show(shown);
    };
    const int timeX = renderRect.x + renderRect.width + 2 * pad;
    if (!quick) {
        place(d.stepBack, xStepBack, steps);
        place(d.stepForward, xStepFwd, steps);
        place(d.rewind, xRewind, shuttle);
        place(d.fastForward, xFastFwd, shuttle);
        if (d.timecode.IsCreated()) {
            // Centred in the full bar height, then lowered a little: a height of 60 and a control
            // of 23 at scale 1 give 18 + 2 = 20. The cast drops any fraction.
            d.timecode.SetBounds(Tuvex::Rect(timeX, static_cast<int>(float(b.y + (b.height - m.timeHeight) / 2) +
                                                                      2 * Tuvex::GetViewScaleFactor()),
                                             m.timeWidth, m.timeHeight));
            d.timecode.Show(time);
        }
    } else if (d.timeLabel.IsCreated()) {
        d.timeLabel.SetBounds(Tuvex::Rect(timeX, rowTop, 2 * m.timeWidth, m.timeHeight));
        d.timeLabel.Show(time);
    }
    place(d.previousEdit, xPrevEdit, edits);
    // Play follows the steps flag in both layouts. In the quick one the step buttons are zero
    // wide, so the flag then tests for play and its margins.
    place(d.play, xPlay, steps);
    place(d.nextEdit, xNextEdit, edits);
    if (quick) place(d.mute, xMute, volume);
    if (d.slider->IsCreated()) {
        d.slider->SetBounds(Tuvex::Rect(xSlider, rowTop + 2 * m.unit, m.sliderWidth, m.sliderHeight));
        d.slider->Show(volume);
    }
    // Unlike the buttons handled by place, the menu keeps its own height. Full screen borrows that
    // height and shares the settings flag, so the two line up and appear together.
    if (d.settings.IsCreated()) {
        const Tuvex::Rect menu = d.settings.GetBounds();
        d.settings.SetBounds(Tuvex::Rect(xMenu, rowTop, menu.width, menu.height));
        d.settings.Show(settings);
        if (d.fullScreen.IsCreated()) {
            d.fullScreen.SetBounds(Tuvex::Rect(xFull, rowTop, d.fullScreen.GetBounds().width, menu.height));
            d.fullScreen.Show(settings);
        }
    }
}

// The shuttle commands have fixed texts; other commands get theirs from the shortcut manager. For
// -1, or when there is no manager, text is left as the caller passed it.
void TransportView::GetToolTipText(const std::uint64_t& commandID, Tuvex::PlatformString& text) {
    // Narrowing to 32 signed bits makes a -1 stored in an unsigned ID compare as -1 again: both
    // 0xFFFFFFFF and the full 64-bit form end up as -1.
    const auto id = static_cast<std::int64_t>(static_cast<std::int32_t>(commandID));
    if (id == kCmdFastForward)
        text = Localize("$$$/WCV/TransportView/FastForwardButtonToolTipString=Fast Forward");
    else if (id == kCmdRewind)
        text = Localize("$$$/WCV/TransportView/FastRewindButtonToolTipString=Rewind");
    else if (id == -1)
        return;
    else if (Tuvex::ShortcutManager* shortcuts = Tuvex::ShortcutManager::Instance())
        text = shortcuts->GetToolTipTextWithShortcut(static_cast<int>(id));
}

}  // namespace WCV
