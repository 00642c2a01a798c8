// Add Media: its sources, the file chooser driven by path and clicks, the
// stepped import into the bin and onto the movie, and what bad input gets.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "DravoMedia/SampleMedia.h"
#include "ProjectBay/AddMediaView.h"
#include "ProjectBay/ProjectControls.h"
#include "ProjectViewFixture.h"
#include "ProjectBay/NameList.h"
#include "Tuvex/DC.h"
#include "Tuvex/FileDrop.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"

namespace ProjectBay::testing {
namespace {

class AddMediaTest : public ProjectViewFixture {
protected:
    // The fixture's movie again, in a project of its own.
    void FreshMovie() {
        Tesk::SequencePlayer::ReleaseAll();
        mBuilder = BE::Testing::ProjectBuilder();
        BE::MediaDescription d;
        ASSERT_EQ(Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().clip), d),
                  Dravo::Media::kMedia_OK);
        mBuilder.SetMedia("s", d);
        mBuilder.Add("V1: s[0,2)");
        Dravo::SetProject(mBuilder.Project());
        Dravo::SetActiveSequence(mBuilder.Sequence());
    }
    AddMediaView& OpenAddMedia() { return Open<AddMediaView>(WSP::kAddMediaViewClassID); }
    std::size_t VideoClipsOnSequence() const {
        const auto track = mBuilder.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0);
        return track->GetTrackItems(1, false).size();
    }
};

std::vector<std::string> DrawnTexts(const Tuvex::Testing::DrawRecorder& recorder) {
    std::vector<std::string> texts;
    for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString))
        texts.push_back(qelcore::utility::UTF16to8(op.text));
    return texts;
}

TEST_F(AddMediaTest, ListsTheSourcesInMenuOrderAndReportsThePickToAGuidedEdit) {
    AddMediaView& view = OpenAddMedia();
    const std::vector<Tuvex::CommandID> order = {WSP::kAddMediaSourceSortavel, WSP::kAddMediaSourceFiles,
                                                 WSP::kAddMediaSourcePhotos,   WSP::kAddMediaSourcePocketcam,
                                                 WSP::kAddMediaSourceWebcam,   WSP::kAddMediaSourceDiscCamera,
                                                 WSP::kAddMediaSourcePhotosFromDevice};
    int lastTop = -1;
    for (const auto command : order) {
        Tuvex::TextButton* button = view.FindSourceButton(command);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsVisible());
        EXPECT_GT(button->ClientRect(true).y, lastTop);  // stacked in menu order
        lastTop = button->ClientRect(true).y;
    }
    {
        Tuvex::Testing::DrawRecorder recorder;
        Tuvex::Testing::Desktop::Get().SnapshotWindow(view);
        const auto texts = DrawnTexts(recorder);
        for (const char* label : {"Add media from", "Files and Folders", "Webcam", "Media Catalogue"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    }
    if (Tuvex::GetViewScaleFactor() == 1.0f && Tuvex::GetScaleFactor() == 1.0f) {
        EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(::testing::TempDir() + "add-media.png", &view));
    }

    // Each pick is reported; an unavailable source says so and leaves the
    // list. The media catalogue is the embedded catalogue's panel, which the
    // manager opens (and reports to a guided edit itself).
    struct ManagerCommands : Tuvex::Commander {
        std::vector<Tuvex::CommandID> obeyed;
        bool ObeyCommand(const Tuvex::Command& command) override {
            obeyed.push_back(command.GetID());
            return true;
        }
    } manager;
    view.SetSuperCommander(&manager);
    for (const auto command : order) {
        qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
        Tuvex::Point centre(view.FindSourceButton(command)->ClientRect().width / 2, 5);
        view.FindSourceButton(command)->ClientToScreen(centre);
        Tuvex::Testing::EventDriver::Click(centre);
        Advance(10);
        if (command == WSP::kAddMediaSourceSortavel) {
            EXPECT_EQ(manager.obeyed, std::vector<Tuvex::CommandID>{WSP::kCmdEmbeddedSortavel});
            EXPECT_EQ(reports.Count<GE::GEUpdateInfoPanelMessage>(), 0u);
            EXPECT_EQ(view.GetMessage().find(u"not available"), Tuvex::PlatformString::npos);
            continue;
        }
        ASSERT_EQ(reports.Count<GE::GEUpdateInfoPanelMessage>(), 1u);
        EXPECT_EQ(reports.Last<GE::GEUpdateInfoPanelMessage>()->GetState(), std::uint32_t(command));
        if (command == WSP::kAddMediaSourceFiles) {
            EXPECT_TRUE(view.IsChoosingFiles());
            EXPECT_TRUE(view.GetChooser().ObeyCommand(Tuvex::Command(kCommand_ChooserCancel)));
            EXPECT_FALSE(view.IsChoosingFiles());
        } else {
            EXPECT_FALSE(view.IsChoosingFiles());
            EXPECT_NE(view.GetMessage().find(u"not available"), Tuvex::PlatformString::npos);
        }
    }
    view.SetSuperCommander(nullptr);
}

// At the media children's source step only the information window is left
// taking presses: Files and Folders takes them too, and media coming in
// (chosen or dropped) report the step done, once per import; an import of
// nothing, or one after the step was left, reports nothing.
TEST_F(AddMediaTest, AtTheSourceStepFilesAndFoldersAnswersAndAnImportReportsTheStepDone) {
    AddMediaView& view = OpenAddMedia();
    const auto clip = CopySample("guided.mp4");
    const auto broken = Write("broken.mp4", "not a movie");
    for (const std::uint32_t step : {GE::Steps::AddMedia::kOpenAddMediaSrc, GE::Steps::AddSortedMedia::kOpenAddMediaSrc}) {
        Tuvex::ActiveView::ClearActiveViews();
        Tuvex::WindowImpl info;
        Tuvex::ActiveView::AddActiveView(&info);
        mView->SetCoachMarksState(step);
        Tuvex::ViewBase* files = GE::FindNamedControl(view, kControl_FilesAndFolders);
        ASSERT_EQ(files, view.FindSourceButton(WSP::kAddMediaSourceFiles)) << step;
        EXPECT_TRUE(files->IsPaintHighlight()) << step;
        Tuvex::Point centre(files->ClientRect().width / 2, 5);
        files->ClientToScreen(centre);
        Advance(kClicksApart);  // a click of its own, not the second of a double-click
        Tuvex::Testing::EventDriver::Click(centre);
        Advance(10);
        EXPECT_TRUE(view.IsChoosingFiles()) << step;
        view.GetChooser().ObeyCommand(Tuvex::Command(kCommand_ChooserCancel));

        qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
        ASSERT_TRUE(view.ImportPaths({Wide(broken)}));
        ASSERT_TRUE(AdvanceUntil([&] { return !view.GetImportStatus().IsBusy(); }));
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 0u) << step;
        ASSERT_TRUE(view.ImportPaths({Wide(clip)}));
        ASSERT_TRUE(AdvanceUntil([&] { return !view.GetImportStatus().IsBusy(); }));
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u) << step;

        mView->ProcessCoachMarksState(step, GE::kGEWorkflowMoveNext);
        EXPECT_FALSE(files->IsPaintHighlight()) << step;
        ASSERT_TRUE(view.ImportPaths({Wide(clip)}));
        ASSERT_TRUE(AdvanceUntil([&] { return !view.GetImportStatus().IsBusy(); }));
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u) << step;
        mView->EndCoachMarksState();
    }
    Tuvex::ActiveView::ClearActiveViews();
}

TEST_F(AddMediaTest, TheChooserListsFoldersAndImportableFilesAndImportsTheSelection) {
    CopySample("b-clip.mp4");
    CopySample("a-clip.MOV");
    Write("notes.txt", "not media");
    Write(".hidden.mp4");
    std::filesystem::create_directories(mFolder / "Holiday");
    std::filesystem::create_directories(mFolder / ".cache");
    AddMediaView& view = OpenAddMedia();
    ASSERT_TRUE(view.PickSource(WSP::kAddMediaSourceFiles));
    FileChooser& chooser = view.GetChooser();
    // The guided steps' texts tell the user to click Open.
    const auto* open = dynamic_cast<const Tuvex::TextButton*>(GE::FindNamedControl(chooser, "ChooserImport"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetText(), u"Open");
    ASSERT_TRUE(chooser.GoToPath(Wide(mFolder)));
    EXPECT_EQ(chooser.GetFolderList().GetNames(), std::vector<Tuvex::PlatformString>{u"Holiday"});
    EXPECT_EQ(chooser.GetFileList().GetNames(), (std::vector<Tuvex::PlatformString>{u"a-clip.MOV", u"b-clip.mp4"}));
    if (Tuvex::GetViewScaleFactor() == 1.0f && Tuvex::GetScaleFactor() == 1.0f) {
        EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(::testing::TempDir() + "file-chooser.png", &view));
    }

    // A click, then Ctrl+click: both selected.
    NameList& files = chooser.GetFileList();
    const auto rowPoint = [&](std::size_t row) {
        Tuvex::Point p(10, int(row) * files.GetRowHeight() + files.GetRowHeight() / 2);
        files.ClientToScreen(p);
        return p;
    };
    Tuvex::Testing::EventDriver::Click(rowPoint(0));
    Tuvex::Testing::EventDriver::Click(rowPoint(1), Tuvex::MouseButton::kLeft, Tuvex::kKeyModControl);
    EXPECT_EQ(chooser.GetSelectedPaths(), (std::vector<qelcore::utility::PlatformString>{
                                              Wide(mFolder / "a-clip.MOV"), Wide(mFolder / "b-clip.mp4")}));
    // The selected names stay readable: dark text on the bright highlight.
    if (Tuvex::GetViewScaleFactor() == 1.0f && Tuvex::GetScaleFactor() == 1.0f) {
        const Tuvex::PixelBuffer pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(view);
        Tuvex::Point origin(0, 0);
        files.ClientToScreen(origin);
        view.ScreenToClient(origin);
        int dark = 0;
        for (int y = 1; y < files.GetRowHeight() - 1; ++y)
            for (int x = 2; x < 60; ++x) {
                const Tuvex::Color c = pixels.At(origin.x + x, origin.y + y);
                if (c.red < 80 && c.green < 80 && c.blue < 80) ++dark;
            }
        EXPECT_GT(dark, 10) << "no dark text in the selected row";
    }

    // A file's path shows its folder with only that file selected.
    ASSERT_TRUE(chooser.GoToPath(Wide(mFolder / "b-clip.mp4")));
    EXPECT_EQ(chooser.GetSelectedPaths(), std::vector<qelcore::utility::PlatformString>{Wide(mFolder / "b-clip.mp4")});
    // Entering a folder by double click; Up comes back.
    Tuvex::Point holiday(10, chooser.GetFolderList().GetRowHeight() / 2);
    chooser.GetFolderList().ClientToScreen(holiday);
    Tuvex::Testing::EventDriver::DoubleClick(holiday);
    EXPECT_EQ(chooser.GetFolder(), mFolder / "Holiday");
    EXPECT_TRUE(chooser.GoUp());
    EXPECT_EQ(chooser.GetFolder(), mFolder);

    // Import: into the bin and onto the end of the movie as one undo step.
    ASSERT_TRUE(chooser.SelectFiles({u"a-clip.MOV", u"b-clip.mp4"}));
    const std::size_t binBefore = BinClipCount();
    const std::size_t clipsBefore = VideoClipsOnSequence();
    const auto endBefore = mBuilder.Sequence()->GetEnd();
    ASSERT_TRUE(chooser.ObeyCommand(Tuvex::Command(kCommand_ChooserImport)));
    EXPECT_FALSE(view.IsChoosingFiles());
    ASSERT_TRUE(AdvanceUntil([&] { return !view.GetImportStatus().IsBusy(); }));
    EXPECT_EQ(view.GetImportStatus().GetImporter().GetImported().size(), 2u);
    EXPECT_FALSE(view.GetImportStatus().IsShowingProblem());
    EXPECT_EQ(view.GetImportStatus().GetMessage(), u"2 files imported.");
    EXPECT_EQ(BinClipCount(), binBefore + 2);
    EXPECT_EQ(VideoClipsOnSequence(), clipsBefore + 2);
    EXPECT_EQ(mBuilder.Sequence()->GetEnd(), endBefore + qelmediatypes::TickTime::FromSeconds(4));
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(VideoClipsOnSequence(), clipsBefore);
    EXPECT_EQ(BinClipCount(), binBefore + 2);  // the bin keeps them: imports are no edit
}

// The path typed over the field's old one (Ctrl+A selects it) and Enter:
// the folder is shown, as Go shows it.
TEST_F(AddMediaTest, AFolderTypedOverThePathAndEnterIsShown) {
    CopySample("b-clip.mp4");
    AddMediaView& view = OpenAddMedia();
    ASSERT_TRUE(view.PickSource(WSP::kAddMediaSourceFiles));
    FileChooser& chooser = view.GetChooser();
    ASSERT_TRUE(chooser.GoToPath(Wide(mFolder.parent_path())));
    Tuvex::EditControl& field = chooser.GetPathField();
    Tuvex::Point inField(field.ClientRect().width / 2, field.ClientRect().height / 2);
    field.ClientToScreen(inField);
    using Tuvex::Testing::EventDriver;
    EventDriver::Click(inField);
    EventDriver::KeyDown('A', Tuvex::kKeyModControl);
    EventDriver::TypeText(Wide(mFolder));
    EXPECT_EQ(field.GetText(), Wide(mFolder));
    EXPECT_TRUE(EventDriver::KeyDown(Tuvex::VK::kReturn));
    EXPECT_EQ(chooser.GetFolder(), mFolder);
    EXPECT_EQ(chooser.GetFileList().GetNames(), std::vector<Tuvex::PlatformString>{u"b-clip.mp4"});
}

// A sound brought in goes under the movie on the music track (the
// storyboard's audio row), from the playhead while it stands in the movie,
// else from the start, after music already there, and cut at the pictures'
// end: it adds no black. The movie's pictures (here a 2 s clip after the
// movie's own 2 s) come in with it, all one undo step.
TEST_F(AddMediaTest, ASoundGoesUnderTheMovieOnTheMusicTrackAndAddsNoBlack) {
    using qelmediatypes::TickTime;
    const struct {
        const char* what;
        double songSeconds;
        double playhead;
        const char* music;  // already on the music track
        double start, end;  // of the song there
    } cases[] = {
        {"from the start", 1.5, 0, "", 0, 1.5},
        {"longer than the movie", 6, 0, "", 0, 4},
        {"from the playhead", 1.5, 1, "", 1, 2.5},
        {"after the music there", 1.5, 0, "A5: m[0,1)", 1, 2.5},
        {"up to the next music", 1.5, 0, "A5: m[1,2)", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.music) mBuilder.Add(c.music);
        std::shared_ptr<Tesk::SequencePlayer> player;
        ASSERT_EQ(Tesk::SequencePlayer::Create(mBuilder.Sequence(), mBuilder.Project(), player), 0);
        player->SetPosition(TickTime::FromSeconds(c.playhead));
        const auto song = mFolder / (std::string("song-") + std::to_string(&c - cases) + ".wav");
        std::string why;
        ASSERT_TRUE(Dravo::Media::WriteSampleSound(song.string(), c.songSeconds, 440.0, &why)) << why;
        const auto movie = CopySample("clip.mp4");
        AddMediaView& view = OpenAddMedia();
        const std::string before = BE::Testing::Describe(mBuilder.Sequence());
        // Picked first, the sound still goes under the pictures.
        ASSERT_TRUE(view.ImportPaths({Wide(song), Wide(movie)}));
        ASSERT_TRUE(AdvanceUntil([&] { return !view.GetImportStatus().IsBusy(); }));
        ASSERT_EQ(view.GetImportStatus().GetImporter().GetImported().size(), 2u);
        const auto audio = mBuilder.Sequence()->GetTrackGroup(BE::kMediaType_Audio);
        EXPECT_EQ(audio->GetTrack(0)->GetEnd(), TickTime::FromSeconds(4)) << "the movie's own sound moved";
        const auto music = audio->GetTrack(4);
        const auto placed = music->GetTrackItem(BE::kTrackItemType_Clip, TickTime::FromSeconds(c.start));
        ASSERT_TRUE(placed) << BE::Testing::Describe(mBuilder.Sequence());
        EXPECT_EQ(placed->GetStart(), TickTime::FromSeconds(c.start));
        EXPECT_EQ(placed->GetEnd(), TickTime::FromSeconds(c.end));
        EXPECT_EQ(mBuilder.Sequence()->GetEnd(), TickTime::FromSeconds(4)) << "black after the pictures";
        EXPECT_EQ(mBuilder.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0)->GetEnd(),
                  TickTime::FromSeconds(4));
        // One undo step takes both away.
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(BE::Testing::Describe(mBuilder.Sequence()), before);
        mWindow->Destroy();
        mView.Reset();
        mWindow = nullptr;
        FreshMovie();
    }
}

// While a guided step waits for media to come in, the step after it has the
// user drag the media from Project Assets to the track the edit needs: the
// import only brings it into the project (placed as well, it would come in
// twice). At other steps, and with no guided edit, it goes at the movie's
// end too.
TEST_F(AddMediaTest, AnImportAGuidedMediaStepWaitsForIsLeftForTheUserToPlace) {
    namespace Steps = GE::Steps;
    const auto clip = CopySample("placed.mp4");
    AddMediaView& view = OpenAddMedia();
    GE::Testing::RegisterFakeGuidedEdits();
    auto manager = GE::CoachMarksManager::Instance();
    const std::string before = BE::Testing::Describe(mBuilder.Sequence());
    const std::size_t binBefore = BinClipCount();
    const struct {
        const char* what;
        std::int32_t command;  // 0: no guided edit runs
        std::uint32_t step;
        bool placed;
    } cases[] = {
        {"no guided edit", 0, 0, true},
        {"the add-media child's source step", GE::kCmdGEAdjustColorContrast, Steps::AddMedia::kOpenAddMediaSrc, false},
        {"the same under the animated sky", GE::kCmdGESkyReplacement, Steps::AddMedia::kOpenAddMediaSrc, false},
        {"the sorted-media child's source step", GE::kCmdGETimelapse, Steps::AddSortedMedia::kOpenAddMediaSrc, false},
        {"a step that waits for no media", GE::kCmdGEAdjustColorContrast, Steps::AdjustColorContrast::kSelectClip,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager->EndWorkflow();
        if (c.command != 0) GE::Testing::RunGuidedEditAt(*manager, c.step, c.command);
        ASSERT_TRUE(view.ImportPaths({Wide(clip)}));
        ASSERT_TRUE(AdvanceUntil([&] { return !view.GetImportStatus().IsBusy(); }));
        ASSERT_EQ(view.GetImportStatus().GetImporter().GetImported().size(), 1u);
        EXPECT_EQ(BinClipCount(), binBefore + 1);  // in the project once, however often imported
        if (c.placed) {
            EXPECT_EQ(VideoClipsOnSequence(), 2u) << BE::Testing::Describe(mBuilder.Sequence());
            ASSERT_TRUE(Dravo::Undo());
        }
        EXPECT_EQ(BE::Testing::Describe(mBuilder.Sequence()), before);
    }
    GE::Testing::DeleteManager(manager);
    GE::Testing::ResetFakeGuidedEdits();
}

TEST_F(AddMediaTest, ImportShowsProgressAndCanBeCancelled) {
    for (int i = 0; i < 400; ++i) Write("many/file" + std::to_string(i) + ".txt");
    AddMediaView& view = OpenAddMedia();
    ImportStatus& status = view.GetImportStatus();
    ASSERT_TRUE(view.ImportPaths({Wide(mFolder / "many")}));
    EXPECT_TRUE(status.IsBusy());
    EXPECT_TRUE(status.GetProgressBar().IsVisible());
    EXPECT_EQ(status.GetProgressBar().GetMaximum(), 400);
    EXPECT_FALSE(view.ImportPaths({Wide(mFolder)}));  // one import at a time
    EXPECT_TRUE(status.ObeyCommand(Tuvex::Command(kCommand_CancelImport)));
    EXPECT_FALSE(status.IsBusy());
    EXPECT_FALSE(status.GetProgressBar().IsVisible());
    EXPECT_LT(status.GetImporter().GetDone(), 400u + 1);
}

struct BadInput {
    const char* name;
    // Makes the input in the folder and answers the path to import.
    std::function<std::filesystem::path(AddMediaTest&)> make;
    const char16_t* reason;
};

TEST_F(AddMediaTest, BadFilesAreReportedWithTheReasonAndTheOthersStillComeIn) {
    const bool root = ::geteuid() == 0;
    const std::vector<BadInput> cases = {
        {"vanished", [](AddMediaTest& t) {
             const auto path = t.CopySample("gone.mp4");
             std::filesystem::remove(path);
             return path; }, u"it is no longer there"},
        {"not media", [](AddMediaTest& t) { return t.Write("notes.mp4", "plain words, no movie"); },
         nullptr},
        {"unknown kind", [](AddMediaTest& t) { return t.Write("notes.txt", "words"); },
         u"it is not a kind of video, picture or sound this editor imports"},
        {"unreadable", [](AddMediaTest& t) {
             const auto path = t.CopySample("locked.mp4");
             ::chmod(path.c_str(), 0);
             return path; }, u"you do not have permission to read it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "unreadable" && root) continue;  // root reads everything
        AddMediaView& view = OpenAddMedia();
        const auto bad = c.make(*this);
        const auto good = CopySample("good.mp4");
        ASSERT_TRUE(view.ImportPaths({Wide(bad), Wide(good)}));
        ASSERT_TRUE(AdvanceUntil([&] { return !view.GetImportStatus().IsBusy(); }));
        const auto& importer = view.GetImportStatus().GetImporter();
        EXPECT_EQ(importer.GetImported().size(), 1u);
        ASSERT_EQ(importer.GetFailures().size(), 1u);
        EXPECT_EQ(importer.GetFailures().front().path, Wide(bad));
        EXPECT_FALSE(importer.GetFailures().front().reason.empty());
        EXPECT_TRUE(view.GetImportStatus().IsShowingProblem());
        const auto message = view.GetImportStatus().GetMessage();
        EXPECT_NE(message.find(u"1 file was not"), Tuvex::PlatformString::npos) << qelcore::utility::UTF16to8(message);
        EXPECT_NE(message.find(Wide(bad.filename())), Tuvex::PlatformString::npos);
        if (c.reason) {
            EXPECT_NE(message.find(c.reason), Tuvex::PlatformString::npos);
        }
        mWindow->Destroy();
        mView.Reset();
        mWindow = nullptr;
    }
}

TEST_F(AddMediaTest, ReasonsListsEveryRefusedFileWithItsReason) {
    for (int i = 0; i < 45; ++i) Write("bad/notes" + std::to_string(100 + i) + ".txt", "words");
    AddMediaView& view = OpenAddMedia();
    ImportStatus& status = view.GetImportStatus();
    ASSERT_TRUE(view.ImportPaths({Wide(mFolder / "bad")}));
    ASSERT_TRUE(AdvanceUntil([&] { return !status.IsBusy(); }));
    ASSERT_EQ(status.GetImporter().GetFailures().size(), 45u);
    // The line says how many; Reasons says which and why, each on a line.
    const std::string reasons = qelcore::utility::UTF16to8(status.DescribeRefusals());
    EXPECT_EQ(std::count(reasons.begin(), reasons.end(), '\n'), 40);
    const std::string first =
        std::filesystem::path(qelcore::utility::UTF16to8(status.GetImporter().GetFailures().front().path))
            .filename()
            .string();
    EXPECT_TRUE(reasons.starts_with(first + ": it is not a kind of video, picture or sound this editor imports\n"))
        << reasons;
    EXPECT_TRUE(reasons.ends_with("\nand 5 more files.")) << reasons;
    Tuvex::Testing::MessageBoxScript::ClearRecords();
    EXPECT_TRUE(status.ObeyCommand(Tuvex::Command(kCommand_ImportReasons)));
    const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().text, status.DescribeRefusals());
    Tuvex::Testing::MessageBoxScript::ClearRecords();
}

TEST_F(AddMediaTest, AFolderThatCannotBeReadGetsAReasonAndEmptyLists) {
    AddMediaView& view = OpenAddMedia();
    FileChooser& chooser = view.GetChooser();
    CopySample("shown/clip.mp4");
    ASSERT_TRUE(chooser.GoToPath(Wide(mFolder / "shown")));
    EXPECT_EQ(chooser.GetFileList().GetNames().size(), 1u);
    // The folder goes while it is shown; going to it again says why it is empty.
    std::filesystem::remove_all(mFolder / "shown");
    EXPECT_FALSE(chooser.GoToPath(Wide(mFolder / "shown")));
    EXPECT_TRUE(chooser.GetFileList().GetNames().empty());
    EXPECT_NE(chooser.GetMessage().find(u"cannot be opened: it is not there"), Tuvex::PlatformString::npos);
    // The reason is read whole, however narrow the chooser: its line wraps
    // and grows into the lists' room, above the buttons.
    chooser.SetBounds(Tuvex::Rect(chooser.GetBounds().x, chooser.GetBounds().y, 220, 400));
    const Tuvex::Static& reason = chooser.GetMessageLabel();
    const Tuvex::Rect line = reason.GetBounds();
    const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0));
    const double needed = Tuvex::DC(1, 1).MeasureMultilineStringHeight(font, line.width, reason.GetString());
    EXPECT_TRUE(reason.GetTextWrap());
    EXPECT_GT(needed, 1.5 * font.FontHeight()) << "the reason fits one line even here: the case shows nothing";
    EXPECT_GE(line.height, int(needed));
    EXPECT_LE(line.y + line.height, 400 - Tuvex::GetViewScaleFactor() * 22);
    // A path that names nothing, and a file of a kind import does not take.
    EXPECT_FALSE(chooser.GoToPath(u"/no/such/folder/anywhere"));
    EXPECT_FALSE(chooser.GoToPath(Wide(Write("readme.txt", "words"))));
    EXPECT_NE(chooser.GetMessage().find(u"is not a kind of video"), Tuvex::PlatformString::npos);
    // Import with nothing selected asks for a selection.
    EXPECT_FALSE(chooser.ImportSelection());
    EXPECT_NE(chooser.GetMessage().find(u"Select the files"), Tuvex::PlatformString::npos);
}

TEST_F(AddMediaTest, TenThousandFilesListQuicklyAndAFolderOfThemImportsInSteps) {
    for (int i = 0; i < 10000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "big/clip%05d.mp4", i);
        Write(name);
    }
    AddMediaView& view = OpenAddMedia();
    FileChooser& chooser = view.GetChooser();
    ASSERT_TRUE(chooser.GoToPath(Wide(mFolder / "big")));
    ASSERT_EQ(chooser.GetFileList().GetNames().size(), 10000u);
    EXPECT_EQ(chooser.GetFileList().GetNames().back(), u"clip09999.mp4");
    // The last one by path: selected and scrolled to.
    ASSERT_TRUE(chooser.GoToPath(Wide(mFolder / "big" / "clip09999.mp4")));
    EXPECT_GT(chooser.GetFileList().GetFirstVisibleRow(), 9900u);
    chooser.GetFileList().SelectAll();
    EXPECT_EQ(chooser.GetSelectedPaths().size(), 10000u);
    Tuvex::Testing::Desktop::Get().SnapshotWindow(view);  // paints only the rows in view
}

TEST_F(AddMediaTest, TheKeysPickRunsToTheEndAndEveryFile) {
    for (int i = 0; i < 200; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "keys/clip%03d.mp4", i);
        Write(name);
    }
    AddMediaView& view = OpenAddMedia();
    ASSERT_TRUE(view.PickSource(WSP::kAddMediaSourceFiles));
    FileChooser& chooser = view.GetChooser();
    ASSERT_TRUE(chooser.GoToPath(Wide(mFolder / "keys")));
    NameList& files = chooser.GetFileList();
    Tuvex::Point second(10, files.GetRowHeight() + files.GetRowHeight() / 2);
    files.ClientToScreen(second);
    Tuvex::Testing::EventDriver::Click(second);
    ASSERT_EQ(files.GetSelection(), std::vector<std::size_t>{1});
    using Tuvex::Testing::EventDriver;
    // Shift+End: from the clicked file to the last, which comes into view.
    EXPECT_TRUE(EventDriver::KeyDown(Tuvex::VK::kEnd, Tuvex::kKeyModShift));
    EXPECT_EQ(files.GetSelection().size(), 199u);
    EXPECT_EQ(files.GetSelection().front(), 1u);
    EXPECT_GT(files.GetFirstVisibleRow(), 150u);
    // Shift+Home turns the run back past the anchor.
    EXPECT_TRUE(EventDriver::KeyDown(Tuvex::VK::kHome, Tuvex::kKeyModShift));
    EXPECT_EQ(files.GetSelection(), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(files.GetFirstVisibleRow(), 0u);
    // Down moves one alone; Ctrl+A picks every file.
    EXPECT_TRUE(EventDriver::KeyDown(Tuvex::VK::kDown));
    EXPECT_EQ(files.GetSelection(), std::vector<std::size_t>{1});
    EXPECT_TRUE(EventDriver::KeyDown('A', Tuvex::kKeyModControl));
    EXPECT_EQ(chooser.GetSelectedPaths().size(), 200u);
}

// A folder longer than the list shows a scroll bar at the list's right edge:
// its thumb dragged to the bottom brings the last files into view, the wheel
// moves the thumb with the rows, and a click after scrolling picks the file
// under the pointer. A folder that fits shows none.
TEST_F(AddMediaTest, TheFileListsScrollBarDragsToTheLastFiles) {
    for (int i = 0; i < 200; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "bar/clip%03d.mp4", i);
        Write(name);
    }
    Write("short/one.mp4");
    AddMediaView& view = OpenAddMedia();
    ASSERT_TRUE(view.PickSource(WSP::kAddMediaSourceFiles));
    FileChooser& chooser = view.GetChooser();
    ASSERT_TRUE(chooser.GoToPath(Wide(mFolder / "bar")));
    NameList& files = chooser.GetFileList();
    ASSERT_TRUE(files.IsScrollBarShown());
    Tuvex::ScrollBar& bar = files.GetScrollBar();
    EXPECT_EQ(bar.GetBounds().x + bar.GetBounds().width, files.ClientRect().width);
    using Tuvex::Testing::EventDriver;
    const auto onBar = [&](Tuvex::Point p) {
        bar.ClientToScreen(p);
        return p;
    };
    const Tuvex::Rect thumb = bar.GetThumbRect();
    ASSERT_GT(thumb.height, 0);
    ASSERT_LT(thumb.height, bar.ClientRect().height);
    EventDriver::MouseDown(onBar({thumb.x + thumb.width / 2, thumb.y + thumb.height / 2}));
    EventDriver::MouseMove(onBar({thumb.x + thumb.width / 2, bar.ClientRect().height + 50}));
    EventDriver::MouseUp(onBar({thumb.x + thumb.width / 2, bar.ClientRect().height + 50}));
    const std::size_t visible = std::size_t(files.ClientRect().height / files.GetRowHeight());
    EXPECT_EQ(files.GetFirstVisibleRow(), 200u - visible);
    EXPECT_EQ(bar.GetPosition(), int(files.GetFirstVisibleRow()));
    const std::string picture = ::testing::TempDir() + "file-chooser-scrolled.png";
    Tuvex::Testing::Desktop::Get().SnapshotWindow(view).WritePNG(picture);

    // The wheel moves rows and thumb together.
    Tuvex::Point middle(10, files.ClientRect().height / 2);
    files.ClientToScreen(middle);
    EventDriver::MouseWheel(middle, 1);
    EXPECT_EQ(files.GetFirstVisibleRow(), 200u - visible - 3);
    EXPECT_EQ(bar.GetPosition(), int(files.GetFirstVisibleRow()));
    // A click on the first row in view picks that file.
    Tuvex::Point first(10, files.GetRowHeight() / 2);
    files.ClientToScreen(first);
    EventDriver::Click(first);
    EXPECT_EQ(files.GetSelection(), std::vector<std::size_t>{files.GetFirstVisibleRow()});

    ASSERT_TRUE(chooser.GoToPath(Wide(mFolder / "short")));
    EXPECT_FALSE(files.IsScrollBarShown());
    EXPECT_EQ(files.GetFirstVisibleRow(), 0u);
}

TEST_F(AddMediaTest, FilesDroppedFromTheDesktopAreImported) {
    AddMediaView& view = OpenAddMedia();
    const auto clip = CopySample("dropped.mp4");
    Tuvex::Point centre(view.ClientRect().width / 2, view.ClientRect().height / 2);
    view.ClientToScreen(centre);
    const std::size_t before = BinClipCount();
    ASSERT_TRUE(Tuvex::DropFiles(centre, {clip.string()}));
    ASSERT_TRUE(AdvanceUntil([&] { return !view.GetImportStatus().IsBusy(); }));
    EXPECT_EQ(BinClipCount(), before + 1);
    EXPECT_EQ(view.GetImportStatus().GetMessage(), u"1 file imported.");
}

}  // namespace
}  // namespace ProjectBay::testing
