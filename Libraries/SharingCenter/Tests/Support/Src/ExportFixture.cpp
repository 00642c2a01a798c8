/*
 * Gives each test its own application and user folders under a fresh temporary root, then drives
 * an export through the host the way a panel would. SetUp registers the folders, Install fills
 * them and Load creates the host, in that order; ListedIDs, Save and RunRender dereference the
 * host and so need Load first. Save leaves the shown settings view in a member, RunRender turns
 * the main-thread queue until the render ends, and Called and CalledStarting then search the
 * recorded export calls.
 */
#include "ExportFixture.h"

#include <algorithm>

namespace sc_test {

// The inner view builds the flow data first; the path is then laid over it by writing a small XML
// text that holds just the preset path and letting the flow data read that text back. The path
// thus enters by the route stored data takes, with no setter needed.
SC::InterfaceRef<SC::IFlowData> PresetPinningView::BuildFlowData() {
    auto flowData = mInner->BuildFlowData();
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    writer->GetRootDataWriter()->WriteUTF8("SC.PC.PresetPath", qelcore::utility::UTF16to8(mPath));
    std::string text;
    writer->WriteToString(text);
    auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
    reader->ReadFromString(text);
    flowData->SerializeIn(flowData->GetVersion(), *reader->GetRootDataReader());
    return flowData;
}

void ExportFixture::SetUp() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // and root can be taken from it after the call, not before.
    std::string pattern = (fs::temp_directory_path() / "sharingcenter-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    out = root / "out";
    fs::create_directories(root / "app");
    fs::create_directories(root / "user");
    fs::create_directories(out);
    Kasp::DirectoryRegistry::RegisterDirectory("application", UTF8to16((root / "app").string()));
    Kasp::DirectoryRegistry::RegisterDirectory("user.presets", UTF8to16((root / "user").string()));
    Recipebox::Testing::Reset();
    Recipebox::Testing::ClearExportCalls();
    if (auto loader = Recipebox::GetPresetLoader()) loader->Refresh();
    Tuvex::Testing::MessageBoxScript::Clear();
    Tuvex::Testing::MessageBoxScript::ClearRecords();
    Glimmet::Testing::SetRecording(true);
    Glimmet::Testing::ClearRecords();
    parent.CreateTopLevel("Export", Tuvex::Rect(0, 0, 800, 600));
}

void ExportFixture::TearDown() {
    // The host goes while the project, window and folders still exist. The queue is drained next,
    // so that work already posted runs before the window is destroyed and the directories are
    // unregistered.
    host.reset();
    Dravo::SetProject({});
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    parent.Destroy();
    Recipebox::Testing::Reset();
    Kasp::DirectoryRegistry::UnregisterDirectory("application");
    Kasp::DirectoryRegistry::UnregisterDirectory("user.presets");
    std::error_code error;
    fs::remove_all(root, error);
}

void ExportFixture::Install(std::initializer_list<const char*> folders) {
    for (const char* folder : folders) {
        const fs::path target = root / "app" / "sharingcenter" / "Presets" / folder;
        // fs::copy would not make missing parent folders. As the target then exists, the contents
        // of "Image/Frame" land directly in Presets/Image/Frame; a second install of the same
        // folder throws, because no overwrite option is given.
        fs::create_directories(target);
        fs::copy(fs::path(CW_FACTORY_PRESETS) / folder, target, fs::copy_options::recursive);
    }
}

void ExportFixture::Load() {
    host = std::make_unique<ExportHost::Host>();
    host->Load();
}

std::vector<std::string> ExportFixture::ListedIDs() const {
    std::vector<std::string> ids;
    for (const auto& sub : host->GetSubDestinations()) ids.push_back(UTF16to8(sub->GetSubDestinationData()->GetSubDestinationID()));
    return ids;
}

void ExportFixture::UseMovie(const std::string& text, const std::vector<std::pair<std::string, BE::MediaDescription>>& media) {
    BE::Testing::ProjectBuilder builder;
    for (const auto& [name, description] : media) builder.SetMedia(name, description);
    if (!text.empty()) builder.Add(text);
    project = builder.Project();
    Dravo::SetProject(project);
    Dravo::SetActiveSequence(builder.Sequence());
}

// False can mean an unknown ID or a view that was not shown, as well as a save the host refused.
bool ExportFixture::Save(const char* id, const std::string& name, const std::string& presetPath) {
    auto sub = Sub(id);
    if (!sub) return false;
    view = host->ShowSettings(sub, &parent);
    if (!view) return false;
    if (presetPath.empty()) return host->Save(sub, view, UTF8to16(out.string()), UTF8to16(name));
    const std::string sid = id;
    if (sid == kImageCustomID || sid == kAudioCustomID) {
        view->SelectPreset(UTF8to16(presetPath));
        return host->Save(sub, view, UTF8to16(out.string()), UTF8to16(name));
    }
    SC::InterfaceRef<SC::ISettingsView> pinned(new PresetPinningView(view, UTF8to16(presetPath)));
    return host->Save(sub, pinned, UTF8to16(out.string()), UTF8to16(name));
}

void ExportFixture::RunRender() {
    // The bound ends a render that never finishes. Reaching it raises no failure here, so a test
    // has to check the outcome itself.
    for (int i = 0; i < 100000; ++i) {
        const auto progress = host->GetCommonCaps().GetLastProgressView();
        if (!progress || !progress->IsRunning()) break;
        qelcore::threads::PumpMainThreadQueue();
    }
}

std::string ExportFixture::Preset(const char* relative) const {
    return (root / "app" / "sharingcenter" / "Presets" / relative).string();
}

std::string ExportFixture::WriteFile(const fs::path& path, const std::string& text) const {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

bool ExportFixture::Called(const std::string& call) const {
    const auto calls = Recipebox::Testing::GetExportCalls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}
bool ExportFixture::CalledStarting(const std::string& prefix) const {
    // With position 0, rfind can match at the very start alone: "GoTo" finds "GoToPage(1)" but not
    // "Then GoTo".
    for (const auto& call : Recipebox::Testing::GetExportCalls())
        if (call.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace sc_test
