#include "ShareBay/ShareView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "BaySupport/ToolSteps.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "DestinationLabels.h"
#include "ExportHost/CommonCaps.h"
#include "Kasp/DirectoryRegistry.h"
#include "ShareBay/ShareCommandIDs.h"
#include "ShareBay/ShareControls.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/GDIObjectID.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Scale.h"
#include "Tuvex/WeakRef.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace ShareBay {

namespace {
using qelcore::config::Localize;
using qelcore::utility::PlatformString;

// The page's lengths grow with the view scale, as its fonts do.
int Scaled(int length) { return static_cast<int>(float(length) * Tuvex::GetViewScaleFactor()); }
const int kMargin = Scaled(10);
const int kListWidth = Scaled(180);
const int kButtonHeight = Scaled(28);
const int kFieldHeight = Scaled(24);
const int kLabelWidth = Scaled(80);
const int kRowGap = Scaled(8);
const int kSaveWidth = Scaled(90);
const int kProgressHeight = Scaled(16);
// The plug-in's view sits this far inside the settings area. It is made at
// the area's full size and lays its wrapped texts out only when it is moved
// to a new size, so the inset also gives it that first layout.
constexpr int kSettingsInset = 1;
// Name, folder, then Save with the progress bar, then the result line.
const int kBottomHeight = 4 * (kFieldHeight + kRowGap) + kMargin;
constexpr int kProgressTimer = 1;
constexpr int kProgressPeriodMs = 100;

const char* const kNameText = "$$$/Tesk/Share/FileName=File name:";
const char* const kFolderText = "$$$/Tesk/Share/Folder=Save in:";
const char* const kSaveText = "$$$/Tesk/Share/Save=Save";
const char* const kCancelText = "$$$/Tesk/Share/Cancel=Cancel";
const char* const kCloseText = "$$$/Tesk/Share/Close=Close";
const char* const kDefaultNameText = "$$$/Tesk/Share/DefaultName=My Movie";
const char* const kSavedText = "$$$/Tesk/Share/Saved=Saved to ";
const char* const kNotStartedText = "$$$/Tesk/Share/NotStarted=Nothing was saved: this export could not start.";
const char* const kOnlineText = "$$$/Tesk/Share/Online=Online";
const char* const kBeginShareText = "$$$/Tesk/Share/BeginShare=Begin Share";
const char* const kOnlineNoteText = "$$$/Tesk/Share/OnlineNote=Posting to a social platform is not available in this "
                                    "editor: Begin Share saves the movie, ready to post.";
const char* const kReadyToPostText = "$$$/Tesk/Share/ReadyToPost=Posting to a social platform is not available in "
                                     "this editor. Ready to post: ";

// The extension of a preset's format; empty for one not known here.
PlatformString ExtensionOf(const PlatformString& format) {
    std::string f = qelcore::utility::UTF16to8(format);
    std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (f == "jpeg") f = "jpg";
    for (const char* known : {"mp4", "png", "jpg", "gif", "wav", "mp3"})
        if (f == known) return qelcore::utility::UTF8to16("." + f);
    return {};
}

PlatformString DefaultFolder() { return Kasp::DirectoryRegistry::FindDirectory("vantrelledocuments"); }
}  // namespace

ShareView::ShareView()
    : mProgress(nullptr, true), mGuidedTable(ShareGuidedMarks()), mGuidedMarks(mGuidedTable) {
    SetName("Share");
}

ShareView::~ShareView() {
    DropSettingsView();
    mHost.reset();
}

void ShareView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    mHost = std::make_unique<ExportHost::Host>();
    if (!mPluginFolder.empty()) mHost->SetPluginFolder(mPluginFolder);
    mHost->Load();
    const auto& subs = mHost->GetSubDestinations();
    const std::vector<PlatformString> labels = DestinationLabels(*mHost);
    mDestinations.clear();
    mSubOfPlace.clear();
    mOnline = -1;
    std::optional<std::size_t> quick;
    const auto addDestination = [this](const PlatformString& label, const std::string& name, std::size_t sub) {
        auto button = std::make_unique<Tuvex::TextButton>();
        button->Create(this, Tuvex::Rect(), label, kCmdShareDestination + Tuvex::CommandID(mDestinations.size()));
        button->SetName(name);
        button->Show();
        mDestinations.push_back(std::move(button));
        mSubOfPlace.push_back(sub);
    };
    for (std::size_t i = 0; i < subs.size() && i + 1 < kMaxShareDestinations; ++i) {
        const auto data = subs[i] ? subs[i]->GetSubDestinationData() : nullptr;
        const std::string guided = data ? GuidedDestinationName(data->GetSubDestinationID()) : "";
        if (guided == kControl_LocalComputer) quick = i;
        addDestination(labels[i], !guided.empty() ? guided : qelcore::utility::UTF16to8(labels[i]), i);
    }
    // Online saves the quick video export's movie.
    if (quick) {
        mOnline = int(mDestinations.size());
        addDestination(Localize(kOnlineText), kControl_Online, *quick);
    }
    mSettingsHost.Create("Share Settings", static_cast<Tuvex::OSWindow*>(this), Tuvex::Rect(), true, true);
    mSettingsHost.SetSuperCommander(this);
    mSettingsHost.Show();
    mNameLabel.Create(this, {}, false);
    mNameLabel.SetString(Localize(kNameText));
    mName.Create(this, {}, 0, 0, 0, false, 0);
    mName.SetName(kControl_FileName);
    mName.SetText(Localize(kDefaultNameText));
    mFolderLabel.Create(this, {}, false);
    mFolderLabel.SetString(Localize(kFolderText));
    mFolder.Create(this, {}, 0, 0, 0, false, 0);
    mFolder.SetName(kControl_Folder);
    mFolder.SetText(DefaultFolder());
    mSave.Create(this, {}, Localize(kSaveText), kCmdShareSave);
    mSave.SetName(kControl_Save);
    mBeginShare.Create(this, {}, Localize(kBeginShareText), kCmdShareBeginShare);
    mBeginShare.SetName(kControl_BeginShare);
    mProgress.Create(this, {});
    mProgress.SetRange(0, 100);
    mCancel.Create(this, {}, Localize(kCancelText), kCmdShareCancel);
    mCancel.SetName(kControl_Cancel);
    mClose.Create(this, {}, Localize(kCloseText), kCmdShareClose);
    mClose.SetName(kControl_Close);
    mResult.Create(this, {}, false);
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{&mNameLabel, &mName, &mFolderLabel, &mFolder,
                                                                          &mSave, &mClose, &mResult})
        child->Show();
    // Enabled once a destination is chosen; the bar and Cancel while saving.
    mSave.Enable(false);
    mBeginShare.Enable(false);
    mProgress.Hide();
    mCancel.Hide();
    Arrange(size.width, size.height);
    if (!mDestinations.empty()) ChooseDestination(0);
}

void ShareView::DestroySelf() {
    RemoveTimer(kProgressTimer);
    if (mSaving) Cancel();
    DropSettingsView();
    mDestinations.clear();
    mSubOfPlace.clear();
    mOnline = -1;
    mChosen = -1;
    mSaving = false;
}

void ShareView::SetSizeSelf(int width, int height) { Arrange(width, height); }

void ShareView::Arrange(int width, int height) {
    if (!mSave.IsCreated()) return;
    int y = kMargin;
    for (auto& button : mDestinations) {
        button->SetBounds(Tuvex::Rect(kMargin, y, kListWidth, kButtonHeight));
        y += kButtonHeight + Scaled(4);
    }
    const int left = kMargin + kListWidth + kMargin;
    const int right = std::max(width - kMargin, left + 1);
    const int settingsHeight = std::max(height - kBottomHeight - kMargin, 1);
    mSettingsHost.SetBounds(Tuvex::Rect(left, kMargin, right - left, settingsHeight));
    PlaceSettingsView();

    int row = kMargin + settingsHeight + kRowGap;
    // The labels take the room their texts need, in whatever language.
    const Tuvex::Font labelFont = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal"));
    const int labelWidth =
        std::max(kLabelWidth, static_cast<int>(std::ceil(std::max(labelFont.StringWidth(mNameLabel.GetString()),
                                                                  labelFont.StringWidth(mFolderLabel.GetString())))) +
                                  kRowGap);
    const int fieldLeft = left + labelWidth;
    const int fieldWidth = std::max(right - fieldLeft, 1);
    mNameLabel.SetBounds(Tuvex::Rect(left, row, labelWidth, kFieldHeight));
    mName.SetBounds(Tuvex::Rect(fieldLeft, row, fieldWidth, kFieldHeight));
    row += kFieldHeight + kRowGap;
    mFolderLabel.SetBounds(Tuvex::Rect(left, row, labelWidth, kFieldHeight));
    mFolder.SetBounds(Tuvex::Rect(fieldLeft, row, fieldWidth, kFieldHeight));
    row += kFieldHeight + kRowGap;
    const int saveHeight = kFieldHeight + Scaled(4);
    mSave.SetBounds(Tuvex::Rect(right - kSaveWidth, row, kSaveWidth, saveHeight));
    mBeginShare.SetBounds(mSave.GetBounds());
    // Under the destinations, apart from the save's buttons.
    mClose.SetBounds(Tuvex::Rect(kMargin, row, kSaveWidth, saveHeight));
    mCancel.SetBounds(Tuvex::Rect(right - 2 * kSaveWidth - kMargin, row, kSaveWidth, saveHeight));
    mProgress.SetBounds(Tuvex::Rect(left, row + (saveHeight - kProgressHeight) / 2,
                                    std::max(right - 2 * kSaveWidth - 3 * kMargin - left, 1), kProgressHeight));
    row += saveHeight + kRowGap;
    mResult.SetBounds(Tuvex::Rect(left, row, right - left, kFieldHeight));
}

void ShareView::PlaceSettingsView() {
    if (!mSettings) return;
    const Tuvex::Extent size = mSettingsHost.Size();
    mSettings->SetBounds({kSettingsInset, kSettingsInset}, {std::max(size.width - 2 * kSettingsInset, 1),
                                                          std::max(size.height - 2 * kSettingsInset, 1)});
}

void ShareView::DidShow() {
    // Made while no sequence was open, the first choice may have found no
    // settings view: try again each time the page shows.
    if (mChosen < 0 && !mDestinations.empty()) ChooseDestination(0);
    // Told its step while hidden, the page points at the control now.
    RepointGuidedStep(mGuidedMarks.GetStep());
}

bool ShareView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    Tuvex::FillWindowBackground(dc, ClientRect());
    return true;
}

void ShareView::DropSettingsView() {
    if (!mSettings) return;
    Tuvex::OSWindow* window = nullptr;
    mSettings->GetWindow(window);
    if (window && window->IsCreated()) window->Destroy();
    mSettings.Reset();
}

SC::InterfaceRef<SC::ISubDestination> ShareView::SubDestinationAt(int place) const {
    if (!mHost || place < 0 || std::size_t(place) >= mSubOfPlace.size()) return {};
    const auto& subs = mHost->GetSubDestinations();
    const std::size_t sub = mSubOfPlace[std::size_t(place)];
    return sub < subs.size() ? subs[sub] : SC::InterfaceRef<SC::ISubDestination>();
}

void ShareView::ShowSaveButton() {
    const bool online = OnlineChosen();
    mSave.Show(!online);
    mBeginShare.Show(online);
    mSave.Enable(!mSaving && mChosen >= 0 && bool(mSettings));
    mBeginShare.Enable(!mSaving && mChosen >= 0 && bool(mSettings));
}

bool ShareView::ChooseDestination(std::size_t index) {
    if (!mHost || mSaving || index >= mDestinations.size()) return false;
    const auto sub = SubDestinationAt(int(index));
    if (!sub) return false;
    DropSettingsView();
    mChosen = -1;
    // A file saved for the last destination is no news for this one.
    mFinishedPath.clear();
    mResult.SetString({});
    mSettings = mHost->ShowSettings(sub, &mSettingsHost);
    if (mSettings) mChosen = int(index);
    ShowSaveButton();
    if (!mSettings) return false;
    if (OnlineChosen()) mResult.SetString(Localize(kOnlineNoteText));
    PlaceSettingsView();
    Tuvex::OSWindow* window = nullptr;
    mSettings->GetWindow(window);
    if (window) window->Show();
    EnableDestinations();
    Invalidate();
    return true;
}

PlatformString ShareView::OutputName() const {
    PlatformString name = mName.GetText();
    if (!mSettings || name.empty() || name.find(u'.') != PlatformString::npos) return name;
    auto info = std::make_shared<SC::OutputInfo>();
    try {
        mSettings->FillOutputInfo(info);
    } catch (...) {
        // A view that cannot describe its output (no sequence) names no
        // extension; the save's own checks say what is wrong.
        return name;
    }
    // A view that names the extension in its output rows, else the format's.
    for (const auto& row : info->rows)
        if (row.second.size() > 1 && row.second.size() <= 5 && row.second.front() == u'.') return name + row.second;
    return name + ExtensionOf(info->formatText);
}

bool ShareView::Save() {
    if (!mHost || mSaving || mChosen < 0 || !mSettings) return false;
    const auto sub = SubDestinationAt(mChosen);
    if (!sub) return false;
    mFinishedPath.clear();
    mResult.SetString({});
    auto& caps = mHost->GetCommonCaps();
    mConfirmationsBefore = caps.GetConfirmations().size();
    const auto before = caps.GetLastProgressView();
    // The user's own documents folder is made on its first use; a folder
    // typed in must exist already.
    if (!DefaultFolder().empty() && mFolder.GetText() == DefaultFolder()) {
        std::error_code error;
        std::filesystem::create_directories(qelcore::utility::UTF16to8(DefaultFolder()), error);
    }
    if (!mHost->Save(sub, mSettings, mFolder.GetText(), OutputName())) {
        // A plug-in that raised said nothing itself: the page says it.
        mResult.SetString(Localize(kNotStartedText));
        return false;
    }
    const auto progress = caps.GetLastProgressView();
    // A refusal (the plug-in's message box) starts no render.
    if (!progress || progress == before || !progress->IsRunning()) {
        Refresh();
        return false;
    }
    mSaving = true;
    mProgress.SetValue(0);
    mProgress.Show();
    mCancel.Show();
    ShowSaveButton();
    EnableDestinations();
    SetTimer(kProgressTimer, kProgressPeriodMs);
    return true;
}

bool ShareView::IsSaving() const { return mSaving; }

void ShareView::Cancel() {
    if (!mHost) return;
    if (const auto progress = mHost->GetCommonCaps().GetLastProgressView(); progress && progress->IsRunning())
        progress->Stop();
}

void ShareView::Refresh() {
    if (!mHost) return;
    auto& caps = mHost->GetCommonCaps();
    const auto progress = caps.GetLastProgressView();
    if (mSaving && progress && progress->IsRunning()) {
        const auto data = progress->GetViewData();
        const double done = data && data->job ? data->job->GetProgress() : 0.0;
        mProgress.SetValue(int(std::clamp(done, 0.0, 1.0) * 100.0 + 0.5));
        mProgress.Invalidate();
        return;
    }
    RemoveTimer(kProgressTimer);
    mSaving = false;
    mProgress.Hide();
    mCancel.Hide();
    ShowSaveButton();
    EnableDestinations();
    const auto& confirmations = caps.GetConfirmations();
    if (confirmations.size() > mConfirmationsBefore && confirmations.back().page) {
        const auto& page = *confirmations.back().page;
        PlatformString folder = page.destinationFolder;
        if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') folder += u'/';
        mFinishedPath = folder + page.fileName;
        mResult.SetString(Localize(OnlineChosen() ? kReadyToPostText : kSavedText) + mFinishedPath);
    }
    mConfirmationsBefore = confirmations.size();
    Invalidate();
}

bool ShareView::TimerNotifySelf(int timerID) {
    if (timerID != kProgressTimer) return false;
    Refresh();
    return true;
}

bool ShareView::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    if (id == kCmdShareSave || id == kCmdShareBeginShare) {
        if (Save()) mGuidedMarks.Use(id == kCmdShareSave ? kControl_Save : kControl_BeginShare);
        return true;
    }
    if (id == kCmdShareCancel) {
        Cancel();
        return true;
    }
    if (id == kCmdShareClose) {
        CloseByUser();
        return true;
    }
    if (id >= kCmdShareDestination && std::size_t(id - kCmdShareDestination) < kMaxShareDestinations) {
        const std::size_t index = std::size_t(id - kCmdShareDestination);
        if (ChooseDestination(index)) mGuidedMarks.Use(mDestinations[index]->GetName());
        return true;
    }
    return Tuvex::WindowImpl::ObeyCommand(command);
}

void ShareView::EnableDestinations() {
    const GE::GuidedMark* mark = mGuidedMarks.Current();
    for (std::size_t i = 0; i < mDestinations.size(); ++i) {
        const bool pointedAt = mark && mDestinations[i]->GetName() == mark->control;
        mDestinations[i]->Enable(!mSaving && (int(i) != mChosen || pointedAt));
        // The chosen one reads as chosen, not as one that cannot be used.
        mDestinations[i]->SetSelected(int(i) == mChosen);
    }
}

bool ShareView::KeyDownSelf(int virtualKey, Tuvex::KeyModifiers, bool) {
    if (virtualKey != Tuvex::VK::kEscape) return false;
    CloseByUser();
    return true;
}

// The workspace hides the page, as a second press of Export & Share does. A
// save under way goes on; the page shows it when it opens again.
void ShareView::ClosePage() {
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kShareViewID));
}

// A guided edit that stood in the page goes back to the step that opens it.
void ShareView::CloseByUser() {
    ClosePage();
    BaySupport::LeaveToolSteps(ShareToolSteps(), BaySupport::ToolClosed::kCancelled);
}

void ShareView::OnClose() { CloseByUser(); }

void ShareView::OnGuidedMessage(const qelcore::messaging::Message& message) {
    if (!message.Is<GE::GEMoveToPrevStepMessage>() || mPageStep == 0) return;
    // The manager may hear of the Back after this, and the title bar's
    // Export & Share that its Back sends (which closes the page) waits for
    // the landing too: the landing is looked at two turns later.
    qelcore::threads::AsyncCallFromMainThread([self = Tuvex::WeakRef<ShareView>(this)] {
        qelcore::threads::AsyncCallFromMainThread([self] {
            ShareView* view = self.Get();
            const auto manager = GE::CoachMarksManager::Instance();
            if (!view || !manager || !manager->IsActive()) return;
            const auto landed = static_cast<GE::Steps::StepID>(manager->GetWorkflowStepID());
            if (view->mGuidedMarks.Find(landed)) return;
            view->mPageStep = 0;
            if (view->IsCreated() && view->IsVisible()) view->ClosePage();
        });
    });
}

void ShareView::BeginGuidedStep(std::uint32_t stepID) {
    const auto served = static_cast<GE::Steps::StepID>(stepID);
    // The social post's rows follow the language in force.
    if (const auto table = ShareGuidedMarks(); table.data() != mGuidedTable.data()) {
        mGuidedMarks.Leave(*this);
        mGuidedTable = table;
        mGuidedMarks = GE::GuidedMarks(mGuidedTable);
    }
    if (ClosesAtGuidedStep(served) && IsCreated() && IsVisible()) {
        // After the step has been shown: the workspace hides the page.
        qelcore::threads::AsyncCallFromMainThread([self = Tuvex::WeakRef<ShareView>(this)] {
            if (ShareView* view = self.Get(); view && view->IsCreated() && view->IsVisible()) view->ClosePage();
        });
    }
    mGuidedMarks.Begin(*this, served);
    mPageStep = mGuidedMarks.Find(served) ? served : 0;
    // The guided edits' manager may have come after the page: it hears the
    // Back of the edit that tells it a step.
    if (mPageStep != 0) mGuidedListener.Listen(GE::GetGEManagerStation());
    EnableDestinations();
}

void ShareView::LeaveGuidedStep(GE::GEWorkflowMove move) {
    mGuidedMarks.Leave(*this, move);
    EnableDestinations();
}

void ShareView::RepointGuidedStep(std::uint32_t stepID) {
    mGuidedMarks.Repoint(*this, static_cast<GE::Steps::StepID>(stepID));
}

void ShareView::EndGuidedSteps() {
    mPageStep = 0;
    mGuidedMarks.End(*this);
    EnableDestinations();
}

}  // namespace ShareBay
