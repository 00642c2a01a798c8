// The save of a sub-destination: checks, analytics, the output path, the
// render job and its progress view, and the end of the render.
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>

#include "BE/ICompileSettings.h"
#include "Dravo/MemoryMessages.h"
#include "Dravo/Project.h"
#include "Dravo/Sequence.h"
#include "Dravo/Stations.h"
#include "Dravo/Utilities.h"
#include "FlowDataBase.h"
#include "Kasp/File.h"
#include "Kasp/PathUtils.h"
#include "ModuleHolder.h"
#include "OutputPlace.h"
#include "PluginTable.h"
#include "SubDestinationBase.h"
#include "Tesk/CompileResult.h"
#include "Tesk/Workflow.h"
#include "Texts.h"
#include "Tuvex/Application.h"
#include "Tuvex/MessageBox.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"
#include "qelmediatypes/MediaTypeText.h"

namespace SharingCenter {

using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

namespace {

// Flags and icon come as plain integers and are cast to Tuvex's types, so the numbers at a call
// site must be values of those types.
Tuvex::MBResult::Type ShowBox(const PlatformString& text, const PlatformString& title, int buttons, int icon) {
    return Tuvex::MessageBoxW(text, title, static_cast<Tuvex::MBFlag::Type>(buttons),
                              static_cast<Tuvex::MBIcon::Type>(icon), Tuvex::MBResult::kNone);
}

// Text by way of the type's own stream operator with default formatting, so a float keeps six
// significant digits: 23.976025 becomes "23.976".
template <class T>
std::string Streamed(const T& value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

// For values built as narrow strings; those that are already PlatformString go straight to
// SetDataValue.
void SetValue(Glimmet::GlimmetDataGroup& group, const char* key, const std::string& value) {
    group.SetDataValue(key, qelcore::utility::StdToUTF16String(value));
}

// Sends a record of the project's settings that is separate from the share record: it is begun and
// ended within this call, while the share record stays open until the render ends. Settings that
// cannot be had leave their keys out.
void SendProjectRecord() {
    Glimmet::GlimmetWorkflowDataGroup project("Project", 0, true);
    SetValue(project, "Event Type", "ExportAndShare");
    const BE::Ref<BE::IProject> current = Tesk::GetProjectForCurrentWorkflow();
    project.SetDataValue("Project Name", current ? current->GetName() : PlatformString());
    const BE::Ref<BE::IProjectSettings> settings = current ? current->GetSettings() : BE::Ref<BE::IProjectSettings>();
    if (settings) {
        const BE::Ref<BE::IVideoSettings> video = settings->GetVideoSettings();
        const auto videoCompile = BE::CompileSettings::GetVideoCompileSettings(settings);
        const auto audioCompile = BE::CompileSettings::GetAudioCompileSettings(settings);
        // The sample rate below comes from these compile settings, while the audio display format
        // comes from the project's own audio settings, so either can be present without the other.
        const BE::Ref<BE::IAudioSettings> audio = audioCompile ? audioCompile->GetAudioSettings() : BE::Ref<BE::IAudioSettings>();
        if (video) {
            SetValue(project, "projectRect", Streamed(video->GetFrameWidth()) + "X" + Streamed(video->GetFrameHeight()));
            SetValue(project, "projectFrameRate", qelmediatypes::FrameRateToText(video->GetFrameRate()));
            SetValue(project, "projectPixelAspectRatio",
                     qelmediatypes::PixelAspectRatioToText(video->GetPixelAspectRatio()));
        }
        if (videoCompile)
            project.SetDataValue("projectFieldType", Dravo::Utilities::GetVidoeFieldTypeString(videoCompile->GetFieldType()));
        if (video)
            project.SetDataValue("VideoDisplayFormat", Dravo::Utilities::GetDisplayFormatString(video->GetTimeDisplayFormat()));
        if (const auto audioSettings = settings->GetAudioSettings())
            project.SetDataValue("DisplayFormat",
                                 Dravo::Utilities::GetDisplayFormatString(audioSettings->GetTimeDisplayFormat()));
        if (audio) SetValue(project, "ProjectAudioSampleRate", qelmediatypes::SampleRateToText(audio->GetSampleRate()));
    }
    // Reached without a project too; the record then carries just its event type and an empty
    // project name.
    project.EndWorkflow(true);
}

}  // namespace

// Fills the share record before the render and leaves it open in mShareRecord, where
// OnCompileEvent adds the outcome and ends it. Throws when no preset is held, which StartSave
// turns into the generic error box.
void SubDestinationBase::RecordAnalytics(FlowDataBase& flowData, const BE::Ref<BE::ISequence>& sequence) {
    const PluginTable& table = GetPluginTable();
    const Recipebox::PresetItemRef& preset = flowData.GetHeldPreset();
    if (!preset) throw qelcore::classref::NullInterfaceException();
    auto record = std::make_unique<Glimmet::GlimmetWorkflowDataGroup>("Share", 2, true);
    Glimmet::GlimmetWorkflowDataGroup& share = *record;
    SetValue(share, "Share Type", table.shareType);
    share.SetDataValue("SubDestination", GetAnalyticsName(mData ? mData->GetSubDestinationID() : PlatformString()));
    share.SetDataValue("preset", preset->GetName());
    // A missing sequence counts as zero ticks. As a lambda, the bucket is worked out just for the
    // layouts that report it.
    const auto lengthBucket = [&] { return SequenceLengthBucket(sequence ? sequence->GetEnd().GetTicks() : 0); };
    const auto rect = [&] {
        const auto frame = preset->GetFrameRect();
        return Streamed(frame.width) + "X" + Streamed(frame.height);
    };
    const char* presetType = preset->IsCustom() ? "Custom" : "System";
    // The layouts differ in their keys and in when the project record goes out. The audio one
    // reports no frame size, bit rate or field type, and gives the format's name where the others
    // give the format itself.
    switch (table.analytics) {
        case AnalyticsLayout::kImage:
            SetValue(share, "presetRect", rect());
            SendProjectRecord();
            share.SetDataValue("presetFormat", preset->GetPresetFormat());
            SetValue(share, "presetBitRate", Streamed(preset->GetBitRate()));
            SetValue(share, "presetFieldType", Streamed(preset->GetFieldType()));
            SetValue(share, "PresetType", presetType);
            break;
        case AnalyticsLayout::kAudio:
            SendProjectRecord();
            share.SetDataValue("presetFormat", preset->GetPresetFormatName());
            SetValue(share, "WorkBarAreaEnabled", preset->IsWorkAreaOnly() ? "True" : "False");
            SetValue(share, "Sequence Length", lengthBucket());
            SetValue(share, "PresetType", presetType);
            break;
        case AnalyticsLayout::kQuick:
            SetValue(share, "presetRect", rect());
            share.SetDataValue("presetFormat", preset->GetPresetFormat());
            SetValue(share, "presetBitRate", Streamed(preset->GetBitRate()));
            SetValue(share, "presetFieldType", Streamed(preset->GetFieldType()));
            SetValue(share, "Sequence Length", lengthBucket());
            SetValue(share, "PresetType", presetType);
            SendProjectRecord();
            break;
    }
    // Stored last, so an exception while filling leaves mShareRecord as it was and no half-filled
    // record is kept.
    mShareRecord = std::move(record);
}

// The trailing slash goes first so that one separator joins the parts: "/Movies/" and "clip.mp4"
// give "/Movies/clip.mp4". OnCompileEvent uses the result to remove an unfinished file and to name
// the folder in an error.
void SubDestinationBase::StoreOutputPath(const FlowDataBase& flowData) {
    mOutputPath = Kasp::PathUtils::RemoveTrailingSlash(flowData.GetDestinationFolder()) +
                  Kasp::PathUtils::GetPathSeparator() + flowData.GetFileName();
}

// Runs the checks in turn, each refusal showing a box and returning before any state is changed,
// then records analytics, stores the path and starts the render. A null interface met in the
// checks throws to the caller; an exception after them ends in the generic box.
void SubDestinationBase::StartSave(InterfaceRef<SC::IFlowData> flowData, InterfaceRef<SC::IWizardHelper> wizard) {
    const PluginTable& table = GetPluginTable();
    const BE::Ref<BE::ISequence> sequence = Tesk::GetActiveSequenceForCurrentWorkflow();
    FlowDataBase* data = AsFlowData(flowData);
    // The table's customID is null for a plug-in without a Custom entry, and must be tested before
    // it is converted to UTF-16.
    const bool isCustom = table.customID && mData && mData->GetSubDestinationID() == UTF8to16(table.customID);
    if (isCustom) {
        if (!data || !data->GetHeldPreset()) throw qelcore::classref::NullInterfaceException();
        // The Custom entry can list no preset of the user's own, in which case the held one is not
        // custom and there is nothing to save with.
        if (!data->GetHeldPreset()->IsCustom()) {
            ShowBox(Localize(Texts::kNoCustom), Localize(Texts::kErrorTitle), 1, 128);
            return;
        }
    }
    if (table.emptyMovieCheck) {
        if (!sequence) throw qelcore::classref::NullInterfaceException();
        // A sequence that ends at time zero has no length, so there is nothing to render.
        if (sequence->GetEnd() == qelmediatypes::kTime_Zero) {
            ShowBox(Localize(Texts::kEmptySequence), Localize(Texts::kErrorTitle), 1, 128);
            if (wizard) wizard->GoToPage(ReturnPageID());
            return;
        }
    }
    if (table.mediaCheck == MediaCheck::kVideo) {
        if (!Dravo::Sequence(sequence).HasVideo()) {
            ShowBox(Localize(table.noMediaMessage), Localize(table.noMediaTitle), 1, 128);
            // Whether the wizard leaves the page here is the plug-in's choice in its table; the
            // audio check below goes back whenever there is a wizard.
            if (table.noMediaGoesToReturnPage && wizard) wizard->GoToPage(ReturnPageID());
            return;
        }
    } else {
        if (!data || !data->GetHeldPreset()) throw qelcore::classref::NullInterfaceException();
        // An audio preset is told by the text "Audio" anywhere in its path, matched with its case.
        // Other presets pass without a media check.
        const bool audioPreset = data->GetHeldPreset()->GetPath().find(u"Audio") != PlatformString::npos;
        if (audioPreset && !Dravo::Sequence(sequence).HasAudio()) {
            ShowBox(Localize(table.noMediaMessage), Localize(table.noMediaTitle), 1, 128);
            if (wizard) wizard->GoToPage(ReturnPageID());
            return;
        }
    }
    try {
        qelcore::messaging::BroadcastMessage(Dravo::kStation_MemoryReclaimer, Dravo::ReleaseReclaimAppMemoryMessage(true));
        if (!data) throw qelcore::classref::NullInterfaceException();
        // An attempt can stop before the render, for instance at the overwrite question, and leave
        // its record open. Testing for one keeps a retry from sending a second project record.
        if (!mShareRecord) RecordAnalytics(*data, sequence);
        StoreOutputPath(*data);
        // Both references are moved away here, and data is a plain pointer into the flow data, so
        // its uses come before this call.
        RunSaveFlow(*this, std::move(wizard), std::move(flowData));
    } catch (...) {
        ShowBox(Localize(Texts::kGeneric), Localize(Texts::kErrorTitle), 1, 32);
    }
}

// Starts a save from flow data written out earlier. It makes none of StartSave's checks and
// records no analytics, so OnCompileEvent has to work without a share record. Exceptions end the
// attempt without a box.
void SubDestinationBase::StartSaveFromData(InterfaceRef<SC::IWizardHelper> wizard, std::shared_ptr<BE::DataReader> reader) {
    try {
        if (!reader) return;
        InterfaceRef<FlowDataBase> flowData = GetPluginTable().createFlowData();
        if (!flowData) return;
        flowData->SerializeIn(1, *reader);
        StoreOutputPath(*flowData);
        RunSaveFlow(*this, std::move(wizard), InterfaceRef<SC::IFlowData>(flowData.get()));
    } catch (...) {
    }
}

// Keeps the flow data, wizard, compiler and job in members because OnCompileEvent needs them after
// this call has returned. The place and any existing file are settled first, then the job is
// created, and the progress view is started last.
void SubDestinationBase::RunSaveFlow(SubDestinationBase& self, InterfaceRef<SC::IWizardHelper> wizard,
                                     InterfaceRef<SC::IFlowData> flowData) {
    const PluginTable& table = GetPluginTable();
    FlowDataBase* data = AsFlowData(flowData);
    // Flow data that AsFlowData does not recognise is stored as an empty reference, and the test
    // below then ends the save.
    self.mFlowData = data ? flowData : InterfaceRef<SC::IFlowData>();
    self.mWizard = std::move(wizard);
    self.mCompiler = Recipebox::GetPresetCompiler(data ? data->GetHeldPreset() : Recipebox::PresetItemRef(), true);
    if (!self.mCompiler || !data || data->GetDestinationFolder().empty() || !self.mCompiler->IsReady()) return;

    const PlatformString& fileName = data->GetFileName();
    // Every place that cannot take the file is said before the render, by
    // the folder's name and why.
    const OutputPlace place = PlaceOutput(data->GetDestinationFolder(), fileName);
    if (place.problem) {
        ShowBox(FolderCannotTakeFileText(place.folder, *place.problem), Localize(Texts::kPathErrorTitle), 1, 32);
        return;
    }
    const PlatformString& fullPath = place.fullPath;
    // Must be read before the render, since afterwards a file may be there either way.
    // OnCompileEvent deletes an unfinished output just when this is false.
    self.mOutputExisted = Kasp::PathUtils::ExistsOnDisk(fullPath);
    if (self.mOutputExisted) {
        // 32 is the one answer that lets the save go on; any other result, closing the box
        // included, leaves the existing file alone.
        if (ShowBox(fileName + Localize(Texts::kOverwriteSuffix), Localize(Texts::kWarningTitle), 16, 16) != 32) return;
        // Asked after the user agrees to overwrite, because agreement is not enough for a file the
        // project is still reading as media.
        if (IsFileUsedByProject(fullPath)) {
            ShowBox(Localize(Texts::kInUse), Localize(Texts::kInvalidPathCaption), 1, 128);
            return;
        }
    }
    // Emptied first so that the test after CreateJob sees a job made by this call and not one left
    // from an earlier save.
    self.mJob.Reset();
    self.mCompiler->CreateJob(self.mJob, fullPath, data->GetHeldPreset()->IsWorkAreaOnly(), false);
    if (!self.mJob) return;
    if (!self.mHost) return;
    self.mProgressView = self.mHost->CreateProgressView();
    if (!self.mProgressView) return;
    self.mProgressView->Reset();

    auto viewData = std::make_shared<SC::ProgressViewData>();
    viewData->ownerContext = self.mWizard ? self.mWizard->GetOwnerContext() : nullptr;
    viewData->wizard = self.mWizard;
    viewData->title = Localize(table.progressTitle);
    viewData->status = Localize(Texts::kProgressStatus);
    self.mJob->GetID(viewData->jobID);
    viewData->job = self.mJob;
    // A plain pointer that keeps nothing alive, unlike the job and wizard references beside it.
    viewData->callback = &self;
    // An earlier save's view may still share its data, so that data loses its callback before
    // being replaced and can no longer report into this save.
    if (self.mProgressData) self.mProgressData->callback = nullptr;
    self.mProgressData = viewData;
    self.mProgressView->SetViewData(viewData);
    self.mProgressView->SetOption(false);
    SC::ProgressPlacement placement;
    if (self.mWizard) self.mWizard->GetProgressPlacement(placement);
    self.mProgressView->SetPlacement(placement);
    if (self.mWizard) {
        self.mWizard->ShowView(self.mProgressView->GetView(), u"ProgressView", false);
        // Set after the last early return, so a refused save does not leave the wizard busy.
        // OnCompileEvent clears it.
        self.mWizard->SetBusy(true);
    }
    // Started last, once the view has its data and placement and is on show.
    self.mProgressView->Start();
}

// True when the project has media at this path that is online. An offline item does not count, as
// its file is not in use.
bool SubDestinationBase::IsFileUsedByProject(const PlatformString& path) {
    const auto media = Dravo::Project(Tesk::GetProjectForCurrentWorkflow()).FindMedia({path});
    for (const BE::Ref<BE::IMedia>& item : media)
        if (item && !item->IsOffline()) return true;
    return false;
}

// Turns the compiler's result into the status text for analytics and returns whether the render
// succeeded. Success and a user's cancel return without a box; other codes show their status text
// to the user as well.
bool SubDestinationBase::InterpretCompileResult(std::uint32_t code, const PlatformString& outputPath,
                                                PlatformString& status) {
    if (code == Tesk::kCompileResult_Success) {
        status = u"SucessfulExport";
        return true;
    }
    if (code == Tesk::kCompileResult_UserCancelled) {
        status = u"UserCancelledExport";
        return false;
    }
    if (code == Tesk::kCompileResult_OutputFailed || code == Tesk::kCompileResult_DiskFull) {
        // The file's folder and why, as a refusal before the render says it:
        // what the folder shows now, else what the render met.
        const PlatformString folder = UTF8to16(std::filesystem::path(UTF16to8(outputPath)).parent_path().string());
        const std::optional<PlatformString> why = WhyFolderCannotTakeFile(folder);
        status = FolderCannotTakeFileText(
            folder, why ? *why
                        : Localize(code == Tesk::kCompileResult_DiskFull ? Texts::kFolderDiskFullReason
                                                                          : Texts::kFileNotWrittenReason));
    } else {
        status = Tesk::CompileResultToErrorString(code);
    }
    ShowBox(status, Localize(Texts::kCompileErrorCaption), 1, 4);
    return false;
}

// Ends the save that RunSaveFlow began: picks the page to show next, removes an unfinished file,
// frees the wizard and closes the share record. Without a wizard it does no more than mark the
// record as attempted.
void SubDestinationBase::OnCompileEvent(std::uint8_t eventKind) {
    // The host may drop its last reference to us from inside a call below.
    const InterfaceRef<SC::ISubDestination> keep(this);
    if (mShareRecord) mShareRecord->SetAttempted(true);
    PlatformString status;
    bool success = false;
    if (!mWizard) return;
    // A reference of its own keeps the wizard alive to the end of this method, even if a call
    // below makes the member change.
    const InterfaceRef<SC::IWizardHelper> wizard = mWizard;
    FlowDataBase* data = AsFlowData(mFlowData);
    const auto removeUnfinishedOutput = [&] {
        // Only a file this save put there goes; a file the user agreed to
        // replace stays when the render never replaced it.
        if (!mOutputExisted && Kasp::PathUtils::ExistsOnDisk(mOutputPath)) Kasp::File::Delete(mOutputPath);
    };
    // Relies on the hand-off having the highest number of the known events. A higher one frees the
    // wizard but leaves the share record open.
    const bool known = eventKind <= SC::kCompileEventHandOff;
    switch (eventKind) {
        case SC::kCompileEventCancelled:
            removeUnfinishedOutput();
            status = u"User Cancelled";
            wizard->GoToPage(ReturnPageID());
            break;
        case SC::kCompileEventFinished: {
            // Without a compiler there is no result to ask for, so the render counts as a generic
            // failure.
            const std::uint32_t code = mCompiler ? mCompiler->GetResult(mJob) : Tesk::kCompileResult_Generic;
            success = InterpretCompileResult(code, mOutputPath, status);
            if (success) {
                auto saveFlow = std::make_shared<SC::SaveFlowUIData>();
                saveFlow->module = GetModuleHolder().get();
                saveFlow->presetName = data && data->GetHeldPreset() ? data->GetHeldPreset()->GetName() : PlatformString();
                saveFlow->destinationID = mData ? mData->GetDestinationID() : PlatformString();
                saveFlow->subDestinationID = mData ? mData->GetSubDestinationID() : PlatformString();
                auto page = std::make_shared<SC::ConfPageData>();
                page->module = GetModuleHolder().get();
                page->boldTitle = Localize(Texts::kConfirmationBold);
                page->description = Localize(GetPluginTable().confirmationDescription);
                page->destinationFolder = data ? data->GetDestinationFolder() : PlatformString();
                page->fileName = data ? data->GetFileName() : PlatformString();
                if (mHost) mHost->ShowConfirmationPage(wizard, mFlowData, page, saveFlow);
            } else {
                // InterpretCompileResult has already shown its box and looked at the folder by
                // now, so the file is removed after the reason has been found.
                removeUnfinishedOutput();
                wizard->GoToPage(ReturnPageID());
            }
            break;
        }
        case SC::kCompileEventHandOff: {
            auto saveFlow = std::make_shared<SC::SaveFlowUIData>();
            saveFlow->module = GetModuleHolder().get();
            saveFlow->destinationID = mData ? mData->GetDestinationID() : PlatformString();
            saveFlow->subDestinationID = mData ? mData->GetSubDestinationID() : PlatformString();
            if (mHost) mHost->HandOffSaveFlow(wizard, mFlowData, saveFlow);
            break;
        }
        default: break;
    }
    // Undoes the SetBusy(true) from RunSaveFlow, for unknown events too.
    wizard->SetBusy(false);
    if (!known || !mShareRecord) return;
    mShareRecord->SetDataValue("Status_Export_Devices", status);
    if (const Tuvex::Application* application = Tuvex::Application::Instance()) {
        if (application->IsInTalecutMode())
            mShareRecord->SetDataValue("Talecut Exported to PC", success ? "true" : "false");
        else if (application->IsInTilecastMode())
            mShareRecord->SetDataValue("Tilecast Exported to PC", success ? "true" : "false");
    }
    // Ended and dropped together, so the next StartSave finds no record and begins a fresh one.
    mShareRecord->EndWorkflow(success);
    mShareRecord.reset();
}

}  // namespace SharingCenter
