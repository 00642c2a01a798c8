// effectlayoutgen: writes the effect layout file "Adjust/Adjust.layout" (the
// effect categories of the quick and expert workspaces) into the folder given
// on the command line, with the records' own writer, and reads it back
// through the storyboard's loader, so a build never ships a file it refuses.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BE/Serialization/XMLFile.h"
#include "StoryrailBay/WorkspaceEffectNames.h"
#include "Tesk/WorkspaceEffectListInfo.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace {

using Tesk::WorkspaceEffectCategory;

// Each entry is a category name, its effects as pairs of name and flag, and a further list of
// names that may be empty.
std::vector<WorkspaceEffectCategory> QuickCategories() {
    return {
        {u"Adjustments",
         {{u"Auto Tone", false}, {u"Brightness & Contrast", false}, {u"Hue & Saturation", false}},
         {u"Lighting"}},
        {u"Stylize", {{u"Black & White", false}, {u"Vignette", false}, {u"Old Film", true}}, {}},
    };
}

std::vector<WorkspaceEffectCategory> ExpertCategories() {
    return {
        {u"Adjustments", {{u"Auto Tone", false}, {u"Levels", false}, {u"Curves", false}}, {u"Lighting"}},
        {u"Blur & Sharpen", {{u"Gaussian Blur", false}, {u"Sharpen", false}}, {}},
        {u"Color Correction", {{u"Color Balance", false}, {u"Three-Way Color", true}}, {u"White Balance"}},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: effectlayoutgen <plug-ins folder>\n");
        return 2;
    }
    // Done before any record is written or loaded back.
    Tesk::WorkspaceEffectListInfo::Register();
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Adjust";
    // An existing folder is fine; a real failure throws, because no error code is passed.
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Adjust.layout").string();

    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    writer->GetRootDataWriter()->WriteList("WorkspaceEffectTree", [](BE::DataWriter& list) {
        using Record = Tesk::WorkspaceEffectListInfo;
        // The temporary reference from MakeRef lives until the end of the statement, so the raw
        // pointer is still valid while WriteObject runs. The last argument is the item's position:
        // 0 for the quick list, 1 for the expert one.
        list.WriteObject(
            "Item",
            BE::ISerializeableRef(qelcore::classref::MakeRef<Record>(WSP::kBriskRoomID, QuickCategories()).get()), 0);
        list.WriteObject(
            "Item",
            BE::ISerializeableRef(qelcore::classref::MakeRef<Record>(WSP::kMasterRoomID, ExpertCategories()).get()), 1);
    });
    // Failing to write or to read back exits with 1, wrong usage with 2.
    if (writer->WriteToFile(qelcore::utility::UTF8to16(path)) != BE::kStatus_OK) {
        std::fprintf(stderr, "effectlayoutgen: cannot write %s\n", path.c_str());
        return 1;
    }
    const auto names = StoryrailBay::LoadWorkspaceEffectNamesFromFile(qelcore::utility::UTF8to16(path));
    // Both lists must come back non-empty, and all must be larger than quick. A later edit that
    // leaves the expert list adding nothing to the loaded names would therefore fail here.
    if (names.quick.empty() || names.expert.empty() || names.all.size() <= names.quick.size()) {
        std::fprintf(stderr, "effectlayoutgen: %s does not read back\n", path.c_str());
        return 1;
    }
    return 0;
}
