// The workspace manager: switching between Quick and Expert (the old
// workspace's windows destroyed, the new one's created from the default
// layout, laid out and painted), and Initialize up to the first workspace
// shown. Placeholder panels stand in for the handler views.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BE/Backend.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Module.h"
#include "Tuvex/DC.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"
#include "Win/ShellFolders.h"
#include "Workspace/IWSPView.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace {

using qelcore::utility::PlatformString;

class PanelWindow : public Tuvex::WindowImpl {
public:
    void PaintSelf(Tuvex::DC& dc) override { dc.FillRect(ClientRect(false), Tuvex::Color(40, 90, 160)); }
};

class Panel : public qelcore::classref::UnknownImpl<WSP::IWSPView> {
public:
    void Init(Tuvex::Commander* commander) override { mWindow.SetSuperCommander(commander); }
    Tuvex::ViewBase* GetView() override { return &mWindow; }

private:
    PanelWindow mWindow;
};

// Preferences and the user's layouts go to a folder of the benchmark's own;
// the default layouts are the build's. The main window is 1280 x 800.
struct Sandbox {
    Sandbox() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wm-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, qelcore::utility::UTF8to16(folder + "/config"));
        BE::ResetBackend();
        for (const auto* classID : {&WSP::kMonitorClassID, &WSP::kStoryrailClassID, &WSP::kTimelineClassID,
                                    &WSP::kProjectViewClassID})
            qelcore::classref::ClassFactory::RegisterClassW(*classID, "bench", "Panel", [] {
                return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<Panel>());
            });
        // The storyboard's module comes from a library that is already loaded
        // (no storyboard library beside the benchmark), so no start pays for
        // a failing load.
        Tesk::Module::RegisterFactory(Tesk::kStoryrailModuleID, [](const Tesk::ModuleID& id) {
            return new Tesk::Module(id);
        });
        Tesk::Testing::SetHandlerLibrary(Tesk::kStoryrailModuleID, "Tesk");
        for (const auto* id : {&WSP::kBriskRoomID, &WSP::kMasterRoomID})
            WM::Testing::SetWorkspaceCreator(*id, [id](Tuvex::Commander* commander) {
                return std::make_shared<WSP::Workspace>(commander, *id);
            });
        main.CreateTopLevel("Main", Tuvex::Rect(0, 0, 1280, 800));
        main.Show(true);
        app.SetMainWindow(&main);
    }
    ~Sandbox() {
        main.Destroy();
        WM::Testing::ResetWorkspaceCreators();
        BE::ResetBackend();
        Win::ResetSpecialFolderOverrides();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Initialize(WM::StageKeeper& keeper) { keeper.Initialize(nullptr, &main, {0, 0, 1280, 800}); }
    // Every start reads the default layout (Quick), as the first start does:
    // the user layout a tear-down saves would start the novice workspace.
    void ForgetUserLayout() const {
        std::error_code ec;
        std::filesystem::remove_all(folder + "/config", ec);
    }

    std::string folder;
    Tuvex::Testing::StubApplication app{u"StageKeeperBench"};
    Tuvex::WindowImpl main;
};

Sandbox& TheSandbox() {
    static Sandbox sandbox;
    return sandbox;
}

void BM_SwitchQuickExpert(benchmark::State& state) {
    Sandbox& sandbox = TheSandbox();
    sandbox.ForgetUserLayout();
    auto keeper = WM::StageKeeper::Instance();
    sandbox.Initialize(*keeper);
    auto& desktop = Tuvex::Testing::Desktop::Get();
    desktop.UpdateAll();
    bool expert = false;
    for (auto _ : state) {
        expert = !expert;
        keeper->OpenWorkspace(expert ? WSP::kMasterRoomID : WSP::kBriskRoomID);
        desktop.UpdateAll();
    }
    if (!keeper->HasCurrentWorkspace()) state.SkipWithError("no workspace was opened");
    keeper->DeInitialize();
    keeper.Reset();
    WM::StageKeeper::DeleteInstance();
}
BENCHMARK(BM_SwitchQuickExpert)->Unit(benchmark::kMillisecond);

void BM_InitializeToFirstWorkspace(benchmark::State& state) {
    Sandbox& sandbox = TheSandbox();
    auto& desktop = Tuvex::Testing::Desktop::Get();
    bool opened = true;
    for (auto _ : state) {
        state.PauseTiming();
        sandbox.ForgetUserLayout();
        state.ResumeTiming();
        auto keeper = WM::StageKeeper::Instance();
        sandbox.Initialize(*keeper);
        desktop.UpdateAll();
        state.PauseTiming();
        opened = opened && keeper->HasCurrentWorkspace();
        keeper->DeInitialize();
        keeper.Reset();
        WM::StageKeeper::DeleteInstance();
        state.ResumeTiming();
    }
    if (!opened) state.SkipWithError("no workspace was opened");
}
BENCHMARK(BM_InitializeToFirstWorkspace)->Unit(benchmark::kMillisecond);

}  // namespace
