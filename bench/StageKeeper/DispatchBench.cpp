// The manager's command dispatch: the status and the obeying of an id that
// none of the 40 views of the open workspace handles, so that it walks the
// whole chain (manager, workspace, every created view, the action bar).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BE/Backend.h"
#include "BE/Serialization/XMLFile.h"
#include "Kasp/DirectoryRegistry.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "Tuvex/DC.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"
#include "Win/ShellFolders.h"
#include "Workspace/LayoutDocument.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace {

using qelcore::utility::PlatformString;

constexpr int kViewCount = 40;
// Must stay an id that nothing in the chain handles: a handler would end the walk early and the
// timings would no longer cover the whole chain.
constexpr int kUnhandledCommand = 24680;

// A panel that obeys nothing and answers no status.
class PanelWindow : public Tuvex::WindowImpl {
public:
    void PaintSelf(Tuvex::DC& dc) override { dc.FillRect(ClientRect(false), Tuvex::Color(40, 90, 160)); }
};
// Holds its window by value, so the pointer from GetView() is good only as long as the panel
// itself lives.
class Panel : public qelcore::classref::UnknownImpl<WSP::IWSPView> {
public:
    // Links the panel's window to the commander it is given, which makes the window part of the
    // command chain.
    void Init(Tuvex::Commander* commander) override { mWindow.SetSuperCommander(commander); }
    Tuvex::ViewBase* GetView() override { return &mWindow; }

private:
    PanelWindow mWindow;
};

const qelcore::utility::Guid kBenchPanelClass{"{8A41C2D0-6E3B-4B7F-9C15-2D7E0F3A4B11}"};

// The layout, the view registration and the check in the status benchmark all build their ids
// here, so they match; ViewID(7) gives "BenchView7".
PlatformString ViewID(int i) { return qelcore::utility::UTF8to16("BenchView" + std::to_string(i)); }

// A quick workspace of 40 panels side by side.
std::string LayoutText() {
    // Each leaf gets the same 30-wide rectangle; 40 of them need 1200, which fits in the split's
    // 1280.
    std::vector<WSP::ViewContainerInfo::Ref> leaves;
    for (int i = 0; i < kViewCount; ++i)
        leaves.push_back(WSP::ViewContainerInfo::CreateLeaf(WSP::ViewInfo::Create(ViewID(i)), {0, 0, 30, 600}, false, 2));
    WSP::LayoutDocument d;
    d.mainFrameRect = {0, 0, 1280, 800};
    d.defaultWorkspaceID = WSP::kBriskRoomID;
    d.layoutName = u"Editing";
    d.areas.push_back(WSP::AreaInfo::Create(
        WSP::kBriskRoomID, WSP::ViewContainerInfo::CreateSplit(WSP::SplitterInfo::Create(u"Vertical", false),
                                                               std::move(leaves), {0, 0, 1280, 700}, false, 0)));
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    WSP::WriteLayoutDocument(*writer->GetRootDataWriter(), d);
    // The version goes into the same root as the document, as a separate step after it.
    writer->GetRootDataWriter()->WriteUInt32("LayoutVersion", WSP::kLayoutVersion);
    std::string text;
    writer->WriteToString(text);
    return text;
}

// Builds the whole environment in its constructor: folders, view classes, the default layout on
// disk, the main window, and last the manager, whose Initialize needs the rest in place. The
// destructor takes it down again.
struct Sandbox {
    Sandbox() {
        // mkdtemp writes the name it chose over the X's in this string, so the buffer has to be
        // writable and holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "wm-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, qelcore::utility::UTF8to16(folder + "/config"));
        Kasp::DirectoryRegistry::RegisterDirectory("layouts", qelcore::utility::UTF8to16(folder + "/defaults"));
        WSP::RegisterLayoutRecordClasses();
        BE::ResetBackend();
        // One class serves all 40 view ids; each call of the factory makes a new Panel with its
        // own window.
        qelcore::classref::ClassFactory::RegisterClassW(kBenchPanelClass, "kBenchPanelClass", "Panel", [] {
            return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<Panel>());
        });
        for (int i = 0; i < kViewCount; ++i) WSP::ViewFactory::RegisterView(kBenchPanelClass, ViewID(i));
        std::filesystem::create_directories(folder + "/defaults");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Initialize runs.
        std::ofstream(folder + "/defaults/Editing.layout18", std::ios::binary) << LayoutText();
        WM::Testing::SetWorkspaceCreator(WSP::kBriskRoomID, [](Tuvex::Commander* commander) {
            return std::make_shared<WSP::Workspace>(commander, std::make_shared<WSP::ActionBar>(nullptr),
                                                    WSP::kBriskRoomID);
        });
        main.CreateTopLevel("Main", Tuvex::Rect(0, 0, 1280, 800));
        app.SetMainWindow(&main);
        keeper = WM::StageKeeper::Instance();
        keeper->Initialize(nullptr, &main, {0, 0, 1280, 800});
    }
    ~Sandbox() {
        // The manager is shut down first, while the main window still exists. The reference held
        // here is dropped before DeleteInstance, so the sandbox does not keep the manager alive
        // past it.
        keeper->DeInitialize();
        keeper.Reset();
        WM::StageKeeper::DeleteInstance();
        WSP::ViewFactory::ClearViewMap();
        main.Destroy();
        BE::ResetBackend();
        Win::ResetSpecialFolderOverrides();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the destructor.
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    // Declared before main, so the application is constructed before the window and destroyed
    // after it.
    Tuvex::Testing::StubApplication app{u"DispatchBench"};
    Tuvex::WindowImpl main;
    WM::StageKeeper::Ref keeper;
};

// Built on the first call and shared by both benchmarks, which call it ahead of their timing
// loops, so the setup is not timed. It is torn down at program exit.
Sandbox& TheSandbox() {
    static Sandbox sandbox;
    return sandbox;
}

void BM_FindCommandStatusNobodyAnswers(benchmark::State& state) {
    auto& keeper = *TheSandbox().keeper;
    // Counts the views that really have a window. With fewer than 40 the chain would be shorter
    // and the result misleading, so the run is reported as an error instead.
    int created = 0;
    for (int i = 0; i < kViewCount; ++i)
        if (auto* view = WSP::ViewFactory::GetViewMap()[ViewID(i)]->GetView(); view && view->IsCreated()) ++created;
    if (!keeper.HasCurrentWorkspace() || created != kViewCount) state.SkipWithError("the 40 views are not up");
    for (auto _ : state) {
        // Fresh outputs for each call, so no iteration sees what an earlier one left in them.
        bool enabled = false, checked = false;
        Tuvex::MenuMark mark{};
        PlatformString text;
        benchmark::DoNotOptimize(keeper.FindCommandStatus(kUnhandledCommand, enabled, checked, mark, text));
    }
}
BENCHMARK(BM_FindCommandStatusNobodyAnswers)->Unit(benchmark::kNanosecond);

void BM_ObeyCommandNobodyHandles(benchmark::State& state) {
    auto& keeper = *TheSandbox().keeper;
    // Built once outside the loop, so only the dispatch is timed.
    const Tuvex::Command command(kUnhandledCommand);
    for (auto _ : state) benchmark::DoNotOptimize(keeper.ObeyCommand(command));
}
BENCHMARK(BM_ObeyCommandNobodyHandles)->Unit(benchmark::kNanosecond);

}  // namespace
