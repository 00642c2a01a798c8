#pragma once
// One sub-destination of an export plug-in: its settings view, its save and
// the end of its render.
#include <memory>

#include "BE/ISequence.h"
#include "ExportHost/PluginInterfaces.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "Recipebox/PresetCompiler.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;
using SC::InterfaceRef;

class FlowDataBase;

class SubDestinationBase : public qelcore::classref::UnknownImpl<SC::ISubDestination>, public SC::EventCallbackBase {
public:
    ~SubDestinationBase() override;

    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;

    void SetHost(InterfaceRef<SC::ICommonCaps> host) override;
    std::shared_ptr<SC::SubDestinationData> GetSubDestinationData() override { return mData; }
    void CreateSettingsView(InterfaceRef<SC::ISettingsView>& out, Tuvex::OSWindow* parent,
                            const SC::ImmutableString& hostStation, const PlatformString& subDestinationID) override;
    void StartSave(InterfaceRef<SC::IFlowData> flowData, InterfaceRef<SC::IWizardHelper> wizard) override;
    void StartSaveFromData(InterfaceRef<SC::IWizardHelper> wizard, std::shared_ptr<BE::DataReader> reader) override;
    bool IsEnabled() override { return true; }

    void OnCompileEvent(std::uint8_t eventKind) override;

    InterfaceRef<SC::ISubDestination> GetSelfReference() { return InterfaceRef<SC::ISubDestination>(this); }

    void InitializeSubDestination(std::shared_ptr<SC::SubDestinationData> data, PlatformString presetKey);

    // The save flow shared by StartSave and StartSaveFromData.
    static void RunSaveFlow(SubDestinationBase& subDestination, InterfaceRef<SC::IWizardHelper> wizard,
                            InterfaceRef<SC::IFlowData> flowData);
    // Shows why a finished render failed (a file that could not be written:
    // its folder and why); true for a success.
    static bool InterpretCompileResult(std::uint32_t code, const PlatformString& outputPath, PlatformString& status);
    static bool IsFileUsedByProject(const PlatformString& path);
    // The key of the sub-destination of that id; "" for an id of no entry.
    static PlatformString GetAnalyticsName(const PlatformString& subDestinationID);

protected:
    SubDestinationBase() = default;

private:
    void RecordAnalytics(FlowDataBase& flowData, const BE::Ref<BE::ISequence>& sequence);
    void StoreOutputPath(const FlowDataBase& flowData);
    PlatformString ReturnPageID() const;

    InterfaceRef<SC::ICommonCaps> mHost;
    std::shared_ptr<SC::SubDestinationData> mData;
    InterfaceRef<SC::IProgressView> mProgressView;
    InterfaceRef<SC::IWizardHelper> mWizard;
    InterfaceRef<SC::IFlowData> mFlowData;
    PlatformString mPresetKey;
    PlatformString mOutputPath;
    Recipebox::PresetCompilerRef mCompiler;
    InterfaceRef<Kasp::IBatchOperation> mJob;
    std::unique_ptr<Glimmet::GlimmetWorkflowDataGroup> mShareRecord;
    // Whether a file stood at the output path when the save began: a
    // failed or cancelled render must not delete a file it never wrote.
    bool mOutputExisted = false;
    // The record the progress view calls back through; unhooked when this goes.
    std::shared_ptr<SC::ProgressViewData> mProgressData;
};

// Appends the sub-destination to the host's list when its preset folder exists.
void AddSubDestination(SC::SubDestinationList* list, const char* id, const char* name, const char* description,
                       const char* key);
bool PresetFolderExists(const PlatformString& key);
// "Less than 1", "1 - 5", "5 - 10", "10 - 60" or "More than 60" (minutes).
std::string SequenceLengthBucket(std::int64_t lengthTicks);
// Every entry of the plug-in's table, through AddSubDestination.
void FillSubDestinationList(SC::SubDestinationList* list);

}  // namespace SharingCenter
