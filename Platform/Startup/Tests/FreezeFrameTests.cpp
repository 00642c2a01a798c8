// The Freeze Frame window's export: the frame at a time written as a PNG made
// afresh (never through an existing file or a link) and imported into the
// project's assets; its names take the first free number.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "BE/IMasterClip.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "DravoMedia/FileFrames.h"
#include "Recipebox/SyntheticMedia.h"
#include "StartupEditor/DemoProject.h"
#include "StartupEditor/FreezeFrame.h"
#include "TestMain/TempFolder.h"
#include "Tuvex/Color.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Input.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/ScriptedUser.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/WindowBackend.h"
#include "qelmediatypes/TickTime.h"

namespace {

namespace fs = std::filesystem;

// Four tests cover the still export, from the choice of a file name to the window that starts it.
// Between them the first three call the path chooser and the exporter directly; the last drives
// the window through queued user acts and judges it by the files and windows left behind. The demo
// project supplies the active sequence, so it is built before the sequence is fetched and stays
// alive while it is used. Each test works in its own temporary folder, and those that export end
// by resetting the file frames, which outlive the test's own objects.
TEST(FreezeFrame, ExportWritesTheFrameAtTheTimeAndImportsIt) {
    TestMain::TempFolder folder{"freeze-frame"};
    {
        Startup::DemoProject demo;
        const auto sequence = Dravo::GetActiveSequence();
        ASSERT_TRUE(sequence);
        const auto at = qelmediatypes::TickTime::FromSeconds(6.0);
        const fs::path file = Startup::NextFreezeFramePath(folder.Path());
        EXPECT_EQ(file.filename(), "Freeze Frame 1.png");
        std::string reason;
        const auto clip = Startup::ExportFreezeFrame(sequence, at, 320, 180, file, reason);
        ASSERT_TRUE(clip) << reason;
        EXPECT_EQ(clip->GetContentType(), BE::ContentType::kStill);
        EXPECT_TRUE(Dravo::Project(Dravo::GetProject()).FindMasterClip(clip, true)) << "not among the assets";
        // The picture is the frame the exports show at that time.
        const Tuvex::PixelBuffer still = Tuvex::PixelBuffer::ReadPNG(file.string());
        ASSERT_EQ(still.Width(), 320);
        ASSERT_EQ(still.Height(), 180);
        Recipebox::Picture frame;
        // Rendered apart from the export but at the same time and size, so pixels can be compared
        // one to one with no scaling.
        Recipebox::SyntheticMediaEngine(sequence).RenderFrame(at, 320, 180, frame);
        for (const auto& [x, y] : {std::pair{10, 10}, std::pair{160, 90}, std::pair{300, 170}}) {
            // Rows are 320 pixels of three bytes with no padding: (160, 90) is pixel 90 * 320 +
            // 160 = 28960, so its red byte is at 86880.
            const std::uint8_t* c = &frame.pixels[(std::size_t(y) * 320 + std::size_t(x)) * 3];
            const Tuvex::Color seen = still.At(x, y);
            EXPECT_EQ((std::array<int, 3>{seen.red, seen.green, seen.blue}), (std::array<int, 3>{c[0], c[1], c[2]}))
                << x << ", " << y;
        }
        // The next export takes the next name.
        EXPECT_EQ(Startup::NextFreezeFramePath(folder.Path()).filename(), "Freeze Frame 2.png");
    }
    // The inner scope has ended, so the demo, the sequence and the clip are already released here.
    Dravo::Media::ResetFileFrames();
}

TEST(FreezeFrame, NamesSkipTakenFilesAndLinks) {
    TestMain::TempFolder folder{"freeze-names"};
    const fs::path& dir = folder.Path();
    folder.Write("Freeze Frame 1.png", "mine");
    // The link's target does not exist. A check that follows links would call number 2 free, so
    // expecting 3 proves that a dangling link counts as taken.
    folder.Link("Freeze Frame 2.png", dir / "nowhere");
    EXPECT_EQ(Startup::NextFreezeFramePath(dir).filename(), "Freeze Frame 3.png");
    // A folder that does not exist holds no taken names, so numbering starts at 1 instead of
    // failing.
    EXPECT_EQ(Startup::NextFreezeFramePath(dir / "missing").filename(), "Freeze Frame 1.png");
}

TEST(FreezeFrame, ARefusedExportLeavesWhatWasThereAndSaysWhy) {
    TestMain::TempFolder folder{"freeze-refused"};
    const fs::path& dir = folder.Path();
    folder.Write("taken.png", "mine");
    folder.Write("target.png", "theirs");
    folder.Link("link.png", dir / "target.png");
    Startup::DemoProject demo;
    const auto sequence = Dravo::GetActiveSequence();
    const auto at = qelmediatypes::TickTime::FromSeconds(1.0);
    // Each row spoils one argument and keeps the others valid, so a refusal can be put down to
    // that argument alone.
    const struct {
        const char* what;
        BE::Ref<BE::ISequence> sequence;
        int width, height;
        fs::path file;
    } cases[] = {
        {"an existing file", sequence, 320, 180, dir / "taken.png"},
        {"a link", sequence, 320, 180, dir / "link.png"},
        {"no movie", {}, 320, 180, dir / "none.png"},
        {"no width", sequence, 0, 180, dir / "none.png"},
        {"too wide", sequence, Startup::kMaxFreezeFrameSide + 1, 180, dir / "none.png"},
        {"a missing folder", sequence, 320, 180, dir / "missing" / "a.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each row, so a message left by an earlier refusal cannot satisfy the check
        // below.
        std::string reason;
        EXPECT_FALSE(Startup::ExportFreezeFrame(c.sequence, at, c.width, c.height, c.file, reason));
        EXPECT_FALSE(reason.empty());
    }
    EXPECT_EQ(TestMain::TempFolder::Read(dir / "taken.png"), "mine");
    // Writing through link.png would have changed this file, not the link.
    EXPECT_EQ(TestMain::TempFolder::Read(dir / "target.png"), "theirs");
    // Covers the three rows that share this name: no movie, no width and too wide.
    EXPECT_FALSE(fs::exists(dir / "none.png"));
    Dravo::Media::ResetFileFrames();
}

// The window on a window system, the demo unsaved (stills go to the
// documents folder): Export writes the still, and every way out of it
// (Cancel, Escape, the desktop's close box) writes nothing and takes the
// window down.
TEST(FreezeFrame, TheWindowExportsOrIsLeftByCancelEscapeOrTheDesktopsClose) {
    TestMain::TempFolder folder{"freeze-window"};
    const char* oldDocuments = ::getenv("XDG_DOCUMENTS_DIR");
    // Copied because the setenv below may invalidate the pointer from getenv. An empty optional
    // means the variable was unset, which differs from set but empty.
    const std::optional<std::string> documents = oldDocuments ? std::optional<std::string>(oldDocuments) : std::nullopt;
    ::setenv("XDG_DOCUMENTS_DIR", folder.Path().c_str(), 1);
    Tuvex::Desktop::Get().SetScreenSize({1280, 800});
    // The backend and the loop below work on this same queue, so it has to outlive the backend.
    std::deque<std::function<void()>> acts;
    Tuvex::SetWindowBackend(std::make_unique<Tuvex::Testing::ScriptedUser>(acts));
    // The centre of the 1280x800 screen, where the window is expected to be found.
    const Tuvex::Point middle{640, 400};
    const auto click = [&acts, middle](const char* button) {
        // The button is looked up when the act runs, not when it is queued, because the window is
        // not open yet at that point.
        acts.push_back([button, middle] { Tuvex::Testing::ClickAt(Tuvex::Testing::ControlOnScreen(button, middle)); });
    };
    struct Case {
        const char* name;
        std::function<void()> user;
        bool exported;
    };
    // Export comes last: the still it writes stays in the folder and would fail the "no file"
    // check of any case after it.
    const Case cases[] = {
        {"Cancel", [&] { click("Cancel"); }, false},
        {"Escape",
         [&] { acts.push_back([] { Tuvex::InputEvents::KeyDown(Tuvex::VK::kEscape, Tuvex::kKeyModNone, false); }); },
         false},
        {"closed by the desktop",
         [&] {
             acts.push_back([middle] {
                 Tuvex::OSWindow* window = Tuvex::Desktop::Get().FindWindowAt(middle);
                 // A failed ASSERT leaves only this lambda; the test itself goes on.
                 ASSERT_NE(window, nullptr);
                 window->RequestClose();
             });
         },
         false},
        {"Export", [&] { click("Export"); }, true},
    };
    {
        Startup::DemoProject demo;
        for (const Case& c : cases) {
            // Drops acts that a failed case left unplayed, so they cannot act on the next window.
            acts.clear();
            c.user();
            // The acts must be queued beforehand, as nothing below runs until this returns.
            Startup::RunFreezeFrameWindow();
            EXPECT_TRUE(acts.empty()) << c.name << ": the window closed before the user was done";
            EXPECT_FALSE(Tuvex::UILoop::IsQuitRequested()) << c.name << ": nobody answered";
            // The checks above do not stop the test, so a quit request is cleared here lest it
            // carry over into the next case.
            Tuvex::Testing::Loop::ResetQuit();
            EXPECT_EQ(fs::exists(folder.Path() / "Freeze Frame 1.png"), c.exported) << c.name;
            EXPECT_EQ(Tuvex::Desktop::Get().FindWindowAt(middle), nullptr) << c.name << ": the window stayed up";
        }
    }
    // Takes the scripted backend out while the queue it was given still exists.
    Tuvex::SetWindowBackend(nullptr);
    Dravo::Media::ResetFileFrames();
    // The environment belongs to the whole process, so later tests must find it as it was,
    // including unset.
    if (documents) {
        ::setenv("XDG_DOCUMENTS_DIR", documents->c_str(), 1);
    } else {
        ::unsetenv("XDG_DOCUMENTS_DIR");
    }
}

}  // namespace
