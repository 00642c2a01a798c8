/*
 * Panel of the time-remapping tool, with a clip strip, buttons and a status line over one zone
 * model. What the user does changes the model first, and ShowState then sets the controls from it,
 * so the controls hold no state of their own that counts. The sequence stays as it was until Done
 * hands the zone to ApplyTimeZone. Done and Cancel both leave through Close, which empties the
 * model, and then tell the guided edit how the tool was left. Steps of the guided edit are
 * answered by naming the control that was used.
 */
#include "TimeRemapBay/TimeRemapView.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "BaySupport/ToolSteps.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "TimeRemapBay/TimeRemapCommandIDs.h"
#include "TimeRemapBay/TimeRemapControls.h"
#include "TimeRemapBay/ZoneEdit.h"
#include "BaySupport/ToolPanel.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace TimeRemapBay {

namespace {
using BaySupport::Seconds;
using BaySupport::ToolScaled;
const int kMargin = ToolScaled(10);
const int kRowHeight = ToolScaled(26);
const int kButtonWidth = ToolScaled(96);
const int kSpeedWidth = ToolScaled(48);
const int kEaseWidth = ToolScaled(96);
// The ids come back in the boxes' change messages, where OnEaseMessage tells the two apart by
// them.
constexpr std::int32_t kEaseInID = 1;
constexpr std::int32_t kEaseOutID = 2;

// The speed as its button says it ('Slow' only names half speed).
std::string SpeedName(double speed) {
    // Half speed stands twice in the table, first as Slow, so that entry is passed over to reach
    // the other name. The exact comparison works because a zone's speed is either copied from this
    // table or the 1.0 that AddZone gives.
    for (const auto& s : TimeRemapSpeeds())
        if (s.speed == speed && std::string_view(s.name) != kControl_Slow) return s.name;
    return "";
}
}  // namespace

qelcore::geom::ExtentT<int> TimeRemapView::GetPreferredFloatingSize() { return {ToolScaled(640), ToolScaled(256)}; }

// Members are initialised in the order the header declares them, not the order written here, so
// mEaseStation must be declared ahead of the two boxes that are given it.
TimeRemapView::TimeRemapView()
    : mStrip(mModel),
      mEaseStation(qelcore::messaging::RegisterUniqueStation()),
      mEaseIn(this, kEaseInID, mEaseStation),
      mEaseOut(this, kEaseOutID, mEaseStation),
      mGuidedMarks(TimeRemapGuidedMarks()) {
    SetName("Time Remapping");
    mEaseListener.Listen(mEaseStation);
}

// The window is destroyed here, while DestroySelf still reaches this class. The listener lets go
// of the station before the station is disposed of.
TimeRemapView::~TimeRemapView() {
    if (IsCreated()) Destroy();
    mEaseListener.StopListening(mEaseStation);
    qelcore::messaging::DisposeStation(mEaseStation);
}

// Children are made with empty bounds and placed by Layout at the end. mStatus is created last
// because ShowState and Layout take its existence as the sign that the other controls exist too.
void TimeRemapView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    const Tuvex::Rect empty;
    BaySupport::CreateToolHeading(mHeading, this);
    mStrip.Create(this, empty);
    mStrip.Show();
    // The strip calls these when a drag ends, not at each move, so the status text and the guided
    // step change on release.
    mStrip.SetOnPlayheadMoved([this] {
        ShowState();
        mGuidedMarks.Use(kControl_Playhead);
    });
    mStrip.SetOnZoneAdjusted([this] {
        ShowState();
        mGuidedMarks.Use(kControl_Zone);
    });
    mAddZone.Create(this, empty, u"Add TimeZone", kCmdAddTimeZone);
    mAddZone.SetName(kControl_AddTimeZone);
    mAddZone.Show();
    for (auto [box, name] : {std::pair{&mEaseIn, kControl_EaseIn}, std::pair{&mEaseOut, kControl_EaseOut}}) {
        box->Create(this, empty);
        box->SetName(name);
        box->SetTitle(qelcore::utility::UTF8to16(name));
        box->Show();
    }
    const auto speeds = TimeRemapSpeeds();
    // A button's command is kCmdZoneSpeed plus its place in the table, which ObeyCommand turns
    // back into an index: the third speed sends kCmdZoneSpeed + 2. The ids after kCmdZoneSpeed
    // must stay free for as many entries as the table has.
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        auto button = std::make_unique<Tuvex::TextButton>();
        button->Create(this, empty, qelcore::utility::UTF8to16(speeds[i].name),
                       kCmdZoneSpeed + Tuvex::CommandID(i));
        button->SetName(speeds[i].name);
        button->Show();
        mSpeeds.push_back(std::move(button));
    }
    mDone.Create(this, empty, u"Done", kCmdTimeRemapDone);
    mDone.SetName(kControl_Done);
    mDone.Show();
    mCancel.Create(this, empty, u"Cancel", kCmdTimeRemapCancel);
    mCancel.SetName(kControl_Cancel);
    mCancel.Show();
    mStatus.Create(this, empty, false);
    mStatus.SetTextColorID(Tuvex::kColor_TextDefault);
    mStatus.Show();
    TakeSelectedClip();
    Layout();
}

// Closed by the desktop, the window goes with its panel and is made again
// when the tool opens next.
void TimeRemapView::DestroySelf() {
    for (auto& button : mSpeeds)
        if (button->IsCreated()) button->Destroy();
    // FinishCreateSelf appends to this list, so leftovers would stand beside the new buttons when
    // the window is made again.
    mSpeeds.clear();
}

// Starts the tool over on the current selection. SetClip drops any zone set before. The result can
// be false even with a clip selected, since the model refuses one shorter than a frame.
bool TimeRemapView::TakeSelectedClip() {
    mSequence = Dravo::GetActiveSequence();
    mClip = SelectedVideoClip(mSequence);
    if (mClip) {
        mModel.SetClip(mClip->GetStart(), mClip->GetEnd(), TicksPerFrame(mSequence));
    } else {
        mModel.SetClip({}, {}, 1);
    }
    ShowState();
    return mModel.HasClip();
}

// Call this after each change to the model. It does nothing while the window's controls do not
// exist.
void TimeRemapView::ShowState() {
    if (!mStatus.IsCreated()) return;
    BaySupport::ShowToolHeading(mHeading, "Time Remapping", mClip);
    std::string status;
    if (!mModel.HasClip())
        status = "Select a video clip on the timeline, then open Time Remapping again.";
    else if (const auto& zone = mModel.GetZone())
        status = "TimeZone " + Seconds(zone->start) + " to " + Seconds(zone->end) + ", play speed " +
                 SpeedName(zone->speed) + (zone->easeIn ? ", ease in" : "") + (zone->easeOut ? ", ease out" : "");
    else
        status = "Playhead at " + Seconds(mModel.GetPlayhead()) + ": click Add TimeZone to start a zone there.";
    mStatus.SetString(qelcore::utility::UTF8to16(status));
    // Adding needs just a clip, but a speed or an ease needs a zone to act on, so those controls
    // are disabled and the boxes unticked until there is one.
    const bool zone = mModel.GetZone().has_value();
    mAddZone.Enable(mModel.HasClip());
    for (auto& button : mSpeeds) button->Enable(zone);
    mEaseIn.SetCheck(zone && mModel.GetZone()->easeIn);
    mEaseOut.SetCheck(zone && mModel.GetZone()->easeOut);
    mEaseIn.Enable(zone);
    mEaseOut.Enable(zone);
    mStrip.Update();
}

void TimeRemapView::SetSizeSelf(int, int) { Layout(); }

// Rows are stacked from the top, with Done and Cancel set from the right edge. Before scaling, at
// the preferred width of 640, the six speed buttons end at 318, Cancel starts at 428 and Done at
// 534. Below a width of 530 Cancel would run into the speeds.
void TimeRemapView::Layout() {
    if (!mStatus.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    const int width = std::max(client.width - 2 * kMargin, 1);
    int y = kMargin;
    mHeading.SetBounds({kMargin, y, width, kRowHeight});
    y += kRowHeight + kMargin;
    mStrip.SetBounds({kMargin, y, width, ZoneStrip::GetPreferredHeight()});
    y += ZoneStrip::GetPreferredHeight() + kMargin;
    // The zone's row: adding it and easing its edges.
    int x = kMargin;
    mAddZone.SetBounds({x, y, kButtonWidth + ToolScaled(16), kRowHeight});
    x += kButtonWidth + ToolScaled(16) + kMargin;
    for (Tuvex::CheckBoxControl* box : {&mEaseIn, &mEaseOut}) {
        box->SetBounds({x, y, kEaseWidth, kRowHeight});
        x += kEaseWidth + kMargin;
    }
    y += kRowHeight + kMargin;
    // Its play speed, and the tool's end.
    x = kMargin;
    for (auto& button : mSpeeds) {
        button->SetBounds({x, y, kSpeedWidth, kRowHeight});
        x += kSpeedWidth + ToolScaled(4);
    }
    const int right = kMargin + width;
    mDone.SetBounds({right - kButtonWidth, y, kButtonWidth, kRowHeight});
    mCancel.SetBounds({right - 2 * kButtonWidth - kMargin, y, kButtonWidth, kRowHeight});
    y += kRowHeight + kMargin;
    mStatus.SetBounds({kMargin, y, width, kRowHeight});
    // The controls have just moved, so the current step's mark is placed again.
    mGuidedMarks.Repoint(*this, mGuidedMarks.GetStep());
}

bool TimeRemapView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    Tuvex::FillWindowBackground(dc, ClientRect());
    return true;
}

void TimeRemapView::DidShow() {
    BaySupport::KeepToolPanelOverTheTimeline(*this);
    // Opened again on another clip: the tool starts over on the selection.
    if (!mModel.HasClip() || !mClip || !SelectedVideoClip(Dravo::GetActiveSequence()).IsSameObject(mClip))
        TakeSelectedClip();
    mGuidedMarks.Join(*this);
    mGuidedMarks.Repoint(*this, mGuidedMarks.GetStep());
}

bool TimeRemapView::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    // The strip's + button sends this command too, so both ways of adding a zone end here. The
    // guided step is answered just when a zone was really added.
    if (id == kCmdAddTimeZone) {
        if (mModel.AddZone()) {
            ShowState();
            mGuidedMarks.Use(kControl_AddTimeZone);
        }
        return true;
    }
    const auto speeds = TimeRemapSpeeds();
    // The lower bound is tested first, so the difference is not negative when it becomes an
    // unsigned index.
    if (id >= kCmdZoneSpeed && std::size_t(id - kCmdZoneSpeed) < speeds.size()) {
        ChooseSpeed(speeds[std::size_t(id - kCmdZoneSpeed)]);
        return true;
    }
    if (id == kCmdTimeRemapDone) {
        Done();
        return true;
    }
    if (id == kCmdTimeRemapCancel) {
        Cancel();
        return true;
    }
    return Tuvex::WindowImpl::ObeyCommand(command);
}

void TimeRemapView::ChooseSpeed(const ZoneSpeed& speed) {
    if (!mModel.SetSpeed(speed.speed)) return;
    ShowState();
    // The step that asks for a play speed points at the one its text
    // names; whichever the user picks answers it.
    mGuidedMarks.Use(kControl_HalfSpeed);
}

// With no zone SetEase changes nothing, and ShowState puts the box back to unticked. The guided
// marks are not told, so easing leaves the speed step waiting for a speed.
void TimeRemapView::OnEaseMessage(const qelcore::messaging::Message& message) {
    const auto* ticked = message.As<Tuvex::CheckBoxControlChangedMessage>();
    if (!ticked) return;
    mModel.SetEase(ticked->id == kEaseInID ? ZoneEase::kIn : ZoneEase::kOut, ticked->state);
    ShowState();
}

// The zone, the clip and the guided step are all read before Close, which empties the model and
// mClip. ApplyTimeZone refuses a speed of 1, so a new zone whose speed was left alone counts as
// nothing applied.
void TimeRemapView::Done() {
    const auto& zone = mModel.GetZone();
    const bool applied = zone && ApplyTimeZone(mSequence, mClip, *zone);
    // The last step's Done ends the guided edit whatever the zone; before
    // it, Done with nothing to apply leaves as Cancel does.
    const bool last = mGuidedMarks.GetStep() == GE::Steps::SloMo::kDone;
    Close();
    BaySupport::LeaveToolSteps(TimeRemapToolSteps(), applied || last ? BaySupport::ToolClosed::kApplied
                                                                      : BaySupport::ToolClosed::kCancelled);
}

// There is nothing to take back in the sequence, since the zone lived in the model alone.
void TimeRemapView::Cancel() {
    Close();
    BaySupport::LeaveToolSteps(TimeRemapToolSteps(), BaySupport::ToolClosed::kCancelled);
}

// The desktop's close request (the window's close box, Alt+F4) is a Cancel.
void TimeRemapView::OnClose() { Cancel(); }

// Empties the tool before asking the workspace to hide it, so that no reference to the clip is
// kept and DidShow takes the selection anew.
void TimeRemapView::Close() {
    mModel.SetClip({}, {}, 1);
    mClip = {};
    ShowState();
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kTRViewID));
}

}  // namespace TimeRemapBay
