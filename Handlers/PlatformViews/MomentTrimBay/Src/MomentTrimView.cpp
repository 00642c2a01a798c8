#include "MomentTrimBay/MomentTrimView.h"

#include <algorithm>
#include <string>

#include "BaySupport/SelectedClip.h"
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
constexpr int kPreviewTimer = 1;
constexpr int kPreviewPeriodMs = 40;

}  // namespace

qelcore::geom::ExtentT<int> MomentTrimView::GetPreferredFloatingSize() { return {ToolScaled(560), ToolScaled(200)}; }

MomentTrimView::MomentTrimView() : mStrip(mModel), mGuidedMarks(MomentTrimGuidedMarks()) { SetName("Trimwise"); }

MomentTrimView::~MomentTrimView() {
    if (IsCreated()) Destroy();
}

void MomentTrimView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    const Tuvex::Rect empty;
    BaySupport::CreateToolHeading(mHeading, this);
    mStrip.Create(this, empty);
    mStrip.Show();
    mStrip.SetOnToggled([this] {
        StopPreview();
        ShowState();
    });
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
    mStrip.Invalidate();
}

void MomentTrimView::SetSizeSelf(int, int) { Layout(); }

void MomentTrimView::Layout() {
    if (!mStatus.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    const int width = std::max(client.width - 2 * kMargin, 1);
    int y = kMargin;
    mHeading.SetBounds({kMargin, y, width, kRowHeight});
    y += kRowHeight + kMargin;
    mStrip.SetBounds({kMargin, y, width, SceneStrip::GetPreferredHeight()});
    y += SceneStrip::GetPreferredHeight() + kMargin;
    mPreview.SetBounds({kMargin, y, kButtonWidth, kRowHeight});
    const int right = kMargin + width;
    mExportMerged.SetBounds({right - kButtonWidth, y, kButtonWidth, kRowHeight});
    mCancel.SetBounds({right - 2 * kButtonWidth - kMargin, y, kButtonWidth, kRowHeight});
    y += kRowHeight + kMargin;
    mStatus.SetBounds({kMargin, y, width, kRowHeight});
    mGuidedMarks.Repoint(*this, mGuidedMarks.GetStep());
}

bool MomentTrimView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    Tuvex::FillWindowBackground(dc, ClientRect());
    return true;
}

void MomentTrimView::DidShow() {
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
        Close();
        return true;
    }
    return Tuvex::WindowImpl::ObeyCommand(command);
}

void MomentTrimView::Preview() {
    const auto player = Dravo::GetSharedPlayer(mSequence);
    const auto first = mModel.PreviewPosition(mModel.HasClip() ? mModel.GetScene(0).start : TickTime());
    if (!player || !first) {
        mStatus.SetString(u"Nothing to preview: no monitor shows the movie, or no scene is marked.");
        return;
    }
    player->SetPosition(*first);
    player->Play(1);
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
    if (*next != at) player->SetPosition(*next);
}

void MomentTrimView::StopPreview() {
    if (!mPreviewing) return;
    mPreviewing = false;
    RemoveTimer(kPreviewTimer);
    if (const auto player = Dravo::GetSharedPlayer(mSequence)) player->StopPlayback();
    ShowState();
}

void MomentTrimView::ExportMergedClip() {
    StopPreview();
    const auto sections = mModel.MarkedSections();
    if (!ExportMerged(mSequence, mClip, sections)) {
        mStatus.SetString(u"The marked scenes could not be merged: the clip changed or is locked.");
        return;
    }
    mGuidedMarks.Use(kControl_ExportMerged);
    Close();
}

void MomentTrimView::Close() {
    StopPreview();
    mModel.SetClip({}, {}, 1);
    mClip = {};
    ShowState();
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kMTViewID));
}

}  // namespace MomentTrimBay
