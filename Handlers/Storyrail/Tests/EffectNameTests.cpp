// The effect names the model reads from the effect layout file.
#include <filesystem>
#include <fstream>

#include "BE/Serialization/XMLFile.h"
#include "StoryrailBay/WorkspaceEffectNames.h"
#include "StoryrailTestSupport.h"
#include "Tesk/WorkspaceEffectListInfo.h"
#include "Win/ShellFolders.h"
#include "Workspace/LayoutTypes.h"
#include "Workspace/ViewInfo.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace StoryrailBay::Testing {
namespace {

using qelcore::utility::PlatformString;
using Tesk::WorkspaceEffectCategory;
using Names = std::vector<PlatformString>;

// The temporary from MakeRef lives until the end of the full expression, so the object is still
// alive when the returned reference is built from the raw pointer.
BE::ISerializeableRef Record(const PlatformString& workspace, std::vector<WorkspaceEffectCategory> categories) {
    return BE::ISerializeableRef(
        qelcore::classref::MakeRef<Tesk::WorkspaceEffectListInfo>(workspace, std::move(categories)).get());
}

// Builds the layout text in memory: a WorkspaceEffectTree list with one numbered Item per record.
// The record class is registered first, on each call, so calling it repeatedly must be harmless.
std::string Document(const std::vector<BE::ISerializeableRef>& records) {
    Tesk::WorkspaceEffectListInfo::Register();
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    writer->GetRootDataWriter()->WriteList("WorkspaceEffectTree", [&](BE::DataWriter& list) {
        for (std::uint32_t i = 0; i < records.size(); ++i) list.WriteObject("Item", records[i], i);
    });
    std::string text;
    writer->WriteToString(text);
    return text;
}

// A category gives its own name, then its flagged entries, then the plain names. An entry flagged
// true is left out, so this yields Color, Auto Tone, Tint.
const std::vector<WorkspaceEffectCategory> kQuick = {{u"Color", {{u"Auto Tone", false}, {u"Hidden", true}}, {u"Tint"}}};
const std::vector<WorkspaceEffectCategory> kExpert = {{u"Color", {{u"Auto Tone", false}, {u"Levels", false}}, {}},
                                                      {u"Blur", {}, {u"Gaussian"}}};

TEST(StoryrailEffectNames, QuickThenExpertOnlyAndForeignRecordsSkipped) {
    // The foreign ViewInfo record belongs to the layout classes, so they are registered before it
    // is written and read back.
    WSP::RegisterLayoutRecordClasses();
    const std::string text =
        Document({Record(WSP::kBriskRoomID, kQuick), BE::ISerializeableRef(WSP::ViewInfo::Create(u"Foreign")),
                  Record(WSP::kMasterRoomID, kExpert), Record(u"Other", kExpert), Record(WSP::kBriskRoomID, kQuick)});
    const auto names = LoadWorkspaceEffectNamesFromText(text);
    EXPECT_EQ(names.quick, (Names{u"Color", u"Auto Tone", u"Tint"}));
    EXPECT_EQ(names.expert, (Names{u"Color", u"Auto Tone", u"Levels", u"Blur", u"Gaussian"}));
    // Quick names come first, then the expert names not yet listed. Three and five names share
    // Color and Auto Tone, which leaves six; the repeated quick record adds nothing.
    EXPECT_EQ(names.all, (Names{u"Color", u"Auto Tone", u"Tint", u"Levels", u"Blur", u"Gaussian"}));
}

TEST(StoryrailEffectNames, BadFilesGiveWhatIsValid) {
    const std::string good = Document({Record(WSP::kBriskRoomID, kQuick), Record(WSP::kMasterRoomID, kExpert)});
    EXPECT_TRUE(LoadWorkspaceEffectNamesFromText("").all.empty());
    EXPECT_TRUE(LoadWorkspaceEffectNamesFromText(good.substr(0, good.size() / 2)).all.empty());  // unreadable whole
    std::string huge = good;
    // Overwrites the number in each CategoryCount with the largest 32-bit value; the 7 skips past
    // value=" to its first digit. The loader must not trust the count and has to stop at the one
    // category that is really there.
    for (std::size_t at = huge.find("CategoryCount"); at != std::string::npos;
         at = huge.find("CategoryCount", at + 1)) {
        const std::size_t value = huge.find("value=\"", at) + 7;
        huge.replace(value, huge.find('"', value) - value, "4294967295");
    }
    EXPECT_EQ(LoadWorkspaceEffectNamesFromText(huge).quick, (Names{u"Color", u"Auto Tone", u"Tint"}));
    EXPECT_TRUE(LoadWorkspaceEffectNamesFromFile(u"/nonexistent/Adjust.layout").all.empty());
}

class StoryrailEffectNamesInTheModel : public StoryrailTest {
protected:
    // The base class tears down first, while the override and the folder still exist; the folder
    // is removed last.
    void TearDown() override {
        StoryrailTest::TearDown();
        Win::ResetSpecialFolderOverrides();
        std::filesystem::remove_all(mFolder);
    }
    std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("storyrail-effects-" + std::to_string(::getpid()));
};

TEST_F(StoryrailEffectNamesInTheModel, LoadedWhenTheModelIsBuilt) {
    std::filesystem::create_directories(mFolder / "Plug-ins" / "Adjust");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the model reads it.
    std::ofstream(mFolder / "Plug-ins" / "Adjust" / "Adjust.layout")
        << Document({Record(WSP::kBriskRoomID, kQuick), Record(WSP::kMasterRoomID, kExpert)});
    Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, qelcore::utility::UTF8to16(mFolder.string()));
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    auto model = Model();
    EXPECT_EQ(model->GetQuickEffectNames(), (Names{u"Color", u"Auto Tone", u"Tint"}));
    EXPECT_EQ(model->GetAllEffectNames().size(), 6u);
    // A second instance after the last reference went reads the file again.
    mModel->Uninitialize();
    // Both the fixture's reference and the local one must go. While either is held the old
    // instance could live on with its names, and the removed file would not show.
    mModel.Reset();
    model.Reset();
    std::filesystem::remove(mFolder / "Plug-ins" / "Adjust" / "Adjust.layout");
    EXPECT_TRUE(Model()->GetAllEffectNames().empty());
}

}  // namespace
}  // namespace StoryrailBay::Testing
