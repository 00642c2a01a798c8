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
#include "TestMain/TempFolder.h"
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

using TempFolder = ::TestMain::TempFolder;

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

// The document's text as a layout file holds it.
std::string DocumentText(const LayoutDocument& document, std::uint32_t version = kLayoutVersion);
LayoutDocument ReadDocumentText(const std::string& text);

ViewContainerInfo::Ref Leaf(const PlatformString& view, Rect rect = {0, 0, 100, 100}, bool fixed = false,
                            std::uint32_t minLength = 0);

// One workspace with a monitor above a storyboard, named by its default id.
LayoutDocument SmallLayout(const PlatformString& defaultID, const PlatformString& monitorView = kMonitorViewID);

// Layout folders, preferences and message boxes of the test's own.
class LayoutFolders : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static BE::IPropertiesRef Properties();
    static void SetFlag(const char* key, bool value);
    static bool GetFlag(const char* key);
    static bool IsLayoutValid() { return GetFlag("WSP.LayoutManager.IsLayoutValid"); }

    std::string DefaultFile() const { return mFolder.File("defaults/Editing.layout18"); }
    std::string DualDefaultFile() const { return mFolder.File("defaults/DualMonitorEditing.layout18"); }
    std::string UserFile() const { return mFolder.File("config/Cutwright/Layouts/Editing.layout18"); }

    TempFolder mFolder;
};

}  // namespace WSP::testing
