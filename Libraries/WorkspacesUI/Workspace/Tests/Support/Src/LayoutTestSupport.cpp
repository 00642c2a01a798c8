/*
 * Carries out the file, document and fixture work for layout tests. Text passes through the XML
 * writer and reader classes, made by class id, so documents take the same form as layout files.
 * The fixture functions share process-wide state, namely folder overrides, backend, main-thread
 * queue and message box script, which is why SetUp and TearDown both clear it.
 */
#include "LayoutTestSupport.h"

namespace WSP::testing {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the function returns. Earlier contents are replaced.
    std::ofstream(path, std::ios::binary) << text;
}

std::string DocumentText(const LayoutDocument& document, std::uint32_t version) {
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    WriteLayoutDocument(*writer->GetRootDataWriter(), document);
    // Goes on the same root as the document, so a test can pass another number and get text that
    // claims a different layout version.
    writer->GetRootDataWriter()->WriteUInt32("LayoutVersion", version);
    std::string text;
    writer->WriteToString(text);
    return text;
}

LayoutDocument ReadDocumentText(const std::string& text) {
    auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
    LayoutDocument document;
    if (reader->ReadFromString(text) >= 0) ReadLayoutDocument(*reader->GetRootDataReader(), document);
    return document;
}

ViewContainerInfo::Ref Leaf(const PlatformString& view, Rect rect, bool fixed, std::uint32_t minLength) {
    return ViewContainerInfo::CreateLeaf(ViewInfo::Create(view), rect, fixed, minLength);
}

LayoutDocument SmallLayout(const PlatformString& defaultID, const PlatformString& monitorView) {
    LayoutDocument d;
    d.mainFrameRect = {0, 0, 1280, 800};
    d.defaultWorkspaceID = defaultID;
    d.layoutName = u"Editing";
    auto root = ViewContainerInfo::CreateSplit(SplitterInfo::Create(u"Horizontal", false),
                                               {Leaf(monitorView, {0, 0, 1280, 500}), Leaf(kStoryrailViewID, {0, 506, 1280, 200})},
                                               {0, 0, 1280, 706}, false, 0);
    // The area's id is fixed, whatever defaultID says, so a test can name a default workspace that
    // the document does not contain.
    d.areas.push_back(AreaInfo::Create(kBriskRoomID, root));
    return d;
}

void LayoutFolders::SetUp() {
    RegisterLayoutRecordClasses();
    Win::SetSpecialFolderOverride(CSIDL_APPDATA, mFolder.WideFile("config"));
    Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, mFolder.WideFile("install"));
    Kasp::DirectoryRegistry::RegisterDirectory("layouts", mFolder.WideFile("defaults"));
    // Comes after the folders are redirected, so a backend set up from here on finds the test's
    // folders and not the user's.
    BE::ResetBackend();
    qelcore::threads::ClearMainThreadQueue();
    Tuvex::Testing::MessageBoxScript::Clear();
    // TearDown leaves the records alone, so those of an earlier test are dropped here.
    Tuvex::Testing::MessageBoxScript::ClearRecords();
}

void LayoutFolders::TearDown() {
    BE::ResetBackend();
    Kasp::DirectoryRegistry::ResetDirectories();
    Win::ResetSpecialFolderOverrides();
    qelcore::threads::ClearMainThreadQueue();
    Tuvex::Testing::MessageBoxScript::Clear();
}

BE::IPropertiesRef LayoutFolders::Properties() { return BE::IPropertiesRef(BE::GetBackend()); }

void LayoutFolders::SetFlag(const char* key, bool value) {
    Properties()->SetValue(qelcore::utility::ImmutableString(key), BE::SerializeableValue(value), true);
}

bool LayoutFolders::GetFlag(const char* key) {
    // Starts as false, which is the answer if GetValue leaves it untouched.
    BE::SerializeableValue v(false);
    Properties()->GetValue(qelcore::utility::ImmutableString(key), v);
    return v.GetBool();
}

}  // namespace WSP::testing
