/*
 * Runs the scene-marking tool: it takes the selected video clip into a model, lets the user change
 * which scenes are marked, previews them and exports them merged. The strip, the slider, the style
 * button and the playhead button change the model, then go through MarksChangedBy, which stops a
 * preview, shows the model's state again and moves the guide on. Preview steers the shared player
 * from a timer. Export and Cancel both go through Close, which empties the model and asks the
 * workspace to hide the view.
 */
#include "MomentTrimBay/MomentTrimView.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "BaySupport/SelectedClip.h"
#include "BaySupport/ToolSteps.h"
#include "Dravo/Dravo.h"
#include "Dravo/SharedPlayer.h"
#include "MomentTrimBay/MergeEdit.h"
#include "MomentTrimBay/MomentTrimCommandIDs.h"
#include "MomentTrimBay/MomentTrimControls.h"
#include "BaySupport/ToolPanel.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace MomentTrimBay {

namespace {
using BaySupport::Seconds;
using BaySupport::ToolScaled;
const int kMargin = ToolScaled(10);
const int kRowHeight = ToolScaled(26);
const int kButtonWidth = ToolScaled(120);
const int kSliderLabelWidth = ToolScaled(90);
constexpr int kPreviewTimer = 1;
// The player's position is checked 25 times a second, so playback can run up to about 40 ms past a
// section before it jumps.
constexpr int kPreviewPeriodMs = 40;

struct StyleName {
    VideoStyle style;
    const char16_t* label;
};
// The order here is the order in which the style button steps through them, and the first label is
// the one the button is created with.
constexpr StyleName kStyleNames[] = {
    {VideoStyle::kBalanced, u"Video Style: Balanced"},
    {VideoStyle::kAction, u"Video Style: Action"},
    {VideoStyle::kCalm, u"Video Style: Calm"},
};

}  // namespace

qelcore::geom::ExtentT<int> MomentTrimView::GetPreferredFloatingSize() { return {ToolScaled(560), ToolScaled(272)}; }

// The slider reports on a station of its own, so this view hears no other slider there.
MomentTrimView::MomentTrimView()
    : mStrip(mModel),
      mSliderStation(qelcore::messaging::RegisterUniqueStation()),
      mSlider(this, mSliderStation, 0),
      mGuidedMarks(MomentTrimGuidedMarks()) {
    SetName("Trimwise");
    mSliderListener.Listen(mSliderStation);
}

// The window goes first, while the station its slider was given still exists; the station is
// disposed of only after the listener has left it.
MomentTrimView::~MomentTrimView() {
    if (IsCreated()) Destroy();
    mSliderListener.StopListening(mSliderStation);
    qelcore::messaging::DisposeStation(mSliderStation);
}

// The controls are made with empty bounds and get their places from Layout at the end. The status
// line is made last, because ShowState and Layout take its existence as the sign that the other
// controls are there.
void MomentTrimView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    const Tuvex::Rect empty;
    BaySupport::CreateToolHeading(mHeading, this);
    mStyle.Create(this, empty, kStyleNames[0].label, kCmdNextVideoStyle);
    mStyle.SetName(kControl_VideoStyle);
    mStyle.Show();
    mStrip.Create(this, empty);
    mStrip.Show();
    mStrip.SetOnToggled([this] { MarksChangedBy(kControl_BestScenes); });
    mSliderLabel.Create(this, empty, false);
    mSliderLabel.SetTextColorID(Tuvex::kColor_TextDefault);
    mSliderLabel.SetString(u"Best scenes");
    mSliderLabel.Show();
    mSlider.Create(this, empty);
    mSlider.SetName(kControl_SceneSlider);
    mSlider.SetIntegerOption(1);
    mSlider.Show();
    mMarkManually.Create(this, empty, u"Mark Manually", kCmdMarkManually);
    mMarkManually.SetName(kControl_MarkManually);
    mMarkManually.Show();
    mPreview.Create(this, empty, u"Preview", kCmdPreviewScenes);
    mPreview.SetName(kControl_Preview);
    mPreview.Show();
    mExportMerged.Create(this, empty, u"Export Merged", kCmdExportMerged);
    mExportMerged.SetName(kControl_ExportMerged);
    mExportMerged.Show();
    mCancel.Create(this, empty, u"Cancel", kCmdMomentTrimCancel);
    mCancel.SetName(kControl_Cancel);
    mCancel.Show();
    mStatus.Create(this, empty, false);
    mStatus.SetTextColorID(Tuvex::kColor_TextDefault);
    mStatus.Show();
    TakeSelectedClip();
    Layout();
}

// The preview stops before mSequence is replaced, since StopPreview finds the player through the
// old sequence. Without a selected video clip the model gets an empty span, and the tool shows its
// hint instead of a clip.
bool MomentTrimView::TakeSelectedClip() {
    StopPreview();
    mSequence = Dravo::GetActiveSequence();
    mClip = BaySupport::SelectedVideoClip(mSequence);
    if (mClip)
        mModel.SetClip(mClip->GetStart(), mClip->GetEnd(), mSequence->GetVideoFrameRate().GetTicksPerFrame());
    else
        mModel.SetClip({}, {}, 1);
    ShowState();
    return mModel.HasClip();
}

// Brings the controls in line with the model without changing any marks. It rewrites the status
// line each time, so a message set by a failed command stays only until the next call, and must be
// set after any call made on the way.
void MomentTrimView::ShowState() {
    if (!mStatus.IsCreated()) return;
    BaySupport::ShowToolHeading(mHeading, "Trimwise", mClip);
    const auto sections = mModel.MarkedSections();
    std::string status;
    if (!mModel.HasClip())
        status = "Select a video clip on the timeline, then open Trimwise again.";
    else if (sections.empty())
        status = "No scene is marked: click the scenes to keep.";
    else
        status = std::to_string(sections.size()) + (sections.size() == 1 ? " section, " : " sections, ") +
                 Seconds(mModel.MarkedLength()) + (mPreviewing ? ": previewing" : "");
    mStatus.SetString(qelcore::utility::UTF8to16(status));
    mPreview.Enable(!sections.empty());
    mExportMerged.Enable(!sections.empty());
    for (const StyleName& name : kStyleNames)
        if (name.style == mModel.GetStyle()) mStyle.SetText(name.label);
    mStyle.Enable(mModel.HasClip());
    // The upper end is kept at 1 or more, so that a model without scenes does not turn the range
    // round.
    mSlider.SetRange(1.0f, static_cast<float>(std::max(mModel.GetSceneCount(), 1)));
    mSlider.SetValue(static_cast<float>(mModel.GetBestCount()));
    mSlider.Enable(mModel.HasClip());
    mMarkManually.Enable(mModel.HasClip());
    mStrip.Invalidate();
}

void MomentTrimView::OnSliderMessage(const qelcore::messaging::Message& message) {
    std::optional<float> value;
    if (const auto* changing = message.As<Tuvex::FloatSliderControlChangingMessage>()) value = changing->value;
    if (const auto* changed = message.As<Tuvex::FloatSliderControlChangedMessage>()) value = changed->value;
    if (!value || !mModel.HasClip()) return;
    // Messages come both during a drag and at its end, and the value is rounded to a whole count.
    // Going from 2.6 to 3.4 stays at 3, so the marks are set once and later hand changes are not
    // overwritten by an equal count.
    const int count = static_cast<int>(std::lround(*value));
    if (count == mModel.GetBestCount()) return;
    mModel.SetBestCount(count);
    MarksChangedBy(kControl_SceneSlider);
}

// Call this after the model has changed, with the name of the control the guide should count as
// used.
void MomentTrimView::MarksChangedBy(const char* control) {
    StopPreview();
    ShowState();
    mGuidedMarks.Advance(*this, control);
}

void MomentTrimView::NextVideoStyle() {
    if (!mModel.HasClip()) return;
    const auto at = std::find_if(std::begin(kStyleNames), std::end(kStyleNames),
                                 [this](const StyleName& name) { return name.style == mModel.GetStyle(); });
    // The last style wraps round to the first, and a style missing from the table also leads
    // there: Balanced, Action, Calm, then Balanced again.
    const auto next = at == std::end(kStyleNames) || at + 1 == std::end(kStyleNames) ? std::begin(kStyleNames) : at + 1;
    mModel.SetStyle(next->style);
    MarksChangedBy(kControl_VideoStyle);
}

// The scene under the playhead: what the user stopped at in the monitor.
void MomentTrimView::MarkManually() {
    const auto player = Dravo::GetSharedPlayer(mSequence);
    // Without a player the scene is -1, and a scene that Toggle refuses leads to the hint, with
    // the preview and the guide left alone.
    const int scene = player ? mModel.SceneAtTime(player->GetCurrentPosition()) : -1;
    if (!mModel.Toggle(scene)) {
        mStatus.SetString(u"Move the playhead into the clip to mark the scene there.");
        return;
    }
    MarksChangedBy(kControl_MarkManually);
}

void MomentTrimView::SetSizeSelf(int, int) { Layout(); }

void MomentTrimView::Layout() {
    if (!mStatus.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    const int width = std::max(client.width - 2 * kMargin, 1);
    int y = kMargin;
    mHeading.SetBounds({kMargin, y, width, kRowHeight});
    y += kRowHeight + kMargin;
    mStyle.SetBounds({kMargin, y, kButtonWidth + kButtonWidth / 2, kRowHeight});
    y += kRowHeight + kMargin;
    mStrip.SetBounds({kMargin, y, width, SceneStrip::GetPreferredHeight()});
    y += SceneStrip::GetPreferredHeight() + kMargin;
    mSliderLabel.SetBounds({kMargin, y, kSliderLabelWidth, kRowHeight});
    // The slider takes what the label, the button and two gaps leave. With a client width of 560
    // and unscaled sizes, width is 540 and the slider gets 540 - 90 - 120 - 20 = 310, from 110 to
    // 420, a margin short of the button at 430.
    const int sliderWidth = std::max(width - kSliderLabelWidth - kButtonWidth - 2 * kMargin, 1);
    mSlider.SetBounds({2 * kMargin + kSliderLabelWidth, y, sliderWidth, kRowHeight});
    mMarkManually.SetBounds({kMargin + width - kButtonWidth, y, kButtonWidth, kRowHeight});
    y += kRowHeight + kMargin;
    mPreview.SetBounds({kMargin, y, kButtonWidth, kRowHeight});
    const int right = kMargin + width;
    mExportMerged.SetBounds({right - kButtonWidth, y, kButtonWidth, kRowHeight});
    mCancel.SetBounds({right - 2 * kButtonWidth - kMargin, y, kButtonWidth, kRowHeight});
    y += kRowHeight + kMargin;
    mStatus.SetBounds({kMargin, y, width, kRowHeight});
    // The guide's arrow is aimed again, as the control it points at may have moved.
    mGuidedMarks.Repoint(*this, mGuidedMarks.GetStep());
}

bool MomentTrimView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    Tuvex::FillWindowBackground(dc, ClientRect());
    return true;
}

void MomentTrimView::DidShow() {
    BaySupport::KeepToolPanelOverTheTimeline(*this);
    // Opened again on another clip: the tool starts over on the selection.
    if (!mModel.HasClip() || !mClip ||
        !BaySupport::SelectedVideoClip(Dravo::GetActiveSequence()).IsSameObject(mClip))
        TakeSelectedClip();
    mGuidedMarks.Join(*this);
    mGuidedMarks.Repoint(*this, mGuidedMarks.GetStep());
}

bool MomentTrimView::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    if (id == kCmdPreviewScenes) {
        Preview();
        return true;
    }
    if (id == kCmdExportMerged) {
        ExportMergedClip();
        return true;
    }
    if (id == kCmdMomentTrimCancel) {
        Cancel();
        return true;
    }
    if (id == kCmdNextVideoStyle) {
        NextVideoStyle();
        return true;
    }
    if (id == kCmdMarkManually) {
        MarkManually();
        return true;
    }
    return Tuvex::WindowImpl::ObeyCommand(command);
}

void MomentTrimView::Preview() {
    const auto player = Dravo::GetSharedPlayer(mSequence);
    // The first scene is read only when there is a clip. Asking from its start gives the position
    // to begin at, or nothing when there is none to play.
    const auto first = mModel.PreviewPosition(mModel.HasClip() ? mModel.GetScene(0).start : TickTime());
    if (!player || !first) {
        mStatus.SetString(u"Nothing to preview: no monitor shows the movie, or no scene is marked.");
        return;
    }
    player->SetPosition(*first);
    player->Play(1);
    // The flag is set before ShowState, which adds the previewing note to the status line because
    // of it.
    mPreviewing = true;
    SetTimer(kPreviewTimer, kPreviewPeriodMs);
    ShowState();
}

bool MomentTrimView::TimerNotifySelf(int timerID) {
    if (timerID != kPreviewTimer) return false;
    FollowPreview();
    return true;
}

void MomentTrimView::FollowPreview() {
    if (!mPreviewing) return;
    const auto player = Dravo::GetSharedPlayer(mSequence);
    // A speed of 0 means playback has stopped by other means, for instance at the monitor, so the
    // preview ends too.
    if (!player || player->GetPlaySpeed() == 0) {
        StopPreview();
        return;
    }
    const TickTime at = player->GetCurrentPosition();
    const auto next = mModel.PreviewPosition(at);
    if (!next) {
        StopPreview();
        return;
    }
    // The same position back means the player may run on; another one is a jump over unmarked
    // scenes. Setting it only when it differs avoids a seek on each tick.
    if (*next != at) player->SetPosition(*next);
}

// Does nothing when no preview runs, so any path may call it first. The flag is cleared before
// ShowState, so that the previewing note goes from the status line.
void MomentTrimView::StopPreview() {
    if (!mPreviewing) return;
    mPreviewing = false;
    RemoveTimer(kPreviewTimer);
    if (const auto player = Dravo::GetSharedPlayer(mSequence)) player->StopPlayback();
    ShowState();
}

void MomentTrimView::ExportMergedClip() {
    // Stopping first matters, as it rewrites the status line and would wipe the failure message
    // below.
    StopPreview();
    const auto sections = mModel.MarkedSections();
    if (!ExportMerged(mSequence, mClip, sections)) {
        mStatus.SetString(u"The marked scenes could not be merged: the clip changed or is locked.");
        return;
    }
    // On failure the panel stays open with its marks. On success the guide is told of the use
    // before Close hides the view, and the sections were copied out before Close empties the
    // model.
    mGuidedMarks.Use(kControl_ExportMerged);
    Close();
    // Exported at a step before the one that asks for it, the edit goes on
    // past the tool's steps all the same.
    BaySupport::LeaveToolSteps(MomentTrimToolSteps(), BaySupport::ToolClosed::kApplied);
}

void MomentTrimView::Cancel() {
    Close();
    BaySupport::LeaveToolSteps(MomentTrimToolSteps(), BaySupport::ToolClosed::kCancelled);
}

// The desktop's close request (the window's close box, Alt+F4) is a Cancel.
void MomentTrimView::OnClose() { Cancel(); }

// Clearing the clip makes the next DidShow take the selection afresh, even when the same clip is
// still selected. The view is asked to hide, not destroyed here, so its controls stay for the next
// opening.
void MomentTrimView::Close() {
    StopPreview();
    mModel.SetClip({}, {}, 1);
    mClip = {};
    ShowState();
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kMTViewID));
}

}  // namespace MomentTrimBay
