// Reading shortcut sets: the shipped factory set, and one whose item count
// claims 0xFFFFFFFF items (the reader goes by the items present).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Plov/Plov.h"
#include "Widgetry/ShortcutManagerImpl.h"
#include "qelcore/utility/UTF.h"

namespace {

// The set-up runs once, inside the static's initialiser on the first call. The lambda returns
// std::ref(m) because its deduced return type would otherwise be a value, and the static reference
// must bind to the manager itself.
Tuvex::ShortcutManagerImpl& Manager() {
    static Tuvex::ShortcutManagerImpl& manager = [] {
        Plov::Initialize(4, "Vantrelle Mirovel", "11.0");
        auto& m = Tuvex::ShortcutManagerImpl::GetOrCreate();
        m.Initialize(u"/nonexistent-presets");
        return std::ref(m);
    }();
    return manager;
}

// The set is looked up beside the running executable, through the /proc link, so the working
// directory doesn't matter but Presets/en_US must sit next to the binary.
std::u16string FactorySet() {
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Presets" / "en_US" /
                      "Quendor Vantrelle Mirovel Factory Defaults.kys";
    return qelcore::utility::UTF8to16(path.string());
}

void BM_ReadFactorySet(benchmark::State& state) {
    // The path is built before the loop, which keeps the link lookup and the conversion to UTF-16
    // out of the timing.
    const std::u16string path = FactorySet();
    for (auto _ : state) benchmark::DoNotOptimize(Manager().ReadShortcutFile(path));
}
BENCHMARK(BM_ReadFactorySet)->Unit(benchmark::kMicrosecond);

void BM_ReadSetClaimingFourBillionItems(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("bench-kys-" + std::to_string(::getpid()) + ".kys");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the first read. The set holds a single item, item.0, against the claimed count.
    std::ofstream(file) << "<SerializedData format=\"1\"><Dict key=\"shortcuts\" version=\"4\"><Dict key=\"context.global\">"
                           "<Value key=\"itemcount\" type=\"uint32\" value=\"4294967295\"/><Dict key=\"item.0\">"
                           "<Value key=\"commandname\" type=\"utf8\" value=\"Undo\"/>"
                           "<Value key=\"virtualkey\" type=\"uint32\" value=\"90\"/></Dict></Dict></Dict></SerializedData>";
    const std::u16string path = qelcore::utility::UTF8to16(file.string());
    for (auto _ : state) benchmark::DoNotOptimize(Manager().ReadShortcutFile(path));
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadSetClaimingFourBillionItems)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to the program's main, so it may stand in just one source file of an executable.
BENCHMARK_MAIN();
