/*
 * Builds a real console window and panel for each test, lets the test drive them, and takes
 * everything down again. Open gets the window from the class factory, creates the panel in it and
 * gives it the keyboard focus. Run hands lines straight to the panel, and Output pumps the
 * main-thread queue first so that posted text is included. The window and panel pointers do not
 * own anything; Close clears them when it drops the view reference. Tear-down also resets state
 * that outlives a window: the log file, the queue and the event driver.
 */
#include "ConsoleTestSupport.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "PromptBay/ConsoleClassIDs.h"
#include "Tuvex/Testing/EventDriver.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/console/ConsoleLogFile.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace PromptBay::testing {

void ConsoleFixture::SetUp() { Open(); }

void ConsoleFixture::TearDown() {
    Close();
    qelcore::console::ConsoleLogFile::GetInstance().CloseLogFile();
    // Comes after Close, so calls still queued for the closed panel are dropped and cannot run in
    // the next test.
    qelcore::threads::ClearMainThreadQueue();
    Tuvex::Testing::EventDriver::Reset();
    if (!mFolder.empty()) std::filesystem::remove_all(mFolder);
}

void ConsoleFixture::Open(const Tuvex::Rect& screenBounds) {
    mView = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(GetConsoleWindowClassID());
    ASSERT_TRUE(mView);
    mWindow = dynamic_cast<ConsoleWindow*>(mView.get());
    ASSERT_NE(mWindow, nullptr);
    mWindow->CreateTopLevel("Console", screenBounds);
    mView->Init(nullptr);
    auto* panel = dynamic_cast<ConsoleView*>(mView->GetView());
    ASSERT_NE(panel, nullptr);
    mPanel = panel;
    mPanel->Create("ConsoleView", static_cast<Tuvex::OSWindow*>(mWindow),
                   Tuvex::Rect(0, 0, screenBounds.width, screenBounds.height));
    mPanel->Show();
    mWindow->Show();
    mPanel->GiveKeyboardFocus();
}

void ConsoleFixture::Close() {
    // Close may run twice, by a test and again by tear-down; the cleared pointer makes the second
    // call skip this.
    if (mWindow && mWindow->IsCreated()) mWindow->Destroy();
    mView.Reset();
    mWindow = nullptr;
    mPanel = nullptr;
}

void ConsoleFixture::Pump() { qelcore::threads::PumpMainThreadQueueUntilIdle(); }

std::string ConsoleFixture::Output() {
    Pump();
    return qelcore::utility::UTF16to8(mPanel->GetOutputArea().GetText());
}

void ConsoleFixture::Run(const std::string& line) { mPanel->ExecuteLine(qelcore::utility::UTF8to16(line)); }

const std::filesystem::path& ConsoleFixture::Folder() {
    // Made on first use. The process id and test name keep parallel runs apart, and leftovers
    // under the same name are removed first.
    if (mFolder.empty()) {
        mFolder = std::filesystem::temp_directory_path() /
                  ("cw-console-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
    return mFolder;
}

bool ConsoleFixture::Key(int virtualKey) { return Tuvex::Testing::EventDriver::KeyDown(virtualKey); }

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace PromptBay::testing
