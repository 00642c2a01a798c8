#pragma once
// The Share page: the export host's destinations down the left, then
// Online (a social platform: posting is not built here, so its Begin Share
// saves the quick video export's movie, ready to post, and says so), the
// chosen plug-in's settings view beside them, and below a file name and
// folder, Save, a progress bar with Cancel and the finished file's path. The
// checks of a save (bad names, a read-only folder, a full disk) and their
// messages are the plug-in's; a cancelled or failed save leaves no partial
// file. Close (Escape, the desktop's close request) closes the page. Back
// from a guided step at the page to one the page has no part in closes it,
// so that the step's own controls show again.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CoachMarks/GuidedMarks.h"
#include "ExportHost/Host.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/ProgressBarControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"

namespace ShareBay {

class ShareView : public Tuvex::WindowImpl {
public:
    ShareView();
    ~ShareView() override;

    // The plug-ins' folder, for tests; the host's default otherwise. Takes
    // effect at the next Create.
    void SetPluginFolder(std::string folder) { mPluginFolder = std::move(folder); }

    ExportHost::Host* GetHost() const { return mHost.get(); }
    std::size_t GetDestinationCount() const { return mDestinations.size(); }
    const Tuvex::TextButton& GetDestinationButton(std::size_t index) const { return *mDestinations[index]; }
    // Shows the settings view of the destination at that place of the
    // page's list (the host's, then Online); false when there is none or the
    // plug-in made no view.
    bool ChooseDestination(std::size_t index);
    // Online's place in the list (-1 without the quick video export, whose
    // movie it saves).
    int GetOnlineDestination() const { return mOnline; }
    // -1 while none is chosen.
    int GetChosenDestination() const { return mChosen; }
    const SC::InterfaceRef<SC::ISettingsView>& GetSettingsView() const { return mSettings; }

    Tuvex::EditControl& GetNameField() { return mName; }
    Tuvex::EditControl& GetFolderField() { return mFolder; }
    const Tuvex::TextButton& GetSaveButton() const { return mSave; }
    // Save's place while Online is chosen.
    const Tuvex::TextButton& GetBeginShareButton() const { return mBeginShare; }
    const Tuvex::TextButton& GetCancelButton() const { return mCancel; }
    const Tuvex::ProgressBarControl& GetProgressBar() const { return mProgress; }
    // The finished file's path, empty until a save completes.
    const qelcore::utility::PlatformString& GetFinishedPath() const { return mFinishedPath; }
    const Tuvex::Static& GetResultLabel() const { return mResult; }

    // Starts the save with the fields; false when nothing was started (no
    // destination, or the plug-in refused with its message).
    bool Save();
    void Cancel();
    bool IsSaving() const;
    // Follows the running save (the progress timer calls it).
    void Refresh();

    bool ObeyCommand(const Tuvex::Command& command) override;

    // The guided-edit steps the page is told: the control a step points at
    // is lit (and a lit destination stays clickable while chosen already).
    void BeginGuidedStep(std::uint32_t stepID);
    void LeaveGuidedStep(GE::GEWorkflowMove move);
    void RepointGuidedStep(std::uint32_t stepID);
    void EndGuidedSteps();
    const GE::GuidedMarks& GetGuidedMarks() const { return mGuidedMarks; }

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    void DestroySelf() override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;
    bool TimerNotifySelf(int timerID) override;
    // Escape closes the page.
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override;
    // The desktop's close request (the window's close box, Alt+F4) is Close.
    void OnClose() override;
    void ClosePage();
    // Close, Escape or the desktop's close request.
    void CloseByUser();
    // A Back of the guided edit: once it has landed, the page closes when
    // it was at a step of its own and the landing step is none of its.
    void OnGuidedMessage(const qelcore::messaging::Message& message);
    void DidShow() override;

private:
    void Arrange(int width, int height);
    void DropSettingsView();
    // Fits the chosen plug-in's view into the settings area.
    void PlaceSettingsView();
    // Every destination but the chosen one, and the one a guided step points
    // at, takes clicks; none while saving.
    void EnableDestinations();
    // The name with the chosen format's extension when it has none.
    qelcore::utility::PlatformString OutputName() const;
    // The host's sub-destination a place of the list saves through (null
    // for none).
    SC::InterfaceRef<SC::ISubDestination> SubDestinationAt(int place) const;
    bool OnlineChosen() const { return mOnline >= 0 && mChosen == mOnline; }
    // Save, or Begin Share, for the chosen destination.
    void ShowSaveButton();

    std::string mPluginFolder;
    std::unique_ptr<ExportHost::Host> mHost;
    std::vector<std::unique_ptr<Tuvex::TextButton>> mDestinations;
    // The host's sub-destination of each place of the list.
    std::vector<std::size_t> mSubOfPlace;
    int mOnline = -1;
    int mChosen = -1;
    Tuvex::WindowImpl mSettingsHost;
    SC::InterfaceRef<SC::ISettingsView> mSettings;
    Tuvex::Static mNameLabel;
    Tuvex::EditControl mName;
    Tuvex::Static mFolderLabel;
    Tuvex::EditControl mFolder;
    Tuvex::TextButton mSave;
    Tuvex::TextButton mBeginShare;
    Tuvex::ProgressBarControl mProgress;
    Tuvex::TextButton mCancel;
    Tuvex::TextButton mClose;
    Tuvex::Static mResult;
    std::size_t mConfirmationsBefore = 0;
    bool mSaving = false;
    qelcore::utility::PlatformString mFinishedPath;
    // The table of the language in force (its social post's steps follow it).
    std::span<const GE::GuidedMark> mGuidedTable;
    GE::GuidedMarks mGuidedMarks;
    // The last step told that points at the page (0 when none).
    GE::Steps::StepID mPageStep = 0;
    qelcore::messaging::ScopedListener mGuidedListener{
        [this](const qelcore::messaging::Message& m) { OnGuidedMessage(m); }};
};

}  // namespace ShareBay
