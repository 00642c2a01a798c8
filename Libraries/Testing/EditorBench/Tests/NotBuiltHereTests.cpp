// The buttons of parts this editor does not have here (Create's panel, the
// organiser, the home screen, the help pages, the update check, motion
// tracking, the editing of the project's settings) each say so to the user in
// a box, with no report on standard error, instead of doing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BE/IProject.h"
#include "Dravo/BarMessages.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/ObjectTracking.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolMessages.h"
#include "EditorBench/EditorBench.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/Types.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace {

using EditorBench::Bench;
using Tuvex::Testing::MessageBoxScript;

std::string OnlyBoxText() {
    const auto records = MessageBoxScript::GetRecords();
    EXPECT_EQ(records.size(), 1u);
    return records.empty() ? std::string() : qelcore::utility::UTF16to8(records.front().text);
}

TEST(NotBuiltHere, CreateSortavelAndHomeScreenSaySoInABox) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    MessageBoxScript::ClearRecords();
    ::testing::internal::CaptureStderr();
    bench.Command(WSP::kCmdCreate);
    bench.Settle();
    // The headless box echoes itself on standard error; nothing else is said there.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("no view"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("StageKeeper"), std::string::npos) << errors;
    EXPECT_EQ(OnlyBoxText(), "\"Create\" is not available in this editor.");

    // The action bar's buttons ask the platform to start the other applications.
    const struct {
        const char* name;
        std::function<void()> ask;
        const char* says;
    } launches[] = {
        {"Sortavel", [] { qelcore::messaging::BroadcastMessage(Dravo::kStation_ScriptManager, Dravo::LaunchTosk()); },
         "Sortavel, the media organiser, is an application of its own and is not part of this editor: bring your "
         "media in with Add Media."},
        {"Home Screen",
         [] {
             qelcore::messaging::BroadcastMessage(Dravo::kStation_ScriptManager, Dravo::LaunchVoskWelcomeScreen());
         },
         "The Home Screen is an application of its own and is not part of this editor."},
        // The help buttons, the update icon and the clip menu's Motion Tracking.
        {"Help", [] { Dravo::QuendorHelpCenter::OpenHelpPage(Dravo::kHelpVantrelleMirovel130_ExpertTimelinePageID); },
         "The help pages are not part of this editor."},
        {"Updates", [&bench] { bench.Command(WSP::kCmdShowUpdates); },
         "Checking for updates is not available in this editor."},
        {"Motion Tracking",
         [] {
             Dravo::ObjectTrackingHelper::SetObjectTrackingMode(Dravo::GetActiveSequence(), {}, true, true, false);
             Dravo::ObjectTrackingHelper::SetObjectTrackingMode(Dravo::GetActiveSequence(), {}, false, true, false);
         },
         "Motion tracking is not available in this editor."},
    };
    for (const auto& launch : launches) {
        SCOPED_TRACE(launch.name);
        MessageBoxScript::ClearRecords();
        launch.ask();
        bench.Settle();
        EXPECT_NE(OnlyBoxText().find(launch.says), std::string::npos);
    }
    MessageBoxScript::ClearRecords();
}

TEST(NotBuiltHere, TheGearShowsTheProjectsSettings) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const auto settings = Dravo::GetCurrentProjectSettings();
    const auto video = settings ? settings->GetVideoSettings() : nullptr;
    const auto audio = settings ? settings->GetAudioSettings() : nullptr;
    ASSERT_TRUE(video && audio) << "the bench's project has no settings";
    MessageBoxScript::ClearRecords();
    // A click on the title bar's gear goes up the commander chain, past the
    // manager, to the main window.
    const auto bar = WM::StageKeeper::Instance()->GetWorkspaceTitleBar();
    ASSERT_TRUE(bar);
    const Tuvex::ThemeButton* button = bar->GetButton(WSP::kCmdSettings);
    ASSERT_TRUE(button && button->IsVisible());
    Tuvex::Rect gear = button->GetBounds();
    bar->ClientToScreen(gear);
    bench.Click({gear.x + gear.width / 2, gear.y + gear.height / 2});
    bench.Settle();
    const std::string text = OnlyBoxText();
    const std::string frame =
        std::to_string(video->GetFrameWidth()) + " x " + std::to_string(video->GetFrameHeight()) + " pixels";
    EXPECT_NE(text.find(frame), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(audio->GetSampleRate()) + " samples per second"), std::string::npos) << text;
    EXPECT_NE(text.find("changing them is not part of this editor."), std::string::npos) << text;
    MessageBoxScript::ClearRecords();
}

}  // namespace
