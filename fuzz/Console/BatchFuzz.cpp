// Feeds arbitrary bytes to the console as a batch file's contents: each line
// the batch reader finds runs through the panel's line runner. The console's
// six commands are replaced by recorders, so nothing touches real files; the
// recorders check what reached them. Built as a plain program: main runs the
// seeds and a fixed-seed set of mutations.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PromptBay/BatchReader.h"
#include "PromptBay/ConsoleView.h"
#include "qelcore/console/Console.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

#include "../Common/MutationTable.h"

namespace {

const char* const kNames[] = {"con.help", "con.clear", "con.run", "con.openlog", "con.closelog", "con.echo"};

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_console_batch: %s\n", what);
    std::abort();
}

// Stands in for a console command: the argument it got must be trimmed and
// free of line breaks.
class Recorder : public qelcore::console::Command {
public:
    using Command::Command;
    void Execute(const qelcore::utility::PlatformString& argument) override {
        Check(argument.find(u'\n') == argument.npos && argument.find(u'\r') == argument.npos, "a line break ran");
        Check(argument.empty() || (argument.front() != u' ' && argument.front() != u'\t'), "a leading blank ran");
        Check(argument.empty() || (argument.back() != u' ' && argument.back() != u'\t'), "a trailing blank ran");
        ++runs;
    }
    static inline std::size_t runs = 0;
};

PromptBay::ConsoleView& Panel() {
    // A panel that is never put on the screen: its output goes nowhere.
    static PromptBay::ConsoleView& panel = [] {
        auto* made = new PromptBay::ConsoleView(nullptr, "console");
        for (const char* name : kNames) {
            const auto wide = qelcore::utility::AsciiToUTF16(name);
            qelcore::console::CommandRegistry::UnregisterCommand(wide);
            qelcore::console::CommandRegistry::RegisterCommand(
                wide, wide, [](const auto& n, const auto& h) { return std::make_unique<Recorder>(n, h); });
        }
        return std::ref(*made);
    }();
    return panel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& panel = Panel();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    PromptBay::ReadBatchLines(
        in, [&](const std::string& line) { panel.ExecuteLine(qelcore::utility::AsciiToUTF16(line)); },
        [](std::size_t) {});
    Check(panel.GetHistory().size() <= PromptBay::kMaxHistory, "the history grew past its limit");
    for (const auto& entry : panel.GetHistory()) Check(!entry.empty(), "an empty line entered the history");
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    return 0;
}

namespace {

std::vector<std::string> Seeds() {
    return {
        "con.echo on\ncon.echo OFF\r\ncon.echo\n",
        "  con.run  batch.txt \t\r\n\t\r\n\n\ncon.openlog /tmp/x.log\ncon.closelog",
        "con.help\nunknown command here\ncon.clear\n\xC3\xA9\xFF\x80 con.echo on\n",
        std::string("con.echo\0on\n\r\r\r\n", 16),
    };
}

std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"con.echo", "con.run", "con.help", " ", "\t", "\r", "\n", "\r\n",
                                          "on", "OFF", "\xFF", "con.openlog ", "con.clear"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}

}  // namespace

#ifndef CW_LIBFUZZER
int main() {
    std::mt19937 rng(20261214);
    std::size_t runs = 0;
    for (const std::string& seed : Seeds()) {
        FuzzTable::RunOne(seed);
        ++runs;
        for (int i = 0; i < 400; ++i) {
            FuzzTable::RunOne(Mutate(seed, rng));
            ++runs;
        }
    }
    std::printf("fuzz_console_batch: %zu inputs, %zu commands run\n", runs, Recorder::runs);
    return 0;
}
#endif
