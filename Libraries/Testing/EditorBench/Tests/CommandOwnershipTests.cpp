// After bubbling to the workspace, a command is offered to every created view
// in view-id order and then to the action bar: a command that two of them
// claim goes to whichever id sorts first. For every id of the command
// vocabularies, in the quick and the expert workspace of the whole editor,
// count who claims it through FindCommandStatus: one owner at most, except the
// ids listed here with their claimants.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CommandVocabulary.h"
#include "EditorBench/EditorBench.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "StageKeeper/StageKeeper.h"
#include "Tuvex/SubView.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/ActionBar.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace {

using EditorBench::Bench;

struct Claimant {
    std::string name;
    Tuvex::ViewBase* view;
};

// What the workspace's fan-out offers a command to, in its order.
std::vector<Claimant> FanOut(WSP::Workspace& workspace) {
    std::vector<Claimant> claimants;
    for (const auto& [id, view] : WSP::ViewFactory::GetViewMap()) {
        Tuvex::ViewBase* window = view ? view->GetView() : nullptr;
        if (!window || !window->IsCreated()) continue;
        if (!dynamic_cast<Tuvex::WindowImpl*>(window) && !dynamic_cast<Tuvex::SubView*>(window)) continue;
        claimants.push_back({qelcore::utility::UTF16to8(id), window});
    }
    if (auto bar = workspace.GetActionBar()) claimants.push_back({"ActionBar", bar.get()});
    return claimants;
}

std::vector<std::string> Claims(const std::vector<Claimant>& claimants, std::int32_t id) {
    std::vector<std::string> names;
    for (const auto& c : claimants) {
        bool enabled = false, checked = false;
        Tuvex::MenuMark mark{};
        Tuvex::PlatformString text;
        if (c.view->FindCommandStatus(id, enabled, checked, mark, text)) names.push_back(c.name);
    }
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

TEST(CommandOwnership, EveryCommandHasOneClaimantInEachWorkspace) {
    // Ids more than one view claims on purpose, by workspace: none so far.
    const std::map<std::pair<std::string, std::int64_t>, std::vector<std::string>> kShared = {};

    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    for (const auto& workspaceID : {WSP::kBriskRoomID, WSP::kMasterRoomID}) {
        const std::string name = qelcore::utility::UTF16to8(workspaceID);
        SCOPED_TRACE(name);
        ASSERT_TRUE(bench.SwitchWorkspace(workspaceID));
        auto workspace = WM::StageKeeper::Instance()->GetCurrentWorkspace();
        ASSERT_TRUE(workspace);
        const auto claimants = FanOut(*workspace);
        ASSERT_GE(claimants.size(), 2u);
        // Claims are seen at all: the action bar's own undo button.
        EXPECT_EQ(Claims(claimants, WSP::kCmdUndoButton), std::vector<std::string>{"ActionBar"});

        Glimmet::Testing::SetRecording(true);
        Glimmet::Testing::ClearRecords();
        for (const auto& vocabulary : EditorBench::Testing::Vocabularies()) {
            if (!vocabulary.commands) continue;
            for (const std::int64_t id : vocabulary.values) {
                const auto names = Claims(claimants, static_cast<std::int32_t>(id));
                const auto shared = kShared.find({name, id});
                if (shared != kShared.end())
                    EXPECT_EQ(names, shared->second) << vocabulary.name << " " << id;
                else
                    EXPECT_LE(names.size(), 1u) << vocabulary.name << " " << id << " claimed by " << Joined(names);
            }
        }
        // Asking is not doing: no status query leaves a usage record.
        EXPECT_TRUE(Glimmet::Testing::GetRecords().empty());
    }
}

}  // namespace
