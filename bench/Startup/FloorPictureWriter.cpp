// Writes the table of a start-up floor (FloorPicture.h) from the editor's own
// drawing: it starts the editor in this process as "Cutwright --headless
// --snapshot" starts, records what the drawing contexts draw, and keeps what
// makes the picture on the screen at the end of the start: the main window's
// last whole paint and what was painted over it, placed on the screen
// (FloorScene.h), as a C++ table (FloorTable.h).
//
//   startup_floor_picture usual|first OUT
//
// "usual" starts in a home folder an earlier start has used (the home
// screen), "first" in an empty one (the quick workspace). The floor built
// from OUT draws the picture byte for byte; the start-up bench checks it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EditorStartup.h"
#include "FloorScene.h"
#include "FloorTable.h"
#include "Plov/Plov.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/WindowBackend.h"
#include "WholeProcess.h"
#include "qelcore/utility/UTF.h"

extern char** environ;

namespace {

using Tuvex::Rect;
using Tuvex::Testing::DrawOp;
using Tuvex::Testing::DrawOpKind;

// The windows as the headless desktop paints them: which pixels are whose,
// where the window stands, and when (in the recorder's operations) each was
// painted and went away.
struct WindowPaints {
    struct Window {
        const void* pixels = nullptr;
        Rect bounds;
        std::size_t lastPaintedAt = 0;
        std::optional<std::size_t> destroyedAt;
    };
    std::map<const Tuvex::OSWindow*, Window> windows;
    const Tuvex::Testing::DrawRecorder* recorder = nullptr;
    std::size_t OpCount() const { return recorder->Ops().size(); }
};

class WatchingBackend : public Tuvex::WindowBackend {
public:
    explicit WatchingBackend(WindowPaints& paints) : mPaints(paints) {}
    void WindowCreated(Tuvex::OSWindow&) override {}
    void WindowDestroyed(Tuvex::OSWindow& window) override {
        if (auto it = mPaints.windows.find(&window); it != mPaints.windows.end() && !it->second.destroyedAt)
            it->second.destroyedAt = mPaints.OpCount();
    }
    void WindowPainted(Tuvex::OSWindow& window, const Tuvex::PixelBuffer& pixels, const Rect&) override {
        WindowPaints::Window& w = mPaints.windows[&window];
        w.pixels = pixels.Data();
        w.bounds = window.GetBounds();
        w.lastPaintedAt = mPaints.OpCount();
        w.destroyedAt.reset();
    }

private:
    WindowPaints& mPaints;
};

// The editor's environment as the bench gives it: only HOME of its own.
void KeepOnlyHome(const std::string& home) {
    std::vector<std::string> drop;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view v(*variable);
        if (v.starts_with("XDG_") || v.starts_with("CW_") || v.starts_with("DISPLAY=") ||
            v.starts_with("WAYLAND_DISPLAY="))
            drop.emplace_back(v.substr(0, v.find('=')));
    }
    for (const std::string& name : drop) ::unsetenv(name.c_str());
    ::setenv("HOME", home.c_str(), 1);
}

int StartEditor(const std::string& arguments) {
    std::u16string commandLine = qelcore::utility::UTF8to16(arguments);
    return Startup::RunEditorStartup(nullptr, nullptr, commandLine.data(), 10);
}

// The run's own folder (the home folder and the editor's picture), removed
// at the end.
struct WorkFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("cw-floor-picture-" + std::to_string(::getpid()));
    WorkFolder() { std::filesystem::create_directories(path / "home"); }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

bool Fail(std::string& why, const std::string& what) {
    why = what;
    return false;
}

// Written only when it changed, so the floor is built again only then.
void WriteIfChanged(const char* path, const std::string& source) {
    std::ifstream in(path, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old != source) std::ofstream(path, std::ios::binary) << source;
}

// The table's source; false, saying why, when the editor's picture cannot be
// drawn by a floor.
bool WriteTable(const std::string& start, std::string& source, std::string& why) {
    const WorkFolder work;
    const std::string home = (work.path / "home").string(), snapshot = (work.path / "editor.png").string();
    KeepOnlyHome(home);
    Plov::Initialize(4, Startup::kProductName, Startup::GetVersionText().c_str());
    // The usual start finds what an earlier start of the editor left.
    const std::string editor = (std::filesystem::path(StartupBench::BinaryFolder()) / "Cutwright").string();
    if (start == "usual" && StartupBench::RunWholeProcess(editor, {"--headless"}, home).exitStatus != 0)
        return Fail(why, "the start that makes the home folder failed");

    WindowPaints paints;
    Tuvex::Testing::DrawRecorder recorder;
    paints.recorder = &recorder;
    Tuvex::SetWindowBackend(std::make_unique<WatchingBackend>(paints));
    if (StartEditor("--headless --snapshot \"" + snapshot + "\"") != 0) return Fail(why, "the editor's start failed");
    const std::vector<DrawOp> ops = recorder.Ops();
    // The desktop's colour, from the picture's corner.
    const Tuvex::Color desktop = Tuvex::PixelBuffer::ReadPNG(snapshot).At(0, 0);

    // The windows on the screen when the picture was taken: painted last of
    // all, or gone only after the last paint.
    std::size_t lastPaint = 0;
    for (const auto& [window, w] : paints.windows) lastPaint = std::max(lastPaint, w.lastPaintedAt);
    std::vector<const WindowPaints::Window*> shown;
    for (const auto& [window, w] : paints.windows)
        if (!w.destroyedAt || *w.destroyedAt >= lastPaint) shown.push_back(&w);
    if (shown.size() != 1) return Fail(why, "the picture has " + std::to_string(shown.size()) + " windows; the floor draws one");
    const WindowPaints::Window& window = *shown.front();

    // From the window's last whole paint to its end.
    std::size_t first = ops.size();
    for (std::size_t i = 0; i < window.lastPaintedAt; ++i)
        if (ops[i].kind == DrawOpKind::kClear && ops[i].target == window.pixels &&
            ops[i].rect == Rect(0, 0, window.bounds.width, window.bounds.height))
            first = i;
    if (first == ops.size()) return Fail(why, "no whole paint of the main window");
    StartupFloor::TableWriter table;
    for (const StartupFloor::SceneItem& item :
         StartupFloor::PlaceOnScreen(ops, first, window.lastPaintedAt, window.pixels, window.bounds)) {
        std::string what;
        if (!table.Add(item, what)) return Fail(why, "the picture holds " + what);
    }
    const Tuvex::Extent screen = Tuvex::Desktop::Get().GetScreenSize();
    source = table.Source(start.c_str(), screen.width, screen.height, desktop);
    return true;
}

}  // namespace

// A picture the floor cannot draw is said here and by the floor when it runs
// (the bench then reports it); the benchmarks' build goes on.
int main(int argc, char** argv) {
    const std::string start = argc == 3 ? argv[1] : "";
    if (start != "usual" && start != "first") {
        std::fprintf(stderr, "usage: %s usual|first OUT\n", argv[0]);
        return 2;
    }
    std::string source, why;
    if (!WriteTable(start, source, why)) {
        std::fprintf(stderr, "startup_floor_picture: %s\n", why.c_str());
        source = StartupFloor::TableWriter::Unavailable(start.c_str(), why);
    }
    WriteIfChanged(argv[2], source);
    return 0;
}
