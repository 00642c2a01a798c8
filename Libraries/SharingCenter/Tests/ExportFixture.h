/*
 * Sets up a real export run in a throwaway directory tree and then looks at what came out. Install
 * puts presets in place, Load starts the host on them, UseMovie makes a project active, Save hands
 * a settings view to the host and RunRender pumps the main thread until the work has ended. The
 * calls belong in that order, because the host is null before Load and RunRender reads the
 * progress view that a save leaves behind. Registered directories, the active project, message-box
 * scripts and recorded calls are process-wide, so SetUp and TearDown both put shared state back
 * between tests.
 */
#pragma once
// A temporary application folder with the factory presets a test installs,
// a user preset folder, the export host over the built plug-ins, a parent
// window and a movie made from text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BE/Serialization/XMLFile.h"
#include "qelcore/classref/ClassFactory.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "ExportHost/CommonCaps.h"
#include "ExportHost/Host.h"
#include "ExportHost/Wizard.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Kasp/DirectoryRegistry.h"
#include "Recipebox/PresetCompiler.h"
#include "Recipebox/PresetLoader.h"
#include "Recipebox/Testing/RecipeboxTesting.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace sc_test {

// Stands between the host and a settings view: the flow data the view
// builds is re-pointed at a preset file, as a stored export's would be. The
// save flow's tests choose presets the panels would not offer this way.
class PresetPinningView final : public qelcore::classref::UnknownImpl<SC::ISettingsView> {
public:
    PresetPinningView(SC::InterfaceRef<SC::ISettingsView> inner, qelcore::utility::PlatformString path)
        : mInner(std::move(inner)), mPath(std::move(path)) {}
    void GetWindow(Tuvex::OSWindow*& out) override { mInner->GetWindow(out); }
    void SetBounds(const qelcore::geom::Point& p, const qelcore::geom::Extent& e) override { mInner->SetBounds(p, e); }
    // The inner view builds its flow data as usual, and the preset is then replaced through the
    // flow data's own reading code. A document with one key is written to text, parsed again and
    // passed to SerializeIn. Keys missing from that document leave the stored texts alone, so the
    // destination folder and file name stay as they were.
    SC::InterfaceRef<SC::IFlowData> BuildFlowData() override {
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
    void Redraw() override { mInner->Redraw(); }
    void SetSubDestinationID(const qelcore::utility::PlatformString& id) override { mInner->SetSubDestinationID(id); }
    qelcore::utility::PlatformString GetSubDestinationID() const override { return mInner->GetSubDestinationID(); }
    void FillOutputInfo(std::shared_ptr<SC::OutputInfo> info) override { mInner->FillOutputInfo(std::move(info)); }
    void RequestPreviewUpdate() override { mInner->RequestPreviewUpdate(); }
    void SelectPreset(const qelcore::utility::PlatformString& path) override { mInner->SelectPreset(path); }

private:
    SC::InterfaceRef<SC::ISettingsView> mInner;
    qelcore::utility::PlatformString mPath;
};

namespace fs = std::filesystem;
using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

inline constexpr const char* kFrameID = "29C8BF70-0346-4081-B1D4-4E1B0AE5EE38";
inline constexpr const char* kGifID = "58FA5139-96E7-47BC-B0B9-DE3C6E88414A";
inline constexpr const char* kImageCustomID = "59D63B38-D07C-47E7-8966-650306D54083";
inline constexpr const char* kTrackID = "1DCCFFD4-EC5B-46AD-8F9D-626834AA3C46";
inline constexpr const char* kAudioCustomID = "B35A3537-389B-4357-A0D1-E72A9FBE2388";
inline constexpr const char* kQuickID = "B20D539B-EF0E-43D4-AA07-30EA54D96651";
// Follows a page's guid with no separator in the call text that ReturnPage builds.
inline constexpr const char* kSuffix = "99E7993D-6924-4FC0-9CA0-603EDD35DF5D";

class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six trailing X characters and overwrites them in place, which is why
        // the pattern is a writable string and is read back afterwards.
        std::string pattern = (fs::temp_directory_path() / "sharingcenter-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        out = root / "out";
        fs::create_directories(root / "app");
        fs::create_directories(root / "user");
        fs::create_directories(out);
        // Registered before the loader is refreshed, so a lookup made from then on finds this
        // test's folders and not those of the test before.
        Kasp::DirectoryRegistry::RegisterDirectory("application", UTF8to16((root / "app").string()));
        Kasp::DirectoryRegistry::RegisterDirectory("user.presets", UTF8to16((root / "user").string()));
        Recipebox::Testing::Reset();
        Recipebox::Testing::ClearExportCalls();
        // The loader is null while the preset manager is unavailable, and then there is nothing to
        // refresh.
        if (auto loader = Recipebox::GetPresetLoader()) loader->Refresh();
        Tuvex::Testing::MessageBoxScript::Clear();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        Glimmet::Testing::SetRecording(true);
        Glimmet::Testing::ClearRecords();
        parent.CreateTopLevel("Export", Tuvex::Rect(0, 0, 800, 600));
    }

    // The order matters: the host goes first, the project is cleared, and the queue is drained
    // while the parent window and the registered folders still exist, so that work left in the
    // queue does not run against a destroyed window.
    void TearDown() override {
        host.reset();
        Dravo::SetProject({});
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        parent.Destroy();
        Recipebox::Testing::Reset();
        Kasp::DirectoryRegistry::UnregisterDirectory("application");
        Kasp::DirectoryRegistry::UnregisterDirectory("user.presets");
        // With an error code passed in, remove_all reports a file-system failure there and does
        // not throw, so a leftover folder does not fail the test.
        std::error_code error;
        fs::remove_all(root, error);
    }

    // Copies factory preset folders ("Image/Frame", ...) into the application folder.
    void Install(std::initializer_list<const char*> folders) {
        for (const char* folder : folders) {
            const fs::path target = root / "app" / "sharingcenter" / "Presets" / folder;
            // A recursive copy creates the last level of its target but not the parents.
            // "Image/Frame" ends up as app/sharingcenter/Presets/Image/Frame.
            fs::create_directories(target);
            fs::copy(fs::path(CW_FACTORY_PRESETS) / folder, target, fs::copy_options::recursive);
        }
    }

    // Loads the plug-ins (after Install).
    void Load() {
        host = std::make_unique<ExportHost::Host>();
        host->Load();
    }

    // Keeps the host's own order, so a test can check the order as well as the set. Needs Load
    // first.
    std::vector<std::string> ListedIDs() const {
        std::vector<std::string> ids;
        for (const auto& sub : host->GetSubDestinations()) ids.push_back(UTF16to8(sub->GetSubDestinationData()->GetSubDestinationID()));
        return ids;
    }

    SC::InterfaceRef<SC::ISubDestination> Sub(const char* id) const { return host->Find(UTF8to16(id)); }

    // The text is in the builder's track notation: "V1: A[0,2)" puts clip A on the first video
    // track from second 0 up to second 2. Media descriptions are set before the text that names
    // them is added. An empty text adds no clips.
    void UseMovie(const std::string& text, const std::vector<std::pair<std::string, BE::MediaDescription>>& media = {}) {
        BE::Testing::ProjectBuilder builder;
        for (const auto& [name, description] : media) builder.SetMedia(name, description);
        if (!text.empty()) builder.Add(text);
        project = builder.Project();
        Dravo::SetProject(project);
        Dravo::SetActiveSequence(builder.Sequence());
    }

    // Shows the sub-destination's settings view, takes the preset (a path,
    // or the panel's own choice when empty; a Custom panel is asked to select
    // the path) and saves to out/<name>.
    bool Save(const char* id, const std::string& name, const std::string& presetPath = {}) {
        // False means an unknown id, no settings view, or a refusal by the host. True does not
        // mean that the file is finished; call RunRender before looking at it.
        auto sub = Sub(id);
        if (!sub) return false;
        view = host->ShowSettings(sub, &parent);
        if (!view) return false;
        if (presetPath.empty()) return host->Save(sub, view, UTF8to16(out.string()), UTF8to16(name));
        // A std::string makes the comparisons below compare characters; two const char pointers
        // would compare addresses.
        const std::string sid = id;
        if (sid == kImageCustomID || sid == kAudioCustomID) {
            view->SelectPreset(UTF8to16(presetPath));
            return host->Save(sub, view, UTF8to16(out.string()), UTF8to16(name));
        }
        SC::InterfaceRef<SC::ISettingsView> pinned(new PresetPinningView(view, UTF8to16(presetPath)));
        return host->Save(sub, pinned, UTF8to16(out.string()), UTF8to16(name));
    }

    // Runs the UI loop until the last progress view ended.
    void RunRender() {
        // The bound ends the loop if a render never finishes, so the test goes on to its own
        // checks instead of hanging. With no progress view at all the loop ends on its first pass.
        for (int i = 0; i < 100000; ++i) {
            const auto progress = host->GetCommonCaps().GetLastProgressView();
            if (!progress || !progress->IsRunning()) break;
            qelcore::threads::PumpMainThreadQueue();
        }
    }

    // The path of the installed copy, so the preset's folder must have been given to Install.
    std::string Preset(const char* relative) const {
        return (root / "app" / "sharingcenter" / "Presets" / relative).string();
    }

    std::string WriteFile(const fs::path& path, const std::string& text) const {
        fs::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::string ReturnPage(const char* guid) { return std::string("GoToPage(") + guid + kSuffix + ")"; }

    bool Called(const std::string& call) const {
        // A local copy, so that begin and end belong to the same container.
        const auto calls = Recipebox::Testing::GetExportCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    bool CalledStarting(const std::string& prefix) const {
        for (const auto& call : Recipebox::Testing::GetExportCalls())
            if (call.rfind(prefix, 0) == 0) return true;
        return false;
    }

    fs::path root;
    fs::path out;
    Tuvex::OSWindow parent;
    std::unique_ptr<ExportHost::Host> host;
    SC::InterfaceRef<SC::ISettingsView> view;
    BE::Ref<BE::IProject> project;
};

}  // namespace sc_test
