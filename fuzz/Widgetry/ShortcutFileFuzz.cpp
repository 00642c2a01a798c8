// Feeds arbitrary bytes to the shortcut service as a shortcut set; whatever
// it took over must survive a write and a read back unchanged. Built as a
// plain program: main runs the seeds and a fixed-seed set of mutations.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Plov/Plov.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Widgetry/ShortcutManagerImpl.h"
#include "qelcore/utility/UTF.h"

#include "../Common/MutationTable.h"

namespace {

// The process id in the name keeps runs at the same time apart; the directory is made once, on the
// first call.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("cw-fuzz-kys-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Set up on first use and then shared by all inputs, so state left in the manager by one input is
// there when the next begins.
Tuvex::ShortcutManagerImpl& Manager() {
    static Tuvex::ShortcutManagerImpl& manager = [] {
        Plov::Initialize(4, "Vantrelle Mirovel", "11.0");
        auto& m = Tuvex::ShortcutManagerImpl::GetOrCreate();
        m.Initialize(u"/nonexistent-presets");
        auto* story = m.AddContext("storyboard", u"Storyboard");
        // The seeds bind "Trim" in the "storyboard" context, so these names must stay in step with
        // the seed text.
        story->AddCommand("Trim", 501);
        story->AddCommand("Split", 502);
        // A plain return of m would deduce a value type and copy the manager; the reference
        // wrapper converts back to a reference to the one instance.
        return std::ref(m);
    }();
    return manager;
}

// Keys join context and command, as in "storyboard/Trim", so one command name used in two contexts
// keeps two entries. Comparing two snapshots therefore finds missing, added and changed shortcuts.
std::map<std::string, Tuvex::KeySpec> Snapshot() {
    std::map<std::string, Tuvex::KeySpec> keys;
    for (std::uint64_t i = 0; i < Manager().GetContextCount(); ++i) {
        auto* context = Manager().GetContextAt(i);
        for (const auto& [name, info] : context->GetCommandNameMap())
            keys[context->GetName() + "/" + name] = info.GetShortcut();
    }
    return keys;
}

// The abort skips the cleanup in main, so in.kys stays in the folder with the bytes that failed.
void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_shortcut_file: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string path = qelcore::utility::UTF8to16((Folder() / "in.kys").string());
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the manager opens the file. Truncating drops the tail of a longer earlier input.
    std::ofstream(Folder() / "in.kys", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Tuvex::Testing::MessageBoxScript::ClearRecords();
    // A refused file is a valid answer and ends the input here; the round trip is asked just of
    // what was accepted.
    if (!Manager().ReadShortcutFile(path)) return 0;
    const auto read = Snapshot();
    const std::u16string copy = qelcore::utility::UTF8to16((Folder() / "copy.kys").string());
    Check(Manager().WriteShortcutFile(copy), "the write failed");
    // Without clearing, a shortcut missing from the copy could still be in place from the first
    // read, and the comparison would pass.
    for (std::uint64_t i = 0; i < Manager().GetContextCount(); ++i) Manager().GetContextAt(i)->ClearShortcuts();
    Check(Manager().ReadShortcutFile(copy), "the copy did not read");
    Check(Snapshot() == read, "the copy reads back other shortcuts");
    return 0;
}

namespace {

std::vector<std::string> Seeds() {
    auto item = [](int i, const char* name, const char* key) {
        return std::string("<Dict key=\"item.") + std::to_string(i) + "\"><Value key=\"commandname\" type=\"utf8\" value=\"" +
               name + "\"/><Value key=\"virtualkey\" type=\"uint32\" value=\"" + key +
               "\"/><Value key=\"modifier.ctrl\" type=\"bool\" value=\"true\"/></Dict>";
    };
    // In the first seed the global count of 2 matches items 0 and 1, while the storyboard claims
    // 4294967295 items and holds one, numbered 7. The second seed carries version 3 instead of 4.
    return {
        "<SerializedData format=\"1\"><Dict key=\"shortcuts\" version=\"4\"><Dict key=\"context.global\">"
        "<Value key=\"itemcount\" type=\"uint32\" value=\"2\"/>" + item(0, "Undo", "90") + item(1, "Redo", "89") +
        "</Dict><Dict key=\"context.storyboard\"><Value key=\"itemcount\" type=\"uint32\" value=\"4294967295\"/>" +
        item(7, "Trim", "84") + "</Dict></Dict></SerializedData>",
        "<SerializedData format=\"1\"><Dict key=\"shortcuts\" version=\"3\"><Dict key=\"context.global\">"
        "<Value key=\"itemcount\" type=\"uint32\" value=\"1\"/>" + item(0, "Play", "32") + "</Dict></Dict></SerializedData>",
    };
}

std::string Mutate(std::string text, std::mt19937& rng) {
    // "item.1" repeats a key the first seed already has, 256 is one past what a byte holds, and
    // "&#x41;" is a character reference for the letter A.
    static const char* const kTokens[] = {"<Dict key=\"item.1\">", "</Dict>", "value=\"", "\"", "version=\"4\"",
                                          "4294967295", "256", "0", "<", ">", "/>", "&#x41;", "\xC3"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}

}  // namespace

#ifndef CW_LIBFUZZER
int main() {
    std::mt19937 rng(20261213);
    std::size_t runs = 0;
    for (const std::string& seed : Seeds()) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        ++runs;
        // Two seeds with 400 mutations each make 2 * 401 = 802 inputs.
        for (int i = 0; i < 400; ++i) {
            const std::string input = Mutate(seed, rng);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            ++runs;
        }
    }
    // Manager() sets its reference once and does not renew it, so nothing after this may call it.
    Manager().Destroy();
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, so leftover files do not
    // fail the run.
    std::filesystem::remove_all(Folder(), ignored);
    std::printf("fuzz_shortcut_file: %zu inputs\n", runs);
    return 0;
}
#endif
