/*
 * Gives a layout test its own place on disk and a known starting state in memory. The fixture owns
 * one temporary folder; SetUp points the application-data, common-program-files and "layouts"
 * folders into it, then resets the backend, the main-thread queue and the scripted message boxes.
 * TearDown undoes this while the folder still exists. The free functions turn a LayoutDocument
 * into file text and back, so a test can write a small layout at one of the fixture's paths and
 * look at the result.
 */
#pragma once
// Shared pieces of the layout tests: a temporary folder, an isolated set of
// layout folders and preferences, and small layouts to write as files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "BE/Serialization/XMLFile.h"
#include "Kasp/DirectoryRegistry.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Scale.h"
#include "Win/ShellFolders.h"
#include "qelcore/classref/ClassFactory.h"
#include "Workspace/LayoutDocument.h"
#include "Workspace/LayoutTypes.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace WSP::testing {

using qelcore::classref::InterfaceRef;
using qelcore::utility::PlatformString;
using Rect = qelcore::geom::RectT<std::int32_t>;

// Owns a uniquely named folder for as long as the object lives and removes it, contents included,
// at the end.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string;
        // afterwards the pattern holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "wsp-tests-XXXXXX").string();
        mPath = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, since
        // an exception leaving a destructor would end the program.
        std::filesystem::remove_all(mPath, ec);
    }
    // A copy would hold the same path, and whichever object died first would delete the folder
    // under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return mPath + "/" + name; }
    PlatformString WideFile(const std::string& name) const { return qelcore::utility::UTF8to16(File(name)); }

private:
    std::string mPath;
};

// A file that can't be opened gives an empty string, just as an empty file does. Binary mode keeps
// line endings as they were written.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The document's text as a layout file holds it.
inline std::string DocumentText(const LayoutDocument& document, std::uint32_t version = kLayoutVersion) {
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    WriteLayoutDocument(*writer->GetRootDataWriter(), document);
    writer->GetRootDataWriter()->WriteUInt32("LayoutVersion", version);
    std::string text;
    writer->WriteToString(text);
    return text;
}

// Text that the reader turns down with a negative result gives a default-constructed document, not
// an error.
inline LayoutDocument ReadDocumentText(const std::string& text) {
    auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
    LayoutDocument document;
    if (reader->ReadFromString(text) >= 0) ReadLayoutDocument(*reader->GetRootDataReader(), document);
    return document;
}

inline ViewContainerInfo::Ref Leaf(const PlatformString& view, Rect rect = {0, 0, 100, 100}, bool fixed = false,
                                   std::uint32_t minLength = 0) {
    return ViewContainerInfo::CreateLeaf(ViewInfo::Create(view), rect, fixed, minLength);
}

// One workspace with a monitor above a storyboard, named by its default id.
inline LayoutDocument SmallLayout(const PlatformString& defaultID, const PlatformString& monitorView = kMonitorViewID) {
    LayoutDocument d;
    d.mainFrameRect = {0, 0, 1280, 800};
    d.defaultWorkspaceID = defaultID;
    d.layoutName = u"Editing";
    // The heights add up: 500 for the monitor, a gap of 6 for the bar, then 200 from y = 506,
    // which makes the 706 of the split.
    auto root = ViewContainerInfo::CreateSplit(SplitterInfo::Create(u"Horizontal", false),
                                               {Leaf(monitorView, {0, 0, 1280, 500}), Leaf(kStoryrailViewID, {0, 506, 1280, 200})},
                                               {0, 0, 1280, 706}, false, 0);
    d.areas.push_back(AreaInfo::Create(kBriskRoomID, root));
    return d;
}

// Layout folders, preferences and message boxes of the test's own.
class LayoutFolders : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterLayoutRecordClasses();
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, mFolder.WideFile("config"));
        Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, mFolder.WideFile("install"));
        Kasp::DirectoryRegistry::RegisterDirectory("layouts", mFolder.WideFile("defaults"));
        BE::ResetBackend();
        qelcore::threads::ClearMainThreadQueue();
        Tuvex::Testing::MessageBoxScript::Clear();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
    }
    void TearDown() override {
        // The backend goes first, while the folder overrides still point into the temporary
        // folder. That folder is a member of the fixture, so it is deleted only after TearDown has
        // returned.
        BE::ResetBackend();
        Kasp::DirectoryRegistry::ResetDirectories();
        Win::ResetSpecialFolderOverrides();
        qelcore::threads::ClearMainThreadQueue();
        Tuvex::Testing::MessageBoxScript::Clear();
    }

    static BE::IPropertiesRef Properties() { return BE::IPropertiesRef(BE::GetBackend()); }
    static void SetFlag(const char* key, bool value) {
        Properties()->SetValue(qelcore::utility::ImmutableString(key), BE::SerializeableValue(value), true);
    }
    static bool GetFlag(const char* key) {
        BE::SerializeableValue v(false);
        Properties()->GetValue(qelcore::utility::ImmutableString(key), v);
        return v.GetBool();
    }
    // A flag that was never set reads as false here, the same as one set to false.
    static bool IsLayoutValid() { return GetFlag("WSP.LayoutManager.IsLayoutValid"); }

    // These paths must agree with the folders named in SetUp: "defaults" is registered as
    // "layouts", and "config" stands in for CSIDL_APPDATA.
    std::string DefaultFile() const { return mFolder.File("defaults/Editing.layout18"); }
    std::string DualDefaultFile() const { return mFolder.File("defaults/DualMonitorEditing.layout18"); }
    std::string UserFile() const { return mFolder.File("config/Cutwright/Layouts/Editing.layout18"); }

    TempFolder mFolder;
};

}  // namespace WSP::testing
