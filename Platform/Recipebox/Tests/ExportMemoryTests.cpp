// Exports one after the other, as a user makes them: each gives back what it
// used (its files' readers and decoders, the sound's readers, the encoder,
// the frames) when it ends, while the host still holds the finished job, so
// the editor does not grow export by export.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/SampleMedia.h"
#include "Recipebox/PresetCompiler.h"
#include "Recipebox/PresetLoader.h"
#include "Recipebox/Testing/RecipeboxTesting.h"
#include "Tesk/CompileResult.h"
#include "TestMain/TempFolder.h"
#include "qelcore/utility/UTF.h"

#if defined(__SANITIZE_ADDRESS__)
#define CW_EXPORT_MEMORY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CW_EXPORT_MEMORY_ASAN 1
#endif
#endif
#ifdef CW_EXPORT_MEMORY_ASAN
// The sanitizer runtime's count of live heap bytes (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using qelcore::utility::UTF8to16;

// The heap blocks the process holds. Under AddressSanitizer its allocator's
// count (it keeps freed blocks aside, so resident memory says nothing there);
// else the C library allocator's, every arena.
std::int64_t HeapInUse() {
#ifdef CW_EXPORT_MEMORY_ASAN
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

// Resident memory from /proc/self/status, in bytes.
std::int64_t Resident() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

TEST(ExportMemory, ExportsInARowGiveBackWhatEachUsed) {
    const TestMain::TempFolder folder("export-memory");
    Recipebox::Testing::Reset();
    folder.Write("mp4.xml", "<Preset version=\"1\"><Name>M</Name><Format>MP4</Format><Width>160</Width>"
                            "<Height>90</Height><FrameRate>30</FrameRate><Quality>60</Quality></Preset>");
    const auto preset = Recipebox::GetPresetLoader()->LoadPreset(folder.WideFile("mp4.xml"), 0);
    ASSERT_TRUE(preset);
    // Four files in turn, each with its sound: four readers of pictures and
    // four of sound while the export runs.
    BE::Testing::ProjectBuilder movie;
    std::string video = "V1:", sound = "A1:";
    for (int i = 0; i < 4; ++i) {
        const std::string name = "f" + std::to_string(i);
        Dravo::Media::SampleClipOptions options;
        options.width = 160;
        options.height = 90;
        options.frames = 2 * 30;
        options.keyInterval = 15;
        options.toneHertz = 300.0 + 100.0 * i;
        ASSERT_TRUE(Dravo::Media::WriteSampleClip(folder.File(name + ".mp4"), options));
        BE::MediaDescription d;
        ASSERT_EQ(Dravo::Media::DescribeFile(folder.WideFile(name + ".mp4"), d), Dravo::Media::kMedia_OK);
        movie.SetMedia(name, d);
        const std::string span = name + "[" + std::to_string(i * 0.5) + "," + std::to_string((i + 1) * 0.5) + ")";
        video += " " + span + "^" + std::to_string(i + 1);
        sound += " " + span + "^" + std::to_string(i + 1);
    }
    movie.Add(video + "\n" + sound);
    Dravo::SetProject(movie.Project());
    Dravo::SetActiveSequence(movie.Sequence());
    Dravo::Media::ResetFileFrames();
    auto compiler = Recipebox::GetPresetCompiler(preset, true);
    // The host keeps the last job for its result until the next one starts.
    qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
    const auto exportOnce = [&] {
        compiler->CreateJob(job, folder.WideFile("movie.mp4"), false, false);
        while (job->Step()) {
        }
        return compiler->GetResult(job);
    };

    // The first export also loads the encoders' code and tables made once.
    ASSERT_EQ(exportOnce(), Tesk::kCompileResult_Success);
    job.Reset();
    Dravo::Media::CloseFileReaders();
    ::malloc_trim(0);
    const std::int64_t heapBefore = HeapInUse(), residentBefore = Resident();
    std::int64_t heapAfter = 0, residentAfter = 0;
    // Each export's encoder and decoders cost about a second to set up under
    // the sanitizers: four in a row show what one export keeps and whether
    // they add up (bench/Media's BM_TenExportsMemory runs ten, at 1080p).
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(exportOnce(), Tesk::kCompileResult_Success);
        heapAfter = HeapInUse();
        residentAfter = Resident();
        EXPECT_LT(heapAfter - heapBefore, 1 << 20) << "bytes the finished export still holds";
        EXPECT_EQ(Dravo::Media::GetFileFrameStats().openReaders, 0u);
    }
    // Resident memory says what the allocator gave back (not under the sanitizer's own).
#ifndef CW_EXPORT_MEMORY_ASAN
    EXPECT_LT(residentAfter - residentBefore, 4 << 20) << "resident memory grew over four exports";
#endif
    RecordProperty("heap_growth_bytes", std::to_string(heapAfter - heapBefore));
    RecordProperty("resident_growth_bytes", std::to_string(residentAfter - residentBefore));
    job.Reset();
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
}

}  // namespace
