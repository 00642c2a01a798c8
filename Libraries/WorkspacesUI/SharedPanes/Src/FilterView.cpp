/*
 * Runs a header strip that holds a transport bar, freeze, rotate and delete buttons and, outside
 * quick mode, a markers menu, a help button, a zoom slider and a fit button. FinishCreateSelf
 * builds the controls, SetBoundsSelf fits them to the width, and DestroySelf undoes both the
 * controls and the listening begun at creation. Input arrives two ways: commands through
 * ObeyCommand and station messages through ListenToMessage, and both lead to the same helpers,
 * which broadcast zoom and fit requests on the header's own station. The transport bar lives only
 * while a sequence is open, so CreateTransportView and OnSequenceClosed work as a pair. Controls
 * can be missing in quick mode or before creation, which is why IsCreated is tested before so many
 * calls.
 */
#include "SharedPanes/FilterView.h"
#include "FilterViewPrivate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "BE/IDVDMarkers.h"
#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "BE/Preferences/IProperties.h"
#include "BE/SequenceChangedMessage.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/BarMessages.h"
#include "Dravo/ComponentChainActions.h"
#include "Dravo/DVDMarkerActions.h"
#include "Dravo/Dravo.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/Messages.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/Stations.h"
#include "Dravo/Utilities.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "SharedPanes/SharedPanesModule.h"
#include "SharedPanes/TransportView.h"
#include "Tesk/Launchers.h"
#include "Tesk/MarkerMessages.h"
#include "Tesk/Player.h"
#include "Tesk/Resources.h"
#include "Tesk/SequenceMarkers.h"
#include "Tesk/ViewMessages.h"
#include "Tesk/ZoomLimiter.h"
#include "Tuvex/Application.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Menu.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"
#include "Tuvex/ZoomControl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace Steps = GE::Steps;

namespace WCV {

namespace {

// PaintStripGround passes this colour for both ends of its gradient, so the strip comes out flat.
// Changing one end there would make the buttons' ground differ from the strip's, since a button
// paints the gradient over its own, smaller rectangle.
const Tuvex::Color kStrip(219, 219, 219);
const Tuvex::Color kFilterSeparator(112, 112, 112);

// The strip's own ground, under the strip and under its buttons, so they
// blend into it.
void PaintStripGround(Tuvex::DC& dc, const Tuvex::Rect& r) { dc.PaintVerticalGradient(r, kStrip, kStrip); }

int S(int n) { return ScaledLength(n); }

using qelcore::config::Localize;

// Without an application object this answers false, so the header is then built with the full set
// of controls.
bool IsQuickMode() {
    const Tuvex::Application* application = Tuvex::Application::Instance();
    return application && application->IsQuickMode();
}

// The guided-edit steps that point at the zoom slider.
bool IsZoomGuidanceStep() {
    // True only with a live, active manager. HideZoomGuidance relies on that, because it uses the
    // manager without testing it again. The step is asked of the manager here, whereas
    // FitToVisibleTimeline looks at mStepID.
    auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return false;
    const FilterStepReaction* reaction = FindFilterStepReaction(manager->GetWorkflowStepID());
    return reaction && (reaction->role == FilterStepRole::kZoom || reaction->role == FilterStepRole::kFitTimeline);
}

}  // namespace

// The header's own station has to be registered before the header can listen on it. These three
// stations are joined for the object's whole life; the sequence activation, slider, player and
// sequence stations are joined later, when there is something to follow.
FilterView::FilterView(Tuvex::ViewBase* parent) : Tuvex::SubView(parent), mImpl(std::make_unique<PrivateImpl>(this)) {
    qelcore::messaging::RegisterStation(kStation_FilterView);
    qelcore::messaging::AddListener(kStation_FilterView, this);
    // The splitter drags and object tracking are followed from the start.
    qelcore::messaging::AddListener(WSP::kStation_Workspace, this);
    qelcore::messaging::AddListener(Dravo::kStation_ObjectTrackingActivation, this);
}

// Leaving the stations comes first so that this header is not counted among the listeners below.
// The station is disposed of only when nobody else is left on it.
FilterView::~FilterView() {
    LeaveAllStations();
    if (IsCreated()) Destroy();
    // A header made for the next workspace may already use the station.
    if (qelcore::messaging::GetListenerCount(kStation_FilterView) == 0)
        qelcore::messaging::DisposeStation(kStation_FilterView);
}

std::uint32_t FilterView::GetViewHeight() const { return static_cast<std::uint32_t>(S(22)); }

void FilterView::Init(Tuvex::Commander* commander) { SetSuperCommander(commander); }

// Null until CreateTransportView has run, and null again after OnSequenceClosed, so callers must
// test it each time.
TransportView* FilterView::GetTransportView() const { return mImpl->transport.get(); }
// The control getters return references to members that exist as long as the header does, but the
// control behind one may not have been created: in quick mode zoom, fit, help and markers are not.
// Test IsCreated before relying on a window.
Tuvex::ZoomControl& FilterView::GetZoomControl() { return mImpl->zoom; }
Tuvex::TextButton& FilterView::GetFitButton() { return mImpl->fit; }
Tuvex::ThemeButton& FilterView::GetFreezeButton() { return mImpl->freeze; }
Tuvex::ThemeButton& FilterView::GetRotateButton() { return mImpl->rotate; }
Tuvex::ThemeButton& FilterView::GetDeleteButton() { return mImpl->remove; }
Tuvex::ThemeButton& FilterView::GetHelpButton() { return mImpl->help; }
Tuvex::ThemeCapsulePopupMenu& FilterView::GetMarkersButton() { return mImpl->markers; }

// The order matters here: the usage group comes before the transport bar, which is handed a
// pointer to it, and the buttons come before the closing refresh and layout calls, which skip or
// misplace controls that do not exist yet.
void FilterView::FinishCreateSelf(const Tuvex::Rect& r) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto project = Dravo::GetProject();
    if (sequence && project) {
        std::shared_ptr<Tesk::Player> player;
        // A result of 0 means the player was made. SetSequencePlayer also refreshes the rotate
        // button, which does not exist at this point, so that refresh does nothing and is repeated
        // at the end of this method.
        if (Tesk::SequencePlayer::Create(sequence, project, player) == 0 && player) SetSequencePlayer(player);
    }
    if (!mImpl->usage)
        mImpl->usage = std::make_unique<Glimmet::GlimmetWorkflowDataGroup>("QuickViewOverhaul",
                                                                           Glimmet::GlimmetTimeCategory(1), true);

    const Tuvex::ResourceCollection* tesk = Tesk::GetResourceCollection();
    struct Action {
        Tuvex::ThemeButton* button;
        const char* normal;
        const char* second;
    };
    const Action actions[] = {{&mImpl->freeze, "E_Playbar_freeze.png", "E_Playbar_freeze_R.png"},
                              {&mImpl->rotate, "E_RotateRight_N_TR.png", "E_RotateRight_R_TR.png"},
                              {&mImpl->remove, "E_DeleteVideos.png", "E_DeleteVideos_R.png"}};
    for (const Action& action : actions) {
        const Tuvex::Bitmap normal = Tuvex::Bitmap::GetBitmap(tesk, action.normal);
        const Tuvex::Bitmap second = Tuvex::Bitmap::GetBitmap(tesk, action.second);
        const Tuvex::Extent size = normal.GetSize();
        // The command ID is read back from the button, so it must have been set before this loop.
        // The rectangle only carries the bitmap's size; SetBoundsSelf keeps the button's width and
        // gives it its place and height. The dimmed picture is derived from the second bitmap, not
        // from the normal one.
        Tuvex::ThemeButton::Info info(
            nullptr, Tuvex::Rect(0, 0, size.width, size.height), action.button->GetCommandID(),
            Tuvex::ThemeButton::Bitmaps(normal, second, Tuvex::Bitmap::LoadDimmedBitmap(tesk, action.second)),
            Tuvex::kDefaultToolTip, {});
        Tuvex::ThemeButton::CreateThemeButton(this, *action.button, info);
        action.button->SetBackgroundPainter(PaintStripGround);
        action.button->Show(true);
    }

    // Quick mode leaves help, zoom, fit and markers uncreated. Code elsewhere that shows, enables
    // or destroys them has to allow for that.
    if (!IsQuickMode()) {
        const Tuvex::Bitmap helpIcon = Tuvex::BitmapDB::Get(Tuvex::kHelpIconNormalBitmap);
        const Tuvex::Extent iconSize = helpIcon.GetSize();
        Tuvex::ThemeButton::Info helpInfo(
            nullptr, Tuvex::Rect(r.x + r.width - iconSize.width - S(10), r.y, iconSize.width, iconSize.height),
            kCmdFilterViewHelpButton,
            Tuvex::ThemeButton::Bitmaps(helpIcon, Tuvex::BitmapDB::Get(Tuvex::kHelpIconSelectedBitmap),
                                        Tuvex::BitmapDB::Get(Tuvex::kHelpIconDimmedBitmap)),
            {}, {});
        helpInfo.Cycles(true);
        Tuvex::ThemeButton::CreateThemeButton(this, mImpl->help, helpInfo);
        mImpl->help.SetBackgroundPainter(PaintStripGround);

        const int helpX = mImpl->help.GetBounds().x;
        mImpl->zoom.Create(this, Tuvex::Rect(helpX - S(10) - S(202), r.y + (r.height - S(20)) / 2, S(202), S(20)), 0,
                           true, true);
        mImpl->zoom.Show(true);
        // Zoom and fit start disabled because there may be no sequence. CreateTransportView
        // enables both and OnSequenceClosed disables them again.
        mImpl->zoom.Enable(false);
        // Slider moves come back through this station as ZoomSliderChangedMessage. DestroySelf
        // must leave the station before it destroys the slider, as the ID is read from the
        // control.
        qelcore::messaging::AddListener(mImpl->zoom.GetStationID(), this);
        mImpl->fit.Create(this, Tuvex::Rect(), Localize("$$$/WCV/FilterView/FitToVisibleTimelineShort=Fit"),
                          kCmdFilterViewFitTimeline);
        mImpl->fit.SetName(kFitToVisibleTimeline);
        mImpl->fit.Show(true);
        mImpl->fit.Enable(false);

        const Tuvex::ResourceCollection* own = GetResourceCollection();
        Tuvex::ImageList background;
        background.Add(Tuvex::Bitmap::GetBitmap(own, "E_MenuButtonBackground.png"));
        mImpl->markers.SetImageLists(background, background, background, 10, 10);
        const Tuvex::PlatformString title = Localize("$$$/WCV/FilterView/MarkersPopupMenuTextString=Markers");
        // The label is measured in its own font so that a translated title still fits. Unscaled, a
        // title 50 wide with an icon 16 wide gives 50 + 16 + 8 + 15 + 12 + 5 = 106 for the button,
        // and the text starts at 16 + 2 * 5 = 26, clear of the icon.
        const int tw = static_cast<int>(mImpl->labelFont.StringWidth(title));
        const Tuvex::Bitmap icon = Tuvex::Bitmap::GetBitmap(own, "E_MarkerTools.png");
        const Tuvex::Extent iconExtent = icon.GetSize();
        const double fontHeight = mImpl->labelFont.FontHeight();
        // The taller of icon and text sets the height, and the image offset below centres the icon
        // in it: an icon 16 high beside text 20 high starts 2 down.
        const int height = iconExtent.height > fontHeight ? iconExtent.height : static_cast<int>(fontHeight);
        Tuvex::ThemeButton::Info markersInfo(
            nullptr, Tuvex::Rect(r.x, r.y + S(1), tw + iconExtent.width + S(8) + S(15) + S(12) + S(5), height),
            WCV::kCmdFilterViewMarkers, Tuvex::ThemeButton::Bitmaps(icon, icon, icon),
            Localize("$$$/WCV/FilterView/MarkersPopupMenuToolTipString=Markers"), {});
        markersInfo.SetTitle(title)
            .SetTextAlign(0)
            .SetTextOffset(iconExtent.width + 2 * S(5), 0)
            .SetBackgroundPainter(static_cast<Tuvex::PaintWindowBackground*>(this));
        Tuvex::ThemeCapsulePopupMenu::CreateThemeCapsulePopupMenu(this, mImpl->markers, markersInfo);
        mImpl->markers.SetImageOffset(Tuvex::Point(S(8), (height - iconExtent.height) / 2));
        mImpl->markers.SetTextColor(Tuvex::kColor_Black);
        mImpl->markers.Show(true);
        mImpl->markers.SetMenu(Tuvex::CreateNewMenuFromFile(GetModule(), "kResWCVFilterViewMarkesPopupMenu",
                                                            std::string("Menus") + "_Win"));
    }

    // With no sequence open the bar is left out here, and the SequenceOpenedMessage heard on the
    // station joined next creates it later.
    if (Dravo::GetActiveSequence()) CreateTransportView(r);
    qelcore::messaging::AddListener(Dravo::kStation_SequenceActivation, this);
    RefreshZoomSliderPosition();
    RefreshRotateButton();
    // The controls were made at provisional places; a header created at its
    // final size gets no later resize, so it lays them out now.
    SetBoundsSelf(GetBounds());
}

// Leaving the activation station first keeps a sequence that opens during teardown from creating a
// new transport bar. With a sequence active, OnSequenceClosed then drops the bar before the usage
// group is reset, because the bar was given a plain pointer to that group.
void FilterView::DestroySelf() {
    qelcore::messaging::RemoveListener(Dravo::kStation_SequenceActivation, this);
    if (Dravo::GetActiveSequence()) OnSequenceClosed();
    if (mImpl->usage) {
        mImpl->usage->EndWorkflow(true);
        mImpl->usage.reset();
    }
    if (mImpl->zoom.IsCreated()) {
        qelcore::messaging::RemoveListener(mImpl->zoom.GetStationID(), this);
        mImpl->zoom.Destroy();
    }
    if (mImpl->fit.IsCreated()) mImpl->fit.Destroy();
    for (Tuvex::ThemeButton* button :
         std::initializer_list<Tuvex::ThemeButton*>{static_cast<Tuvex::ThemeButton*>(&mImpl->markers), &mImpl->help,
                                                    &mImpl->freeze, &mImpl->remove, &mImpl->rotate})
        if (button->IsCreated()) button->Destroy();
}

// An all-zero rectangle stands for the whole client area; that is how the message handler calls
// it. The bar is built only if there is none, so a repeated call just enables zoom and fit again.
void FilterView::CreateTransportView(const Tuvex::Rect& given) {
    if (!mImpl->transport) {
        const Tuvex::Rect r = given == Tuvex::Rect(0, 0, 0, 0) ? ClientRect() : given;
        mImpl->transport = std::make_shared<TransportView>(this);
        // Centred in a header narrower than the bar, it starts at the header's
        // left edge rather than far off to the right.
        const int x = r.x + std::max(0, (r.width - mImpl->transportWidth) / 2);
        // The offset is the same as in SetBoundsSelf, so the bar does not jump at the next layout.
        // In a header 1000 wide, a bar 680 wide starts 160 in; in one 500 wide it starts at the
        // left edge.
        mImpl->transport->Create(this, Tuvex::Rect(x, r.y + S(1), mImpl->transportWidth, r.height - 2 * S(1)));
        mImpl->transport->Show(true);
        mImpl->transport->SetUsageDataGroup(mImpl->usage.get());
    }
    if (mImpl->zoom.IsCreated()) mImpl->zoom.Enable(true);
    if (mImpl->fit.IsCreated()) mImpl->fit.Enable(true);
}

// Undoes CreateTransportView and also drops the player, which ends the listening on the player's
// and the sequence's stations. The rotate button is refreshed here because SetSequencePlayer
// returns early when given null.
void FilterView::OnSequenceClosed() {
    if (mImpl->zoom.IsCreated()) mImpl->zoom.Enable(false);
    if (mImpl->fit.IsCreated()) mImpl->fit.Enable(false);
    if (mImpl->transport) {
        if (mImpl->transport->IsCreated()) mImpl->transport->Destroy();
        mImpl->transport.reset();
    }
    SetSequencePlayer(nullptr);
    RefreshRotateButton();
}

void FilterView::RefreshRotateButton() {
    // A click with nothing to turn would do nothing and say nothing.
    if (mImpl->rotate.IsCreated())
        mImpl->rotate.Enable(Dravo::ComponentChainActions::CanRotateSelectedClips(Dravo::GetActiveSequence()));
}

// Replaces the followed player; null just stops following. The station IDs are stored on joining
// and used again on leaving, so the old player need not be asked for them and the header leaves
// exactly the stations it joined.
void FilterView::SetSequencePlayer(std::shared_ptr<Tesk::Player> player) {
    PrivateImpl& d = *mImpl;
    if (d.player) {
        qelcore::messaging::RemoveListener(d.playerStation, this);
        if (!d.sequenceStation.empty()) qelcore::messaging::RemoveListener(d.sequenceStation, this);
        d.playerStation = {};
        d.sequenceStation = {};
    }
    d.player = std::move(player);
    if (!d.player) return;
    d.playerStation = d.player->GetStationID();
    qelcore::messaging::AddListener(d.playerStation, this);
    // If the sequence offers no notification interface, sequenceStation stays empty and the next
    // call skips leaving it.
    if (const BE::Ref<BE::INotification> notification{d.player->GetSequence()}) {
        d.sequenceStation = notification->GetStationID();
        qelcore::messaging::AddListener(d.sequenceStation, this);
    }
    RefreshRotateButton();
}

qelcore::classref::InterfaceRef<WSP::IWSPView> FilterView::GetUnknownRef() {
    return qelcore::classref::InterfaceRef<WSP::IWSPView>(this);
}

// The controls are the header's children, so the row is laid out in the
// header's own client rectangle; the new bounds are the parent's coordinates.
void FilterView::SetBoundsSelf(const Tuvex::Rect&) {
    // Picks one of three layouts by width, then places and shows the controls to match. The passed
    // bounds are ignored in favour of the client rectangle, so FinishCreateSelf can call this at
    // any time to lay the row out again.
    const Tuvex::Rect r = ClientRect();
    const bool quick = IsQuickMode();
    const int fw = mImpl->freeze.GetBounds().width;
    const int hw = mImpl->help.GetBounds().width;
    // e is the width at which the narrowest bar and the full slider both fit, f the width at which
    // the full bar and the extra controls fit too. Unscaled and outside quick mode, e is 150 + 40
    // + 404 = 594 and f is 680 + 80 + 404 = 1164 plus two help button widths. The side widths
    // count twice because the bar is centred.
    const int e = quick ? S(150) + 16 * S(10) + 6 * fw + 2 : S(150) + 4 * S(10) + 2 * S(202);
    const int f = quick ? S(680) + 16 * S(10) + 6 * fw + 2 : S(680) + 8 * S(10) + 2 * S(202) + 2 * hw;
    const auto w = static_cast<unsigned>(std::max(0, r.width));

    bool actionsShown = true, extrasShown = false;
    // From f up, the bar and the slider have their full widths, and markers and help appear.
    if (w >= static_cast<unsigned>(f)) {
        mImpl->transportWidth = S(680);
        mImpl->zoomWidth = S(202);
        extrasShown = true;
    } else if (w >= static_cast<unsigned>(e)) {
        // Between e and f the bar takes up all the spare width: with e at 594, a header 700 wide
        // gives it 700 - 594 + 150 = 256.
        mImpl->transportWidth = r.width - e + S(150);
        mImpl->zoomWidth = S(202);
    } else {
        mImpl->transportWidth = S(150);
        // Below e the bar stays at its narrowest and the slider shrinks instead. Unscaled, the
        // limit is 594 - 124 = 470; at 532 the slider band is 140 + 62 / 2 = 171, and at 594 it
        // would reach 202, so the layouts meet without a jump. Narrower than the limit, the action
        // buttons are hidden. In quick mode the limit is e itself, so everything below e hides
        // them.
        const int narrowest = quick ? e : e + 2 * (S(140) - S(202));
        if (r.width >= narrowest)
            mImpl->zoomWidth = S(140) + (r.width - narrowest) / 2;
        else
            actionsShown = false;
    }

    const int top = r.y + S(14);
    const int rowHeight = quick ? r.height - S(14) - S(5) : r.height - S(14) - 2 * S(5);
    if (mImpl->transport && mImpl->transport->IsCreated())
        mImpl->transport->SetBounds(Tuvex::Rect(r.x + std::max(0, (r.width - mImpl->transportWidth) / 2), r.y + S(1),
                                                mImpl->transportWidth, r.height - 2 * S(1)));

    const int freezeX = r.x + S(10);
    // The three buttons are spaced by the width of the freeze button, though each keeps its own.
    // With a width of 24, unscaled, they start at 10, 54 and 98.
    const int rotateX = freezeX + fw + 2 * S(10);
    const int deleteX = rotateX + fw + 2 * S(10);
    const std::pair<Tuvex::ThemeButton*, int> row[] = {
        {&mImpl->freeze, freezeX}, {&mImpl->rotate, rotateX}, {&mImpl->remove, deleteX}};
    for (const auto& [button, x] : row) {
        if (!button->IsCreated()) continue;
        button->SetBounds(Tuvex::Rect(x, top, button->GetBounds().width, rowHeight));
        // Object tracking's hiding of freeze frame outlasts a resize.
        button->Show(actionsShown && !(button == &mImpl->freeze && !mFreezeAllowed));
    }
    // When the actions are hidden these controls keep their old bounds; the Show calls further
    // down take them off the strip.
    if (actionsShown && !quick) {
        const Tuvex::Rect d = mImpl->remove.GetBounds();
        const Tuvex::Rect m = mImpl->markers.GetBounds();
        mImpl->markers.SetBounds(
            Tuvex::Rect(d.x + d.width + 2 * S(10), top + (rowHeight - m.height) / 2, m.width, m.height));
        const int helpX = r.x + r.width - hw - S(10);
        mImpl->help.SetBounds(Tuvex::Rect(helpX, top + 3, hw, rowHeight - 6));
        // The slider band stands left of the help button when that is shown, otherwise against the
        // right margin. Unscaled, a header 700 wide puts it at 700 - 10 - 202 = 488; one 1300 wide
        // with a help button of 20 has help at 1270 and the band at 1270 - 20 - 202 = 1048.
        const int zoomX = extrasShown ? helpX - 2 * S(10) - mImpl->zoomWidth : r.x + r.width - S(10) - mImpl->zoomWidth;
        // Fit to Visible Timeline takes the band's left end, the slider the rest.
        const int fitWidth = S(kFitButtonWidth);
        mImpl->fit.SetBounds(Tuvex::Rect(zoomX, top, fitWidth, rowHeight));
        mImpl->zoom.SetBounds(Tuvex::Rect(zoomX + fitWidth + S(2), top, mImpl->zoomWidth - fitWidth - S(2), rowHeight));
    }
    if (!quick) {
        // Zoom and fit follow the action buttons, while markers and help need the widest layout.
        // All four are tested because a layout can run before they are created.
        if (mImpl->zoom.IsCreated()) mImpl->zoom.Show(actionsShown);
        if (mImpl->fit.IsCreated()) mImpl->fit.Show(actionsShown);
        if (mImpl->markers.IsCreated()) mImpl->markers.Show(extrasShown);
        if (mImpl->help.IsCreated()) mImpl->help.Show(extrasShown);
    }
}

void FilterView::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    PaintStripGround(dc, client);
    // The separator stands to the right of the last visible button of the left group: markers if
    // shown, otherwise delete. With neither visible there is nothing to separate and no line is
    // drawn. Because the place is taken from the button's bounds, the layout must have run first.
    Tuvex::ThemeButton* reference = nullptr;
    if (mImpl->markers.IsCreated() && mImpl->markers.IsShown())
        reference = &mImpl->markers;
    else if (mImpl->remove.IsCreated() && mImpl->remove.IsShown())
        reference = &mImpl->remove;
    if (!reference) return;
    const Tuvex::Rect b = reference->GetBounds();
    const int x = b.x + b.width + 2 * S(10);
    dc.DrawLine(Tuvex::Point(x, client.y + S(14)), Tuvex::Point(x, client.y + client.height - S(5)), kFilterSeparator,
                1.0f);
}

bool FilterView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    PaintStripGround(dc, ClientRect());
    return true;
}

// Closes the open contextual popups on a press on the strip, but returns false, so the press is
// not claimed here.
bool FilterView::LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    return false;
}

// Fills in the text for the three action buttons; for another command the caller's text is left as
// it was.
void FilterView::GetToolTipText(const std::uint64_t& commandID, Tuvex::PlatformString& text) {
    if (commandID == static_cast<std::uint32_t>(WSP::kCmdFreezeFrame))
        text = Localize("$$$/WCV/TransportView/FreezeFrameCommandToolTipString=Freeze frame");
    else if (commandID == static_cast<std::uint32_t>(WSP::kCmdRotateRight))
        text = Localize("$$$/WCV/TransportView/RotateRightCommandToolTipString=Rotate right");
    else if (commandID == static_cast<std::uint32_t>(WSP::kCmdDeleteAndCloseGap))
        text = Localize("$$$/WCV/TransportView/RippleDeleteCommandToolTipString=Delete");
}

// Returns true for commands dealt with here. What is not recognised goes to the transport bar, or
// is refused when no sequence is open and there is no bar.
bool FilterView::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    if (id == WCV::kCmdAddDiscMarker) {
        AddDiscMarker();
        return true;
    }
    // Rotate and delete go on to the views that obey them; their buttons
    // record the press (PressRecordingButton).
    if (id == WSP::kCmdRotateRight || id == WSP::kCmdDeleteAndCloseGap) return false;
    // The help button's record carries its own id; both reach help.
    if (id == kCmdFilterViewHelp || id == kCmdFilterViewHelpButton) {
        OpenHelp();
        return true;
    }
    // Zoom and fit commands count as handled even when the slider does not exist, as in quick
    // mode; they then have no effect and are not passed on.
    if (id == Tuvex::kCmdZoomIn || id == Tuvex::kCmdZoomOut) {
        if (mImpl->zoom.IsCreated()) Zoom(id == Tuvex::kCmdZoomIn);
        return true;
    }
    if (id == kCmdFilterViewFitTimeline) {
        if (mImpl->zoom.IsCreated()) FitToVisibleTimeline();
        return true;
    }
    return mImpl->transport ? mImpl->transport->ObeyCommand(command) : false;
}

void FilterView::Zoom(bool in) {
    // The step of a click on the slider's end.
    const std::uint32_t next = mImpl->zoom.StepPosition(in);
    mImpl->zoom.SetPosition(next);
    // The position is read back after it is set, together with the range that OnZoomChanged needs
    // to check it. From there a zoom command takes the same path as a slider move, with 0 as its
    // value.
    std::uint32_t position = 0, range = 0;
    mImpl->zoom.GetPosition(position, range);
    OnZoomChanged(0, position, range);
}

void FilterView::FitToVisibleTimeline() {
    // The step the header was told, while it lasts.
    const FilterStepReaction* reaction = FindFilterStepReaction(mStepID);
    // Settled before the guidance is hidden and the broadcast goes out, so the answer belongs to
    // the step in force when the fit was requested. The step is reported done only after the fit
    // message has been sent.
    const bool asked = reaction && reaction->role == FilterStepRole::kFitTimeline;
    if (IsZoomGuidanceStep()) HideZoomGuidance();
    qelcore::messaging::BroadcastMessage(kStation_FilterView, Tesk::FitToVisibleTimelineMessage());
    if (asked) qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
}

// Call this only after IsZoomGuidanceStep has returned true: the manager is used without a null
// test.
void FilterView::HideZoomGuidance() {
    if (mImpl->zoom.IsCreated()) mImpl->zoom.SetPaintHighlight(false);
    if (mImpl->fit.IsCreated()) mImpl->fit.SetPaintHighlight(false);
    if (auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow()) arrow->HideArrowWindow();
}

// Shared end point for slider messages and zoom commands. A position beyond the range is not
// broadcast, though the guidance is still dismissed.
void FilterView::OnZoomChanged(std::int32_t value, std::uint32_t position, std::uint32_t range) {
    if (IsZoomGuidanceStep()) HideZoomGuidance();
    if (position <= range)
        qelcore::messaging::BroadcastMessage(kStation_FilterView,
                                             Tesk::FilterViewZoomSliderChanged(value, position, range));
}

// Without the common zoom limiter, or with a sequence that keeps no
// properties, the slider stays or reads the default zoom rather than throwing:
// this runs inside FinishCreateSelf and message handling, where an exception
// would leave the header half made.
void FilterView::RefreshZoomSliderPosition() {
    auto limiters = Tesk::CommonZoomLimiter::Instance();
    Tesk::SequenceZoomLimiter* limiter = limiters ? limiters->GetCommonZoomLimiter() : nullptr;
    if (!mImpl->zoom.IsCreated() || !limiter || !limiter->GetSequence()) return;
    if (IsZoomGuidanceStep()) HideZoomGuidance();

    double timePerPixel = 0.5;
    if (const auto sequence = Dravo::GetActiveSequence()) {
        BE::SerializeableValue value(0.0);
        BE::Ref<BE::IProperties> properties{sequence};
        // A missing, non-finite or non-positive zoom reads as the default.
        if (properties && properties->GetValue(qelcore::utility::ImmutableString("TL.SQTimePerPixel"), value) &&
            std::isfinite(value.GetDouble()) && value.GetDouble() > 0)
            timePerPixel = value.GetDouble();
    }
    std::uint32_t position = 0, range = 0;
    mImpl->zoom.GetPosition(position, range);
    // A slider with no range has no place to compute, so it is left alone.
    if (range == 0) return;
    const auto [f0, f1] = limiter->CalculateZoomFactors();
    const double exponent = limiter->GetZoomCurveExponent();
    std::uint32_t next = 0;
    // The base is kept within [0, 1], so the slider never leaves [0, range];
    // equal factors or an odd exponent give the slider's start.
    if (f1 != f0 && std::isfinite(f0) && std::isfinite(f1) && std::isfinite(exponent) && exponent != 0) {
        // Turns time per pixel into a place on the curve between the two zoom factors. With
        // factors 1 and 5, exponent 2, range 100 and 0.5 time per pixel, the zoom is 2, the base
        // (2 - 1) / 4 = 0.25, its root 0.5, and 50.5 is cut to 50. The added 0.5 rounds to the
        // nearest position.
        const double base = std::clamp((1.0 / timePerPixel - f0) / (f1 - f0), 0.0, 1.0);
        const double placed = std::pow(base, 1.0 / exponent) * range + 0.5;
        // A base of 0 with a negative exponent gives infinity, which must not be cast to an
        // integer; next then stays 0. The clamp also removes the rounding excess at the top, where
        // 100.5 becomes 100.
        if (std::isfinite(placed)) next = static_cast<std::uint32_t>(std::clamp(placed, 0.0, double(range)));
    }
    mImpl->zoom.SetPosition(std::min(next, range));
    Invalidate();
}

// Puts a disc marker at the current position, or opens the editor for the one already there. The
// new marker is added before its dialog opens, so a dialog that is not accepted has to be followed
// by removing it again.
void FilterView::AddDiscMarker() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto project = Dravo::GetProject();
    if (!sequence || !project) return;
    std::shared_ptr<Tesk::Player> player;
    if (Tesk::SequencePlayer::Create(sequence, project, player) != 0 || !player) return;
    BE::Ref<BE::IDVDMarkerOwner> owner{sequence};
    const BE::Ref<BE::IDVDMarkers> markers = owner ? owner->GetDVDMarkers() : BE::Ref<BE::IDVDMarkers>();
    // The platform's contract failure (report, then the error message) and
    // no marker, rather than an exception out of a menu command.
    if (!markers) {
        qelcore::debug::ReportInputContractViolation("sequence with disc markers", __FILE__, __func__);
        return;
    }
    // Read before playback is stopped, so the marker belongs to the moment the command arrived.
    const qelmediatypes::TickTime time = player->GetCurrentPosition();
    Tesk::SequenceMarkers dialogs(nullptr);
    if (Dravo::DVDMarkerActions::GetMarker(markers, time)) {
        // An existing marker is edited only while the player is stopped; during playback the
        // command leaves both marker and playback as they are.
        if (player->IsStopped()) dialogs.EditSequenceDVDMarker(markers, time, sequence, false, true);
        return;
    }
    if (!player->IsStopped()) player->StopPlayback();
    // Tested before adding: with 98 markers one more may be added, with 99 the message appears
    // instead. Playback has already been stopped by then.
    if (markers->GetCount() >= 99) {
        Tesk::ShowInvalidDVDMarkersMessage(1, 0);
        return;
    }
    // The sequence's own video rate is the one the platform's frame alignment
    // picks for a sequence with video.
    const qelmediatypes::TickTime aligned = time.AlignToFrame(sequence->GetVideoFrameRate());
    if (!dialogs.AddDVDMarker(markers, aligned, false, 0, false)) return;
    // A result of 1 keeps the marker and records its type for usage. The marker is looked up again
    // by its aligned time after the dialog, and if none is found there, nothing is recorded or
    // removed.
    if (dialogs.EditSequenceDVDMarker(markers, aligned, sequence, true, false) == 1) {
        if (auto marker = Dravo::DVDMarkerActions::GetMarker(markers, aligned)) {
            Glimmet::GlimmetDataGroup record("Marker");
            record.SetDataValue("MarkerType", "DVD");
            record.AddDataUsage(Dravo::Utilities::GetDVDMarkerTypeString(marker->GetType()));
        }
    } else if (auto marker = Dravo::DVDMarkerActions::GetMarker(markers, aligned)) {
        Dravo::DVDMarkerActions::RemoveMarker(markers, marker, true);
    }
}

// The page depends on the mode at the time of the call, and the same page ID goes into the usage
// record and to the help centre.
void FilterView::OpenHelp() {
    const Tuvex::PlatformString page = IsQuickMode() ? Dravo::kHelpVantrelleMirovel130_QuickStoryrailPageID
                                                     : Dravo::kHelpVantrelleMirovel130_ExpertTimelinePageID;
    Glimmet::GlimmetDataGroup record("HelpHooks", true);
    record.SetDataValue("Help Launched", page);
    Dravo::QuendorHelpCenter::OpenHelpPage(page);
}

// Takes the messages of all the joined stations and sorts them by type alone, not by sender; the
// first matching branch wins and unknown types are ignored.
void FilterView::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* zoom = message.As<Tuvex::ZoomSliderChangedMessage>()) {
        OnZoomChanged(zoom->GetValue(), zoom->GetPosition(), zoom->GetRange());
    } else if (message.Is<Dravo::SequenceClipSelectionChangedMessage>() || message.Is<BE::SequenceChangedMessage>()) {
        // The sequence's own station: what is selected, or what it holds, changed.
        RefreshRotateButton();
    } else if (message.Is<Dravo::SequenceOpenedMessage>()) {
        // Opening can happen long after creation, so there is no rectangle to pass on; the zero
        // one makes the bar use the current client area.
        CreateTransportView(Tuvex::Rect(0, 0, 0, 0));
        RefreshRotateButton();
    } else if (message.Is<Dravo::SequenceClosedMessage>()) {
        OnSequenceClosed();
    } else if (message.Is<Tesk::RefreshZoomSliderPositionMessage>()) {
        RefreshZoomSliderPosition();
    } else if (message.Is<WSP::ViewContainerResizingStartMessage>()) {
        // The guidance arrow is taken down while the splitter is dragged, since the slider it
        // points at may move. When the drag ends, the zoom highlight is requested again, provided
        // a zoom step is still active.
        mResizing = true;
        if (IsZoomGuidanceStep())
            if (auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow()) arrow->HideArrowWindow();
    } else if (message.Is<WSP::ViewContainerResizingEndMessage>()) {
        mResizing = false;
        if (IsZoomGuidanceStep()) UpdateCoachMarksHighlight(Steps::GettingStarted::kHighlightZoom);
    } else if (const auto* tracking = message.As<Dravo::ObjectTrackingModeChangedMessage>()) {
        // Kept as a member, not just applied to the button, so that SetBoundsSelf can take it into
        // account at the next layout.
        mFreezeAllowed = !tracking->IsTracking();
        if (mImpl->freeze.IsCreated()) mImpl->freeze.Show(mFreezeAllowed);
    }
}

}  // namespace WCV
