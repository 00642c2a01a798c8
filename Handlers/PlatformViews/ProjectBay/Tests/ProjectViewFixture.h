#pragma once
// A project view (Add Media or Project Assets) made by the class factory as
// the workspace makes it, in a top-level window of the headless desktop,
// over an open project with a movie; a folder of the test's own; the loop
// on the fake clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BE/IBinItems.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "Tesk/Import.h"
#include "Tesk/Player.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Workspace/IWSPView.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace ProjectBay::testing {

class ProjectViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BE::MediaDescription clip;
        ASSERT_EQ(Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().clip), clip),
                  Dravo::Media::kMedia_OK);
        mBuilder.SetMedia("s", clip);
        mBuilder.Add("V1: s[0,2)");
        Dravo::SetProject(mBuilder.Project());
        Dravo::SetActiveSequence(mBuilder.Sequence());
        mFolder = std::filesystem::temp_directory_path() /
                  ("cw-binbay-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override {
        if (mWindow && mWindow->IsCreated()) mWindow->Destroy();
        mView.Reset();
        mWindow = nullptr;
        Tesk::SequencePlayer::ReleaseAll();
        Dravo::SetProject({});
        Tesk::Testing::ResetImport();
        qelcore::threads::ClearMainThreadQueue();
        Tuvex::Testing::EventDriver::Reset();
        Tuvex::Testing::DragScript::Clear();
        Tuvex::Testing::DragScript::ClearRecords();
        std::error_code ec;
        std::filesystem::permissions(mFolder, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(mFolder, ec);
    }

    template <class View>
    View& Open(const qelcore::utility::Guid& classID, const Tuvex::Rect& screen = {40, 40, 520, 480}) {
        mView = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(classID);
        EXPECT_TRUE(mView);
        mView->Init(nullptr);
        auto* view = dynamic_cast<View*>(mView->GetView());
        EXPECT_NE(view, nullptr);
        mWindow = view;
        view->CreateTopLevel("ProjectView", screen);
        view->Show();
        return *view;
    }

    void Advance(int milliseconds) {
        Tuvex::Testing::Loop::AdvanceBy(mClock, milliseconds);
        Tuvex::Testing::Loop::RunUntilIdle();
    }
    // Milliseconds between two clicks at one place that make no double-click.
    static constexpr int kClicksApart = 1000;  // not-an-id: milliseconds

    // Runs the loop until the condition holds (at most ten seconds of fake time).
    template <class Condition>
    bool AdvanceUntil(Condition done) {
        for (int i = 0; i < 1000 && !done(); ++i) Advance(10);
        return done();
    }

public:
    // A file of the test's folder with these bytes.
    std::filesystem::path Write(const std::string& name, const std::string& bytes = {}) {
        const auto path = mFolder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    // A copy of the sample movie under a name of the test's folder.
    std::filesystem::path CopySample(const std::string& name) {
        const auto path = mFolder / name;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(Dravo::Testing::SampleFiles::Get().clip, path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }

protected:
    static qelcore::utility::PlatformString Wide(const std::filesystem::path& path) {
        return qelcore::utility::UTF8to16(path.string());
    }

    // The clips of the open project's root bin.
    static std::size_t BinClipCount() {
        std::vector<BE::Ref<BE::IProjectItem>> items;
        if (const BE::Ref<BE::IBinItems> bin{Dravo::GetProject()->GetRootBin()}) bin->GetItems(items);
        return items.size();
    }

    qelcore::testing::FakeClock mClock;
    BE::Testing::ProjectBuilder mBuilder;
    std::filesystem::path mFolder;
    qelcore::classref::InterfaceRef<WSP::IWSPView> mView;
    Tuvex::OSWindow* mWindow = nullptr;
};

}  // namespace ProjectBay::testing
