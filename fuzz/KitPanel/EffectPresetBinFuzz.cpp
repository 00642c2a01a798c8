// Builds an effects-preset bin from the input and reads it: bins nested to
// any depth, empty bins, items of every kind. The reader must end, take only
// the first item of its walk and report whether it reached one. Built as a
// plain program: main runs the seeds and a fixed-seed set of mutations.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BE/BinTree.h"
#include "KitPanel/ParseEffectPresetBin.h"
#include "Tesk/EffectFilterItems.h"
#include "Varn/Testing/ModuleMakers.h"
#include "../Common/MutationTable.h"

namespace {

using BE::Ref;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_effect_preset_bin: %s\n", what);
    std::abort();
}

// One byte an operation: '(' opens a bin, ')' closes it, 'e' an effect item,
// 'p' an effect-preset item (the next byte's low bits: its preset count),
// 'o' an item of another object, 'x' an item without object, '0' an entry of
// an unknown kind. Other bytes are skipped.
struct Built {
    Ref<BE::IBinTreeItem> root;
    bool hasItemWithinBound = false;
};

Built Build(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMaxEntries = 4096;
    constexpr int kBound = 64;  // the reader's depth bound
    Built built;
    built.root = BE::TreeFactory::CreateTreeItemOfKind(BE::kTreeItemKind_Bin, u"root");
    std::vector<Ref<BE::IBinTreeItem>> open{built.root};
    std::size_t entries = 0;
    const auto add = [&](const Ref<BE::IBinTreeItem>& entry, bool isItem) {
        open.back()->AddChild(entry);
        // Items of the root are at depth 0; the reader searches bins up to kBound below it.
        if (isItem && open.size() - 1 <= std::size_t(kBound)) built.hasItemWithinBound = true;
    };
    for (std::size_t i = 0; i < size && entries < kMaxEntries; ++i, ++entries) {
        switch (data[i]) {
        case '(': {
            auto bin = BE::TreeFactory::CreateTreeItemOfKind(BE::kTreeItemKind_Bin, u"bin");
            open.back()->AddChild(bin);
            open.push_back(bin);
            break;
        }
        case ')':
            if (open.size() > 1) open.pop_back();
            break;
        case 'e':
            add(BE::TreeFactory::CreateTreeItem(
                    u"e", Ref<>(Tesk::EffectFilterItem::Create(
                              Varn::Testing::MakeFilterModule(u"m", u"m", BE::kMediaType_Video)))),
                true);
            break;
        case 'p': {
            const int count = i + 1 < size ? data[++i] & 3 : 1;
            std::vector<Ref<BE::IFilterPreset>> presets;
            for (int k = 0; k < count; ++k)
                presets.push_back(BE::FilterPresetFactory::CreatePreset(u"p", u"m", u"m", BE::kMediaType_Video, {}));
            add(BE::TreeFactory::CreateTreeItem(u"p", Ref<>(Tesk::EffectFilterPresetItem::Create(presets))), true);
            break;
        }
        case 'o':
            add(BE::TreeFactory::CreateTreeItem(u"o", Ref<>(BE::TreeFactory::CreateTreeItem(u"inner"))), true);
            break;
        case 'x':
            add(BE::TreeFactory::CreateTreeItemOfKind(BE::kTreeItemKind_Item, u"x"), true);
            break;
        case '0':
            add(BE::TreeFactory::CreateTreeItemOfKind(static_cast<BE::TreeItemKind>(7), u"?"), false);
            break;
        default:
            break;
        }
    }
    return built;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Built built = Build(data, size);
    std::vector<Ref<BE::IFilterPreset>> presets;
    std::vector<Ref<Varn::IFilterModule>> modules;
    const bool found = KitPanel::ParseEffectPresetBin(built.root, presets, modules);
    if (found != built.hasItemWithinBound) Fail("result differs from the tree");
    if (!found && (!presets.empty() || !modules.empty())) Fail("contributions without an item");
    if (modules.size() > 1 || presets.size() > 3 || (!modules.empty() && !presets.empty()))
        Fail("more than the first item contributed");
    return 0;
}

#ifndef CW_LIBFUZZER
int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5000;
    std::vector<std::string> seeds = {"", "()", "(()(()))p\x03e", "((e))p\x02", "0o(e)", "x(e)", std::string(80, '(') + "e",
                                      std::string(70, '(') + "e" + std::string(70, ')') + "p\x01", "))))e", "(0(0)p"};
    for (const std::string& s : seeds) FuzzTable::RunOne(s);
    static const char* const kTokens[] = {"(", ")", "e", "p", "o", "x", "0", "((((((((", "))))"};
    std::mt19937 random(20261214);
    for (int i = 0; i < rounds; ++i)
        FuzzTable::RunOne(FuzzTable::MutateWithTokens(seeds[random() % seeds.size()], random, kTokens));
    std::printf("fuzz_effect_preset_bin: %zu seeds and %d mutations passed\n", seeds.size(), rounds);
    return 0;
}
#endif
