// layoutgen: writes the editor's default layout files, "Editing.layout18"
// (one monitor) and "DualMonitorEditing.layout18" (two monitors), into the
// folder given on the command line. Every workspace with panels gets an area;
// the quick workspace opens first. The files are read back and checked, so a
// build never ships a layout the editor would refuse.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BE/Serialization/XMLFile.h"
#include "Kasp/Directory.h"
#include "Workspace/LayoutDocument.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace {

using qelcore::utility::PlatformString;
using WSP::ViewContainerInfo;
using Rect = qelcore::geom::RectT<std::int32_t>;

// The content area the rectangles are laid out in; the area windows scale
// the children to the real size proportionally.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBar = 6;  // splitter thickness at scale 1

ViewContainerInfo::Ref Leaf(const PlatformString& view, const Rect& rect, std::uint32_t minLength,
                            bool fixed = false) {
    return ViewContainerInfo::CreateLeaf(WSP::ViewInfo::Create(view), rect, fixed, minLength);
}

// Children stacked top to bottom.
ViewContainerInfo::Ref Stack(std::vector<ViewContainerInfo::Ref> children, bool fixedSplitter = false) {
    return ViewContainerInfo::CreateSplit(WSP::SplitterInfo::Create(u"Horizontal", fixedSplitter),
                                          std::move(children), {0, 0, kWidth, kHeight}, false, 0);
}

WSP::LayoutDocument Layout(bool dualMonitor) {
    WSP::LayoutDocument d;
    d.mainFrameRect = {0, 0, kWidth, kHeight + 80};
    d.defaultWorkspaceID = WSP::kBriskRoomID;
    d.layoutName = dualMonitor ? u"DualMonitorEditing" : u"Editing";
    const Rect whole{0, 0, kWidth, kHeight};
    const auto area = [&d](const PlatformString& id, const ViewContainerInfo::Ref& root) {
        d.areas.push_back(WSP::AreaInfo::Create(id, root));
    };

    // Quick: the monitor above the filter strip (the playback bar) and the
    // storyboard.
    // Tall enough for the playback bar's row under its top inset.
    const int filterHeight = 44;
    const int monitorHeight = 410;
    const int storyboardTop = monitorHeight + kBar + filterHeight;
    // The storyboard's strip, title, audio rows and scroll bar (108) and a
    // video row as high as a cell needs (126) at scale 1, with a few pixels
    // to spare; read back scaled by the view scale. Below it the cells narrow
    // and their captions are cut.
    const std::uint32_t storyboardMinimum = 240;
    area(WSP::kBriskRoomID,
         Stack({Leaf(WSP::kMonitorViewID, {0, 0, kWidth, monitorHeight}, 200),
                Leaf(WSP::kFilterViewID, {0, monitorHeight + kBar, kWidth, filterHeight}, 0, true),
                Leaf(WSP::kStoryrailViewID, {0, storyboardTop, kWidth, kHeight - storyboardTop}, storyboardMinimum)}));

    // Expert: the monitor above the filter strip and the timeline; with two
    // monitors the timeline floats on the second one.
    const int expertMonitorHeight = 380;
    if (dualMonitor) {
        area(WSP::kMasterRoomID, Stack({Leaf(WSP::kMonitorViewID, {0, 0, kWidth, kHeight - filterHeight - kBar}, 200),
                                        Leaf(WSP::kFilterViewID, {0, kHeight - filterHeight, kWidth, filterHeight}, 0,
                                             true)},
                                       true));
        auto timeline = qelcore::classref::MakeRef<WSP::FloatingContainerInfo>();
        timeline->InitTimeline(WSP::kMasterRoomID, WSP::kTimelineViewID, {kWidth, 0, kWidth, kHeight});
        d.floatings.emplace_back(timeline);
    } else {
        const int timelineTop = expertMonitorHeight + kBar + filterHeight;
        area(WSP::kMasterRoomID,
             Stack({Leaf(WSP::kMonitorViewID, {0, 0, kWidth, expertMonitorHeight}, 200),
                    Leaf(WSP::kFilterViewID, {0, expertMonitorHeight + kBar, kWidth, filterHeight}, 0, true),
                    Leaf(WSP::kTimelineViewID, {0, timelineTop, kWidth, kHeight - timelineTop}, 150)}));
    }

    // The other workspaces show one panel each.
    area(WSP::kCraftRoomID, Leaf(WSP::kCreationsViewID, whole, 0));
    area(WSP::kTilecastRoomID, Leaf(WSP::kTilecastViewID, whole, 0));
    area(WSP::kSnapfindRoomID, Leaf(WSP::kSnapfindViewID, whole, 0));
    area(WSP::kStarterRoomID, Leaf(WSP::kNoviceViewID, whole, 0));
    return d;
}

bool Write(const PlatformString& path, const WSP::LayoutDocument& document) {
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    WSP::WriteLayoutDocument(*writer->GetRootDataWriter(), document);
    if (writer->WriteToFile(path) < 0) return false;

    auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
    if (reader->ReadFromFile(path) != BE::kStatus_OK) return false;
    WSP::LayoutDocument back;
    WSP::ReadLayoutDocument(*reader->GetRootDataReader(), back);
    return WSP::ReadLayoutVersion(*reader->GetRootDataReader()) == WSP::kLayoutVersion &&
           back.areas.size() == document.areas.size() && WSP::IsLayoutComplete(back);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layoutgen <output folder>\n");
        return 2;
    }
    WSP::RegisterLayoutRecordClasses();
    const PlatformString folder = qelcore::utility::UTF8to16(std::string(argv[1]) + "/");
    if (!Kasp::Directory::CreateOnDisk(folder)) {
        std::fprintf(stderr, "layoutgen: cannot create %s\n", argv[1]);
        return 1;
    }
    const std::pair<const char16_t*, bool> files[] = {{u"Editing.layout18", false},
                                                      {u"DualMonitorEditing.layout18", true}};
    for (const auto& [name, dual] : files) {
        if (!Write(folder + name, Layout(dual))) {
            std::fprintf(stderr, "layoutgen: writing %s failed\n", qelcore::utility::UTF16to8(name).c_str());
            return 1;
        }
    }
    return 0;
}
