/*
 * Gives every test its own folder tree under the system temporary directory and points the
 * process-wide folder lookups at it. SetUp creates the folders, redirects the lookups and only
 * then resets the backend and the queues; TearDown destroys the manager first, undoes the
 * redirections and deletes the tree last. Tests reach the preferences through Preferences and the
 * shortcut service through Manager, which initialises it on demand.
 */
#pragma once
// A clean process for the shortcut service and the remembered message box:
// preferences in a temporary configuration folder, the documents and presets
// folders in a temporary folder, no boxes scripted, the manager made anew.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "Kasp/DirectoryRegistry.h"
#include "Plov/Plov.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Widgetry/ShortcutManagerImpl.h"
#include "Win/ShellFolders.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace WidgetryTest {

inline std::u16string U16(const std::string& s) { return qelcore::utility::UTF8to16(s); }
inline std::string U8(const std::u16string& s) { return qelcore::utility::UTF16to8(s); }

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running at once and the counter separates tests
        // within one, so process 4321 gets cw-widgetry-4321-0, then cw-widgetry-4321-1.
        static int counter = 0;
        mRoot = std::filesystem::temp_directory_path() /
                ("cw-widgetry-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(mRoot / "config");
        std::filesystem::create_directories(mRoot / "docs");
        std::filesystem::create_directories(mRoot / "presets" / "en_US");
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, U16((mRoot / "config").string()));
        Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, U16((mRoot / "install").string()));
        Kasp::DirectoryRegistry::RegisterDirectory("vantrelledocuments", U16(Docs()));
        BE::ResetBackend();
        Plov::Initialize(4, "Vantrelle Mirovel", "11.0");
        qelcore::threads::ClearMainThreadQueue();
        Tuvex::Testing::MessageBoxScript::Clear();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        qelcore::debug::ClearContractReports();
    }
    void TearDown() override {
        // Get never creates a manager, so a test that made none has nothing to destroy here.
        if (auto* manager = Tuvex::ShortcutManagerImpl::Get()) manager->Destroy();
        BE::ResetBackend();
        Kasp::DirectoryRegistry::ResetDirectories();
        Win::ResetSpecialFolderOverrides();
        qelcore::threads::ClearMainThreadQueue();
        Tuvex::Testing::MessageBoxScript::Clear();
        // Given an error code, remove_all reports a failed deletion there instead of throwing a
        // filesystem error, so leftover files don't fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }

    static qelcore::classref::InterfaceRef<BE::IProperties> Preferences() {
        qelcore::classref::InterfaceRef<BE::IProperties> properties(BE::GetBackend());
        if (!properties) throw qelcore::classref::NullInterfaceException();
        return properties;
    }
    std::string Docs() const { return (mRoot / "docs").string() + "/"; }
    std::string PresetsRoot() const { return (mRoot / "presets").string(); }
    std::string Presets() const { return (mRoot / "presets" / "en_US").string() + "/"; }
    void WriteFile(const std::string& path, const std::string& text) const { std::ofstream(path) << text; }

    // A manager initialised with the temporary presets folder.
    Tuvex::ShortcutManagerImpl& Manager() {
        auto& manager = Tuvex::ShortcutManagerImpl::GetOrCreate();
        // A context count of zero stands for a manager not yet initialised; one that already holds
        // contexts is returned as it is. Initialize gets the parent of en_US, whereas Presets
        // names the en_US folder itself.
        if (manager.GetContextCount() == 0) manager.Initialize(U16(PresetsRoot()));
        return manager;
    }

    std::filesystem::path mRoot;
};

}  // namespace WidgetryTest
