// Every setting of the Adjust panel, through its thumbnails, and its Auto
// Color, used on the short movie's Market (selected) as the user clicks
// them: each changes the clip alone in the export. A setting's sections and
// tabs are the panel's own; of its row of thumbnails the outermost two (the
// most either way) are tried, the ones between setting the same parameter
// less far, and the neutral one, which changes nothing, takes no step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClipOptionsBay/AdjustPanelControls.h"
#include "ClipOptionsBay/AdjustPanelThumbnail.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "EditorBench/EditorBench.h"

#include "Comparisons.h"
#include "PanelTiles.h"
#include "ShortMovie.h"

namespace {

using namespace EveryItem;
using EditorBench::Bench;

struct Section {
    ClipOptionsBay::AdjustSection section;
    const char* button;
    const char* thumbnails;
};
constexpr Section kSections[] = {
    {ClipOptionsBay::AdjustSection::kLighting, ClipOptionsBay::kControl_AdjustLighting,
     ClipOptionsBay::kControl_LightingThumbnails},
    {ClipOptionsBay::AdjustSection::kColor, ClipOptionsBay::kControl_AdjustColor,
     ClipOptionsBay::kControl_ColorThumbnails},
    {ClipOptionsBay::AdjustSection::kTemperature, ClipOptionsBay::kControl_AdjustTemperature,
     ClipOptionsBay::kControl_TemperaturePresets},
};

// The row's thumbnails, left to right.
std::vector<ClipOptionsBay::AdjustThumbnail*> Thumbnails(Tuvex::ViewBase& row) {
    std::vector<ClipOptionsBay::AdjustThumbnail*> out;
    for (Tuvex::ViewBase* child : row.GetChildren())
        if (auto* thumbnail = dynamic_cast<ClipOptionsBay::AdjustThumbnail*>(child); thumbnail && child->IsVisible())
            out.push_back(thumbnail);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->GetBounds().x < b->GetBounds().x; });
    return out;
}

TEST(EveryItem, EachSettingOfTheAdjustPanelChangesTheSelectedClip) {
    Bench bench;
    ShortMovie movie(bench);
    ASSERT_EQ(movie.GetError(), "");
    auto* view = OpenClipOptions(bench);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(bench.SelectItem(1, kClipIndex));
    const Exported& plain = movie.Plain();
    // Opens the setting's tab in its section, as the user reaches it.
    const auto open = [&](const Section& section, const char* setting) -> Tuvex::ViewBase* {
        if (!ClickShown(bench, *view, ClipOptionsBay::kControl_Adjust) ||
            !ClickShown(bench, *view, section.button) || (setting && !ClickShown(bench, *view, setting)))
            return nullptr;
        return FindShown(*view, section.thumbnails);
    };
    const auto check = [&](const std::string& what) {
        const Exported with = movie.Export();
        ASSERT_EQ(movie.GetError(), "");
        KeepFrame(with.FrameAt(8.5), "every-adjust-" + what + ".png");
        EXPECT_TRUE(ShowsWhereItMust(plain, with, {{kEdit, kClipEnd}, {}}));
        movie.Restore();
        ASSERT_TRUE(bench.SelectItem(1, kClipIndex));
    };
    for (const Section& section : kSections) {
        for (const ClipOptionsBay::AdjustSetting& setting : ClipOptionsBay::AdjustSettings()) {
            if (setting.section != section.section) continue;
            SCOPED_TRACE(setting.name);
            Tuvex::ViewBase* row = open(section, setting.name);
            ASSERT_NE(row, nullptr) << "the setting's tab or thumbnails are not on the screen";
            const auto thumbnails = Thumbnails(*row);
            ASSERT_GE(thumbnails.size(), 2u);
            for (const auto* end : {thumbnails.front(), thumbnails.back()}) {
                const float value = end->GetValue();
                SCOPED_TRACE(value);
                ASSERT_NE(value, 0.0f) << "an outer thumbnail sets nothing";
                row = open(section, setting.name);
                ASSERT_NE(row, nullptr);
                const auto now = Thumbnails(*row);
                const auto it = std::find_if(now.begin(), now.end(), [&](auto* t) { return t->GetValue() == value; });
                ASSERT_NE(it, now.end());
                const std::size_t steps = bench.GetUndoHistory().undoCount;
                bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
                bench.Click(CentreOf(**it));
                ASSERT_EQ(bench.GetUndoHistory().undoCount, steps + 1) << "the thumbnail took no step";
                ASSERT_NO_FATAL_FAILURE(check(std::string(setting.name) + std::to_string(int(value))));
            }
            // The neutral one sets what the clip has: nothing to do.
            row = open(section, setting.name);
            ASSERT_NE(row, nullptr);
            for (auto* thumbnail : Thumbnails(*row))
                if (thumbnail->GetValue() == 0.0f) {
                    const std::size_t steps = bench.GetUndoHistory().undoCount;
                    bench.Advance(1000);  // not-an-id: milliseconds
                    bench.Click(CentreOf(*thumbnail));
                    EXPECT_EQ(bench.GetUndoHistory().undoCount, steps) << "the neutral thumbnail took a step";
                }
        }
        // The section's buttons besides its tabs (Color's Auto Color).
        if (section.section == ClipOptionsBay::AdjustSection::kColor) {
            SCOPED_TRACE(ClipOptionsBay::kControl_AutoColor);
            ASSERT_NE(open(section, nullptr), nullptr);
            const std::size_t steps = bench.GetUndoHistory().undoCount;
            ASSERT_TRUE(ClickShown(bench, *view, ClipOptionsBay::kControl_AutoColor));
            ASSERT_EQ(bench.GetUndoHistory().undoCount, steps + 1) << "Auto Color took no step";
            ASSERT_NO_FATAL_FAILURE(check("auto-color"));
        }
    }
}

}  // namespace
