#pragma once
// A temporary application folder with the factory presets a test installs,
// a user preset folder, the export host over the built plug-ins, a parent
// window and a movie made from text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BE/Serialization/XMLFile.h"
#include "qelcore/classref/ClassFactory.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "ExportHost/CommonCaps.h"
#include "ExportHost/Host.h"
#include "ExportHost/Wizard.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Kasp/DirectoryRegistry.h"
#include "Recipebox/PresetCompiler.h"
#include "Recipebox/PresetLoader.h"
#include "Recipebox/Testing/RecipeboxTesting.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace sc_test {

// Stands between the host and a settings view: the flow data the view
// builds is re-pointed at a preset file, as a stored export's would be. The
// save flow's tests choose presets the panels would not offer this way.
class PresetPinningView final : public qelcore::classref::UnknownImpl<SC::ISettingsView> {
public:
    PresetPinningView(SC::InterfaceRef<SC::ISettingsView> inner, qelcore::utility::PlatformString path)
        : mInner(std::move(inner)), mPath(std::move(path)) {}
    void GetWindow(Tuvex::OSWindow*& out) override { mInner->GetWindow(out); }
    void SetBounds(const qelcore::geom::Point& p, const qelcore::geom::Extent& e) override { mInner->SetBounds(p, e); }
    SC::InterfaceRef<SC::IFlowData> BuildFlowData() override;
    void Redraw() override { mInner->Redraw(); }
    void SetSubDestinationID(const qelcore::utility::PlatformString& id) override { mInner->SetSubDestinationID(id); }
    qelcore::utility::PlatformString GetSubDestinationID() const override { return mInner->GetSubDestinationID(); }
    void FillOutputInfo(std::shared_ptr<SC::OutputInfo> info) override { mInner->FillOutputInfo(std::move(info)); }
    void RequestPreviewUpdate() override { mInner->RequestPreviewUpdate(); }
    void SelectPreset(const qelcore::utility::PlatformString& path) override { mInner->SelectPreset(path); }

private:
    SC::InterfaceRef<SC::ISettingsView> mInner;
    qelcore::utility::PlatformString mPath;
};

namespace fs = std::filesystem;
using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

inline constexpr const char* kFrameID = "29C8BF70-0346-4081-B1D4-4E1B0AE5EE38";
inline constexpr const char* kGifID = "58FA5139-96E7-47BC-B0B9-DE3C6E88414A";
inline constexpr const char* kImageCustomID = "59D63B38-D07C-47E7-8966-650306D54083";
inline constexpr const char* kTrackID = "1DCCFFD4-EC5B-46AD-8F9D-626834AA3C46";
inline constexpr const char* kAudioCustomID = "B35A3537-389B-4357-A0D1-E72A9FBE2388";
inline constexpr const char* kQuickID = "B20D539B-EF0E-43D4-AA07-30EA54D96651";
inline constexpr const char* kSuffix = "99E7993D-6924-4FC0-9CA0-603EDD35DF5D";

class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies factory preset folders ("Image/Frame", ...) into the application folder.
    void Install(std::initializer_list<const char*> folders);
    // Loads the plug-ins (after Install).
    void Load();
    std::vector<std::string> ListedIDs() const;
    SC::InterfaceRef<SC::ISubDestination> Sub(const char* id) const { return host->Find(UTF8to16(id)); }
    void UseMovie(const std::string& text, const std::vector<std::pair<std::string, BE::MediaDescription>>& media = {});
    // Shows the sub-destination's settings view, takes the preset (a path,
    // or the panel's own choice when empty; a Custom panel is asked to select
    // the path) and saves to out/<name>.
    bool Save(const char* id, const std::string& name, const std::string& presetPath = {});
    // Runs the UI loop until the last progress view ended.
    void RunRender();
    std::string Preset(const char* relative) const;
    std::string WriteFile(const fs::path& path, const std::string& text) const;
    static std::string ReturnPage(const char* guid) { return std::string("GoToPage(") + guid + kSuffix + ")"; }
    bool Called(const std::string& call) const;
    bool CalledStarting(const std::string& prefix) const;

    fs::path root;
    fs::path out;
    Tuvex::OSWindow parent;
    std::unique_ptr<ExportHost::Host> host;
    SC::InterfaceRef<SC::ISettingsView> view;
    BE::Ref<BE::IProject> project;
};

}  // namespace sc_test
