// Layout loading and saving through the layout manager, and reading a layout
// of 10,000 containers next to a bare TinyXML parse and walk of the same text.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BE/Backend.h"
#include "BE/IProject.h"
#include "BE/Serialization/XMLFile.h"
#include "Win/ShellFolders.h"
#include "Workspace/LayoutDocument.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace {

using WSP::ViewContainerInfo;

// Preferences and the user's layouts go to a folder of the benchmark's own.
struct Sandbox {
    // The application data folder is redirected before BE::ResetBackend, so that what the backend
    // looks up there after the reset falls inside the sandbox.
    Sandbox() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wsp-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, hence the writable data();
        // afterwards pattern is the name of the folder made.
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, qelcore::utility::UTF8to16(folder + "/config"));
        WSP::RegisterLayoutRecordClasses();
        BE::ResetBackend();
        std::ofstream(folder + "/Holiday.prel") << "project";
        project = BE::ProjectFactory::CreateProject(u"Holiday");
        project->SetProjectPath(qelcore::utility::UTF8to16(folder + "/Holiday.prel"));
    }
    // Takes things down from the users to what they use: the project and the layout manager go
    // before the backend is reset, and the folder goes last. The error_code form reports a failed
    // removal without throwing, since an exception leaving a destructor would end the program.
    ~Sandbox() {
        project.Reset();
        WSP::LayoutManager::DeleteInstance();
        BE::ResetBackend();
        Win::ResetSpecialFolderOverrides();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    BE::Ref<BE::IProject> project;
};

// Made on the first call, shared by the benchmarks that ask for it, and destroyed at program exit.
Sandbox& TheSandbox() {
    static Sandbox sandbox;
    return sandbox;
}

void BM_LoadDefaultLayout(benchmark::State& state) {
    TheSandbox();
    auto manager = WSP::LayoutManager::Instance();
    for (auto _ : state) {
        // Without the unload, later rounds would start with the layout already loaded. Its cost is
        // part of the measured time.
        manager->UnloadAreaLayout();
        manager->LoadAreaLayout(WSP::kLayoutType_SingleMonitor, {}, true);
    }
    // Checked once after the loop, so the lookup isn't timed; it vouches for the last load.
    if (!manager->GetLayoutData(WSP::kBriskRoomID)) state.SkipWithError("the default layout did not load");
}
BENCHMARK(BM_LoadDefaultLayout)->Unit(benchmark::kMillisecond);

void BM_SaveProjectAndUserLayouts(benchmark::State& state) {
    Sandbox& sandbox = TheSandbox();
    auto manager = WSP::LayoutManager::Instance();
    manager->UnloadAreaLayout();
    // The layout is loaded once, outside the loop, so only saving is timed.
    manager->LoadAreaLayout(WSP::kLayoutType_SingleMonitor, {}, true);
    for (auto _ : state)
        if (!manager->SaveAreaLayout(sandbox.project)) state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveProjectAndUserLayouts)->Unit(benchmark::kMillisecond);

// Builds the text on the first call and keeps it, so both reading benchmarks work on identical
// bytes and neither times the building.
const std::string& LargeLayoutText() {
    static const std::string text = [] {
        // Registered here too because the benchmarks using this text don't create the sandbox, and
        // a filter on the command line may run them alone.
        WSP::RegisterLayoutRecordClasses();
        std::vector<ViewContainerInfo::Ref> leaves;
        // All 10,000 leaves hang under one split in one area, so the tree is wide, not deep. Their
        // x runs from 0 to 999 and starts again, and every second leaf has its flag set.
        for (int i = 0; i < 10000; ++i)
            leaves.push_back(ViewContainerInfo::CreateLeaf(WSP::ViewInfo::Create(WSP::kMonitorViewID),
                                                           {i % 1000, 0, 10, 10}, i % 2 == 0, 10));
        WSP::LayoutDocument d;
        d.defaultWorkspaceID = WSP::kMasterRoomID;
        d.areas.push_back(WSP::AreaInfo::Create(
            WSP::kMasterRoomID, ViewContainerInfo::CreateSplit(WSP::SplitterInfo::Create(u"Vertical", false),
                                                               std::move(leaves), {0, 0, 1280, 720}, false, 0)));
        auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
        WSP::WriteLayoutDocument(*writer->GetRootDataWriter(), d);
        std::string out;
        writer->WriteToString(out);
        return out;
    }();
    return text;
}

void BM_ReadLargeLayout(benchmark::State& state) {
    const std::string& text = LargeLayoutText();
    for (auto _ : state) {
        // A new reader and a new document each round, so nothing parsed earlier is reused;
        // creating and freeing them is timed as well.
        auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
        if (reader->ReadFromString(text) < 0) state.SkipWithError("not read");
        WSP::LayoutDocument d;
        WSP::ReadLayoutDocument(*reader->GetRootDataReader(), d);
        benchmark::DoNotOptimize(WSP::IsLayoutComplete(d));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReadLargeLayout)->Unit(benchmark::kMillisecond);

// Adds up the lengths of all attribute values in an element, its later siblings and everything
// below them: <a x="12"><b y="345"/></a> gives 2 + 3 = 5. Siblings are handled by the loop and
// only children by recursion, so the stack grows with nesting depth, not with the 10,000 leaves. A
// null element gives 0.
std::size_t WalkElements(const TiXmlElement* element) {
    std::size_t n = 0;
    for (; element; element = element->NextSiblingElement()) {
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) n += a->ValueStr().size();
        n += WalkElements(element->FirstChildElement());
    }
    return n;
}

void BM_TinyXmlParseAndWalkLargeLayout(benchmark::State& state) {
    const std::string& text = LargeLayoutText();
    for (auto _ : state) {
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        // Using the sum keeps the compiler from dropping the walk. The document is destroyed
        // inside the loop, so freeing the tree counts too.
        benchmark::DoNotOptimize(WalkElements(document.RootElement()));
    }
    // The same byte count as in BM_ReadLargeLayout, which makes the two throughput figures
    // directly comparable.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_TinyXmlParseAndWalkLargeLayout)->Unit(benchmark::kMillisecond);

}  // namespace
