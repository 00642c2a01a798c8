#pragma once
// A console panel in a top-level window of the headless desktop, made the way
// the start-up code makes it (the class factory's console window), and the
// helpers the tests share.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PromptBay/ConsoleView.h"
#include "PromptBay/ConsoleWindow.h"
#include "Workspace/IWSPView.h"

namespace PromptBay::testing {

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ConsoleView& Panel() { return *mPanel; }
    ConsoleWindow& Window() { return *mWindow; }
    // Makes and shows the console window at a screen rectangle.
    void Open(const Tuvex::Rect& screenBounds = Tuvex::Rect(40, 40, 800, 400));
    // Closes the window and deletes the handler and its panel.
    void Close();

    // Runs what other threads and the buffers posted.
    static void Pump();
    // The output area's text (UTF-8), after a pump.
    std::string Output();
    void Run(const std::string& line);
    // A fresh folder of the test's own.
    const std::filesystem::path& Folder();

    // Sends a key (a Windows virtual key) through the framework's routing.
    static bool Key(int virtualKey);

private:
    qelcore::classref::InterfaceRef<WSP::IWSPView> mView;
    ConsoleWindow* mWindow = nullptr;
    ConsoleView* mPanel = nullptr;
    std::filesystem::path mFolder;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace PromptBay::testing
