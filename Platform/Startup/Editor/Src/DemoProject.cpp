#include "StartupEditor/DemoProject.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "BE/ProjectTextBuilder.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/SampleMedia.h"
#include "QuickWorkspace.h"
#include "Win/Leftovers.h"
#include "qelcore/utility/UTF.h"

namespace Startup {

namespace {

constexpr const char* kDemoClips[] = {"Beach", "Dunes", "Harbour", "Market", "Sunset", "Theme"};
// The builder's clips start in their media where they start in the
// sequence, so the footage covers the whole sequence.
constexpr std::int32_t kFootageSeconds = 20;

// The given folder, kept; without one, a folder of its own for the run,
// removed with the demo.
struct FootageFolder {
    std::filesystem::path path;
    bool owned = false;
    Win::LeftoverFile leftover;
    explicit FootageFolder(const std::string& given) {
        if (!given.empty()) {
            path = given;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "cutwright-demo-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            path = pattern;
            owned = true;
            leftover = Win::LeftoverFile(pattern);
        }
    }
    ~FootageFolder() {
        std::error_code ec;
        if (owned) std::filesystem::remove_all(path, ec);
    }
    FootageFolder(const FootageFolder&) = delete;
    FootageFolder& operator=(const FootageFolder&) = delete;
};

// Sample footage made on the spot (a moving pattern with a tone), or the
// footage a kept folder already holds; the clips stay stand-ins when it
// cannot be written.
std::optional<BE::MediaDescription> MakeFootage(const FootageFolder& folder) {
    if (folder.path.empty()) return std::nullopt;
    const std::string file = (folder.path / "footage.mp4").string();
    BE::MediaDescription kept;
    if (!folder.owned && std::filesystem::is_regular_file(file) &&
        Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(file), kept) == Dravo::Media::kMedia_OK &&
        kept.duration >= qelmediatypes::kTime_OneSecond * (kFootageSeconds - 1))
        return kept;
    Dravo::Media::SampleClipOptions options;
    options.width = 320;
    options.height = 180;
    options.frameRate = 15;
    options.frames = kFootageSeconds * options.frameRate;
    options.toneAmplitude = 0.2;
    BE::MediaDescription d;
    if (!Dravo::Media::WriteSampleClip(file, options) ||
        Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(file), d) != Dravo::Media::kMedia_OK)
        return std::nullopt;
    return d;
}

}  // namespace

struct DemoProject::Impl {
    FootageFolder folder;
    BE::ProjectTextBuilder project;

    explicit Impl(const std::string& footageFolder) : folder(footageFolder) {
        if (const auto footage = MakeFootage(folder))
            for (const char* name : kDemoClips) {
                BE::MediaDescription d = *footage;
                d.name = qelcore::utility::UTF8to16(name);
                project.SetMedia(name, d);
            }
        // Each clip's sound lies under it on 'Audio 1', linked to it, as an
        // import of footage with sound places it.
        project.Add(
            "V1: Beach[0,4)^1 Dunes[4,7)^2 Harbour[7,12)^3 Market[12,15)^4 Sunset[15,19)^5 {Beach|Dunes 1 0.5}\n"
            "A1: Beach[0,4)^1 Dunes[4,7)^2 Harbour[7,12)^3 Market[12,15)^4 Sunset[15,19)^5\n"
            "A5: Theme[0,14)");
    }
};

DemoProject::DemoProject(const std::string& footageFolder) : mImpl(std::make_unique<Impl>(footageFolder)) {
    Dravo::SetProject(mImpl->project.Project());
    Dravo::SetActiveSequence(mImpl->project.Sequence());
}

DemoProject::~DemoProject() {
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
}

void DemoProject::ShowInQuickWorkspace() { OpenQuickWorkspace(); }

}  // namespace Startup
