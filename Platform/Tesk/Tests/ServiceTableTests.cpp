// The editing-layer and handler-support services the tools call, as a table
// of calls and the answers (or recorded calls) they give; singletons made
// absent; the stand-in reset.
#include <gtest/gtest.h>

#include <functional>

#include "BE/BinTree.h"
#include "BE/IBinItems.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/AutoFix.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/ObjectTracking.h"
#include "Dravo/Messages.h"
#include "Dravo/RichTitles.h"
#include "Dravo/SelectionNotify.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/ToolMessages.h"
#include "Dravo/ToolUndoStacks.h"
#include "Dravo/Trimwise.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Launchers.h"
#include "Tesk/TimecodeEntryManager.h"
#include "Tesk/ToolUsage.h"
#include "Tesk/Testing/StandIns.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
using Dravo::Testing::GetCalls;

std::string B(bool b) { return b ? "true" : "false"; }

// Makes a new selection on each call, apart from the sequence's current one, so a row can hand
// items to a service without changing what is selected in the sequence.
Ref<ITrackItemSelection> Select(std::initializer_list<Ref<ITrackItem>> items) {
    auto s = TrackItemSelectionFactory::CreateSelection();
    for (const auto& i : items) s->Add(i);
    return s;
}

class ServiceTableTest : public ::testing::Test {
protected:
    // The media of S, T and K are described before Add lays out the clips that carry those
    // letters. A and M get no description here and keep the builder's defaults.
    void SetUp() override {
        MediaDescription still;
        still.content = ContentType::kStill;
        still.hasAudio = false;
        b.SetMedia("S", still);
        MediaDescription title;
        title.content = ContentType::kTitle;
        title.hasAudio = false;
        b.SetMedia("T", title);
        MediaDescription matte;
        matte.path = u"";
        matte.content = ContentType::kSynthetic;
        b.SetMedia("K", matte);
        // T lies on V3 above the first second of A, and M is the one clip on an audio track. The
        // ranges are half open: A[0,2) ends where S[2,4) begins, so the V1 clips touch without
        // overlapping.
        b.Add("V1: A[0,2) S[2,4) K[4,5)\nV3: T[0,1)\nA5: M[0,3)");
        // Some calls under test take no sequence, LockBackgroundTrack(true) for one, yet the row
        // then looks for the lock on this sequence's track. That works only if the current project
        // and sequence are the ones built here.
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
    }

    Tesk::Testing::StandInScope scope;
    ProjectBuilder b;
};

// A row that fails does not stop the later ones, but what it did or failed to do stays behind for
// them and for the list of calls at the end. Look at the first failure first.
TEST_F(ServiceTableTest, CallsAndAnswers) {
    // The call text is only a label, printed when a row fails. std::function lets lambdas with and
    // without captures stand in one array.
    struct Row {
        const char* call;
        std::function<std::string()> run;
        std::string answer;
    };
    // This holds the function, not its result, so each manager() in the rows asks for the instance
    // anew.
    auto manager = Dravo::Trimwise::GetTrimwiseManagerInstance;
    // Must come before the rows run: this section, from 0.5 to 1 second, is what the row on bounds
    // and reason reads back as "0.5-1 Shaky". S gets no section, and is expected not to count as
    // trimwised.
    Dravo::Trimwise::Testing::SetSections(
        b.Item("A"), {{1, Dravo::Trimwise::TrimmableSection::Create(Seconds(0.5), Seconds(1), u"Shaky", u"Camera shake")}});
    // The mark is put on the master clip, while the row asks about the track item, so the answer
    // has to be found through the item's master.
    Dravo::Testing::SetClipKind(b.Master("T"), Dravo::Testing::ClipKind::kRichTitle);
    // Filling the table runs nothing; the lambdas are called in the loop below. They capture by
    // reference, which is sound because the table lives no longer than the locals it refers to.
    const Row rows[] = {
        // Project and settings.
        {"GetCurrentProjectSettings frame", [] {
             // SetUp gives no frame size, so 1920x1080 is what the built project has by default.
             auto v = Dravo::GetCurrentProjectSettings()->GetVideoSettings();
             return std::to_string(v->GetFrameWidth()) + "x" + std::to_string(v->GetFrameHeight());
         }, "1920x1080"},
        // Flag predicates.
        {"IsRichTitlesTrackItem T, A", [&] {
             // Most predicate rows ask about one item that should match and one that should not,
             // so a service that gives the same answer for everything fails the row.
             return B(Dravo::RichTitles::IsRichTitlesTrackItem(b.Item("T"))) + " " +
                    B(Dravo::RichTitles::IsRichTitlesTrackItem(b.Item("A")));
         }, "true false"},
        {"IsSyntheticMedia K, A", [&] {
             return B(Dravo::Utilities::IsSyntheticMedia(MasterClipUtils::GetMedia(b.Master("K"), 0))) + " " +
                    B(Dravo::Utilities::IsSyntheticMedia(MasterClipUtils::GetMedia(b.Master("A"), 0)));
         }, "true false"},
        {"Utilities::IsStill S, A", [&] {
             return B(Dravo::Utilities::IsStill(b.Master("S"))) + " " + B(Dravo::Utilities::IsStill(b.Master("A")));
         }, "true false"},
        {"IsScorePresentInSelection", [&] {
             // The flags are copied, changed and written back; without SetFlags the master clip
             // would not see the change. The flag is not taken off again, so M stays a score for
             // the rows that follow.
             auto flags = b.Master("M")->GetFlags();
             flags.soundScore = true;
             b.Master("M")->SetFlags(flags);
             // A selection of A and M counts as having a score although only M is one: a single
             // scored item is enough.
             return B(Dravo::SoundScoreUtils::IsScorePresentInSelection(Select({b.Item("A"), b.Item("M")}))) + " " +
                    B(Dravo::SoundScoreUtils::IsScorePresentInSelection(Select({b.Item("A")})));
         }, "true false"},
        {"IsEffectsMaskedSelection of ungrouped clips", [&] {
             return B(Dravo::EffectsMask::IsEffectsMaskedSelection(Select({b.Item("A"), b.Item("S")})));
         }, "false"},
        // Trimwise.
        {"IsItemValidToTrimwise A, S, M", [&] {
             // A is a plain video clip, S is a still and M is sound on an audio track; only the
             // first may be trimwised.
             return B(Dravo::Trimwise::IsItemValidToTrimwise(b.Item("A"))) + " " +
                    B(Dravo::Trimwise::IsItemValidToTrimwise(b.Item("S"))) + " " +
                    B(Dravo::Trimwise::IsItemValidToTrimwise(b.Item("M")));
         }, "true false false"},
        {"IsTrimwisemedTrackItem A, S", [&] {
             return B(Dravo::Trimwise::IsTrimwisemedTrackItem(b.Item("A"))) + " " +
                    B(Dravo::Trimwise::IsTrimwisemedTrackItem(b.Item("S")));
         }, "true false"},
        {"section bounds and reason", [&] {
             Dravo::Trimwise::SectionMap sections;
             manager()->GetTrimmableSections(b.Item("A"), sections);
             TickTime s, e;
             PlatformString heading, text;
             // Taking the first entry keeps the row free of the map's key, but begin() needs a map
             // that is not empty, so the row depends on the section set before the table.
             sections.begin()->second->GetSectionsStartEnd(s, e);
             sections.begin()->second->GetTrimmableReason(heading, text);
             return BE::Testing::FormatTime(s) + "-" + BE::Testing::FormatTime(e) + " " +
                    qelcore::utility::UTF16to8(heading);
         }, "0.5-1 Shaky"},
        {"mode on, STrS, STss, USTr, section", [&] {
             // The mode stays on for the rest of the test. The four calls after it return nothing
             // that the row looks at; they are checked through the log, where they appear as STrS,
             // STss, USTr and SelectSection, in that order.
             manager()->SetTrimwiseMode(true);
             auto sel = Select({b.Item("A")});
             manager()->TrimSelectedSections(sel, true);
             manager()->SmartTrimSelection(sel, Dravo::GetProject(), true);
             manager()->UndoTrimwiseTrim(sel);
             manager()->SelectSection(b.Item("A"), {});
             return B(manager()->IsTrimwiseModeOn()) + " " + B(manager()->CanSmartTrimSelection(sel, true));
         }, "true true"},
        {"DoContentAnalysisForTrackItems", [&] {
             // Starts as true, the opposite of the result set on the next line, so "false" can
             // only come from the service writing to it.
             bool flag = true;
             Dravo::Trimwise::Testing::Answers().analysisResult = false;
             Dravo::CAUtils::DoContentAnalysisForTrackItems(Select({b.Item("A")}), flag);
             return B(flag);
         }, "false"},
        // Story manager.
        {"Talecut project flag", [&] {
             // Read into a variable before the flag is set, because C++ may evaluate the operands
             // of + in any order. Other rows that compare before and after do the same.
             const bool before = Dravo::TalecutManager::IsTalecutProject(b.Project());
             Dravo::TalecutManager::SetIsTalecutProject(b.Project(), true);
             return B(before) + " " + B(Dravo::TalecutManager::IsTalecutProject(b.Project()));
         }, "false true"},
        {"Talecut sections and workflow", [] {
             auto& answers = Dravo::Testing::GetTalecutAnswers();
             answers.sections = {Dravo::TalecutSection::Create({Dravo::TalecutSectionClip::Create(true), {}})};
             auto m = Dravo::TalecutManager::Instance();
             m->SetWorkFlowState(true);
             m->LogStoryDuration();
             auto clips = m->GetStorySections().at(0)->GetClips();
             // No answer is set for AnalyzeClips, so this is its default, false, while running the
             // process operation gives true. Both calls are logged, but creating the operation is
             // not.
             const bool analyze = m->AnalyzeClips();
             const bool processed = m->CreateProcessTalecutOperation()->Run();
             return std::to_string(clips.size()) + " " + B(clips[0]->IsTitleClip()) + " " + B(!clips[1]) + " " +
                    B(analyze) + " " + B(processed);
         }, "2 true true false true"},
        // Motion titles and their undo history.
        {"RichTitleEditManager edit", [&] {
             auto m = Dravo::RichTitles::RichTitleEditManager::Instance();
             const bool idle = m->IsEditingInProgres();
             // The manager moves from idle to editing and back, so the flag is read three times:
             // before the start, between the two calls, and after the end.
             m->StartEditing(b.Sequence(), {});
             const bool editing = m->IsEditingInProgres();
             Ref<> templ;
             m->EndEditing(templ, true);
             return B(idle) + " " + B(editing) + " " + B(m->IsEditingInProgres());
         }, "false true false"},
        {"RichTitleUndoStack", [] {
             // The catcher has to listen before the first push. It then counts two messages, one
             // for Push and one for Undo; the queries in between send none.
             qelcore::testing::MessageCatcher changes(Dravo::GetRichTitleUndoStation());
             auto s = Dravo::RichTitleUndoStack::Instance();
             s->Push(u"Move Text");
             const bool could = s->CanUndo();
             s->Undo();
             // After the single entry is undone, nothing is left to undo and one entry can be
             // redone, hence "true false true".
             return B(could) + " " + B(s->CanUndo()) + " " + B(s->CanRedo()) + " " +
                    std::to_string(changes.Count<Dravo::RichTitleUndoStackChangedMessage>());
         }, "true false true 2"},
        // Tracking, fix, help, launchers, dialogs.
        {"SetObjectTrackingMode", [&] {
             Dravo::ObjectTrackingHelper::SetObjectTrackingMode(b.Sequence(), b.Item("A"), true, true, false);
             return B(Dravo::ObjectTrackingHelper::IsObjectTrackingOn()) + " " +
                    B(Dravo::ObjectTrackingHelper::GetTrackedItem() == b.Item("A"));
         }, "true true"},
        {"AutoFix required, applied", [&] {
             Dravo::AutoFix::Testing::Answers().required = true;
             auto sel = Select({b.Item("A")});
             const bool required = Dravo::AutoFix::CheckAutoFixRequired(b.Sequence(), sel);
             auto action = Dravo::AutoFix::CreateActionToApplyAutoFix(b.Sequence(), sel);
             // Creating the action is not enough; the fix is applied when the action is executed,
             // and this gives the one AutoFix::Apply(1) in the log.
             Dravo::ExecuteAction(Ref<IExecutor>{b.Sequence()}, action,
                                  Dravo::SequenceActions::kAction_ApplyTrackItemFilterPreset, u"Apply Effect Preset");
             return B(required) + " " + B(Dravo::AutoFix::CheckAutoFixRequired(b.Sequence(), sel)) + " " +
                    B(Dravo::AutoFix::CheckIfAutoFixedForAllItems(sel)) + " " +
                    B(!Dravo::AutoFix::CreateActionToApplyAutoFix(b.Sequence(), sel));
         }, "true false true true"},
        {"OpenHelpPage home, empty", [] {
             Dravo::QuendorHelpCenter::OpenHelpPage(Dravo::kHelpVantrelleMirovel40_HomePageID);
             // This second call adds neither a page nor a log entry, so the count stays at 1.
             Dravo::QuendorHelpCenter::OpenHelpPage(u"");
             return std::to_string(Dravo::Testing::GetOpenedHelpPages().size());
         }, "1"},
        {"contextual pop-up opened, closed", [&] {
             auto transition = b.Item("A");  // not a transition: opens nothing
             // Nothing is logged for this call either; the first launcher entry in the expected
             // list is the StoryrailWelcome one at (3, 4).
             Tesk::ContextualControlLauncher::LaunchTransitionsContextualControl(nullptr, {1, 2}, transition);
             const auto none = Tesk::ContextualControlLauncher::GetOpenPopup();
             Tesk::ContextualControlLauncher::LaunchStoryrailWelcomeContextualControl(nullptr, {3, 4});
             const auto open = Tesk::ContextualControlLauncher::GetOpenPopup();
             Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
             // The coach mark and tool tip calls do not change the row's string. Their arguments
             // and order are checked in the list of calls.
             Tesk::ContextualControlLauncher::SetCoachMarksState(1553);
             Tesk::ContextualControlLauncher::ProcessCoachMarksState(1553, 1);
             Tesk::ContextualControlLauncher::UpdateCoachMarksHighlight(1554);
             Tesk::ToolTipWindowLauncher::Instance()->CloseToolTipWindow();
             return "[" + none + "] " + open + " [" + Tesk::ContextualControlLauncher::GetOpenPopup() + "]";
         }, "[] StoryrailWelcome []"},
        {"dialogs", [&] {
             Tesk::PluginErrorDialog::DisplayDialog(-3, u"Blur");
             Tesk::Trimwise::DoTrimwiseOptionsDialog(nullptr);
             // This one call leaves two log entries, its own and then
             // LaunchScoreSettingsControl(0, 0), which no row calls directly.
             return B(Tesk::DoConformDialogForScore(Select({b.Item("M")})));
         }, "true"},
        {"collage usage, auto fix of a drop", [&] {
             auto logging = Tesk::Tilecast::TilecastLoggingManager::Instance();
             // The log keeps the text arguments of the two logging calls but not their flags, so a
             // change to the flags would not fail this test.
             logging->AddDataUsageTilecast("Tilecast", "SharingCenterExport", false, true);
             logging->SetDataValueTilecast("", "IsAutoCreationsProject", "false", true, true);
             return B(Tesk::AutoFixUtils::IsAutoFixRequired(b.Sequence(), Select({b.Item("A")})));
         }, "false"},
        {"locks make no step", [&] {
             // Earlier rows may have left undo steps on the project, so the row takes the count
             // first and compares the difference, which must be 0 after four lock changes.
             const auto steps = Ref<IExecutor>{b.Project()}->GetUndoStack()->GetUndoCount();
             Dravo::SequenceActions::LockBackgroundTrack(true);
             // Read between locking and unlocking; after the next line the track is open again.
             const bool locked = Ref<ITrack>{Dravo::SequenceActions::GetBackgroundTrack(b.Sequence())}->IsLocked();
             Dravo::SequenceActions::LockBackgroundTrack(false);
             Dravo::SequenceActions::LockNarrationTrack(true);
             Dravo::SequenceActions::LockNarrationTrack(false);
             return B(locked) + " " + B(static_cast<bool>(Dravo::SequenceActions::GetNarrationTrack(b.Sequence()))) + " " +
                    std::to_string(Ref<IExecutor>{b.Project()}->GetUndoStack()->GetUndoCount() - steps);
         }, "true true 0"},
    };
    // The rows run here, in table order. Moving a row that logs something also moves its entries
    // in the list below.
    for (const auto& row : rows) EXPECT_EQ(row.run(), row.answer) << row.call;

    // The vectors are compared whole, so an additional, missing or swapped call fails. A new row
    // that logs needs its entry at the matching place; pure queries such as IsStill or CanUndo
    // have none.
    const std::vector<std::string> calls{
        "Trimwise::SetTrimwiseMode(true)",
        "Trimwise::STrS(1, true)",
        "Trimwise::STss(1, project, true)",
        "Trimwise::USTr(1)",
        "Trimwise::SelectSection(item, none)",
        "CAUtils::DoContentAnalysisForTrackItems(1)",
        "TalecutManager::SetWorkFlowState(true)",
        "TalecutManager::LogStoryDuration",
        "TalecutManager::AnalyzeClips",
        "TalecutProcessStoryOperation::Run",
        "RichTitleEditManager::StartEditing",
        "RichTitleEditManager::EndEditing(true)",
        "ObjectTrackingHelper::SetObjectTrackingMode(item, true, true, false)",
        "AutoFix::Apply(1)",
        "QuendorHelpCenter::OpenHelpPage(mirovel40_home)",
        "ContextualControlLauncher::LaunchStoryrailWelcomeContextualControl(3, 4)",
        "ContextualControlLauncher::CloseContextualControlPopups(false, false)",
        "ContextualControlLauncher::SetCoachMarksState(1553)",
        "ContextualControlLauncher::ProcessCoachMarksState(1553, 1)",
        "ContextualControlLauncher::UpdateCoachMarksHighlight(1554)",
        "ToolTipWindowLauncher::CloseToolTipWindow",
        "PluginErrorDialog::DisplayDialog(-3, Blur)",
        "Trimwise::DoTrimwiseOptionsDialog",
        "DoConformDialogForScore(1)",
        "ContextualControlLauncher::LaunchScoreSettingsControl(0, 0)",
        "TilecastLoggingManager::AddDataUsageTilecast(Tilecast, SharingCenterExport)",
        "TilecastLoggingManager::SetDataValueTilecast(, IsAutoCreationsProject, false)",
        "SequenceActions::LockBackgroundTrack(true)",
        "SequenceActions::LockBackgroundTrack(false)",
        "SequenceActions::LockNarrationTrack(true)",
        "SequenceActions::LockNarrationTrack(false)",
    };
    EXPECT_EQ(GetCalls(), calls);
}

TEST_F(ServiceTableTest, EverySingletonCanBeMadeAbsentAndTheResetBringsItBack) {
    // Eight switches, one for each entry of the vector that all() returns. A further singleton
    // needs a switch here, an entry there and a higher count in both comparisons.
    Dravo::Trimwise::Testing::SetTrimwiseManagerAbsent(true);
    Dravo::Testing::SetTalecutManagerAbsent(true);
    Dravo::RichTitles::Testing::SetRichTitleEditManagerAbsent(true);
    Dravo::Testing::SetRichTitleUndoStackAbsent(true);
    Dravo::Testing::SetTilecastUndoStackAbsent(true);
    Tesk::Testing::SetToolTipWindowLauncherAbsent(true);
    Tesk::Testing::SetTimecodeEntryManagerAbsent(true);
    Tesk::Testing::SetTilecastLoggingManagerAbsent(true);
    // Asks each accessor again whenever it is called, so the same lambda shows the state before
    // and after the reset.
    const auto all = [] {
        return std::vector<bool>{static_cast<bool>(Dravo::Trimwise::GetTrimwiseManagerInstance()),
                                 static_cast<bool>(Dravo::TalecutManager::Instance()),
                                 static_cast<bool>(Dravo::RichTitles::RichTitleEditManager::Instance()),
                                 static_cast<bool>(Dravo::RichTitleUndoStack::Instance()),
                                 static_cast<bool>(Dravo::TilecastUndoStack::Instance()),
                                 static_cast<bool>(Tesk::ToolTipWindowLauncher::Instance()),
                                 static_cast<bool>(Tesk::TimecodeEntryManager::Instance(0)),
                                 static_cast<bool>(Tesk::Tilecast::TilecastLoggingManager::Instance())};
    };
    EXPECT_EQ(all(), std::vector<bool>(8, false));
    // Used through its empty reference, a singleton raises the null-interface error.
    EXPECT_THROW(Dravo::TalecutManager::Instance()->LogStoryDuration(), qelcore::classref::NullInterfaceException);
    // Unlike a call through the empty reference, this free function does not throw when the
    // manager is absent; it answers false.
    EXPECT_FALSE(Dravo::Trimwise::IsTrimwisemedTrackItem(b.Item("A")));

    // Only this manager is brought back by hand, because its mode is set through the instance. The
    // project flag next to it is set through a static function, which works while the Talecut
    // manager is still absent.
    Dravo::Trimwise::Testing::SetTrimwiseManagerAbsent(false);
    Dravo::Trimwise::GetTrimwiseManagerInstance()->SetTrimwiseMode(true);
    Dravo::TalecutManager::SetIsTalecutProject(b.Project(), true);
    // Has to undo three kinds of state at once: seven singletons still absent, a mode and a
    // project flag that were switched on, and a log that already holds the SetTrimwiseMode call.
    Tesk::Testing::ResetStandIns();
    EXPECT_EQ(all(), std::vector<bool>(8, true));
    EXPECT_FALSE(Dravo::Trimwise::GetTrimwiseManagerInstance()->IsTrimwiseModeOn());
    EXPECT_FALSE(Dravo::TalecutManager::IsTalecutProject(b.Project()));
    EXPECT_TRUE(GetCalls().empty());
}

TEST_F(ServiceTableTest, SelectionAutoNotifyIsOffByDefaultAndSendsOneMessagePerChange) {
    const auto station = Ref<INotification>{b.Sequence()}->GetStationID();
    // Listens from before the first change, so the zero below really covers the adding of A.
    qelcore::testing::MessageCatcher changes(station);
    auto selection = b.Sequence()->GetCurrentSelection();
    selection->Add(b.Item("A"));
    EXPECT_EQ(changes.Count<Dravo::SequenceClipSelectionChangedMessage>(), 0u);

    Dravo::SequenceUtils::SetSelectionAutoNotify(true);
    // Message one. Adding S again changes nothing, the group of two counts as one change and gives
    // message two, and the first Clear gives message three. The second Clear finds the selection
    // empty and sends nothing.
    selection->Add(b.Item("S"));
    selection->Add(b.Item("S"));  // no change, no message
    // Built while notification is on, but in a selection of its own; its two additions do not
    // reach the sequence's station, or the count would be higher than 3.
    Ref<ITrackItemSelection> two = Select({b.Item("K"), b.Item("T")});
    selection->AddGroup(Ref<ITrackItemGroup>{two});
    selection->Clear();
    selection->Clear();
    EXPECT_EQ(changes.Count<Dravo::SequenceClipSelectionChangedMessage>(), 3u);

    Tesk::Testing::ResetStandIns();
    EXPECT_FALSE(Dravo::SequenceUtils::IsSelectionAutoNotifyOn());
    // The selection was cleared above, so adding A is a real change. With notification still on it
    // would have sent a fourth message.
    selection->Add(b.Item("A"));
    EXPECT_EQ(changes.Count<Dravo::SequenceClipSelectionChangedMessage>(), 3u);
}

TEST_F(ServiceTableTest, PresetTreesLoadByPath) {
    // The leaf carries the master clip as its content; the folder and the root above it have only
    // names.
    auto preset = TreeFactory::CreateTreeItem(u"Portrait Pan and Zoom 1", Ref<>(b.Master("A")));
    auto folder = TreeFactory::CreateTreeItem(u"Presets");
    folder->AddChild(preset);
    auto root = TreeFactory::CreateTreeItem(u"root");
    root->AddChild(folder);
    // The tree is registered under its path in memory and LoadTree finds it by that same path; the
    // test writes no file.
    BE::Testing::SetPresetTree(u"/presets/Portrait Pan and Zoom 1.prfpset", TreeFactory::CreateTree(root));

    auto tree = TreeFactory::LoadTree(u"/presets/Portrait Pan and Zoom 1.prfpset");
    ASSERT_TRUE(tree);
    // Two steps down: from the root to the folder, then from the folder to the preset.
    auto leaf = tree->GetRoot()->GetFirstChild()->GetFirstChild();
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->GetName(), u"Portrait Pan and Zoom 1");
    EXPECT_TRUE(Ref<IMasterClip>{leaf->GetContent()});
    EXPECT_FALSE(leaf->GetFirstChild());
    // An unknown path gives an empty reference, not an exception. After the reset the registered
    // path behaves the same way.
    EXPECT_FALSE(TreeFactory::LoadTree(u"/presets/missing.prfpset"));
    Tesk::Testing::ResetStandIns();
    EXPECT_FALSE(TreeFactory::LoadTree(u"/presets/Portrait Pan and Zoom 1.prfpset"));
}

TEST(TimecodeEntryTest, TypedTextBecomesAPositionOrAnOffset) {
    Tesk::Testing::StandInScope scope;
    struct Case {
        const char* typed;
        // Carries the sign of the whole entry, as in -1 for "-100"; the frames beside it are given
        // without a sign.
        double seconds;  // < -1000: invalid
        int frames;
        std::int32_t mode;
    };
    // Without separators the digits are taken in pairs from the right: "500" is 5 seconds and 00
    // frames, "10203" is 1 minute, 2 seconds and 3 frames, so 62 seconds and 3 frames. A leading
    // sign makes an offset, mode 1. An empty field, three digits before a colon, a sign alone and
    // five fields are invalid.
    const Case cases[] = {
        {"500", 5, 0, 0},          {"1:02:03", 62, 3, 0},    {"10203", 62, 3, 0},   {"+15", 0, 15, 1},
        {"-100", -1, 0, 1},        {"01;00;00;00", 3600, 0, 0}, {"1::2", -9999, 0, 0}, {"123:4", -9999, 0, 0},
        {"+", -9999, 0, 1},        {"1:2:3:4:5", -9999, 0, 0},
    };
    auto m = Tesk::TimecodeEntryManager::Instance(0);
    ASSERT_TRUE(m);
    for (const auto& c : cases) {
        // One manager serves all cases, so text left from the last case would run into the next.
        m->Clear();
        m->SetFrameRate(qelmediatypes::kFrameRate_Video30);
        // Each character is accepted even in the invalid cases: "1::2" can be typed in full, and
        // is turned down only when it is read as a time.
        for (const char* p = c.typed; *p; ++p) ASSERT_TRUE(m->AppendInput(static_cast<char16_t>(*p))) << c.typed;
        TickTime time;
        // No case expects -1, so a call that leaves the mode unset is noticed.
        std::int32_t mode = -1;
        m->GetInputAsTime(time, mode);
        if (c.seconds < -1000) {
            EXPECT_EQ(time, qelmediatypes::kTime_Invalid) << c.typed;
            continue;
        }
        const auto frame = qelmediatypes::kFrameRate_Video30.GetTicksPerFrame();
        // Frames count in the direction of the seconds. "1:02:03" gives 62 seconds plus 3 frames;
        // with negative seconds the frames would be subtracted. Zero seconds count as positive, so
        // "+15" is 15 frames forward.
        const auto sign = c.seconds < 0 ? -1 : 1;
        EXPECT_EQ(time.GetTicks(), Seconds(c.seconds).GetTicks() + sign * c.frames * frame) << c.typed;
        EXPECT_EQ(mode, c.mode) << c.typed;
    }
    m->Clear();
    EXPECT_TRUE(m->IsInputEmpty());
    EXPECT_FALSE(m->AppendInput(u'x'));
    EXPECT_TRUE(m->AppendInput(u'1'));
    EXPECT_FALSE(m->AppendInput(u'+'));  // a sign only first
    // With the digit typed above this makes at most 16 characters, and the next one must be
    // refused. The longest case in the table, "01;00;00;00", has 11 and fits.
    for (int i = 0; i < 15; ++i) m->AppendInput(u'1');
    EXPECT_FALSE(m->AppendInput(u'1'));  // bounded
    m->SetFrameRate(qelmediatypes::FrameRate());
    TickTime time;
    std::int32_t mode = 0;
    m->GetInputAsTime(time, mode);
    EXPECT_EQ(time, qelmediatypes::kTime_Invalid);
}

}  // namespace
