/*
 * Lets settings views run in the test process against presets held in memory. ViewFixture's SetUp
 * installs a FakeLoader and a ten-second movie; a test then fills the loader's lists with
 * FakePreset items and calls Create to build a view over them. What the view asks for shows in the
 * loader's call counts, and what it tells its host shows in the HostRecorder's entries; both add
 * up over the whole test. Posted work needs Pump before its effects can be checked. TextContrast
 * measures the legibility of text in a snapshot.
 */
#pragma once
// The settings views under test, in the test process: a preset manager of
// made-up presets (counting its listings), a movie of a chosen length and
// frame, a parent window and the host station's messages in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BE/IProject.h"
#include "ContrastRatio.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/ScriptActions.h"
#include "ExportHost/PluginInterfaces.h"
#include "Kasp/DirectoryRegistry.h"
#include "Recipebox/PresetLoader.h"
#include "Recipebox/Testing/RecipeboxTesting.h"
#include "Tuvex/DC.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/Theme.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace view_test {

namespace fs = std::filesystem;
using qelcore::utility::PlatformString;
using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

// A preset that answers from the Data it was given. What Data does not cover is fixed: 30 frames a
// second, square pixels, quality 50, and empty description, category and key.
class FakePreset final : public qelcore::classref::UnknownImpl<Recipebox::IPresetItem> {
public:
    struct Data {
        std::string name;
        std::string format = "JPEG";
        std::string formatName = "JPEG Image";
        int width = 0;
        int height = 0;
        double dataRate = 0;  // kbit/s
        double bitRate = 0;   // Mbit/s
        bool custom = false;
        std::string path;
    };
    explicit FakePreset(Data d) : mData(std::move(d)) {
        // A preset named "Web" gets the path "/presets/Web.xml", so the path is never empty after
        // construction. That file need not exist, which matters to GetUserPresets below: to be
        // listed there, a preset needs the path of a real file.
        if (mData.path.empty()) mData.path = "/presets/" + mData.name + ".xml";
    }
    PlatformString GetName() const override { return UTF8to16(mData.name); }
    PlatformString GetPresetFormat() const override { return UTF8to16(mData.format); }
    PlatformString GetPresetFormatName() const override { return UTF8to16(mData.formatName); }
    PlatformString GetPath() const override { return UTF8to16(mData.path); }
    bool IsCustom() const override { return mData.custom; }
    bool IsWorkAreaOnly() const override { return mWorkAreaOnly; }
    void SetWorkAreaOnly(bool on) override { mWorkAreaOnly = on; }
    qelcore::geom::Rect GetFrameRect() const override { return {0, 0, mData.width, mData.height}; }
    double GetBitRate() const override { return mData.bitRate; }
    std::int32_t GetFieldType() const override { return 0; }
    double GetDataRate() const override { return mData.dataRate; }
    qelmediatypes::FrameRate GetFrameRate() const override { return qelmediatypes::kFrameRate_Video30; }
    qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const override { return {1, 1}; }
    PlatformString GetDescription() const override { return {}; }
    std::int32_t GetQuality() const override { return 50; }
    PlatformString GetCategory() const override { return {}; }
    PlatformString GetKey() const override { return {}; }
    // There is no record to refer to, and a reference cannot be empty, so code that asks for one
    // ends in an exception instead of reading made-up values.
    const Recipebox::PresetRecord& GetRecord() const override { throw std::logic_error("no record"); }

private:
    Data mData;
    bool mWorkAreaOnly = false;
};

inline Recipebox::PresetItemRef Preset(FakePreset::Data d) { return Recipebox::PresetItemRef(new FakePreset(std::move(d))); }

// Serves the lists a test puts into its public members and counts the calls by name. The first
// argument of the listing methods is ignored, so audio and image views draw on the same maps.
// GetQuickPresets, GetPresetMap and Refresh are not counted.
class FakeLoader final : public qelcore::classref::UnknownImpl<Recipebox::IPresetLoader> {
public:
    // Returned whole for whatever key is asked, unlike the presets, which are looked up by key.
    std::vector<Recipebox::ResolutionInfo> resolutions;
    std::vector<Recipebox::AudioFormatInfo> audioFormats;
    // (key, format) -> presets, and key -> presets.
    std::map<std::pair<std::string, std::string>, std::vector<Recipebox::PresetItemRef>> byFormat;
    std::map<std::string, std::vector<Recipebox::PresetItemRef>> byKey;
    std::vector<Recipebox::PresetItemRef> user;
    std::map<std::string, Recipebox::PresetItemRef> files;  // LoadPreset by path
    std::map<std::string, int> calls;

    // A path in files wins over a user preset with the same path. The user list is searched
    // without looking at the disk, so a preset whose file is gone can still be loaded here
    // although GetUserPresets drops it. An unknown path gives an empty reference.
    Recipebox::PresetItemRef LoadPreset(const PlatformString& path, std::int32_t) override {
        ++calls["LoadPreset"];
        const auto it = files.find(UTF16to8(path));
        if (it != files.end()) return it->second;
        for (const auto& p : user)
            if (p->GetPath() == path) return p;
        return {};
    }
    std::vector<Recipebox::ResolutionInfo> GetResolutions(const PlatformString&, const PlatformString&) override {
        ++calls["GetResolutions"];
        return resolutions;
    }
    std::vector<Recipebox::PresetItemRef> GetPresets(const PlatformString&, const PlatformString& key) override {
        ++calls["GetPresets"];
        // Indexing adds an empty list for a key the test never set, so an unknown key yields no
        // presets and no exception.
        return byKey[UTF16to8(key)];
    }
    std::vector<Recipebox::PresetItemRef> GetPresets(const PlatformString&, const PlatformString& key,
                                                     const PlatformString& format) override {
        // Counted under a name of its own, so that a test can tell this overload from the one
        // without a format.
        ++calls["GetPresetsOfFormat"];
        return byFormat[{UTF16to8(key), UTF16to8(format)}];
    }
    std::vector<Recipebox::AudioFormatInfo> GetAudioFormats(const PlatformString&, const PlatformString&) override {
        ++calls["GetAudioFormats"];
        return audioFormats;
    }
    std::vector<Recipebox::PresetItemRef> GetUserPresets(const PlatformString&) override {
        ++calls["GetUserPresets"];
        std::vector<Recipebox::PresetItemRef> present;
        // Checks the disk on each call: once a view deletes a preset's file, the next listing
        // leaves that preset out while the user member still holds it. Entries must not be empty
        // references, since each is dereferenced.
        for (const auto& p : user)
            if (p->GetPath().empty() || fs::exists(UTF16to8(p->GetPath()))) present.push_back(p);
        return present;
    }
    std::vector<Recipebox::PresetItemRef> GetQuickPresets() override { return byKey["Quick"]; }
    std::map<PlatformString, std::vector<Recipebox::PresetItemRef>> GetPresetMap(const PlatformString&,
                                                                                  const PlatformString&) override {
        return {};
    }
    std::int32_t GetCallCount(const std::string& operation) const override {
        // Uses find because the method is const; an operation that was never called, or a misspelt
        // name, counts as 0.
        const auto it = calls.find(operation);
        return it == calls.end() ? 0 : it->second;
    }
    std::vector<std::string> GetErrors() const override { return {}; }
    void Refresh() override {}
};

inline Recipebox::ResolutionInfo Resolution(int w, int h, std::vector<PlatformString> formats,
                                            PlatformString defaultFormat = {}) {
    Recipebox::ResolutionInfo info;
    info.width = w;
    info.height = h;
    info.formats = std::move(formats);
    // Reads info.formats, not the parameter, which was moved from above. Formats JPEG and PNG
    // without a default give JPEG; no formats and no default leave it empty.
    info.defaultFormat = defaultFormat.empty() && !info.formats.empty() ? info.formats.front() : defaultFormat;
    return info;
}

// What reaches the host station, in order.
class HostRecorder final : public qelcore::messaging::Listener {
public:
    // The code and text are filled for "error" entries alone; "show" and "preview" keep 0 and an
    // empty string.
    struct Entry {
        std::string kind;
        std::uint32_t code = 0;
        std::string text;
    };
    // Each recorder registers its own station, so the messages of one test's views do not mix with
    // those sent to another station.
    HostRecorder() : station(qelcore::messaging::RegisterUniqueStation()) { qelcore::messaging::AddListener(station, this); }
    ~HostRecorder() override {
        // The listener is removed while the station still exists, and before this object is gone,
        // so that no message can reach a destroyed recorder.
        qelcore::messaging::RemoveListener(station, this);
        qelcore::messaging::DisposeStation(station);
    }
    // Messages of other types are dropped, so Kinds shows the order of these three relative to
    // each other and not everything that was sent.
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        if (m.Is<SC::ShowSaveViews>()) entries.push_back({"show"});
        else if (m.Is<SC::UpdatePreviewView>()) entries.push_back({"preview"});
        else if (const auto* e = m.As<SC::UpdateErrorStringForSaveView>())
            entries.push_back({"error", e->GetCode(), UTF16to8(e->GetText())});
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : entries) kinds.push_back(e.kind);
        return kinds;
    }
    qelcore::utility::ImmutableString station;
    std::vector<Entry> entries;
};

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "scviews-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Just the user folder is made on disk. The application folder is registered as a path
        // with nothing behind it until a test creates it.
        fs::create_directories(root / "user");
        Kasp::DirectoryRegistry::RegisterDirectory("application", UTF8to16((root / "app").string()));
        Kasp::DirectoryRegistry::RegisterDirectory("user.presets", UTF8to16((root / "user").string()));
        Recipebox::Testing::Reset();
        // The fixture keeps a reference of the concrete type, through which tests fill the lists
        // and read the counts; the code under test gets the same object through the interface. It
        // is installed after Reset, so that Reset cannot undo it.
        loader = qelcore::classref::InterfaceRef<FakeLoader>(new FakeLoader());
        Recipebox::Testing::SetPresetLoader(Recipebox::PresetLoaderRef(loader.get()));
        Tuvex::Testing::EnableFixedFontMetrics(true);
        Tuvex::Testing::MessageBoxScript::Clear();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        Dravo::ScriptActions::Testing::Reset();
        Dravo::MUI::Testing::ClearLocalizedNames();
        qelcore::debug::ClearContractReports();
        parent.CreateTopLevel("Export", Tuvex::Rect(0, 0, 640, 300));
        UseMovie(10.0);
    }

    void TearDown() override {
        // Work the views posted runs first, while the window, the project and the fake loader are
        // still in place.
        Pump();
        parent.Destroy();
        Dravo::SetProject({});
        Recipebox::Testing::Reset();
        Tuvex::Testing::EnableFixedFontMetrics(false);
        Kasp::DirectoryRegistry::UnregisterDirectory("application");
        Kasp::DirectoryRegistry::UnregisterDirectory("user.presets");
        std::error_code error;
        fs::remove_all(root, error);
    }

    // A movie of that many seconds in a project of that frame size; 0 s is
    // an empty sequence.
    void UseMovie(double seconds, int width = 1920, int height = 1080) {
        BE::ProjectDefaults defaults;
        defaults.width = width;
        defaults.height = height;
        project = BE::ProjectFactory::CreateProject(u"Movie", defaults);
        BE::Testing::ProjectBuilder builder;
        // With 0 seconds no clip is added, but the sequence is still created and made active.
        if (seconds > 0) builder.Clip("A", BE::kMediaType_Video, 0, 0.0, seconds);
        sequence = builder.Sequence();
        // The sequence comes from the builder's project, while the project made current is the
        // separate one with the requested frame size. This reference holds the builder's project
        // after the local builder is gone.
        keep = builder.Project();
        Dravo::SetProject(project);
        Dravo::SetActiveSequence(sequence);
    }

    // Creates the view as the sub-destination does and attaches it.
    template <class View>
    void Create(View& view, const char* id, const char* key, bool attach = true) {
        // The ID, preset key and commander are set before Create, so they are in place when the
        // view builds its controls. Attaching comes last and hands over the recorder's station;
        // with attach false the view is not given it.
        view.SetSubDestinationID(UTF8to16(id));
        view.SetPresetKey(UTF8to16(key));
        view.SetSuperCommander(&parent);
        view.Create("Settings View", &parent, Tuvex::Rect(0, 0, 640, 300), true, true);
        if (attach) view.AttachToHost(&parent, host.station);
    }

    static void Pump() { qelcore::threads::PumpMainThreadQueueUntilIdle(); }

    std::string Snapshot(Tuvex::OSWindow& window, const std::string& name) {
        const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(window);
        const char* scale = std::getenv("CW_VIEW_SCALE");
        const std::string file = "sc-" + name + (scale ? std::string("@") + scale : std::string()) + ".png";
        const std::string path = (fs::temp_directory_path() / file).string();
        shot.WritePNG(path);
        if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) shot.WritePNG(std::string(dir) + "/" + name + ".png");
        return path;
    }

    // Members are destroyed in reverse order: the sequence goes before the projects, and the
    // parent window before the recorder and the loader.
    fs::path root;
    qelcore::classref::InterfaceRef<FakeLoader> loader;
    HostRecorder host;
    Tuvex::OSWindow parent;
    BE::Ref<BE::IProject> project;
    BE::Ref<BE::IProject> keep;
    BE::Ref<BE::ISequence> sequence;
};

using sc_test::ContrastRatio;

// How well a text in the rectangle (view coordinates) of a snapshot stands
// out: the contrast ratio (1 to 21) between its ground, the pixel at the
// rectangle's top-left corner, and the pixel inside that differs most from it.
inline double TextContrast(const Tuvex::PixelBuffer& shot, const Tuvex::Rect& r) {
    const float scale = Tuvex::GetScaleFactor();
    // Turns view coordinates into snapshot pixels: at a scale of 2, the point (10, 5) reads pixel
    // (20, 10). The loops step by whole view units, so at that scale they sample every second
    // pixel in each direction.
    const auto at = [&](int x, int y) { return shot.At(int(float(x) * scale), int(float(y) * scale)); };
    // The corner has to be free of text, or the ratio is measured against the wrong colour.
    const Tuvex::Color ground = at(r.x, r.y);
    // Equal colours have a ratio of 1, so a rectangle of one plain colour returns 1.
    double best = 1.0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) best = std::max(best, ContrastRatio(at(x, y), ground));
    return best;
}

}  // namespace view_test
