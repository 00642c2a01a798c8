// Feeds arbitrary bytes to the console as a batch file's contents: each line
// the batch reader finds runs through the panel's line runner. The console's
// six commands are replaced by recorders, so nothing touches real files; the
// recorders check what reached them. Built as a plain program: main runs the
// seeds and a fixed-seed set of mutations.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

// A panel that is never put on the screen (its output goes nowhere), made
// for one input and gone with it: what the input wrote into it, its output
// and its history, goes too, so an input keeps no memory.
std::unique_ptr<PromptBay::ConsoleView> NewPanel() {
    auto panel = std::make_unique<PromptBay::ConsoleView>(nullptr, "console");
    for (const char* name : kNames) {
        const auto wide = qelcore::utility::AsciiToUTF16(name);
        qelcore::console::CommandRegistry::UnregisterCommand(wide);
        qelcore::console::CommandRegistry::RegisterCommand(
            wide, wide, [](const auto& n, const auto& h) { return std::make_unique<Recorder>(n, h); });
    }
    return panel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto made = NewPanel();
    auto& panel = *made;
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

// libFuzzer stops looking for leaks after an input once a thousand inputs
// kept memory; the table allows a few inputs that do.
constexpr double kMayKeepMemory = 0.002;

#ifndef CW_LIBFUZZER
int main() {
    std::mt19937 rng(20261214);
    std::size_t runs = 0;
    // The panel and the console's first answers are made once; from then on
    // an input gives back what it made.
    for (const std::string& seed : Seeds()) FuzzTable::RunOne(seed);
    FuzzTable::WatchHeapBalance();
    for (const std::string& seed : Seeds()) {
        FuzzTable::RunOne(seed);
        ++runs;
        for (int i = 0; i < 400; ++i) {
            FuzzTable::RunOne(Mutate(seed, rng));
            ++runs;
        }
    }
    std::printf("fuzz_console_batch: %zu inputs, %zu commands run\n", runs, Recorder::runs);
    return FuzzTable::ExpectInputsGiveBackTheirMemory("fuzz_console_batch", kMayKeepMemory);
}
#endif
