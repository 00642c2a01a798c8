// The History panel inside the whole editor: opened by its command, it lists
// the project's undo steps oldest first with the current one lit, and follows
// every edit, undo and redo, dropping the steps a new edit leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "Dravo/Dravo.h"
#include "EditorBench/EditorBench.h"
#include "HistoryBay/HistoryView.h"
#include "Tuvex/Color.h"
#include "Tuvex/Testing/Desktop.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace {

using EditorBench::Bench;
using HistoryBay::HistoryView;

// Removes the bench's video item as one undo step of that name.
void RemoveNamed(Bench& bench, int track, std::size_t index, const char16_t* name) {
    ASSERT_TRUE(bench.SelectItem(track, index));
    const auto sequence = Dravo::GetActiveSequence();
    const BE::Ref<BE::ISequenceEditor> editor{sequence};
    ASSERT_TRUE(editor);
    ASSERT_TRUE(Dravo::ExecuteAction(
        BE::Ref<BE::IExecutor>{sequence},
        editor->CreateRemoveItemsAction(sequence->GetCurrentSelection(), true, BE::kMediaType_Any, true), 0, name));
    bench.Settle();
}

std::vector<std::string> Names(const HistoryView& view) {
    std::vector<std::string> names;
    for (const auto& n : view.GetHistory().names) names.push_back(qelcore::utility::UTF16to8(n));
    return names;
}

TEST(History, ListsTheUndoStepsOldestFirstAndLightsTheCurrentOneThroughEditsUndoAndRedo) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.Command(WSP::kCmdHistory));
    bench.Settle();
    auto* view = dynamic_cast<HistoryView*>(bench.FindView(WSP::kHistoryViewID));
    ASSERT_NE(view, nullptr) << "the History command opened no panel";
    EXPECT_TRUE(view->GetHistory().names.empty()) << "the demo opens with no history";

    const Tuvex::Color lit = Tuvex::ColorManager::GetColor(Tuvex::kColor_VornHighlight);
    // The left end of a row, inside the panel's frame and before the text.
    const auto rowPixel = [&](int row) {
        return bench.PixelAt(bench.ScreenPoint(
            WSP::kHistoryViewID, Tuvex::Point(3, row * HistoryView::GetRowHeight() + HistoryView::GetRowHeight() / 2)));
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> names;
        std::size_t current;
    };
    const Step steps[] = {
        {"first edit", [&] { RemoveNamed(bench, 1, 1, u"Delete Dunes"); }, {"Delete Dunes"}, 1},
        {"second edit", [&] { RemoveNamed(bench, 1, 0, u"Delete First"); }, {"Delete Dunes", "Delete First"}, 2},
        {"undo", [] { ASSERT_TRUE(Dravo::Undo()); }, {"Delete Dunes", "Delete First"}, 1},
        {"undo to the start", [] { ASSERT_TRUE(Dravo::Undo()); }, {"Delete Dunes", "Delete First"}, 0},
        {"redo", [] { ASSERT_TRUE(Dravo::Redo()); }, {"Delete Dunes", "Delete First"}, 1},
        {"a new edit drops what could be redone", [&] { RemoveNamed(bench, 1, 0, u"Delete Again"); },
         {"Delete Dunes", "Delete Again"}, 2},
    };
    for (const Step& s : steps) {
        s.act();
        bench.Settle();
        EXPECT_EQ(Names(*view), s.names) << s.what;
        EXPECT_EQ(view->GetHistory().current, s.current) << s.what;
        for (int row = 0; row < int(s.names.size()); ++row)
            EXPECT_EQ(rowPixel(row) == lit, std::size_t(row) + 1 == s.current) << s.what << ", row " << row;
    }
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(::testing::TempDir() + "history.png"));
}

}  // namespace
