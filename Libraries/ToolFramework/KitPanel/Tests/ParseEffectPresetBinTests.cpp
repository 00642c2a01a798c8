// Reading effects-preset bins: the first item of a depth-first walk gives
// the effect or the presets; bins without items give nothing.
#include <gtest/gtest.h>

#include "BE/BinTree.h"
#include "Dravo/Testing/ToolBEs.h"
#include "KitPanel/ParseEffectPresetBin.h"
#include "Tesk/EffectFilterItems.h"
#include "Varn/Testing/ModuleMakers.h"

namespace {

using BE::Ref;
using BE::TreeFactory::CreateTreeItem;
using BE::TreeFactory::CreateTreeItemOfKind;

Ref<Varn::IFilterModule> Module(const char16_t* name) {
    return Varn::Testing::MakeFilterModule(name, name, BE::kMediaType_Video);
}

Ref<BE::IFilterPreset> Preset(const char16_t* name) {
    return BE::FilterPresetFactory::CreatePreset(name, u"AE.ADBE Gaussian Blur 2", u"Gaussian Blur",
                                                 BE::kMediaType_Video, {});
}

Ref<BE::IBinTreeItem> Bin(std::initializer_list<Ref<BE::IBinTreeItem>> children) {
    auto bin = CreateTreeItemOfKind(BE::kTreeItemKind_Bin, u"bin");
    for (const auto& child : children) bin->AddChild(child);
    return bin;
}

Ref<BE::IBinTreeItem> EffectItem(const Ref<Varn::IFilterModule>& module) {
    return CreateTreeItem(u"effect", Ref<>(Tesk::EffectFilterItem::Create(module)));
}

Ref<BE::IBinTreeItem> PresetItem(std::vector<Ref<BE::IFilterPreset>> presets) {
    return CreateTreeItem(u"preset", Ref<>(Tesk::EffectFilterPresetItem::Create(std::move(presets))));
}

struct Parsed {
    bool found = false;
    std::vector<Ref<BE::IFilterPreset>> presets;
    std::vector<Ref<Varn::IFilterModule>> modules;
};

Parsed Parse(const Ref<BE::IBinTreeItem>& bin) {
    Parsed parsed;
    parsed.found = KitPanel::ParseEffectPresetBin(bin, parsed.presets, parsed.modules);
    return parsed;
}

TEST(ParseEffectPresetBinTest, OnlyTheFirstItemOfTheWalkContributes) {
    const auto blur = Module(u"Blur");
    const auto p1 = Preset(u"One");
    const auto p2 = Preset(u"Two");

    // A sub-bin holding an effect comes before a preset item: only the effect.
    auto parsed = Parse(Bin({Bin({EffectItem(blur)}), PresetItem({p1})}));
    EXPECT_TRUE(parsed.found);
    ASSERT_EQ(parsed.modules.size(), 1u);
    EXPECT_TRUE(parsed.modules[0] == blur);
    EXPECT_TRUE(parsed.presets.empty());

    // Empty sub-bins are passed over; every preset of the first item, in order.
    parsed = Parse(Bin({Bin({}), Bin({Bin({})}), PresetItem({p1, p2}), EffectItem(blur)}));
    EXPECT_TRUE(parsed.found);
    ASSERT_EQ(parsed.presets.size(), 2u);
    EXPECT_TRUE(parsed.presets[0] == p1);
    EXPECT_TRUE(parsed.presets[1] == p2);
    EXPECT_TRUE(parsed.modules.empty());
}

TEST(ParseEffectPresetBinTest, AnItemOfNeitherKindEndsTheWalkWithNothing) {
    const auto other = CreateTreeItem(u"clip", Ref<>(Dravo::Testing::MakeToolBEPreset(u"not an effect")));
    const auto empty = CreateTreeItemOfKind(BE::kTreeItemKind_Item, u"empty");
    for (const auto& item : {other, empty}) {
        const auto parsed = Parse(Bin({item, EffectItem(Module(u"Late"))}));
        EXPECT_TRUE(parsed.found);
        EXPECT_TRUE(parsed.modules.empty());
        EXPECT_TRUE(parsed.presets.empty());
    }
}

TEST(ParseEffectPresetBinTest, NothingFoundInNullEmptyOrEndlessBins) {
    EXPECT_FALSE(Parse({}).found);
    EXPECT_FALSE(Parse(Bin({})).found);
    EXPECT_FALSE(Parse(Bin({Bin({}), Bin({Bin({})})})).found);

}

TEST(ParseEffectPresetBinTest, NestingIsSearchedToABound) {
    // Preset files come from outside: a bin nested beyond any real preset's
    // depth (or one that contains itself) is not searched.
    const auto nested = [](int depth) {
        auto bin = Bin({EffectItem(Module(u"Deep"))});
        for (int i = 0; i < depth; ++i) bin = Bin({bin});
        return bin;
    };
    EXPECT_TRUE(Parse(nested(40)).found);
    EXPECT_FALSE(Parse(nested(200)).found);
}

}  // namespace
