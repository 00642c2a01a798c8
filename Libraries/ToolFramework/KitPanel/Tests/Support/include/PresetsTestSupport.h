#pragma once
// Preset files on disk (PNG and JPEG pictures, title templates, effects
// preset files) in a fresh folder per test, and an open project with an
// active sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BE/IProject.h"
#include "Dravo/Dravo.h"
#include "TestMain/TempFolder.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/UTF.h"

namespace presets_test {

// A design size at the view scale.
inline int S(double design) { return static_cast<int>(design * Tuvex::GetViewScaleFactor()); }

namespace fs = std::filesystem;
using qelcore::utility::PlatformString;

inline PlatformString P(const fs::path& path) { return qelcore::utility::UTF8to16(path.string()); }

// A PNG of one colour (0xAARRGGBB).
void WritePNG(const fs::path& path, int width, int height, std::uint32_t argb);
void WriteJPEG(const fs::path& path, int width, int height);
void WriteText(const fs::path& path, const std::string& text);
std::string Template(const std::string& text, const std::string& color = "#FFFFFF");

// An effects file: a sub-bin holding an effect, then a preset item.
std::string EffectsFile(const std::string& effectMatch, const std::string& presetMatch);

using TempFolder = ::TestMain::TempFolder;

// An open project (frame size and pixel aspect as given, or without video
// settings) with an active sequence; closed at the end.
class OpenProject {
public:
    explicit OpenProject(int width = 1920, int height = 1080,
                         qelmediatypes::PixelAspectRatio par = qelmediatypes::kPixelAspectRatio_Square,
                         bool videoSettings = true);
    ~OpenProject();
    OpenProject(const OpenProject&) = delete;
    OpenProject& operator=(const OpenProject&) = delete;
    BE::Ref<BE::IProject> project;
    BE::Ref<BE::ISequence> sequence;
};

}  // namespace presets_test
