// Render jobs outside the save flow: what they leave behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/SampleMedia.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "DravoMedia/VideoReader.h"
#include "Frix/VideoFrameMemory.h"
#include "Recipebox/PresetCompiler.h"
#include "Recipebox/PresetLoader.h"
#include "Recipebox/SyntheticMedia.h"
#include "Recipebox/Testing/RecipeboxTesting.h"
#include "Tesk/CompileResult.h"
#include "Win/Leftovers.h"
#include "qelcore/utility/UTF.h"

namespace {

namespace fs = std::filesystem;
using qelcore::utility::UTF8to16;

// Runs real exports into a temporary folder and examines what they leave on disk. Movie builds a
// timeline from text and makes it the active sequence, a preset's compiler creates a job for it,
// and Run steps that job to its end and asks the compiler for the result. Movie therefore has to
// come before CreateJob, which gives no job without a sequence. Some tests go on to read the
// exported packets or decode the frames, and the last one kills a forked export and runs the
// clean-up of the next start. The two alias names give the same fixture separate suites.
class RenderJob : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "renderjob-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Recipebox::Testing::Reset();
        // The presets lie in root beside the exports, so a test that lists the folder has to
        // expect gif.xml and mp4.xml there.
        std::ofstream(root / "gif.xml") << "<Preset version=\"1\"><Name>G</Name><Format>GIF</Format><Width>32</Width>"
                                            "<Height>18</Height><FrameRate>10</FrameRate></Preset>";
        preset = Recipebox::GetPresetLoader()->LoadPreset(UTF8to16((root / "gif.xml").string()), 0);
        ASSERT_TRUE(preset);
        std::ofstream(root / "mp4.xml") << "<Preset version=\"1\"><Name>M</Name><Format>MP4</Format><Width>64</Width>"
                                            "<Height>36</Height><FrameRate>30</FrameRate><Quality>60</Quality></Preset>";
        mp4 = Recipebox::GetPresetLoader()->LoadPreset(UTF8to16((root / "mp4.xml").string()), 0);
        ASSERT_TRUE(mp4);
    }
    void TearDown() override {
        // The project set by Movie outlives the test object, and the first test below depends on
        // there being none.
        Dravo::SetProject({});
        std::error_code error;
        fs::remove_all(root, error);
    }
    // In the text, "V1: A[0,5)" puts clip A on the first video track from 0 up to 5 seconds. An
    // empty text still gives a sequence, just one with nothing in it.
    void Movie(const std::string& text) {
        BE::Testing::ProjectBuilder builder(text);
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
    }
    // Step returns false once the job has ended. The limit keeps a job that does not end from
    // hanging the test; at one frame a step, 1000 steps leave ample room for the longest movie run
    // through here, 2.5 s at 30 fps or 75 frames.
    static std::uint32_t Run(const Recipebox::PresetCompilerRef& compiler,
                             const qelcore::classref::InterfaceRef<Kasp::IBatchOperation>& job, int maxSteps = 1000) {
        for (int i = 0; i < maxSteps && job->Step(); ++i) {
        }
        return compiler->GetResult(job);
    }

    std::uint32_t Export(const Recipebox::PresetItemRef& with, const fs::path& out) {
        auto compiler = Recipebox::GetPresetCompiler(with, true);
        qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
        compiler->CreateJob(job, UTF8to16(out.string()), false, false);
        // With no job to step, a failure code comes back, so a caller expecting success fails its
        // comparison instead of using an empty reference.
        return job ? Run(compiler, job) : Tesk::kCompileResult_Generic;
    }

    fs::path root;
    Recipebox::PresetItemRef preset;
    Recipebox::PresetItemRef mp4;
};

// Binary mode and stream buffer iterators keep each byte, white space included. A file that cannot
// be opened gives an empty string, the same as an empty file.
std::string Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Seconds of sound the file's packets carry.
double SoundSeconds(const fs::path& path) {
    AVFormatContext* format = nullptr;
    // On failure avformat_open_input frees the context itself, so returning here leaks nothing.
    // The result -1 means no file or no sound stream and cannot be mistaken for a length.
    if (avformat_open_input(&format, path.string().c_str(), nullptr, nullptr) < 0) return -1;
    double seconds = -1;
    const int stream = avformat_find_stream_info(format, nullptr) >= 0
                           ? av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0)
                           : -1;
    if (stream >= 0) {
        // Durations are added as whole units of the stream's time base and converted once at the
        // end, so no rounding builds up over the packets.
        std::int64_t duration = 0;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream) duration += packet->duration;
            // av_read_frame hands over a new reference each time, so packets of the other streams
            // have to be released as well.
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        // The time base belongs to the stream, so the conversion must come before the file is
        // closed.
        seconds = static_cast<double>(duration) * av_q2d(format->streams[stream]->time_base);
    }
    avformat_close_input(&format);
    return seconds;
}

TEST_F(RenderJob, NoSequenceNoJobAndAnEmptyMovieRendersNothing) {
    auto compiler = Recipebox::GetPresetCompiler(preset, true);
    qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
    compiler->CreateJob(job, UTF8to16((root / "a.gif").string()), false, false);
    EXPECT_FALSE(job);
    Movie("");
    // The same compiler gives a job now, so the sequence is looked up when the job is created and
    // not when the compiler is.
    compiler->CreateJob(job, UTF8to16((root / "a.gif").string()), false, false);
    ASSERT_TRUE(job);
    EXPECT_EQ(Run(compiler, job), Tesk::kCompileResult_NothingToRender);
    EXPECT_FALSE(fs::exists(root / "a.gif"));
}

TEST_F(RenderJob, ACancelledJobLeavesOnlyWhatWasThere) {
    // The movie's sound is being encoded on its own thread when the job stops.
    Movie("V1: A[0,5)\nA1: A[0,5)");
    // With one frame a step, two steps end well inside the movie: 5 seconds make 50 frames for the
    // GIF and 150 for the MP4.
    Recipebox::Testing::SetFramesPerStep(1);
    for (const auto& [with, name] : {std::pair{preset, "a.gif"}, std::pair{mp4, "a.mp4"}}) {
        SCOPED_TRACE(name);
        auto compiler = Recipebox::GetPresetCompiler(with, true);
        qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
        compiler->CreateJob(job, UTF8to16((root / name).string()), false, false);
        ASSERT_TRUE(job->Step());
        ASSERT_TRUE(job->Step());
        EXPECT_GT(job->GetProgress(), 0.0);
        job->Cancel();
        EXPECT_FALSE(job->Step());
        EXPECT_TRUE(job->IsFinished());
        EXPECT_EQ(compiler->GetResult(job), Tesk::kCompileResult_UserCancelled);
        std::vector<std::string> left;
        // The listing includes hidden files, so a partial file would show up here. The job object
        // is still alive at this point, so its clean-up may not wait for its destruction.
        for (const auto& entry : fs::directory_iterator(root)) left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"gif.xml", "mp4.xml"}));
    }
}

TEST_F(RenderJob, AMovieIsTheSameBytesEachTimeWithAllItsSound) {
    // 2.5 s: the sound ends in a short block.
    Movie("V1: A[0,2.5)\nA1: A[0,2.5)");
    // The 75 frames do not divide by 7, so the second run ends in a step of 5. The file must not
    // depend on how the frames are grouped, nor on how the sound's thread happens to be timed.
    for (const int perStep : {1, 7}) {
        Recipebox::Testing::SetFramesPerStep(perStep);
        ASSERT_EQ(Export(mp4, root / ("m" + std::to_string(perStep) + ".mp4")), Tesk::kCompileResult_Success);
    }
    // At 48000 Hz, 2.5 s are 120000 samples, or 117 blocks of 1024 and 192 over; the length check
    // below allows one block of difference for that last one.
    const std::string first = Bytes(root / "m1.mp4");
    // Two missing files would both read as empty and compare equal, so the first must be shown to
    // hold something.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == Bytes(root / "m7.mp4"));
    // Every sample to the end, the encoder's delay and last block included.
    EXPECT_NEAR(SoundSeconds(root / "m1.mp4"), 2.5, 1024.0 / 48000.0 + 1e-6);
}

TEST_F(RenderJob, AFinishedJobReplacesTheOutputInOneStep) {
    Movie("V1: A[0,1)");
    // The old text has to be gone afterwards: the first six bytes are compared with a GIF
    // signature.
    std::ofstream(root / "a.gif") << "old";
    auto compiler = Recipebox::GetPresetCompiler(preset, true);
    qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
    compiler->CreateJob(job, UTF8to16((root / "a.gif").string()), false, false);
    qelcore::utility::ImmutableString id;
    job->GetID(id);
    EXPECT_FALSE(id.str().empty());
    EXPECT_EQ(Run(compiler, job), Tesk::kCompileResult_Success);
    std::ifstream file(root / "a.gif", std::ios::binary);
    // Sized in advance because read writes straight into it; a shorter file would leave NULs
    // behind and fail the comparison.
    std::string head(6, '\0');
    file.read(head.data(), 6);
    EXPECT_EQ(head, "GIF89a");
    // A new file's usual permissions, not the temporary file's private ones.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // The mask can be read only by setting another, so it was swapped and put back just above. A
    // mask of 022, for example, makes the expected permissions 0666 & ~022 = 0644.
    EXPECT_EQ(static_cast<mode_t>(fs::status(root / "a.gif").permissions()) & 0777, 0666 & ~mask);
}

// Not a thread test: it decodes what it exported.
using ReversedExport = RenderJob;

// Mean difference per channel between a picture (its pixel (x, y) as
// red, green, blue) and the sample's pattern frame of its size.
template <class PixelAt>
double DifferenceFromPattern(std::int64_t index, int width, int height, PixelAt at) {
    // The pattern is drawn afresh at the picture's own size. The caller's function returns ints,
    // so that the differences below can go negative before their absolute value is taken.
    std::vector<std::uint8_t> rgb;
    Dravo::Media::DrawSamplePattern(index, width, height, rgb);
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b] = at(x, y);
            const std::uint8_t* q = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            sum += std::abs(r - q[0]) + std::abs(g - q[1]) + std::abs(b - q[2]);
        }
    // Dividing by three channels times the pixel count gives a value from 0 for identical pictures
    // up to 255, whatever the size.
    return sum / (3.0 * width * height);
}

// An exported frame (BGRA, rows bottom-up) against the pattern.
double FrameDifference(const Frix::VideoFrameRef& frame, std::int64_t index) {
    const auto bounds = frame->GetBounds();
    auto memory = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(frame.get());
    auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(frame.get());
    return DifferenceFromPattern(index, bounds.width, bounds.height, [&](int x, int y) {
        // The rows are stored bottom-up: in a frame 240 high, y = 0 reads stored row 239. The step
        // between rows comes from the frame and not from width * 4, so padded rows are read
        // correctly.
        const std::uint8_t* p =
            memory->GetBaseAddress() + static_cast<std::size_t>(bounds.height - 1 - y) * rows->GetRowBytes() + x * 4;
        // Turns blue, green, red into the red, green, blue order of the pattern; the fourth byte
        // is left out.
        return std::array<int, 3>{p[2], p[1], p[0]};
    });
}

// A drawn picture (RGB, rows top-down) against the pattern.
double PictureDifference(const Recipebox::Picture& picture, std::int64_t index) {
    // Rows here are packed at three bytes a pixel, so the offset follows from the width alone.
    return DifferenceFromPattern(index, picture.width, picture.height, [&](int x, int y) {
        const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    });
}

// The sample clip (60 frames at 30 fps, a key frame every 15) exported
// reversed at its own size: frame k of the movie is the sample's frame
// 59 - k (the movie takes the file's own planes), and so is the picture
// drawn through RGB for the monitor, a GIF or a frame with anything over it,
// on both sides of the key frames.
TEST_F(ReversedExport, AReversedClipsFramesComeLastFirst) {
    std::ofstream(root / "own.xml") << "<Preset version=\"1\"><Name>O</Name><Format>MP4</Format><Width>320</Width>"
                                       "<Height>240</Height><FrameRate>30</FrameRate><Quality>90</Quality></Preset>";
    const auto own = Recipebox::GetPresetLoader()->LoadPreset(UTF8to16((root / "own.xml").string()), 0);
    ASSERT_TRUE(own);
    BE::MediaDescription sample;
    ASSERT_EQ(Dravo::Media::DescribeFile(UTF8to16(Dravo::Testing::SampleFiles::Get().clip), sample),
              Dravo::Media::kMedia_OK);
    BE::Testing::ProjectBuilder builder;
    builder.SetMedia("c", sample);
    builder.Add("V1: c[0,2)");
    // The speed and direction sit on the clip inside the track item's child clip. Either link may
    // be empty, so the whole chain is checked before it is followed.
    const auto clip = qelcore::classref::QueryInterfaceRef<BE::IClipTrackItem>(builder.Item("c").get());
    ASSERT_TRUE(clip && clip->GetChildClip() && clip->GetChildClip()->GetClip());
    clip->GetChildClip()->GetClip()->SetReversed(true);
    Dravo::SetProject(builder.Project());
    Dravo::SetActiveSequence(builder.Sequence());
    ASSERT_EQ(Export(own, root / "reversed.mp4"), Tesk::kCompileResult_Success);
    auto reader = Dravo::Media::VideoReader::Open((root / "reversed.mp4").string());
    ASSERT_TRUE(reader);
    Recipebox::SyntheticMediaEngine engine(builder.Sequence());
    Recipebox::Picture drawn;
    // Besides the first and last frames, these fall at the key frames' edges: movie frames 14 and
    // 15 show the sample's 45, a key frame, and 44, the last before it; frames 30 and 44 show 29
    // and 15.
    for (const std::int64_t k : {0, 1, 14, 15, 30, 44, 59}) {
        SCOPED_TRACE(k);
        // The middle of the frame, such as 14.5 / 30 s for k = 14, lies half a frame from either
        // edge, so rounding cannot pick a neighbour.
        const auto at = qelmediatypes::TickTime::FromSeconds((k + 0.5) / 30.0);
        const auto frame = reader->FrameAt(at, 320, 240);
        ASSERT_TRUE(frame);
        engine.RenderFrame(at, 320, 240, drawn);
        const std::int64_t shown = 59 - k;
        // Nearer the frame it shows than either neighbour.
        const struct {
            const char* what;
            std::function<double(std::int64_t)> difference;
        } pictures[] = {{"exported", [&](std::int64_t i) { return FrameDifference(frame, i); }},
                        {"drawn", [&](std::int64_t i) { return PictureDifference(drawn, i); }}};
        for (const auto& picture : pictures) {
            // Encoding leaves some difference even in the right frame, so the neighbours serve as
            // the measure instead of a fixed limit. For k = 0 the later neighbour is pattern 60,
            // one past the clip's end; for k = 59 there is no earlier one.
            EXPECT_LT(picture.difference(shown), picture.difference(shown + 1)) << picture.what;
            if (shown > 0) EXPECT_LT(picture.difference(shown), picture.difference(shown - 1)) << picture.what;
        }
    }
}

// Not a thread test: the process forks.
using KilledExport = RenderJob;

// A replacing export killed part-way (SIGKILL: nothing of the job's own
// cleanup runs) leaves its hidden partial file beside the old movie, intact;
// the next start (which runs this) removes the partial and nothing else.
TEST_F(KilledExport, ItsPartialFileGoesAtTheNextStart) {
    // The variable is set before the fork, so the export and the later clean-up work with the same
    // state folder, one that starts out without records of other runs.
    const fs::path state = root / "state";
    const char* oldState = std::getenv("XDG_STATE_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; from here on oldState only
    // tells whether the variable was set.
    const std::string keptState = oldState ? oldState : "";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    // Sixty seconds are 1800 frames at 30 fps, so the single step the child takes leaves the
    // export far from finished.
    Movie("V1: A[0,60)\nA1: A[0,60)");
    Recipebox::Testing::SetFramesPerStep(1);
    std::ofstream(root / "My Movie.mp4") << "the movie saved before";
    // The child reports through this pipe after its first step, so the parent does not kill it
    // before the export is under way.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not leave this block: it would run the rest of the test a second time and
    // delete root in TearDown. It sleeps until it is killed.
    if (child == 0) {
        auto compiler = Recipebox::GetPresetCompiler(mp4, true);
        qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
        compiler->CreateJob(job, UTF8to16((root / "My Movie.mp4").string()), false, false);
        // A job that is missing or will not step is reported too, as "n", so the parent gets an
        // answer in either case.
        const bool going = job && job->Step();
        [[maybe_unused]] const ssize_t written = ::write(started[1], going ? "y" : "n", 1);
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ::close(started[1]);
    char going = 0;
    // With the parent's own write end closed, read returns 0 instead of blocking if the child dies
    // without writing. This is an EXPECT so that a failure still goes on to kill the child.
    EXPECT_EQ(::read(started[0], &going, 1), 1);
    ::close(started[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child makes certain that its run has ended before the leftovers are removed.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Checked after the kill and the wait, so a failure here leaves no process behind.
    ASSERT_EQ(going, 'y') << "the export did not start";
    // The leading dot and the dot after the full name pick out the partial file and pass over the
    // finished movie beside it.
    const auto partials = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().filename().string().starts_with(".My Movie.mp4.")) names.push_back(entry.path().string());
        return names;
    };
    ASSERT_EQ(partials().size(), 1u) << "the killed export left no partial file";

    // The count returned must match the one partial file found above, so nothing else was taken
    // for a leftover.
    EXPECT_EQ(Win::RemoveLeftoversOfEndedRuns(), 1u);
    EXPECT_TRUE(partials().empty());
    EXPECT_EQ(Bytes(root / "My Movie.mp4"), "the movie saved before");
    // The environment is shared by the whole process, so the old value is put back, or the
    // variable removed if there was none.
    if (oldState) ::setenv("XDG_STATE_HOME", keptState.c_str(), 1);
    else ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
