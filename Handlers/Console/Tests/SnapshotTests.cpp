// The panel as drawn: a PNG of it for a look, and the texts it draws.
#include <gtest/gtest.h>

#include "ConsoleTestSupport.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "qelcore/utility/UTF.h"

namespace PromptBay::testing {
namespace {

using ConsoleSnapshot = ConsoleFixture;

// Runs two commands, leaves a third typed but not run, then draws the console window to a PNG in
// the test's temp folder while a recorder collects the drawing calls. The checks compare the
// recorded strings, not the pixels, and the test is skipped at scale factors other than 1.0.
TEST_F(ConsoleSnapshot, DrawsItsOutputFieldLabelAndButtons) {
    if (Tuvex::GetViewScaleFactor() != 1.0f || Tuvex::GetScaleFactor() != 1.0f) GTEST_SKIP() << "pixel positions at 1.0";
    Run("con.help");
    Run("con.echo");
    auto* field = dynamic_cast<qelui::controls::UI_TextEdit*>(Panel().GetCommandField().GetEditNode().Get());
    ASSERT_NE(field, nullptr);
    field->UI_TypeText(u"con.run demo.bat");
    Output();
    // Made after the commands have run and just before the snapshot, so the recorded texts come
    // from drawing the finished panel.
    Tuvex::Testing::DrawRecorder recorder;
    const std::string png = ::testing::TempDir() + "console-panel.png";
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, &Window()));
    std::vector<std::string> texts;
    for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString))
        texts.push_back(qelcore::utility::UTF16to8(op.text));
    // Matches a whole drawn string, so a label drawn in two pieces would not be found.
    auto drawn = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(drawn("Command:"));
    EXPECT_TRUE(drawn("Help"));
    EXPECT_TRUE(drawn("Clear"));
    EXPECT_TRUE(drawn("con.run demo.bat"));
    EXPECT_TRUE(drawn("con.help - Lists all installed commands."));
    EXPECT_TRUE(drawn("Echo is currently on!"));
}

}  // namespace
}  // namespace PromptBay::testing
