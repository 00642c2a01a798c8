// The workspace window: building the Expert workspace from the default
// layout, relayout of a large panel tree, one splitter drag step, and a
// command status nobody answers, offered to every created view.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BE/Backend.h"
#include "Kasp/DirectoryRegistry.h"
#include "Tuvex/DC.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/WindowImpl.h"
#include "Win/ShellFolders.h"
#include "Workspace/ActionBar.h"
#include "Workspace/Area.h"
#include "Workspace/IWSPView.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/ViewContainer.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace {

using IntRect = qelcore::geom::RectT<int>;
using qelcore::utility::PlatformString;

// A placeholder panel: a window that paints one colour and obeys nothing.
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

const qelcore::utility::Guid kBenchPanelClass{"{8A41C2D0-6E3B-4B7F-9C15-2D7E0F3A4B01}"};

// Preferences and the user's layouts go to a folder of the benchmark's own;
// the default layouts are the build's.
struct Sandbox {
    Sandbox() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wsp-bench-ws-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, qelcore::utility::UTF8to16(folder + "/config"));
        WSP::RegisterLayoutRecordClasses();
        BE::ResetBackend();
        qelcore::classref::ClassFactory::RegisterClassW(kBenchPanelClass, "kBenchPanelClass", "Panel", [] {
            return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<Panel>());
        });
    }
    ~Sandbox() {
        WSP::ViewFactory::DeleteInstance();
        WSP::LayoutManager::DeleteInstance();
        BE::ResetBackend();
        Win::ResetSpecialFolderOverrides();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

Sandbox& TheSandbox() {
    static Sandbox sandbox;
    return sandbox;
}

void BM_BuildExpertWorkspace(benchmark::State& state) {
    TheSandbox();
    for (const PlatformString& id : {WSP::kMonitorViewID, WSP::kFilterViewID, WSP::kTimelineViewID})
        WSP::ViewFactory::RegisterView(kBenchPanelClass, id);
    auto manager = WSP::LayoutManager::Instance();
    for (auto _ : state) {
        manager->UnloadAreaLayout();
        manager->LoadAreaLayout(WSP::kLayoutType_SingleMonitor, {}, true);
        WSP::Workspace ws(nullptr, std::make_shared<WSP::ActionBar>(nullptr), WSP::kMasterRoomID);
        ws.Create("Workspace", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1280, 800});
        ws.SetPositionAndSize({0, 0, 1300, 820});
        benchmark::DoNotOptimize(ws.GetArea().IsCreated());
        ws.Destroy();
    }
    WSP::ViewFactory::ClearViewMap();
}
BENCHMARK(BM_BuildExpertWorkspace)->Unit(benchmark::kMillisecond);

// The same without the load, whose wall time is mostly the validity flag's
// synchronous save.
void BM_CreateAndLayOutExpertWorkspace(benchmark::State& state) {
    TheSandbox();
    for (const PlatformString& id : {WSP::kMonitorViewID, WSP::kFilterViewID, WSP::kTimelineViewID})
        WSP::ViewFactory::RegisterView(kBenchPanelClass, id);
    auto manager = WSP::LayoutManager::Instance();
    manager->UnloadAreaLayout();
    manager->LoadAreaLayout(WSP::kLayoutType_SingleMonitor, {}, true);
    for (auto _ : state) {
        WSP::Workspace ws(nullptr, std::make_shared<WSP::ActionBar>(nullptr), WSP::kMasterRoomID);
        ws.Create("Workspace", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1280, 800});
        ws.SetPositionAndSize({0, 0, 1300, 820});
        benchmark::DoNotOptimize(ws.GetArea().IsCreated());
        ws.Destroy();
    }
    WSP::ViewFactory::ClearViewMap();
}
BENCHMARK(BM_CreateAndLayOutExpertWorkspace)->Unit(benchmark::kMicrosecond);

// count panels of length along the split, with the split's own rectangle.
WSP::ViewContainerInfo::Ref Leaves(int count, int length, const char16_t* type, const IntRect& rect) {
    std::vector<WSP::ViewContainerInfo::Ref> leaves;
    for (int i = 0; i < count; ++i)
        leaves.push_back(WSP::ViewContainerInfo::CreateLeaf({}, {0, 0, length, length}, false, 2));
    return WSP::ViewContainerInfo::CreateSplit(WSP::SplitterInfo::Create(type, false), std::move(leaves), rect, false,
                                               0);
}

// Ten stacks of a hundred panels, side by side.
void BM_RelayoutThousandLeafTree(benchmark::State& state) {
    TheSandbox();
    std::vector<WSP::ViewContainerInfo::Ref> columns;
    for (int i = 0; i < 10; ++i) columns.push_back(Leaves(100, 10, u"Horizontal", {0, 0, 114, 1594}));
    auto info = WSP::ViewContainerInfo::CreateSplit(WSP::SplitterInfo::Create(u"Vertical", false), std::move(columns),
                                                    {}, false, 0);
    Tuvex::WindowImpl host;
    host.Create("Host", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1400, 1700});
    WSP::ViewContainer root(&host, info);
    root.Create("ViewContainer", &host, {0, 0, 1200, 1600});
    // The last panel of a stack takes what the others leave.
    auto firstLeaf = [&] { return root.GetChildren().front()->GetChildren().back()->GetBounds(); };
    const IntRect first = firstLeaf();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        root.SetPositionAndSize(wide ? IntRect(0, 0, 1300, 1700) : IntRect(0, 0, 1200, 1600));
    }
    // The panels did follow: the first one is larger at the larger size.
    root.SetPositionAndSize({0, 0, 1300, 1700});
    if (firstLeaf().height <= first.height) state.SkipWithError("nothing was laid out");
    root.Destroy();
    host.Destroy();
}
BENCHMARK(BM_RelayoutThousandLeafTree)->Unit(benchmark::kMicrosecond);

// One move of the bar between the 50th and 51st of a hundred panels, with
// the repaint it causes.
void BM_DragStepHundredLeaves(benchmark::State& state) {
    TheSandbox();
    Tuvex::WindowImpl host;
    host.Create("Host", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1700, 400});
    host.Show(true);
    WSP::ViewContainer root(&host, Leaves(100, 10, u"Vertical", {0, 0, 1594, 400}));
    root.Create("ViewContainer", &host, {0, 0, 1600, 400});
    root.Show(true);
    using Tuvex::Testing::EventDriver;
    EventDriver::Reset();
    // 100 panels of 10 with 6-pixel bars (at scale 1): the 50th bar starts at 50 * 16 - 6.
    const Tuvex::Point bar(50 * 16 - 6 + 2, 200);
    EventDriver::MouseDown(bar);
    int dx = 0;
    for (auto _ : state) {
        dx = dx == 0 ? 3 : 0;
        EventDriver::MouseMove({bar.x + dx, bar.y});
    }
    EventDriver::MouseUp({bar.x + dx, bar.y});
    EventDriver::Reset();
    root.Destroy();
    host.Destroy();
}
BENCHMARK(BM_DragStepHundredLeaves)->Unit(benchmark::kMicrosecond);

void BM_FindCommandStatusOverFortyViews(benchmark::State& state) {
    TheSandbox();
    Tuvex::WindowImpl host;
    host.Create("Host", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 400, 400});
    std::vector<PlatformString> ids;
    for (int i = 0; i < 40; ++i) {
        ids.push_back(u"BenchView" + qelcore::utility::UTF8to16(std::to_string(i)));
        WSP::ViewFactory::RegisterView(kBenchPanelClass, ids.back());
        auto view = WSP::ViewFactory::Instance()->GetView(ids.back());
        static_cast<Tuvex::OSWindow*>(view->GetView())->Create("WSPView", &host, {0, 0, 10, 10});
    }
    WSP::Workspace ws(nullptr, WSP::kMasterRoomID);
    bool enabled = false, checked = false;
    Tuvex::MenuMark mark{};
    Tuvex::PlatformString text;
    for (auto _ : state) benchmark::DoNotOptimize(ws.FindCommandStatus(987654, enabled, checked, mark, text));
    WSP::ViewFactory::ClearViewMap();
    host.Destroy();
}
BENCHMARK(BM_FindCommandStatusOverFortyViews)->Unit(benchmark::kNanosecond);

}  // namespace
