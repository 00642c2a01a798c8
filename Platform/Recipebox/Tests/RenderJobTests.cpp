// Render jobs outside the save flow: what they leave behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Recipebox/PresetCompiler.h"
#include "Recipebox/PresetLoader.h"
#include "Recipebox/Testing/RecipeboxTesting.h"
#include "Tesk/CompileResult.h"
#include "qelcore/utility/UTF.h"

namespace {

namespace fs = std::filesystem;
using qelcore::utility::UTF8to16;

class RenderJob : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "renderjob-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Recipebox::Testing::Reset();
        std::ofstream(root / "gif.xml") << "<Preset version=\"1\"><Name>G</Name><Format>GIF</Format><Width>32</Width>"
                                            "<Height>18</Height><FrameRate>10</FrameRate></Preset>";
        preset = Recipebox::GetPresetLoader()->LoadPreset(UTF8to16((root / "gif.xml").string()), 0);
        ASSERT_TRUE(preset);
    }
    void TearDown() override {
        Dravo::SetProject({});
        std::error_code error;
        fs::remove_all(root, error);
    }
    void Movie(const std::string& text) {
        BE::Testing::ProjectBuilder builder(text);
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
    }
    static std::uint32_t Run(const Recipebox::PresetCompilerRef& compiler,
                             const qelcore::classref::InterfaceRef<Kasp::IBatchOperation>& job, int maxSteps = 1000) {
        for (int i = 0; i < maxSteps && job->Step(); ++i) {
        }
        return compiler->GetResult(job);
    }

    fs::path root;
    Recipebox::PresetItemRef preset;
};

TEST_F(RenderJob, NoSequenceNoJobAndAnEmptyMovieRendersNothing) {
    auto compiler = Recipebox::GetPresetCompiler(preset, true);
    qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
    compiler->CreateJob(job, UTF8to16((root / "a.gif").string()), false, false);
    EXPECT_FALSE(job);
    Movie("");
    compiler->CreateJob(job, UTF8to16((root / "a.gif").string()), false, false);
    ASSERT_TRUE(job);
    EXPECT_EQ(Run(compiler, job), Tesk::kCompileResult_NothingToRender);
    EXPECT_FALSE(fs::exists(root / "a.gif"));
}

TEST_F(RenderJob, ACancelledJobLeavesOnlyWhatWasThere) {
    Movie("V1: A[0,5)");
    Recipebox::Testing::SetFramesPerStep(1);
    auto compiler = Recipebox::GetPresetCompiler(preset, true);
    qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
    compiler->CreateJob(job, UTF8to16((root / "a.gif").string()), false, false);
    ASSERT_TRUE(job->Step());
    ASSERT_TRUE(job->Step());
    EXPECT_GT(job->GetProgress(), 0.0);
    job->Cancel();
    EXPECT_FALSE(job->Step());
    EXPECT_TRUE(job->IsFinished());
    EXPECT_EQ(compiler->GetResult(job), Tesk::kCompileResult_UserCancelled);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(root)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"gif.xml"});
}

TEST_F(RenderJob, AFinishedJobReplacesTheOutputInOneStep) {
    Movie("V1: A[0,1)");
    std::ofstream(root / "a.gif") << "old";
    auto compiler = Recipebox::GetPresetCompiler(preset, true);
    qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
    compiler->CreateJob(job, UTF8to16((root / "a.gif").string()), false, false);
    qelcore::utility::ImmutableString id;
    job->GetID(id);
    EXPECT_FALSE(id.str().empty());
    EXPECT_EQ(Run(compiler, job), Tesk::kCompileResult_Success);
    std::ifstream file(root / "a.gif", std::ios::binary);
    std::string head(6, '\0');
    file.read(head.data(), 6);
    EXPECT_EQ(head, "GIF89a");
    // A new file's usual permissions, not the temporary file's private ones.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(root / "a.gif").permissions()) & 0777, 0666 & ~mask);
}

}  // namespace
