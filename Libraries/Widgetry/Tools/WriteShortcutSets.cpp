// Writes the shortcut sets shipped in the presets folder, with the library's
// own writer so they always match the file format:
//   WriteShortcutSets <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "Kasp/PathUtils.h"
#include "Plov/Plov.h"
#include "Tuvex/Keys.h"
#include "Widgetry/ShortcutManagerImpl.h"
#include "qelcore/utility/UTF.h"

namespace {

using Tuvex::KeySpec;
namespace VK = Tuvex::VK;

struct Binding {
    const char* command;
    KeySpec key;
};

// In these helpers the first flag means Ctrl and the third Shift; the second stays false
// throughout. Letters pass as character codes, so Ctrl('Z') makes a key with code 90.
KeySpec Ctrl(int key) { return KeySpec(key, true, false, false); }
KeySpec CtrlShift(int key) { return KeySpec(key, true, false, true); }
KeySpec Plain(int key) { return KeySpec(key, false, false, false); }

constexpr int kEquals = 0xBB, kMinus = 0xBD;

// What every set shares: the editing keys people use everywhere.
std::vector<Binding> CommonBindings() {
    return {{"Undo", Ctrl('Z')},          {"Cut", Ctrl('X')},          {"Copy", Ctrl('C')},
            {"Paste", Ctrl('V')},         {"Clear", Plain(VK::kDelete)}, {"SelectAll", Ctrl('A')},
            {"New", Ctrl('N')},           {"Open", Ctrl('O')},         {"Save", Ctrl('S')},
            {"SaveAs", CtrlShift('S')},   {"Quit", Ctrl('Q')},         {"Help", Plain(VK::kF1)},
            {"Play", Plain(VK::kSpace)},  {"StepBack", Plain(VK::kLeft)}, {"StepForward", Plain(VK::kRight)},
            {"GoToStart", Plain(VK::kHome)}, {"GoToEnd", Plain(VK::kEnd)}};
}

// The extra bindings are applied after the common ones and hold the commands whose keys vary
// between sets, such as Redo on Ctrl+Y or Ctrl+Shift+Z.
struct Set {
    const char* name;
    std::vector<Binding> extra;
};

// Each name becomes a file name with .kys appended, so a dot inside it, as in 3.5, is kept. A
// plain key and the same key with Ctrl are different bindings: the third set puts Split on S while
// the common Save stays on Ctrl+S.
const Set kSets[] = {
    {"Quendor Vantrelle Mirovel Factory Defaults",
     {{"Redo", Ctrl('Y')}, {"Close", Ctrl('W')}, {"ZoomIn", Plain(kEquals)}, {"ZoomOut", Plain(kMinus)},
      {"PreviousEdit", Plain(VK::kPrior)}, {"NextEdit", Plain(VK::kNext)}, {"Split", Ctrl('K')}}},
    {"Quendor Vantrelle Pro Factory Defaults",
     {{"Redo", CtrlShift('Z')}, {"Close", Ctrl('W')}, {"ZoomIn", Plain(kEquals)}, {"ZoomOut", Plain(kMinus)},
      {"PreviousEdit", Plain(VK::kUp)}, {"NextEdit", Plain(VK::kDown)}, {"Split", Ctrl('K')}}},
    {"Norvex DV 3.5",
     {{"Redo", Ctrl('Y')}, {"Close", Ctrl('F')}, {"ZoomIn", Plain(kEquals)}, {"ZoomOut", Plain(kMinus)},
      {"PreviousEdit", Plain(VK::kPrior)}, {"NextEdit", Plain(VK::kNext)}, {"Split", Plain('S')}}},
    {"Clipforge Pro 4.0",
     {{"Redo", CtrlShift('Z')}, {"Close", Ctrl('W')}, {"ZoomIn", Ctrl(kEquals)}, {"ZoomOut", Ctrl(kMinus)},
      {"PreviousEdit", Plain(VK::kUp)}, {"NextEdit", Plain(VK::kDown)}, {"Split", Ctrl('B')}}},
};

}  // namespace

// Reuses one manager for all sets: for each it empties the global context, applies the bindings
// and writes the file. Exits with 2 for a wrong argument count, 1 after any counted failure and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: WriteShortcutSets <folder>\n");
        return 2;
    }
    Plov::Initialize(4, "Vantrelle Mirovel", "11.0");
    auto& manager = Tuvex::ShortcutManagerImpl::GetOrCreate();
    manager.Initialize(u"/nonexistent-presets");
    Tuvex::CommandContext* global = manager.GetContext("global");
    const std::u16string folder = Kasp::PathUtils::AddTrailingSlash(qelcore::utility::UTF8to16(argv[1]));
    int failures = 0;
    for (const Set& set : kSets) {
        // Without this, keys left from the previous set could end up in the next file.
        global->ClearShortcuts();
        for (const auto& bindings : {CommonBindings(), set.extra})
            for (const Binding& binding : bindings)
                if (!global->SetShortcut(binding.command, binding.key)) {
                    // A refused binding is counted and the loop goes on, so the set is still
                    // written without it and one run reports every refused command.
                    std::fprintf(stderr, "unknown command %s\n", binding.command);
                    ++failures;
                }
        if (!manager.WriteShortcutFile(folder + qelcore::utility::UTF8to16(set.name) + u".kys")) ++failures;
    }
    manager.Destroy();
    return failures == 0 ? 0 : 1;
}
