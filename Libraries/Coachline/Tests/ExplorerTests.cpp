// Every choice at every step of every guided edit, tried on the editor a
// user runs: the real views from the handler loader, the real guided edits,
// the follower's drops, trims, imports and recordings made with the pointer
// and the keyboard (see GuidedEditExplorer/Explorer.h). A finding fails the
// edit's test unless a row below names it, and every row must still be met:
// one that is not is to be removed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "GuidedEditExplorer/Explorer.h"

namespace {

using GEW::Explorer::Explorer;
using GEW::Explorer::Finding;
namespace S = GE::Steps;

// What the explorer meets that a user cannot get past, each with why. A row
// matches a finding of its edit made at its step (0: any), after a choice
// whose description starts with its choice (empty: any), whose text holds
// its words.
struct Known {
    std::int32_t edit;
    std::uint32_t step;
    const char* choice;
    const char* words;
    const char* why;
};

const Known kKnown[] = {
    {0, 0, "", "", ""},
};

bool Matches(const Known& row, std::int32_t edit, const Finding& finding) {
    return row.edit == edit && (row.step == 0 || row.step == finding.step) &&
           finding.choice.starts_with(row.choice) && finding.what.find(row.words) != std::string::npos;
}

class EveryChoiceOnTheEditor : public testing::TestWithParam<GE::GEWorkflowEntry> {};

TEST_P(EveryChoiceOnTheEditor, StrandsNoUser) {
    const GE::GEWorkflowEntry& entry = GetParam();
    Explorer explorer(entry.commandID);
    explorer.Run();
    const auto& figures = explorer.GetFigures();
    std::printf("%s: %zu steps, %zu choices, %zu copies (%.1f s of CPU)\n", std::string(entry.className).c_str(),
                figures.steps, figures.choices, figures.copies, figures.copiesCpuSeconds);
    std::vector<const Known*> rows;
    for (const Known& row : kKnown)
        if (row.edit == entry.commandID) rows.push_back(&row);
    std::vector<bool> met(rows.size(), false);
    std::ostringstream unknown;
    for (const Finding& finding : explorer.GetFindings()) {
        bool known = false;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (Matches(*rows[r], entry.commandID, finding)) known = met[r] = true;
        if (!known) unknown << "  at step " << finding.step << ", " << finding.choice << ": " << finding.what << "\n";
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_TRUE(met[r]) << "the row \"" << rows[r]->words << "\" (" << rows[r]->why
                            << ") is no longer met: remove it";
    EXPECT_TRUE(unknown.str().empty()) << entry.className << " strands the user:\n" << unknown.str();
}

std::string EditName(const testing::TestParamInfo<GE::GEWorkflowEntry>& info) {
    std::string name(info.param.className);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

INSTANTIATE_TEST_SUITE_P(Edits, EveryChoiceOnTheEditor, testing::ValuesIn(GE::GetGEWorkflowTable()), EditName);

}  // namespace
