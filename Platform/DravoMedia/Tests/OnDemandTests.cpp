// The media libraries come into the process on first use: this binary does
// not link them, so until a file is written or read they are not there.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

extern "C" {
#include <libavformat/version.h>
#include <libavutil/macros.h>
}

#include "DravoMedia/MediaProbe.h"
#include "DravoMedia/SampleMedia.h"

namespace {

bool InProcess(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(MediaOnDemand, LibrariesComeWithTheFirstFileAndWork) {
    const char* format = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
    EXPECT_FALSE(InProcess(format));

    const auto path = std::filesystem::temp_directory_path() / ("cw-on-demand-" + std::to_string(getpid()) + ".mp4");
    Dravo::Media::SampleClipOptions options;
    options.width = 64;
    options.height = 48;
    options.frames = 6;
    options.withAudio = true;
    std::string error;
    ASSERT_TRUE(Dravo::Media::WriteSampleClip(path.string(), options, &error)) << error;
    EXPECT_TRUE(InProcess(format));

    Dravo::Media::MediaInfo info;
    ASSERT_TRUE(Dravo::Media::ProbeFile(path.string(), info, &error)) << error;
    EXPECT_TRUE(info.hasVideo);
    EXPECT_TRUE(info.hasAudio);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    std::filesystem::remove(path);
}

}  // namespace
